// The plan of a document: which areas it shows, in which order, and where
// each chapter begins. Made once from the grouped areas; the IPF document,
// the web page and the checker walk it, so that they cannot disagree on it.
//
// The document shows the areas in group order, one section each. A chapter
// (a group) begins at the first area shown and wherever the group name of
// an area differs, letter case aside, from that of the area shown before
// it; it is named as the group is spelt at its first area. With "/nu" the
// areas of the group "_group undefined", spelt exactly so, are not shown.
// Where the document is split, the IPF document begins its files where the
// lines it has written say, and the web page gives each chapter a page of
// its own, numbered from 1 in the order of the chapters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/areas.h"

namespace virlo {

// A section of the document: one area shown.
struct plan_section {
  std::size_t area = 0;     // its place in the grouped table
  std::size_t chapter = 0;  // its place among the chapters
};

struct plan_chapter {
  std::size_t first_section = 0;  // the section that opens it
  std::size_t end_section = 0;    // one past its last section
};

struct document_plan {
  std::vector<plan_section> sections;  // in the order shown; section n is numbered n + 1
  std::vector<plan_chapter> chapters;  // in the order shown

  bool opens_chapter(std::size_t section) const {
    return chapters[sections[section].chapter].first_section == section;
  }
};

// The plan for `grouped` (the areas as group_areas gives them), leaving out
// the undefined group when `omit_undefined` ("/nu").
document_plan plan_document(const area_table& grouped, bool omit_undefined);

// The area that opens `chapter`, whose spelling of the group names it.
inline const area_entry& opening_area(const document_plan& plan, const area_table& grouped,
                                      std::size_t chapter) {
  return grouped[plan.sections[plan.chapters[chapter].first_section].area];
}

// The number of areas in the group of `chapter`, as grouping counted them on
// its opening area (the areas that "/nu" leaves out included). Fails with 21
// when that area carries no count: it is not the group's first, since "/nu"
// left out those before it.
std::uint32_t group_size_of(const document_plan& plan, const area_table& grouped,
                            std::size_t chapter);

}  // namespace virlo
