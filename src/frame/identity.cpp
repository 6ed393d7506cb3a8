// Finds the component's own file at run time and derives its identity.
#include "frame/identity.h"

#include <dlfcn.h>

namespace klv {

std::string ComponentIdentity::format_id() const {
  // Characters 5 to Len-7, 1-based: skip "KLV_" and drop "_Format".
  const std::size_t len = base_name.size();
  if (len < 12) return {};
  return base_name.substr(4, len - 11);
}

ComponentIdentity identity_from_path(const std::filesystem::path& file) {
  ComponentIdentity id;
  id.base_name = file.stem().string();
  id.directory = file.parent_path();
  return id;
}

ComponentIdentity own_identity() {
  Dl_info info{};
  // Any symbol of this library will do; dladdr reports the file it came from.
  static const char marker = 0;
  if (dladdr(&marker, &info) != 0 && info.dli_fname) {
    std::error_code ec;
    auto path = std::filesystem::canonical(info.dli_fname, ec);
    return identity_from_path(ec ? std::filesystem::path(info.dli_fname) : path);
  }
  return identity_from_path("KLV_ZAZAR_P5_Format.so");
}

}  // namespace klv
