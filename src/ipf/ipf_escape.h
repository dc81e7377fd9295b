// Making texts safe for the IPF tag language.
//
// IPF reads "&" and ":" as mark-up everywhere and "." at the start of a line
// as a control word, so these become the symbols "&amp.", "&colon." and
// "&per.". Every text that the program takes from its inputs passes here
// before it is written into the document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/output_file.h"

namespace virlo {

// Escape limits: the size of the buffer the escaped text must fit, its
// terminating zero included, so an escaped text must be shorter than these.
inline constexpr int system_name_limit = 260;  // system name in the title
inline constexpr int line_limit = 257;         // names, dates and copied lines

// Replaces `text` by its escaped form. An empty text is left alone. Fails
// with error 26 when the escaped text has `limit` characters or more, and
// with error 25 when no memory can be had for it.
void ipf_escape(std::string& text, int limit);

// The same, writing the escaped form of `text` into `out` (which is
// overwritten and keeps its capacity, so a reused `out` allocates nothing).
void ipf_escape_into(std::string_view text, int limit, std::string& out);

// The escaped form of `text`: `text` itself when no character changes, else
// made in `space`, which grows as needed and is never shrunk, so that reusing
// it allocates nothing; valid while `text` and `space` stay as they are.
// `holds_line_feed` tells whether it holds a line feed. Fails as ipf_escape
// does.
std::string_view ipf_escape_reusing(std::string_view text, int limit, std::vector<char>& space,
                                    bool& holds_line_feed);

// Room enough for the escaped form of a text of `length` characters: the
// longest symbol, "&colon.", replaces one character by seven.
inline constexpr std::size_t escaped_room(std::size_t length) { return 7 * length; }

// Writes the escaped form of `text` at `out`, which has escaped_room() for
// it, line feeds as they are, and gives back its end; `line_feeds` counts
// them. Checks no limit.
char* escape_to(std::string_view text, char* out, std::size_t& line_feeds);

// Writes `before`, the escaped form of `text` and `after` to `file` as
// write_out would, escaping straight into the file's buffer. Fails with
// error 26, before any of the three is written, when the escaped text has
// `limit` characters or more.
void write_escaped(output_file& file, std::string_view before, std::string_view text, int limit,
                   std::string_view after = {});

}  // namespace virlo
