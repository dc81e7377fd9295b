#include "reading/entry_fields.h"

#include <climits>
#include <cstdio>
#include <ctime>

#include "base/errors.h"
#include "base/text.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// Longer words are no dates.
constexpr std::size_t date_word_max = 63;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_letter_or_digit(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_leap_year(std::int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
  constexpr std::int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

// Whether the list's bytes 0xB3 and 0xBA are the frames of a box-drawn
// table ("│" and "║"): so in the code pages of DOS and OS/2, not in those
// of Windows and ISO-8859-1, where they are letters and signs.
bool draws_boxes(const list_layout& layout) {
  const std::int32_t page = layout.code_page.value_or(default_code_page);
  return page != 819 && page != 28591 && (page < 1250 || page > 1252);
}

// A frame between the columns of a table: "|", or "│" and "║" where the
// code page draws boxes.
bool is_column_frame(char c, bool box_bytes) {
  const auto byte = static_cast<unsigned char>(c);
  return c == '|' || (box_bytes && (byte == 0xB3 || byte == 0xBA));
}

void append_word(std::string& text, std::string_view word) {
  if (!text.empty()) text += ' ';
  text += word;
}

// The bytes that stay as they are in an address.
bool is_unreserved(char c) {
  return is_letter_or_digit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

void append_percent_encoded(std::string& out, std::string_view text) {
  constexpr char hex[] = "0123456789ABCDEF";
  for (char c : text) {
    if (is_unreserved(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  }
}

}  // namespace

std::optional<std::int64_t> size_of_word(std::string_view word) {
  std::int64_t unit = 1;
  if (!word.empty() && (word.back() == 'K' || word.back() == 'k')) {
    unit = 1024;
    word.remove_suffix(1);
  } else if (!word.empty() && word.back() == 'M') {
    unit = 1048576;
    word.remove_suffix(1);
  }
  if (word.empty() || !is_digit(word[0])) return std::nullopt;
  // Groups of three after the first: all by one mark, "," or ".".
  char separator = 0;
  std::size_t group = 0;  // digits since the last separator; 0 before the first
  std::size_t leading = 0;
  std::int64_t value = 0;
  for (char c : word) {
    if (is_digit(c)) {
      const int digit = c - '0';
      if (value > (LLONG_MAX - digit) / 10) return std::nullopt;
      value = value * 10 + digit;
      ++(separator == 0 ? leading : group);
      continue;
    }
    if (c != ',' && c != '.') return std::nullopt;
    if (separator == 0) {
      if (leading == 0 || leading > 3) return std::nullopt;
      separator = c;
    } else if (c != separator || group != 3) {
      return std::nullopt;
    }
    group = 0;
  }
  if (separator != 0 && group != 3) return std::nullopt;
  if (value > LLONG_MAX / unit) return std::nullopt;
  return value * unit;
}

std::optional<entry_date> date_of_word(std::string_view word, const std::string& format) {
  if (word.empty() || word.size() > date_word_max) return std::nullopt;
  char text[date_word_max + 1];
  word.copy(text, word.size());
  text[word.size()] = '\0';
  std::tm parts{};
  // Fields the format does not set keep these, and the date is incomplete.
  parts.tm_year = INT_MIN;
  parts.tm_mon = -1;
  parts.tm_mday = 0;
  const char* end = ::strptime(text, format.c_str(), &parts);
  if (end == nullptr || *end != '\0') return std::nullopt;
  if (parts.tm_year == INT_MIN || parts.tm_mon < 0 || parts.tm_mon > 11 || parts.tm_mday < 1) {
    return std::nullopt;
  }
  const entry_date date{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
  // A year before 1000 is a two-digit year read as four ("94" as 0094) or
  // a broken one ("102" for 2002).
  if (date.year < 1000 || date.year > 9999 || date.day > days_in_month(date.year, date.month)) {
    return std::nullopt;
  }
  return date;
}

void read_entry_fields(std::string_view term, const list_layout& layout, entry_fields& fields) {
  fields.name = file_name_of_term(term, layout);
  fields.size.reset();
  fields.date.reset();
  fields.further.clear();
  const std::size_t field = name_blank_column(layout) - file_name_column(layout);
  std::string_view rest = term.size() > field ? term.substr(field) : std::string_view();
  const bool sizes = reads_sizes(layout);
  const bool box_bytes = draws_boxes(layout);
  const auto separates = [box_bytes](char c) {
    return is_blank_or_control(c) || is_column_frame(c, box_bytes);
  };
  for (;;) {
    std::size_t start = 0;
    while (start < rest.size() && separates(rest[start])) ++start;
    rest.remove_prefix(start);
    if (rest.empty()) break;
    std::size_t length = 0;
    while (length < rest.size() && !separates(rest[length])) ++length;
    std::string_view word = rest.substr(0, length);
    rest.remove_prefix(length);
    if (layout.date_format && !fields.date) {
      if ((fields.date = date_of_word(word, *layout.date_format))) continue;
      // A date may carry one mark after it ("01-26-94*"), which stays.
      const char last = word.back();
      if (word.size() > 1 && !is_letter_or_digit(last) &&
          (fields.date = date_of_word(word.substr(0, word.size() - 1), *layout.date_format))) {
        append_word(fields.further, word.substr(word.size() - 1));
        continue;
      }
    }
    if (sizes && !fields.size && (fields.size = size_of_word(word))) continue;
    append_word(fields.further, word);
  }
}

void append_iso_date(std::string& out, const entry_date& date) {
  char text[16];
  const int length =
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  out.append(text, static_cast<std::size_t>(length));
}

void append_file_link(std::string& out, std::string_view link, std::string_view name,
                      std::string_view area) {
  constexpr std::string_view name_field = "{name}";
  constexpr std::string_view area_field = "{area}";
  while (!link.empty()) {
    if (begins_with(link, name_field)) {
      append_percent_encoded(out, name);
      link.remove_prefix(name_field.size());
    } else if (begins_with(link, area_field)) {
      append_percent_encoded(out, area);
      link.remove_prefix(area_field.size());
    } else {
      // The template's own text as it is, but for bytes no address holds
      // (blanks, control bytes and bytes from 128 up), which are encoded.
      const auto byte = static_cast<unsigned char>(link[0]);
      if (byte > 32 && byte < 127) {
        out += link[0];
      } else {
        append_percent_encoded(out, link.substr(0, 1));
      }
      link.remove_prefix(1);
    }
  }
}

void file_address::append(std::string& out, std::string_view link, std::string_view name,
                          std::string_view area, const code_page& page) {
  name_.clear();
  area_.clear();
  page.append_utf8(name, name_);
  page.append_utf8(area, area_);
  append_file_link(out, link, name_, area_);
}

code_page list_code_page(const list_layout& layout) {
  const std::int32_t number = layout.code_page.value_or(default_code_page);
  std::optional<code_page> page = code_page::load(number);
  if (!page) {
    fatal_error(error_code::unknown_code_page, {decimal(number), known_code_pages_text()});
  }
  return *page;
}

}  // namespace virlo
