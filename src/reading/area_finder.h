// The first pass over a file list: where its areas are, and its trailer.
//
// The finder looks at each line of the list from its first byte: a line that
// begins with the trailer tag ends the list; one that begins with the header
// tag starts an area, whose name stands in the area's name line; the lines of
// the area up to its files line are passed over unseen. Every other line is
// passed over too.
//
// A fault in the list's content (a name line without the name tag, a list
// that ends under a header, too many areas) is handed back as a value, so
// that a reader that only tries a layout learns what the run would stop
// with; a failure to read the list ends the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/console.h"
#include "base/errors.h"
#include "io/file_list.h"
#include "model/areas.h"
#include "model/list_layout.h"

namespace virlo {

enum class scan_step {
  area,        // an area header with its name
  empty_name,  // an area header whose name came out empty: no area
  trailer,     // the trailer line; the list ends here
  end,         // the end of the file list
  fault,       // a fault in the list's content; the pass cannot go on
};

// An area header as the finder met it.
struct found_area {
  std::string_view name;  // valid until the next step
  line_position header;   // its header line
  // The name line: its number in the count of lines read so far (a line
  // over 255 bytes counts once per piece), which the program's messages
  // show, and its physical line.
  std::int64_t name_count = 0;
  std::int64_t name_line = 0;
};

class area_finder {
 public:
  // Reads `list` from its first byte, which must be the next one to be read.
  area_finder(file_list& list, const list_layout& layout);

  // The next step of the first pass. A `fault` is 3 (a name line without
  // the name tag) or 50 (the list ends under a header). Fails with 108 (no
  // file positions), 109, 212 or 223 (read errors).
  scan_step next();

  // The area of the last `area` or `empty_name` step.
  const found_area& area() const { return area_; }

  // The trailer line, after a `trailer` step.
  const line_position& trailer() const { return trailer_; }

  // The fault, after a `fault` step.
  const run_error& fault() const { return fault_; }

 private:
  // Reads `count` lines without looking at them; the last one stays in
  // `line`. False when the list ends first.
  bool pass_over(std::int64_t count, std::string_view& line, error_code failure);

  file_list& list_;
  const list_layout& layout_;
  found_area area_;
  line_position trailer_;
  run_error fault_;
  std::int64_t line_count_ = 0;       // lines read so far, each piece counted
  std::int64_t line_offset_ = 0;      // where the next line to examine starts
  std::int64_t skip_pending_ = 0;     // lines of the last area still to pass over
  bool after_header_ = false;         // the last step examined a header line
  std::optional<char> header_start_;  // the first byte of every header line, if known
};

// Reads `list` from its first byte and collects its areas into `found` in
// the order of the list: each with its name, where its header line begins
// and where the area ends, its group left empty; and the trailer. With
// "MERGEAREAS = yes" an area of the name of the area right before it is no
// area of its own: it goes on with that one (area_entry::merged_headers). A header
// whose name comes out empty makes no area: it is counted, and warned about
// on `out` as it is met. Gives the fault that stops the pass, if one does:
// those of area_finder, or 10 at the 1000th area. Fails as area_finder does.
std::optional<run_error> collect_areas(file_list& list, const list_layout& layout,
                                       scan_result& found, console& out);

}  // namespace virlo
