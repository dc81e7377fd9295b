// Whether a file can be a list at all: the one test the build makes of a
// file's bytes before it reads the file as a list. Lists are text in a
// one-byte code page; an empty file, a file of UTF-16 or UTF-32 (told as
// virlo tells it), or one of NUL bytes and other control characters is not
// one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace virlo {

// Why `bytes`, a whole file, is no list of text; nothing when it may be one.
std::optional<std::string> why_not_text(std::string_view bytes);

}  // namespace virlo
