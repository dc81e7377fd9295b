// The body of an area in the document, and the last areas written meanwhile
// by a second thread.
//
// An area's body is its intro lines and the definition list of its file
// entries: what it holds depends on the area and the file list alone, not on
// where the document stands, and it is most of a document's work. For a large
// list a second thread writes areas from the last one backwards, into a file
// of its own without a name, reading the list through a descriptor of its
// own, while the document writer writes from the first one on; where the two
// meet, the writer has the system copy the rest from that file, area after
// area. In a document of one file the second thread writes each area's
// section whole, group chapter and heading included; in a split document,
// whose chapters and headings depend on where its files begin, only the
// bodies.
//
// The second thread stops at the first area it cannot write (a read error, a
// text that escapes too long, a lack of memory or of disk); the writer writes
// that area itself, and meets whatever error there is exactly where writing
// alone would have met it. A document is therefore the same, byte for byte
// and up to where an error stops it, either way.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "io/file_list.h"
#include "io/output_file.h"
#include "ipf/file_entries.h"
#include "model/areas.h"
#include "model/list_layout.h"
#include "reading/content_reader.h"

namespace virlo {

// Writes a line of the file list as it stands, without trailing blanks.
void write_copied_line(output_file& document, std::string_view line);

// Writes the start of a group's chapter, `heading` escaped: the heading
// and, unless the group is `continued` from an earlier file, the list of its
// areas (those of `areas` from `first` on, as many as the group has). Raises
// `line_count` by the lines it counts. Fails with 21 (a group without its
// size) and 26 (an area name escapes too long).
void write_group_start(output_file& document, const area_table& areas, std::size_t first,
                       std::string_view heading, bool continued, std::int32_t& line_count);

// Writes an area's heading, its name and its group's heading escaped.
void write_area_heading(output_file& document, std::string_view name, std::string_view heading,
                        std::int32_t& line_count);

// Writes the body of `area`: its intro lines, copied, and its file entries as
// a definition list. Raises `line_count` by the lines it counts. Fails with
// the errors of the intro (51, 112) and of the file entries.
void write_area_body(content_reader& content, const area_entry& area, const list_layout& layout,
                     entry_writer& entries, output_file& document, std::int32_t& line_count);

// What the second thread has written of an area: its body, or with whole
// sections all of its section.
struct later_body {
  std::int64_t offset = 0;  // where it lies in the second thread's file
  std::int64_t length = 0;
  std::int32_t lines = 0;   // the lines it counts
  entry_progress progress;  // of an entry writer that wrote this area alone
};

class later_bodies {
 public:
  // Starts the second thread on `order` (indexes into `areas`, in the order
  // the document writes them), when `list` has at least `from_bytes` bytes
  // (-1: never), can be opened again as the same file, and a file without a
  // name can be made in `directory`; else there is none, and every area is
  // left to the caller. With `whole_sections` (a document in one file) it
  // writes whole sections, else only the bodies.
  later_bodies(const file_list& list, const list_layout& layout, const area_table& areas,
               const std::vector<std::size_t>& order, const std::string& directory,
               std::int64_t from_bytes, bool whole_sections);
  // Stops the second thread, at the end of the area it is writing.
  ~later_bodies();
  later_bodies(const later_bodies&) = delete;
  later_bodies& operator=(const later_bodies&) = delete;

  // The body of the k-th area of the order, the areas before it written:
  // when the second thread has begun it, waits for it. Nothing when the
  // caller is to write it itself (and then the second thread never will).
  std::optional<later_body> body(std::size_t k);

  // With whole sections: copies into `document` the sections of the k-th
  // area of the order and of the areas after it, the areas before it
  // written, as far as the second thread has written them (waiting for it),
  // and gives how many it copied; `entries` and `line_count` go on as if the
  // caller had written them. 0 when the caller is to write the k-th itself.
  std::size_t copy_sections(std::size_t k, output_file& document, entry_writer& entries,
                            std::int32_t& line_count);

  // The file that holds the bodies.
  const output_file& file() const { return out_; }

 private:
  enum class state : unsigned char { open, writing, written, given_up };

  void write_areas(const list_layout& layout);
  // Once the areas are shared out: gives back the file's bytes behind the
  // writer's copying, so that they need not all go at its end.
  void give_back_copied();
  // The writer has copied the k-th area: the bytes from there on are done
  // with (the second thread wrote the later areas first).
  void copied(std::size_t k);
  // Writes the section or the body of the k-th area.
  void write_area(content_reader& content, const list_layout& layout, std::size_t k,
                  later_body& body, std::string& heading);

  const area_table& areas_;
  const std::vector<std::size_t> order_;
  bool whole_sections_ = false;
  // With whole sections: where the chapter of the k-th area begins (its
  // place in the order), or the order's size while no chapter has begun.
  std::vector<std::size_t> chapter_of_;
  file_list list_;  // the second thread's own
  output_file out_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<state> states_;       // by place in the order
  std::vector<later_body> bodies_;  // of the areas written
  std::size_t writer_next_ = 0;     // the caller's next area; it has all before
  std::size_t helper_last_ = 0;     // the second thread has begun all from here on
  std::int64_t copied_from_ = -1;  // the bytes from here on are copied
  std::condition_variable copying_;
  std::optional<std::size_t> handed_out_;  // the area body() gave last
  bool cancelled_ = false;
  std::thread thread_;
};

}  // namespace virlo
