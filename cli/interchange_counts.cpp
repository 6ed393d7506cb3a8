// What an 837 file holds, for the end summary: transaction sets (ST), claims
// (CLM) with their total charges (CLM02), and service lines (SV1). The file
// is read in blocks with the separators its ISA segment declares, so a file
// of any size is counted in bounded memory.
#include <fstream>

#include "cli/cli.h"

namespace klv::cli {

namespace {

// Only a segment's first elements are needed: its id and CLM01, CLM02.
constexpr std::size_t kSegmentPrefix = 128;

// Element n of a segment (0: the segment id); empty past the last.
std::string_view element_at(std::string_view segment, char separator, int n) {
  for (; n > 0; --n) {
    const std::size_t sep = segment.find(separator);
    if (sep == std::string_view::npos) return {};
    segment.remove_prefix(sep + 1);
  }
  return segment.substr(0, segment.find(separator));
}

void count_segment(std::string_view segment, char separator, InterchangeCounts& c) {
  while (!segment.empty() && (segment.front() == '\r' || segment.front() == '\n'))
    segment.remove_prefix(1);
  const std::string_view id = element_at(segment, separator, 0);
  if (id == "ST") {
    ++c.transaction_sets;
  } else if (id == "SV1") {
    ++c.charges;
  } else if (id == "CLM") {
    ++c.claims;
    try {
      c.total_charge += Money::parse(element_at(segment, separator, 2));
    } catch (const std::exception&) {
      // An amount too large to add is left out of the summary; the file is as written.
    }
  }
}

}  // namespace

InterchangeCounts count_interchange(const std::filesystem::path& file) {
  InterchangeCounts c;
  std::ifstream in(file, std::ios::binary);
  char isa[106];
  if (!in.read(isa, sizeof isa) || std::string_view(isa, 3) != "ISA") return c;
  const char element = isa[3];
  const char terminator = isa[105];
  std::string segment;
  std::vector<char> block(std::size_t{1} << 16);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    for (std::size_t i = 0; i < n; ++i) {
      if (block[i] == terminator) {
        count_segment(segment, element, c);
        segment.clear();
      } else if (segment.size() < kSegmentPrefix) {
        segment.push_back(block[i]);
      }
    }
  }
  return c;
}

}  // namespace klv::cli
