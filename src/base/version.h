// The version shown on the usage screen and in the headings of every output.
#pragma once

#include <string_view>

namespace virlo {

inline constexpr std::string_view version_text = "1.1";

}  // namespace virlo
