// Reads an 837 file segment by segment through a bounded buffer. Each ISA
// gives the separators for its interchange: the element separator is the
// byte after "ISA", the component separator and the segment terminator are
// the two bytes after the sixteenth element separator, the repetition
// separator is ISA11. A segment longer than kMaxSegmentBytes is cut (the
// rest is skipped up to its terminator), so a file that is one endless line
// never grows the buffer.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "check/check_private.h"

namespace klv::check::detail {
namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr std::size_t kIsaWidth = 106;
// How far to look for the sixteenth separator of an ISA not at its fixed width.
constexpr std::size_t kIsaSearch = 512;

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

bool usable_separator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return !std::isalnum(u) && c != ' ' && u >= 0x1c;
}

}  // namespace

void split_components(std::string_view value, char separator, std::vector<std::string_view>& out) {
  out.clear();
  out.emplace_back();
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = value.find(separator, start);
    out.push_back(value.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
}

std::string_view component(std::string_view value, char separator, int n) {
  for (int i = 1; i < n; ++i) {
    const std::size_t at = value.find(separator);
    if (at == std::string_view::npos) return {};
    value.remove_prefix(at + 1);
  }
  return value.substr(0, value.find(separator));
}

SegmentReader::SegmentReader(std::istream& in) : in_(in) { buf_.resize(kChunk + kMaxSegmentBytes); }

// Makes at least `wanted` bytes available from pos_ when the data has them.
bool SegmentReader::fill(std::size_t wanted) {
  while (end_ - pos_ < wanted && !eof_) {
    if (pos_ > 0) {
      std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
      consumed_ += pos_;
      end_ -= pos_;
      pos_ = 0;
    }
    const std::size_t room = std::min(buf_.size() - end_, kChunk);
    if (room == 0) break;
    in_.read(buf_.data() + end_, static_cast<std::streamsize>(room));
    const auto got = static_cast<std::size_t>(in_.gcount());
    end_ += got;
    if (got < room) eof_ = true;
  }
  return end_ - pos_ >= wanted;
}

// Skips CR and LF between segments; false when no data is left.
bool SegmentReader::skip_line_ends() {
  for (;;) {
    while (pos_ < end_ && is_line_end(buf_[pos_])) ++pos_;
    if (pos_ < end_) return true;
    if (!fill(1)) return false;
  }
}

bool SegmentReader::next(RawSegment& seg) {
  if (!fatal_.empty() || !skip_line_ends()) {
    if (count_ == 0 && fatal_.empty()) fatal_ = "the file is empty: no interchange (ISA) to check";
    return false;
  }
  fill(kIsaSearch);
  const bool isa_here = end_ - pos_ >= 3 && std::memcmp(buf_.data() + pos_, "ISA", 3) == 0;
  if (isa_here) return read_isa(seg);
  if (count_ == 0) {
    fatal_ = "not an X12 interchange: the file does not begin with ISA";
    return false;
  }
  return read_segment(seg);
}

// An ISA: the separators come from its bytes before it is split.
bool SegmentReader::read_isa(RawSegment& seg) {
  const char element = end_ - pos_ > 3 ? buf_[pos_ + 3] : '\0';
  std::size_t seen = 0, at = pos_ + 3;
  const std::size_t limit = std::min(end_, pos_ + kIsaSearch);
  for (; at < limit && seen < 16; ++at) seen += buf_[at] == element;
  // `at` is past the sixteenth separator: ISA16, then the terminator.
  if (!usable_separator(element) || seen < 16 || at + 1 >= end_) {
    fatal_ = count_ == 0 ? "not an X12 interchange: the ISA segment is cut short or malformed"
                         : "an ISA segment is cut short or malformed: the rest of the file cannot be read";
    return false;
  }
  Separators s;
  s.element = element;
  s.component = buf_[at];
  s.segment = buf_[at + 1];
  const std::size_t width = at + 2 - pos_;
  isa_width_wrong_ = width != kIsaWidth;
  s.repetition = width == kIsaWidth ? buf_[pos_ + 82] : '\0';
  if (!usable_separator(s.segment) && !is_line_end(s.segment)) {
    fatal_ = "the ISA segment terminator is a letter, digit or blank: the file cannot be read";
    return false;
  }
  sep_ = s;
  return read_segment(seg);
}

// The bytes up to the next terminator, cut at kMaxSegmentBytes.
bool SegmentReader::read_segment(RawSegment& seg) {
  seg.fault = ReadFault::none;
  seg.number = ++count_;
  seg.offset = consumed_ + pos_;
  for (;;) {
    const std::size_t avail = std::min(end_ - pos_, kMaxSegmentBytes);
    const char* start = buf_.data() + pos_;
    if (const void* hit = std::memchr(start, sep_.segment, avail)) {
      const auto len = static_cast<std::size_t>(static_cast<const char*>(hit) - start);
      seg.text = std::string_view(start, len);
      pos_ += len + 1;
      break;
    }
    if (end_ - pos_ >= kMaxSegmentBytes) {
      skip_overlong(seg);
      break;
    }
    if (eof_) {
      seg.fault = ReadFault::unterminated;
      seg.text = std::string_view(start, end_ - pos_);
      pos_ = end_;
      break;
    }
    fill(end_ - pos_ + 1);
  }
  // A file whose terminator is the line feed may still end its lines with CR LF.
  if (is_line_end(sep_.segment) && !seg.text.empty() && seg.text.back() == '\r') seg.text.remove_suffix(1);
  split(seg);
  return true;
}

// Keeps the first kMaxSegmentBytes of an overlong segment at the front of
// the buffer and reads on behind them, dropping bytes up to the terminator.
void SegmentReader::skip_overlong(RawSegment& seg) {
  std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
  consumed_ += pos_;
  end_ -= pos_;
  pos_ = kMaxSegmentBytes;
  seg.fault = ReadFault::too_long;
  seg.text = std::string_view(buf_.data(), kMaxSegmentBytes);
  for (;;) {
    const char* from = buf_.data() + kMaxSegmentBytes;
    if (const void* hit = std::memchr(from, sep_.segment, end_ - kMaxSegmentBytes)) {
      const auto after = static_cast<std::size_t>(static_cast<const char*>(hit) - buf_.data()) + 1;
      std::memmove(buf_.data() + kMaxSegmentBytes, buf_.data() + after, end_ - after);
      consumed_ += after - kMaxSegmentBytes;
      end_ -= after - kMaxSegmentBytes;
      return;
    }
    consumed_ += end_ - kMaxSegmentBytes;
    end_ = kMaxSegmentBytes;
    if (eof_) {
      seg.fault = ReadFault::unterminated;
      return;
    }
    const std::size_t room = buf_.size() - end_;
    in_.read(buf_.data() + end_, static_cast<std::streamsize>(room));
    const auto got = static_cast<std::size_t>(in_.gcount());
    end_ += got;
    if (got < room) eof_ = true;
  }
}

void SegmentReader::split(RawSegment& seg) {
  seg.elements.clear();
  seg.element_count = 0;
  std::string_view rest = seg.text;
  for (;;) {
    const std::size_t at = rest.find(sep_.element);
    if (seg.elements.size() <= kMaxElements) seg.elements.push_back(rest.substr(0, at));
    ++seg.element_count;
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  seg.key = segment_key(seg.id());
  if (seg.element_count > kMaxElements + 1 && seg.fault == ReadFault::none) seg.fault = ReadFault::too_many_elements;
}

}  // namespace klv::check::detail
