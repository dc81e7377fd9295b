// Feeds arbitrary bytes to the configuration reader as a configuration file.
// Every outcome but a run_error (a numbered report) or a complete reading is
// a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "config/configuration.h"
#include "fuzz_support.h"
#include "io/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace virlo;
  const std::string path = fuzzing::work_dir() + "/virlo.cfg";
  fuzzing::write_whole(path, std::string_view(reinterpret_cast<const char*>(data), size));

  line_reader file;
  if (!file.open(path, read_mode::text)) return 0;
  console out(fuzzing::null_stream());
  configuration config;
  try {
    config = read_configuration(file, path, out);
  } catch (const run_error& error) {
    // A regular file is read to its end: only its content can be at fault.
    if (!is_error_code(error.code) ||
        kind_of(static_cast<error_code>(error.code)) != error_kind::content) {
      __builtin_trap();
    }
    return 0;
  }
  const list_layout& settings = config.layout;
  const group_map& groups = config.groups;
  // A configuration that passed holds every setting the scan relies on.
  const bool header_given = !settings.header_tag.empty() ||
                            (settings.header_pattern && !settings.header_pattern->empty());
  if (!header_given || settings.name_line == 0 || settings.name_len == 0 ||
      settings.files_line == 0 || settings.description_column < 3 ||
      groups.size() > group_links_max || settings.skip_patterns.size() > skip_patterns_max) {
    __builtin_trap();
  }
  if (settings.file_name_width && (*settings.file_name_width < 1 ||
                                   *settings.file_name_width > settings.description_column - 3)) {
    __builtin_trap();
  }
  if (settings.continuation_indent && *settings.continuation_indent < 1) __builtin_trap();
  if (settings.code_page && !code_page::load(*settings.code_page)) __builtin_trap();
  if (settings.file_name_column &&
      (*settings.file_name_column < 1 ||
       *settings.file_name_column > settings.file_name_width.value_or(classic_file_name_width) ||
       *settings.file_name_column > settings.description_column - 3)) {
    __builtin_trap();
  }
  if ((settings.header_pattern && settings.header_pattern->empty()) ||
      (settings.name_end && settings.name_end->empty())) {
    __builtin_trap();
  }
  for (const group_link& link : groups) {
    if (link.area_name.size() > name_max || link.group_name.size() > name_max) __builtin_trap();
  }
  return 0;
}
