// The component's identity, taken from its own file name: the base name
// "KLV_ZAZAR_P5_Format" gives the format id "ZAZAR_P5", the log file
// "KLV_ZAZAR_P5_Format.Log" and the fault prefix "KLV_ZAZAR_P5_Format.Dll".
#pragma once

#include <filesystem>
#include <string>

namespace klv {

struct ComponentIdentity {
  std::string base_name;            // file name without directory and extension
  std::filesystem::path directory;  // where the component file lives

  // Characters 5 to Len-7 of the base name (1-based), empty when too short.
  std::string format_id() const;
  // Base name & ".Dll": the first words of every fault message.
  std::string component_file() const { return base_name + ".Dll"; }
  std::string log_file_name() const { return base_name + ".Log"; }
};

ComponentIdentity identity_from_path(const std::filesystem::path& file);

// The identity of the loaded library, from its own path (dladdr).
ComponentIdentity own_identity();

}  // namespace klv
