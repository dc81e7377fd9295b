#include "reading/list_rules.h"

#include "model/areas.h"

namespace virlo {

std::optional<std::string_view> area_name_in(std::string_view name_line,
                                             const list_layout& layout) {
  std::size_t name_start = 0;
  if (!layout.name_tag.empty()) {
    name_start = name_line.find(layout.name_tag);
    if (name_start == std::string_view::npos) return std::nullopt;
    name_start += layout.name_tag.size();
  }
  // The length is taken as unsigned: a negative one takes the rest of the line.
  std::string_view name = name_line.substr(name_start, static_cast<std::uint32_t>(layout.name_len));
  return skip_leading_blanks(trim_right(name)).substr(0, name_max);
}

}  // namespace virlo
