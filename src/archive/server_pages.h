// The web pages of the archive's server: the page of the lists, the page of
// a search, the search bar that every page carries (with the script that
// shows results as one types), and the JSON of /api/search. Every text from
// the archive is escaped here, through html_escape.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/search.h"
#include "io/code_page.h"

namespace virlo {

// A list as the page of the lists shows it.
struct list_row {
  std::int64_t id = 0;
  std::string path;
  std::string title;
  std::string config_source;
  std::optional<std::string> reason;  // skipped, and why
  std::int64_t areas = 0;
  std::int64_t files = 0;
  std::optional<std::int64_t> bytes;
  std::optional<std::string> first_date;
  std::optional<std::string> last_date;
  std::int64_t warnings = 0;
  std::string findings;
  std::string doubts;  // one a line
};

class page_maker {
 public:
  // `page` converts the bytes of texts that are not UTF-8 (a path on disk).
  explicit page_maker(const code_page& page) : page_(page) {}

  // "/": the lists, then the files skipped.
  std::string lists_page(const std::vector<list_row>& lists, const std::string& folder) const;

  // "/search?q=": the results of page `page` (from 1) of `query`; or
  // `problem`, when the query cannot be searched.
  std::string results_page(std::string_view query, std::int64_t page, const search_page* found,
                           const std::string& problem) const;

  // The page of a list as the web page writer made it, with the search bar
  // put at the top of its body.
  std::string list_page(std::string page) const;

  // A page that says what is not there.
  std::string missing_page() const;

  // The JSON of /api/search: {"query", "page", "results": [...], "more"}, each
  // result an entry (entry_json.h) with "href", the address of its line.
  std::string search_json(std::string_view query, std::int64_t page,
                          const search_page& found) const;
  // {"error": problem}
  std::string error_json(const std::string& problem) const;

  // Text for HTML: escaped, and UTF-8 however it came.
  std::string escaped(std::string_view text) const;

 private:
  std::string page_start(std::string_view title, std::string_view query) const;
  std::string search_bar(std::string_view query) const;
  std::string hit_html(const search_hit& hit) const;

  const code_page& page_;
};

// The address of a hit's line on its list's page.
std::string hit_address(const search_hit& hit);

// The results shown on a page.
inline constexpr std::int64_t hits_per_page = 20;

}  // namespace virlo
