/*
 * Holds the styles and scripts of the web pages as text built into the program. The style
 * functions and sort_script() return views of string literals, valid as long as the program runs;
 * filter_script() builds a string, since a selector goes into the middle of it. The pieces meet
 * only in the browser, through shared ids, classes, attributes and CSS variables, so a name
 * changed here must change everywhere it is used.
 */
#include "html/html_page.h"

#include "base/text.h"

namespace virlo {

// data_style() uses the :root variables too, so it depends on this sheet.
std::string_view page_style() {
  // [hidden] needs its !important: #filter{display:flex} and, on narrow screens, tr{display:block}
  // would otherwise show hidden elements. The scroll margin of sections keeps a linked heading
  // clear of the sticky filter box. The @media blocks stay last because they override rules of
  // equal specificity, such as the width of .t.
  return R"css(:root{--ink:#1c2330;--muted:#5b6575;--line:#d8dce2;--paper:#fbfaf6;--accent:#1d5d8a;--band:#eef2f6;--dark:#1e2533}
*{box-sizing:border-box}
body{margin:0 auto;max-width:78rem;padding:0 1.25rem 2rem;background:var(--paper);color:var(--ink);font:16px/1.5 system-ui,-apple-system,"Segoe UI",Roboto,"DejaVu Sans",sans-serif}
a{color:var(--accent)}
header{padding:1.5rem 0 .75rem;border-bottom:3px solid var(--accent)}
h1{margin:0;font-size:1.9rem;line-height:1.2}
.date{margin:.2rem 0 0;color:var(--muted)}
nav.pages{display:flex;flex-wrap:wrap;gap:.25rem 1.5rem;margin-top:.5rem}
pre,.t,.x td{font-family:ui-monospace,"DejaVu Sans Mono",Menlo,Consolas,monospace;font-size:.85rem}
pre{margin:1rem 0;padding:.8rem 1rem;overflow-x:auto;line-height:1.25;border-radius:6px}
pre.head,pre.trailer{background:var(--dark);color:#ebe5d3}
pre.intro{background:var(--band);border-left:4px solid #9db4c8}
nav.toc{margin:1.5rem 0;padding:1rem 1.25rem;background:#fff;border:1px solid var(--line);border-radius:6px}
nav.toc h2{margin:0 0 .6rem;font-size:1.2rem}
nav.toc>ul{margin:0;padding:0;list-style:none;columns:17rem 3;column-gap:2rem}
nav.toc>ul>li{break-inside:avoid;margin:0 0 .8rem}
nav.toc ul ul{margin:.15rem 0 0;padding-left:1rem;font-size:.93rem}
.count,.areas{color:var(--muted);font-size:.9rem}
#filter{position:sticky;top:0;z-index:1;display:flex;flex-wrap:wrap;align-items:center;gap:.5rem 1rem;margin:1rem 0;padding:.6rem 0;background:var(--paper);border-bottom:1px solid var(--line)}
#filter label{font-weight:600}
#filter input{flex:1 1 16rem;font:inherit;padding:.35rem .6rem;border:1px solid #a9b2be;border-radius:4px;background:#fff}
#shown{color:var(--muted);font-size:.9rem}
section{scroll-margin-top:4rem}
section.group>h2{margin:2.5rem 0 .2rem;padding-bottom:.2rem;border-bottom:1px solid var(--line);font-size:1.5rem}
.areas{margin:.2rem 0 1rem}
section.area>h3{margin:1.75rem 0 .5rem;font-size:1.2rem}
table{width:100%;border-collapse:collapse}
td{padding:.3rem .6rem;vertical-align:baseline;border-top:1px solid var(--line)}
tr:nth-child(even){background:#f2f0e9}
.t,.x td{white-space:pre}
.t{width:1%}
.t b{color:#103f60}
.x td{color:var(--muted)}
td+td{overflow-wrap:anywhere}
footer{margin-top:3rem;padding-top:1rem;border-top:1px solid var(--line);color:var(--muted);font-size:.9rem}
[hidden]{display:none!important}
@media (max-width:40rem){body{padding:0 .75rem 1.5rem}tr{display:block;border-top:1px solid var(--line)}td{display:block;border:0;overflow-wrap:anywhere}td+td{padding:0 .6rem .4rem 1.6rem}.t{width:auto}.t,.x td{white-space:pre-wrap}}
@media print{#filter{display:none!important}body{max-width:none;background:#fff;font-size:10pt}pre.head,pre.trailer,pre.intro{background:none;color:#000;border:1px solid #999}tr{break-inside:avoid}a{color:inherit;text-decoration:none}}
)css";
}

// `rows` lands unescaped between double quotes in the script, so it must be a CSS selector without
// double quotes, backslashes or line breaks. The script looks up its elements as soon as it runs,
// so it has to come after the filter box and the rows.
std::string filter_script(std::string_view rows) {
  // Row texts are read once, and words match as substrings: "zip dos" keeps a row with "PKZIP for
  // DOS". Without words, every() is true and the rows come back. Rows of class "x" are filtered
  // but not counted. Areas come before groups, since a group checks which areas are still visible.
  // Typing calls replaceState, which fires no hashchange. A typed "+" is stored as "%2B", so
  // reading "+" as a blank does not lose it.
  return concat(R"js((function () {
  var box = document.getElementById("filter"), input = document.getElementById("q");
  var shown = document.getElementById("shown");
  var rows = [].slice.call(document.querySelectorAll(")js",
                rows, R"js("));
  var texts = rows.map(function (row) { return row.textContent.toLowerCase(); });
  var files = rows.filter(function (row) { return row.className !== "x"; }).length;
  var areas = [].slice.call(document.querySelectorAll("section.area"));
  var groups = [].slice.call(document.querySelectorAll("section.group"));
  function apply() {
    var words = input.value.toLowerCase().split(/\s+/).filter(Boolean), count = 0;
    rows.forEach(function (row, i) {
      var keep = words.every(function (word) { return texts[i].indexOf(word) >= 0; });
      row.hidden = !keep;
      if (keep && row.className !== "x") count++;
    });
    var on = words.length > 0;
    areas.forEach(function (a) { a.hidden = on && !a.querySelector("tr:not([hidden])"); });
    groups.forEach(function (g) { g.hidden = on && !g.querySelector("section.area:not([hidden])"); });
    shown.textContent = on ? count + " of " + files + " files" : "";
  }
  function fromAddress() {
    var hash = location.hash;
    if (hash.slice(0, 3) !== "#q=") return;
    try { input.value = decodeURIComponent(hash.slice(3).replace(/\+/g, " ")); }
    catch (e) { input.value = hash.slice(3); }
    apply();
  }
  input.addEventListener("input", function () {
    apply();
    var address = input.value ? "#q=" + encodeURIComponent(input.value) : location.pathname + location.search;
    try { history.replaceState(null, "", address); } catch (e) {}
  });
  window.addEventListener("hashchange", fromAddress);
  box.hidden = false;
  fromAddress();
})();
)js");
}

// The arrow beside a heading follows the aria-sort attribute that sort_script() sets.
std::string_view data_style() {
  return R"css(table.files th{padding:.3rem .6rem;text-align:left;font-size:.85rem;color:var(--muted);border-bottom:2px solid var(--line);white-space:nowrap;cursor:pointer;user-select:none}
table.files th[aria-sort=ascending]::after{content:" \25B2"}
table.files th[aria-sort=descending]::after{content:" \25BC"}
td.s{text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
td.d{white-space:nowrap;font-variant-numeric:tabular-nums}
td.m{color:var(--muted);white-space:pre;font-size:.85rem}
.sum{color:var(--muted);font-size:.9rem;margin:.1rem 0 .6rem}
section.newest{margin:1.5rem 0;padding:1rem 1.25rem;background:#fff;border:1px solid var(--line);border-radius:6px}
section.newest h2{margin:0 0 .6rem;font-size:1.2rem}
section.newest ol{margin:0;padding-left:1.5rem;columns:24rem 2;column-gap:2rem}
section.newest li{break-inside:avoid}
@media (max-width:40rem){thead{display:none}td.s,td.d{display:inline-block;padding:0 .6rem 0 1.6rem}td.m{white-space:pre-wrap}}
)css";
}

// The key comes from the cell at the heading's index, so each file row needs a cell for every
// column; rows of class "x" are not asked for a key. Each table needs a head row, too.
std::string_view sort_script() {
  // `down` is read before the aria-sort marks are cleared, or a second click could not reverse the
  // order. Each sort starts from the rows as first read, so a - b gives list order for ties in
  // both directions. Sizes 300, missing and 20 get the keys 300, -1 and 20: the missing one is
  // first ascending, last descending. Dates compare as text, so datetime needs a form like
  // 1994-03-05. appendChild moves a row, it does not copy it.
  return R"js((function () {
  [].slice.call(document.querySelectorAll("table.files")).forEach(function (table) {
    var body = table.tBodies[0], heads = [].slice.call(table.tHead.rows[0].cells);
    var rows = [].slice.call(body.rows);
    rows.forEach(function (row, i) { row.setAttribute("data-i", i); });
    heads.forEach(function (head, column) {
      var kind = head.getAttribute("data-kind");
      function key(row) {
        var cell = row.cells[column];
        if (kind === "size") return cell.hasAttribute("data-v") ? +cell.getAttribute("data-v") : -1;
        if (kind === "date") {
          var time = cell.querySelector("time");
          return time ? time.getAttribute("datetime") : "";
        }
        return cell.textContent.toLowerCase();
      }
      function sort() {
        var down = head.getAttribute("aria-sort") === "ascending";
        heads.forEach(function (other) { other.removeAttribute("aria-sort"); });
        head.setAttribute("aria-sort", down ? "descending" : "ascending");
        var files = rows.filter(function (row) { return row.className !== "x"; });
        var keys = files.map(key);
        var order = files.map(function (row, i) { return i; });
        order.sort(function (a, b) {
          var x = keys[a], y = keys[b], by = x < y ? -1 : x > y ? 1 : 0;
          return (down ? -by : by) || a - b;
        });
        order.forEach(function (i) { body.appendChild(files[i]); });
        rows.forEach(function (row) { if (row.className === "x") body.appendChild(row); });
      }
      head.addEventListener("click", sort);
      head.addEventListener("keydown", function (event) {
        if (event.key === "Enter") { event.preventDefault(); sort(); }
      });
    });
  });
})();
)js";
}

}  // namespace virlo
