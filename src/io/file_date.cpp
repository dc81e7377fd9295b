/*
 * Turns a file's modification time into a short date laid out as the locale writes dates.
 * file_date_text() stats the file, reads the locale's D_FMT pattern, reduces it to a field order
 * and one separator, and prints the numbers with those. The two queries return an errno value on
 * failure, while an unusable order travels inside the format as -1 and shows only in the text from
 * format_date().
 */
#include "io/file_date.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace virlo {
namespace {

enum class date_field { none, day, month, year };

date_field field_of_conversion(char conversion) {
  switch (conversion) {
    case 'd':
    case 'e':
      return date_field::day;
    case 'm':
    case 'b':
    case 'B':
    case 'h':
      return date_field::month;
    case 'y':
    case 'Y':
    case 'G':
    case 'g':
      return date_field::year;
    default:
      return date_field::none;
  }
}

// The first character of `gap` after its blanks: one byte, or one UTF-8
// sequence. A gap of blanks only is a blank; an empty gap is no separator.
std::string separator_of_gap(std::string_view gap) {
  std::size_t start = gap.find_first_not_of(' ');
  if (start == std::string_view::npos) return gap.empty() ? "" : " ";
  std::size_t length = 1;
  // UTF-8 continuation bytes have 10 as their top bits, so a three-byte character such as E5 B9 B4
  // is taken whole, not cut after its first byte.
  while (start + length < gap.size() &&
         (static_cast<unsigned char>(gap[start + length]) & 0xC0) == 0x80) {
    ++length;
  }
  return std::string(gap.substr(start, length));
}

}  // namespace

// For "%d.%m.%Y" the day is found first, the gap up to the next conversion is ".", and day then
// month selects day_month_year.
country_date_format date_format_from_pattern(std::string_view pattern) {
  // Shorthands of whole dates.
  if (pattern == "%D") pattern = "%m/%d/%y";
  if (pattern == "%F") pattern = "%Y-%m-%d";

  date_field fields[3] = {};
  int found = 0;
  std::size_t gap_start = 0;
  std::string_view first_gap;
  for (std::size_t i = 0; i < pattern.size() && found < 3; ++i) {
    if (pattern[i] != '%') continue;
    std::size_t conversion_start = i;
    ++i;
    // Flags and widths are passed over, so "%-d" counts as "%d".
    while (i < pattern.size() &&
           std::string_view("-_0^#EO123456789").find(pattern[i]) != std::string_view::npos) {
      ++i;
    }
    if (i >= pattern.size()) break;
    date_field field = field_of_conversion(pattern[i]);
    // gap_start stays put here. For "%%" the index is already on the second percent sign, which
    // therefore cannot begin a conversion.
    if (field == date_field::none) continue;
    bool seen = false;
    for (int k = 0; k < found; ++k) seen = seen || fields[k] == field;
    if (seen) continue;
    // Only the gap between the first two fields sets the separator: "%d.%m-%Y" gives ".".
    if (found == 1) first_gap = pattern.substr(gap_start, conversion_start - gap_start);
    fields[found++] = field;
    gap_start = i + 1;
  }

  country_date_format format;
  format.separator = separator_of_gap(first_gap);
  using enum date_field;
  // The three fields are distinct, so the first two settle the third; year before day, for
  // instance, matches no branch and gets -1.
  if (found < 3) {
    format.order = -1;
  } else if (fields[0] == month && fields[1] == day) {
    format.order = month_day_year;
  } else if (fields[0] == day && fields[1] == month) {
    format.order = day_month_year;
  } else if (fields[0] == year && fields[1] == month) {
    format.order = year_month_day;
  } else {
    format.order = -1;
  }
  return format;
}

std::string format_date(const calendar_date& date, const country_date_format& format) {
  int first, second, third;
  // 2005 becomes 5, which %02d prints as "05".
  int year = date.year % 100;
  switch (format.order) {
    case month_day_year:
      first = date.month, second = date.day, third = year;
      break;
    case day_month_year:
      first = date.day, second = date.month, third = year;
      break;
    case year_month_day:
      first = year, second = date.month, third = date.day;
      break;
    default:
      return "invalid country info";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%02d%s%02d%s%02d", first, format.separator.c_str(), second,
                format.separator.c_str(), third);
  return text;
}

int query_file_date(const std::string& path, calendar_date& date) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return errno;
  struct tm local;
  // The fallback keeps a failure from returning 0, which callers read as success.
  if (::localtime_r(&status.st_mtime, &local) == nullptr) return errno != 0 ? errno : EOVERFLOW;
  // tm_mon counts from 0 and tm_year from 1900: 2 and 99 mean March 1999.
  date = {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
  return 0;
}

int query_country_date_format(country_date_format& format) {
  // The user's locale as the environment names it; if that names no
  // installed locale, the C locale stands in, as for any C program.
  locale_t locale = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    locale = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return errno;
  }
  // The pattern is parsed before the locale is freed, since its text may belong to the locale; the
  // format keeps its own copy of the separator.
  format = date_format_from_pattern(::nl_langinfo_l(D_FMT, locale));
  ::freelocale(locale);
  return 0;
}

int file_date_text(const std::string& path, std::string& out) {
  calendar_date date;
  if (int error = query_file_date(path, date)) return error;
  country_date_format format;
  if (int error = query_country_date_format(format)) return error;
  out = format_date(date, format);
  return 0;
}

}  // namespace virlo
