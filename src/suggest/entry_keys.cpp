#include "suggest/entry_keys.h"

#include <array>
#include <string_view>

#include "reading/entry_fields.h"

namespace virlo {
namespace {

// The forms tried, in pairs where day and month swap places: the first of
// a pair, month first, wins when both read as many dates.
struct date_form {
  std::string_view month_first;
  std::string_view day_first;  // empty: the form has no twin
};

constexpr std::array<date_form, 9> date_forms = {{
    {"%m-%d-%y", "%d-%m-%y"},
    {"%m/%d/%y", "%d/%m/%y"},
    {"%m.%d.%y", "%d.%m.%y"},
    {"%m-%d-%Y", "%d-%m-%Y"},
    {"%m/%d/%Y", "%d/%m/%Y"},
    {"%m.%d.%Y", "%d.%m.%Y"},
    {"%y-%m-%d", ""},
    {"%Y-%m-%d", ""},
    {"%d-%b-%y", "%d-%b-%Y"},
}};

std::int64_t dates_read(const std::vector<std::string>& terms, list_layout layout,
                        std::string_view format) {
  layout.date_format = std::string(format);
  layout.sizes.reset();
  entry_fields fields;
  std::int64_t dated = 0;
  for (const std::string& term : terms) {
    read_entry_fields(term, layout, fields);
    dated += fields.date.has_value();
  }
  return dated;
}

bool enough(std::int64_t count, std::int64_t of) {
  return of > 0 && count * 100 >= of * entry_keys_percent;
}

}  // namespace

entry_keys_choice choose_entry_keys(const std::vector<std::string>& terms,
                                    const list_layout& layout) {
  entry_keys_choice choice;
  choice.entries = static_cast<std::int64_t>(terms.size());
  if (terms.empty()) return choice;
  list_layout with_sizes = layout;
  with_sizes.sizes = "yes";
  with_sizes.date_format.reset();
  entry_fields fields;
  for (const std::string& term : terms) {
    read_entry_fields(term, with_sizes, fields);
    choice.with_size += fields.size.has_value();
    const std::string_view rest = std::string_view(term).substr(fields.name.size());
    choice.with_numbers += rest.find_first_of("0123456789") != std::string_view::npos;
  }
  choice.sizes = enough(choice.with_size, choice.with_numbers);

  for (const date_form& form : date_forms) {
    const std::int64_t month_first = dates_read(terms, layout, form.month_first);
    const std::int64_t day_first =
        form.day_first.empty() ? 0 : dates_read(terms, layout, form.day_first);
    const std::int64_t best = std::max(month_first, day_first);
    if (best <= choice.with_date) continue;
    choice.with_date = best;
    choice.date_format = std::string(day_first > month_first ? form.day_first : form.month_first);
    // Where both read as many, no day was above 12 (or the forms differ in
    // something else that every date has alike).
    choice.day_month_unsure = !form.day_first.empty() && day_first == month_first &&
                              form.day_first.find("%b") == std::string_view::npos;
  }
  choice.date = choice.date_format && enough(choice.with_date, choice.with_numbers);
  return choice;
}

}  // namespace virlo
