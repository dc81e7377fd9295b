// The first pass over a file list: where its areas are, and its trailer.
//
// The finder looks at each line of the list from its first byte: a line that
// begins with the trailer tag ends the list; one that begins with the header
// tag starts an area, whose name stands in the area's name line; the lines of
// the area up to its files line are passed over unseen. Every other line is
// passed over too.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/file_list.h"
#include "model/areas.h"
#include "model/list_layout.h"

namespace virlo {

enum class scan_step {
  area,        // an area header with its name
  empty_name,  // an area header whose name came out empty: no area
  trailer,     // the trailer line; the list ends here
  end,         // the end of the file list
  stopped,     // at the stop the finder was given (see below)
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
  area_finder(file_list& list, const list_layout& layout) : list_(list), layout_(layout) {}

  // Reads `list` from `start` on, which must be where the next line to be
  // read begins, and counts its lines from there. With `stop` at 0 or more
  // the finder stops, and says so, once the next line to examine begins at
  // or after `stop`: where a second finder that began at `stop` takes over,
  // if the finder stops exactly there.
  area_finder(file_list& list, const list_layout& layout, std::int64_t start, std::int64_t stop)
      : list_(list), layout_(layout), line_offset_(start), stop_(stop) {}

  // The next step of the first pass. Fails with 3 (a name line without the
  // name tag), 50 (the list ends under a header), 108 (no file positions),
  // 109, 212 or 223 (read errors).
  scan_step next();

  // The area of the last `area` or `empty_name` step.
  const found_area& area() const { return area_; }

  // The trailer line, after a `trailer` step.
  const line_position& trailer() const { return trailer_; }

  // Where the next line to examine begins, and the lines read before it,
  // each piece counted (as in found_area::name_count).
  std::int64_t next_offset() const { return line_offset_; }
  std::int64_t lines_read() const { return line_count_; }

  // Goes on from a `stopped` step as if the finder had no stop.
  void drop_stop() { stop_ = -1; }

 private:
  // Reads `count` lines without looking at them; the last one stays in `line`.
  void pass_over(std::int64_t count, std::string_view& line, error_code failure);

  file_list& list_;
  const list_layout& layout_;
  found_area area_;
  line_position trailer_;
  std::int64_t line_count_ = 0;    // lines read so far, each piece counted
  std::int64_t line_offset_ = 0;   // where the next line to examine starts
  std::int64_t skip_pending_ = 0;  // lines of the last area still to pass over
  bool after_header_ = false;      // the last step examined a header line
  std::int64_t stop_ = -1;
};

}  // namespace virlo
