// The date of the file list as text, for the document title ("/d").
//
// The date is the file's last change in local time, written in the date
// order and with the date separator of the user's country. On this system
// the country is the LC_TIME locale of the environment (LC_ALL, LC_TIME or
// LANG), read without changing the program's own locale; the C locale gives
// month/day/year with "/".
#pragma once

#include <string>
#include <string_view>

namespace virlo {

struct calendar_date {
  int day = 0;
  int month = 0;
  int year = 0;  // in full, such as 1999
};

// The order of day, month and year, by the codes of the country settings.
enum date_order : int { month_day_year = 0, day_month_year = 1, year_month_day = 2 };

struct country_date_format {
  int order = month_day_year;  // a date_order, or any other value: no usable order
  std::string separator = "/";
};

// The date order and separator that a strftime date pattern (the locale's
// D_FMT, such as "%d.%m.%Y") shows. A pattern without day, month and year in
// one of the three orders gives an order that is none of them.
country_date_format date_format_from_pattern(std::string_view pattern);

// "%02d<sep>%02d<sep>%02d" in the country's order, the year by its last two
// digits; "invalid country info" for an order that is none of the three.
std::string format_date(const calendar_date& date, const country_date_format& format);

// The last-change date of the file `path`: 0, or the system's error number.
int query_file_date(const std::string& path, calendar_date& date);

// The date format of the user's country (the environment's LC_TIME locale).
int query_country_date_format(country_date_format& format);

// The date of the file `path` as text of at most 20 characters. Gives 0 and
// fills `out`, or gives the system's error number and leaves `out` alone.
int file_date_text(const std::string& path, std::string& out);

}  // namespace virlo
