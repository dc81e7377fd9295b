// Making texts safe for HTML: the one place where text from the inputs meets
// the mark-up of the web page.
//
// "&", "<", ">" and '"' become "&amp;", "&lt;", "&gt;" and "&quot;". Control
// characters have no place in HTML text: a tab stays (a <pre> block shows
// it), every other one (0x00 to 0x1F, 0x7F) is shown as its symbol from the
// Unicode block Control Pictures (U+2400 to U+2421, such as U+241A for
// Ctrl-Z), so it is neither dropped nor breaks the page. Bytes above 127 are
// turned into UTF-8 from the code page of the list; one that does not
// convert becomes U+FFFD and is counted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/code_page.h"
#include "io/output_file.h"

namespace virlo {

// The most bytes that one byte of a text becomes ("&quot;").
inline constexpr std::size_t html_growth_max = 6;

// How the bytes above 127 of a text are read.
struct text_source {
  const code_page& page;  // the list's code page
  bool utf8 = false;      // the text is UTF-8 text already (see is_utf8_text)
};

// The source of a text from the command line or the system (the system
// name, the date): UTF-8 when it is UTF-8 text, as a Linux terminal gives
// it, else bytes in `page` like the list's own.
text_source given_text_source(std::string_view text, const code_page& page);

// Writes `text` into `file` as HTML text and gives the number of bytes
// written; `replaced` rises by the number of bytes that did not convert.
std::size_t write_html_text(output_file& file, std::string_view text, const text_source& source,
                            std::size_t& replaced);

// The same into a text of its own, for the tests.
std::string html_escaped(std::string_view text, const text_source& source, std::size_t& replaced);

// `name`, the file name of a page, as the path of a link: every byte but
// ASCII letters, digits and "-._~" as "%XX", so that a "#", "?", "&" or
// blank in a name neither breaks the link nor the mark-up around it.
std::string url_escaped(std::string_view name);

}  // namespace virlo
