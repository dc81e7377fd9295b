// What every page of the web document carries inline, so that a page is one
// file that needs nothing else: its stylesheet, and the script of the
// filter box.
#pragma once

#include <string>
#include <string_view>

namespace virlo {

// The stylesheet: readable on a wide screen, on a phone (the two columns of
// a file row stacked) and in print (no filter box, no dark blocks).
std::string_view page_style();

// The filter: shows the filter box (hidden to a page without scripts), and
// hides the file rows whose text lacks any of the words typed, then the
// areas and groups left without a row. It reads its words from the address
// too ("#q=zip"), on load and whenever that part changes, and puts what is
// typed into the address, so that a filtered view can be linked.
// `rows` selects the rows it filters.
std::string filter_script(std::string_view rows);

// What a page that shows the entries as data adds to the stylesheet: the
// column headings, sizes and dates in columns, the totals, the newest files.
std::string_view data_style();

// Sorting such a page's tables: a click on a column heading, or Enter on it,
// orders the file rows of that table by the column (sizes by their bytes,
// dates by their day), a second one the other way round; rows of one value
// keep the order of the list, and the other lines of the area go last.
// Rows the filter hides stay hidden.
std::string_view sort_script();

}  // namespace virlo
