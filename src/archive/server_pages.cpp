/*
 * Builds the answers of the archive's server as whole strings, HTML for a browser and JSON for the
 * script in the search bar. A page made here opens with page_start, which brings in the styles and
 * the bar, then adds its own body and closes the tags itself; list_page instead splices the same
 * bar and its style into a finished page. A hit is drawn in two ways, by hit_html for /search and
 * by the script from search_json, and both links come from hit_address. The methods share just the
 * code page, held by reference, so it must outlive the page_maker.
 */
#include "archive/server_pages.h"

#include <algorithm>

#include "archive/entry_json.h"
#include "base/text.h"
#include "base/version.h"
#include "html/html_escape.h"

namespace virlo {
namespace {

// The style of the archive's own pages, and of the search bar on a list's.
constexpr std::string_view bar_style = R"css(
#archive-bar{font:16px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,"DejaVu Sans",sans-serif;background:#1e2533;color:#ebe5d3;padding:.6rem 1.25rem;margin:0 -1.25rem}
#archive-bar form{display:flex;flex-wrap:wrap;gap:.5rem 1rem;align-items:center;max-width:78rem;margin:0 auto}
#archive-bar a{color:#ebe5d3;font-weight:600;text-decoration:none}
#archive-bar input{flex:1 1 16rem;font:inherit;padding:.35rem .6rem;border:1px solid #a9b2be;border-radius:4px;background:#fff;color:#1c2330}
#archive-bar button{font:inherit;padding:.3rem .9rem}
#results{max-width:78rem;margin:.5rem auto 0;background:#fbfaf6;color:#1c2330;border-radius:6px}
#results:empty{display:none}
#results ol{list-style:none;margin:0;padding:.25rem .75rem}
#results li{padding:.4rem 0;border-bottom:1px solid #d8dce2}
#results .meta{color:#5b6575;font-size:.9rem}
#results a.name{color:#1d5d8a}
#results .name{font-family:ui-monospace,"DejaVu Sans Mono",Menlo,Consolas,monospace;font-weight:700}
#results .status,#results nav{padding:.4rem .75rem;color:#5b6575}
#results nav button{margin-right:.5rem}
tr:target{background:#fff3b0!important}
)css";

// list_page adds bar_style but not this one, so a rule or a colour variable that the bar needs on
// a list's page cannot live here.
constexpr std::string_view page_style =
    R"css(:root{--ink:#1c2330;--muted:#5b6575;--line:#d8dce2;--paper:#fbfaf6;--accent:#1d5d8a}
*{box-sizing:border-box}
body{margin:0 auto;max-width:78rem;padding:0 1.25rem 2rem;background:var(--paper);color:var(--ink);font:16px/1.5 system-ui,-apple-system,"Segoe UI",Roboto,"DejaVu Sans",sans-serif}
a{color:var(--accent)}
h1{font-size:1.7rem;margin:1.25rem 0 .25rem}
h2{font-size:1.3rem;margin:2rem 0 .5rem}
p.note{color:var(--muted);margin:.2rem 0 1rem}
table{width:100%;border-collapse:collapse;font-size:.95rem}
th{text-align:left;color:var(--muted);font-weight:600;border-bottom:2px solid var(--line);padding:.3rem .5rem}
td{padding:.3rem .5rem;border-top:1px solid var(--line);vertical-align:baseline}
td.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
.path{color:var(--muted);font-size:.85rem;overflow-wrap:anywhere}
details pre{white-space:pre-wrap;font-size:.8rem;margin:.3rem 0}
#results{background:#fff;border:1px solid var(--line)}
)css";

// Results as one types: the box's words are searched (/api/search) a moment
// after the last key, and the results shown under the bar, a page at a time,
// each linked to its line on its list's page. Made with textContent only:
// no text of the archive is ever read as mark-up.
constexpr std::string_view bar_script = R"js((function () {
  var form = document.getElementById("archive-search"), input = form.elements.q;
  var out = document.getElementById("results"), timer = 0, asked = 0;
  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function size(bytes) {
    return bytes === null ? "" : bytes.toLocaleString("en-US") + " bytes";
  }
  function show(data, query, page) {
    out.textContent = "";
    if (data.error) { out.appendChild(element("p", "status", data.error)); return; }
    if (!data.results.length) { out.appendChild(element("p", "status", "Nothing found.")); return; }
    var list = element("ol");
    data.results.forEach(function (hit) {
      var item = element("li"), link = element("a", "name", hit.name);
      link.href = hit.href;
      item.appendChild(link);
      var meta = [size(hit.size), hit.date || "", hit.area, hit.title].filter(Boolean).join(" \u00b7 ");
      item.appendChild(element("div", "meta", meta));
      if (hit.description) item.appendChild(element("div", "description", hit.description));
      list.appendChild(item);
    });
    out.appendChild(list);
    var nav = element("nav");
    if (page > 1) {
      var back = element("button", "", "Previous");
      back.type = "button";
      back.onclick = function () { search(page - 1); };
      nav.appendChild(back);
    }
    if (data.more) {
      var next = element("button", "", "Next");
      next.type = "button";
      next.onclick = function () { search(page + 1); };
      nav.appendChild(next);
    }
    nav.appendChild(document.createTextNode("Page " + page));
    out.appendChild(nav);
  }
  function search(page) {
    var query = input.value.trim(), mine = ++asked;
    if (!query) { out.textContent = ""; return; }
    fetch("/api/search?q=" + encodeURIComponent(query) + "&page=" + page)
      .then(function (response) { return response.json(); })
      .then(function (data) { if (mine === asked) show(data, query, page); })
      .catch(function () { if (mine === asked) { out.textContent = ""; out.appendChild(element("p", "status", "The search failed.")); } });
  }
  input.addEventListener("input", function () {
    clearTimeout(timer);
    timer = setTimeout(function () { search(1); }, 150);
  });
  form.addEventListener("submit", function (event) { event.preventDefault(); clearTimeout(timer); search(1); });
})();
)js";

std::string number_text(std::int64_t value) { return with_commas(value); }

// Must be called with an object open in `json`. The key's length is passed along because a
// string_view need not end in a zero byte.
void append_json_string(json_text_writer& json, std::string_view key, std::string_view text) {
  json.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
  write_json_string(json, text);
}

// The result is ready for an href in HTML, its ampersand already written as an entity, so it must
// not be escaped again: page 2 of "zip" gives "/search?q=zip&amp;page=2".
std::string query_address(std::string_view query, std::int64_t page) {
  return concat("/search?q=", url_escaped(query), "&amp;page=", page);
}

}  // namespace

std::string hit_address(const search_hit& hit) {
  return concat("/list/", hit.list_id, "#f", hit.line);
}

// The choice between UTF-8 and the code page is made for the text as a whole, so a single invalid
// byte sends all of it through `page_`. `replaced` is there because html_escaped asks for it; its
// value is not used.
std::string page_maker::escaped(std::string_view text) const {
  std::size_t replaced = 0;
  return html_escaped(text, text_source{page_, is_utf8_text(text)}, replaced);
}

// Leaves the body element open: the caller has to write the closing body and html tags. Both
// arguments are taken raw and escaped on the way, so passing escaped text would show its entities
// to the reader.
std::string page_maker::page_start(std::string_view title, std::string_view query) const {
  return concat("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n",
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>",
                escaped(title), "</title>\n<style>\n", page_style, bar_style,
                "</style>\n</head>\n<body>\n", search_bar(query));
}

// The script comes last because it looks up the form and the results box as soon as it runs, and
// would find neither if it stood before them. The results box must hold nothing at all, not even a
// line break, or the ":empty" rule that hides it would not apply. The form also works without the
// script, as a plain GET of /search. The maxlength counts UTF-16 units and not bytes, so it does
// not stand in for a limit on the query's bytes.
std::string page_maker::search_bar(std::string_view query) const {
  return concat("<div id=\"archive-bar\" role=\"search\">\n",
                "<form id=\"archive-search\" action=\"/search\" method=\"get\">\n",
                "<a href=\"/\">Archive</a>\n", "<input type=\"search\" name=\"q\" value=\"",
                escaped(query),
                "\" maxlength=\"1000\" placeholder=\"file name, words of the description, name:zip "
                "after:1995 size&gt;1M\" aria-label=\"Search the archive\" autocomplete=\"off\">\n",
                "<button type=\"submit\">Search</button>\n</form>\n",
                "<div id=\"results\" aria-live=\"polite\"></div>\n</div>\n<script>\n", bar_script,
                "</script>\n");
}

std::string page_maker::lists_page(const std::vector<list_row>& lists,
                                   const std::string& folder) const {
  std::int64_t read = 0;
  std::int64_t files = 0;
  // Skipped lists stay out of both totals: rows with 10 and 5 files and a third with a reason give
  // "2 lists, 15 files".
  for (const list_row& row : lists) {
    if (!row.reason) {
      ++read;
      files += row.files;
    }
  }
  std::string html = page_start("Archive of file lists", "");
  html += concat("<main>\n<h1>Archive of file lists</h1>\n<p class=\"note\">", number_text(read),
                 read == 1 ? " list, " : " lists, ", number_text(files),
                 files == 1 ? " file" : " files");
  if (!folder.empty()) html += concat(" from ", escaped(folder));
  html += ".</p>\n";
  html +=
      "<table class=\"lists\">\n<thead><tr><th>List</th><th>Areas</th><th>Files</th><th>Bytes</th>"
      "<th>Dates</th><th>Configuration</th><th>Checked</th></tr></thead>\n<tbody>\n";
  for (const list_row& row : lists) {
    if (row.reason) continue;
    // The cells follow the order of the seven headings above, so a new column needs a change in
    // both places. An unknown number of bytes gives an empty cell, which keeps it apart from a
    // true 0.
    html += concat("<tr><td><a href=\"/list/", row.id, "\">", escaped(row.title),
                   "</a><div class=\"path\">", escaped(row.path), "</div></td><td class=\"n\">",
                   number_text(row.areas), "</td><td class=\"n\">", number_text(row.files),
                   "</td><td class=\"n\">", row.bytes ? number_text(*row.bytes) : "", "</td><td>");
    // The dates come as a pair: a row with first_date must have last_date too, since the first
    // alone is tested.
    if (row.first_date)
      html += concat(escaped(*row.first_date), " &ndash; ", escaped(*row.last_date));
    html += concat("</td><td>", escaped(row.config_source));
    if (!row.doubts.empty()) {
      // Counts line ends, so each doubt, the last included, must end with its own: "a\nb\n" counts
      // as 2 doubts.
      const auto doubts = std::count(row.doubts.begin(), row.doubts.end(), '\n');
      html += concat("<details><summary>", doubts, doubts == 1 ? " doubt" : " doubts",
                     "</summary><pre>", escaped(row.doubts), "</pre></details>");
    }
    html += "</td><td>";
    // The count decides, not the text: findings are shown when `warnings` is other than 0.
    if (row.warnings == 0) {
      html += "no warning";
    } else {
      html += concat("<details><summary>", number_text(row.warnings),
                     row.warnings == 1 ? " warning" : " warnings", "</summary><pre>",
                     escaped(row.findings), "</pre></details>");
    }
    html += "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
  // Looked up first so that an archive with nothing skipped gets no heading over an empty table.
  const bool any_skipped = std::any_of(lists.begin(), lists.end(),
                                       [](const list_row& row) { return row.reason.has_value(); });
  if (any_skipped) {
    html +=
        "<h2>Skipped</h2>\n<table "
        "class=\"skipped\">\n<thead><tr><th>File</th><th>Why</th></tr></thead>\n<tbody>\n";
    for (const list_row& row : lists) {
      if (row.reason) {
        html += concat("<tr><td class=\"path\">", escaped(row.path), "</td><td>",
                       escaped(*row.reason), "</td></tr>\n");
      }
    }
    html += "</tbody>\n</table>\n";
  }
  html += "</main>\n</body>\n</html>\n";
  return html;
}

std::string page_maker::hit_html(const search_hit& hit) const {
  std::string html = concat("<li><a class=\"name\" href=\"", hit_address(hit), "\">",
                            escaped(hit.name), "</a><div class=\"meta\">");
  // `meta` holds finished HTML: its parts are escaped as they are added, and it goes into the page
  // as it is. A separator is written before a part when something already stands there, so without
  // a size the line starts at the date, as in "1996-03-02 &middot; Games &middot; Disc 1".
  std::string meta;
  if (hit.size) meta += concat(number_text(*hit.size), " bytes");
  if (hit.date) meta += concat(meta.empty() ? "" : " &middot; ", escaped(*hit.date));
  meta +=
      concat(meta.empty() ? "" : " &middot; ", escaped(hit.area), " &middot; ", escaped(hit.title));
  html += concat(meta, "</div>");
  if (!hit.description.empty())
    html += concat("<div class=\"description\">", escaped(hit.description), "</div>");
  return html + "</li>\n";
}

// A null `found` means the query could not be searched, and `problem` is shown in place of
// results; otherwise `problem` is ignored. A page without hits, such as one past the last, says
// that nothing was found and carries no links.
std::string page_maker::results_page(std::string_view query, std::int64_t page,
                                     const search_page* found, const std::string& problem) const {
  std::string html = page_start(concat("Search: ", query), query);
  html += "<main>\n<h1>Search</h1>\n<div id=\"found\">\n";
  if (found == nullptr) {
    html += concat("<p class=\"note\">", escaped(problem), "</p>\n");
  } else if (found->hits.empty()) {
    html += "<p class=\"note\">Nothing found.</p>\n";
  } else {
    html += "<ol class=\"hits\">\n";
    for (const search_hit& hit : found->hits) html += hit_html(hit);
    html += "</ol>\n<nav>";
    // Pages count from 1, so the first has no link back. The link onward rests on `more` alone, as
    // the total of hits is not known here.
    if (page > 1)
      html += concat("<a rel=\"prev\" href=\"", query_address(query, page - 1), "\">Previous</a> ");
    if (found->more)
      html += concat("<a rel=\"next\" href=\"", query_address(query, page + 1), "\">Next</a> ");
    html += concat("Page ", page, "</nav>\n");
  }
  html += "</div>\n</main>\n</body>\n</html>\n";
  return html;
}

std::string page_maker::list_page(std::string page) const {
  const std::size_t body = page.find("<body>");
  // Looks for the bare tag: a body tag with attributes is not matched, and the page then goes back
  // unchanged, without a bar.
  if (body == std::string::npos) return page;
  // Both positions are found before anything is inserted. The bar goes in first because it lies
  // further on and so leaves `head_end` valid; putting the style in first would shift everything
  // behind it.
  const std::size_t head_end = page.find("</style>");
  std::string bar = search_bar("");
  page.insert(page.find('\n', body) + 1, bar);
  // A style end tag found after the body tag does not belong to the head, so the bar's style is
  // then left out. Otherwise its rules go at the end of the page's first style block, where they
  // win over equally specific ones before them.
  if (head_end != std::string::npos && head_end < body) page.insert(head_end, bar_style);
  return page;
}

std::string page_maker::missing_page() const {
  return concat(page_start("Not found", ""),
                "<main>\n<h1>Not found</h1>\n<p class=\"note\">The archive has no such page.</p>\n"
                "</main>\n</body>\n</html>\n");
}

// The script's show() reads these members by name, so renaming "results", "more" or "href" here
// means changing bar_script as well.
std::string page_maker::search_json(std::string_view query, std::int64_t page,
                                    const search_page& found) const {
  rapidjson::StringBuffer buffer;
  json_text_writer json(buffer);
  json.StartObject();
  append_json_string(json, "query", query);
  json.Key("page");
  json.Int64(page);
  json.Key("results");
  json.StartArray();
  for (const search_hit& hit : found.hits) {
    json.StartObject();
    // Adds its members to the object just opened, which is why "href" can follow them before
    // EndObject.
    write_entry_members(json, hit);
    append_json_string(json, "href", hit_address(hit));
    json.EndObject();
  }
  json.EndArray();
  json.Key("more");
  json.Bool(found.more);
  json.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// `problem` must not be empty: show() tests "error" for truth, and on an empty text would go on to
// read "results", which this object lacks, and end in "The search failed."
std::string page_maker::error_json(const std::string& problem) const {
  rapidjson::StringBuffer buffer;
  json_text_writer json(buffer);
  json.StartObject();
  append_json_string(json, "error", problem);
  json.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace virlo
