// Signs that the areas a layout finds are not the list's own: one area for
// a long list, names that carry frame characters or are numbers and totals,
// areas with no file at all. The suggestion says them about the layout it
// proposes, and the checker about any configuration, by these same rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace virlo {

// One area as a layout reads it.
struct area_figures {
  std::string_view name;
  std::int64_t header_line = 0;
  std::int64_t entries = 0;     // lines read as file entries
  std::int64_t file_lines = 0;  // lines that look like file lines, read as entries or not
  std::int64_t lines = 0;       // its lines of any kind, up to the next area or the trailer
};

enum class doubt_kind {
  other_header,  // another header reads the list nearly as well
  short_names,   // names on lines of their own too short to be told from file lines
  one_area,      // a long list read as one area, or nearly
  framed_names,  // names that hold frame characters
  number_names,  // names that are numbers or totals
  file_names,    // names that are file lines
  no_files,      // areas without a single file line
};

struct doubt {
  doubt_kind kind = doubt_kind::one_area;
  std::int64_t line = 0;  // the first line of the list it is about
  std::string message;    // one line, beginning in lower case, without a full stop
};

// A list of this many file lines or more is long: when one area holds nine
// in ten of them, the headers of the others are not found.
inline constexpr std::int64_t one_area_file_lines_min = 100;
// So are this many areas or fewer for this many file lines or more.
inline constexpr std::size_t few_areas_max = 2;
inline constexpr std::int64_t few_areas_file_lines_min = 200;
// So is one area of several that holds three in four of the lines of all
// areas, when that is this many lines or more, and they are not file lines
// (nine in ten of them are other text): the headers of the part of the
// list it covers are not found.
inline constexpr std::int64_t long_area_lines_min = 400;

// Whether a name holds frame characters: a row of three or more of
// "=-*#~_+", a "|", or box-drawing bytes of the code pages from 128 up
// standing apart from letters (two alike in a row, or a blank or the end
// on both sides), so that the accented letters of a name do not count.
bool has_frame_characters(std::string_view name);

// Whether a name is a number or a total rather than a name: it begins with
// the word "Total", or it holds a digit and besides digits, blanks, marks
// and the words of totals ("files", "bytes", "KB" and the like) nothing.
bool is_number_or_total(std::string_view name);

// `name` without the frame around it: the blanks and frame characters it
// begins with dropped, cut before the first frame character after them.
std::string_view name_without_frame(std::string_view name);

// Whether a name read with a layout can be an area's name: without its
// frame it holds a letter and is no number or total.
bool is_name_like(std::string_view name);

// The signs among `areas`, in the order of doubt_kind.
std::vector<doubt> doubts_about_areas(const std::vector<area_figures>& areas);

}  // namespace virlo
