// The fields of a file entry beyond its file name and description: its
// size and date, where the configuration asks for them (SIZES, DATEFORMAT),
// and the rest of its term (download counts, "new" marks). Read here once;
// the web page, the catalogue and the checker take them from here.
//
// A term that lacks a size or a date that the keys ask for is read without
// it: nothing is guessed, and nothing of the term's text is dropped. The
// words of a term end at blanks and at the frames of a box-drawn table
// ("|", and "│" and "║" in the code pages that draw boxes), so that "13k║"
// is a size; the frames are no words of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/code_page.h"
#include "model/list_layout.h"

namespace virlo {

struct entry_date {
  std::int32_t year = 0;   // four digits
  std::int32_t month = 0;  // 1 to 12
  std::int32_t day = 0;    // 1 to the month's last

  friend bool operator==(const entry_date&, const entry_date&) = default;
  friend auto operator<=>(const entry_date&, const entry_date&) = default;
};

struct entry_fields {
  std::string_view name;  // the file name: the name field, trimmed
  std::optional<std::int64_t> size;
  std::optional<entry_date> date;
  // The other words of the term after the name, one blank between them
  // (and no frames); a mark after the date ("*") stays here. Keeps its room
  // from entry to entry.
  std::string further;
};

// Reads the term of a file entry (term_of) with `layout` into `fields`.
void read_entry_fields(std::string_view term, const list_layout& layout, entry_fields& fields);

// A size as a list writes it: digits, grouped by "," or "." in threes or not
// at all, then "K" or "k" (times 1024) or "M" (times 1048576). Nothing for
// any other word, or a size beyond 2^63.
std::optional<std::int64_t> size_of_word(std::string_view word);

// A date in the strptime `format` (C locale), the whole word; a day that is
// not in the calendar, a year before 1000, or a format without a year,
// month and day, gives nothing. Two-digit years 69-99 are 1969-1999, 00-68
// are 2000-2068.
std::optional<entry_date> date_of_word(std::string_view word, const std::string& format);

// Appends "1994-01-26" to `out`.
void append_iso_date(std::string& out, const entry_date& date);

// Appends the address of a file by a LINK template to `out`: {name} and
// {area} replaced by the file name and the area name, percent-encoded
// (letters, digits and "-._~" stay as they are); the template's blanks,
// control bytes and bytes from 128 up encoded too, so that the address is
// ASCII.
void append_file_link(std::string& out, std::string_view link, std::string_view name,
                      std::string_view area);

// The address of a file by LINK, made of the UTF-8 forms (in the list's
// code page) of its name and its area's name; keeps its room from file to
// file.
class file_address {
 public:
  void append(std::string& out, std::string_view link, std::string_view name, std::string_view area,
              const code_page& page);

 private:
  std::string name_;
  std::string area_;
};

// The code page of the list's bytes above 127 (CODEPAGE, 437 unless
// given), which the web page and the catalogue convert them from. Fails
// with 71 when it cannot be had.
code_page list_code_page(const list_layout& layout);

}  // namespace virlo
