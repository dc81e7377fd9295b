/*
 * Walks the grouped areas once, giving each area shown a section and opening a new chapter where
 * the group name changes, then answers size questions through a chapter's opening area.
 */
#include "model/document_plan.h"

#include "base/errors.h"
#include "base/text.h"

namespace virlo {

document_plan plan_document(const area_table& grouped, bool omit_undefined) {
  document_plan plan;
  for (std::size_t i = 0; i < grouped.size(); ++i) {
    const area_entry& area = grouped[i];
    if (omit_undefined && area.group_name == undefined_group) continue;
    const std::size_t section = plan.sections.size();
    // The comparison is with the area last shown, so omitted areas do not count. Groups A, a, B
    // give chapters 0 to 2 and 2 to 3, ends exclusive.
    if (plan.chapters.empty() ||
        compare_nocase(grouped[plan.sections.back().area].group_name, area.group_name) != 0) {
      plan.chapters.push_back({section, section});
    }
    plan.sections.push_back({i, plan.chapters.size() - 1});
    plan.chapters.back().end_section = section + 1;
  }
  return plan;
}

std::uint32_t group_size_of(const document_plan& plan, const area_table& grouped,
                            std::size_t chapter) {
  const area_entry& area = opening_area(plan, grouped, chapter);
  if (area.group_size == 0) fatal_error(error_code::group_without_size, {area.group_name});
  return area.group_size;
}

}  // namespace virlo
