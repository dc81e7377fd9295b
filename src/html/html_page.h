// What every page of the web document carries inline, so that a page is one
// file that needs nothing else: its stylesheet, and the script of the
// filter box.
#pragma once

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
std::string_view filter_script();

}  // namespace virlo
