// The body of an area in the document, and the bodies of the later areas
// written meanwhile by a second thread.
//
// An area's body is its intro lines and the definition list of its file
// entries: what it holds depends on the area and the file list alone, not on
// where the document stands, and it is most of a document's work. For a large
// list a second thread writes the bodies of the later areas, in the order the
// document takes them, into a file of its own without a name, reading the
// list through a descriptor of its own, while the document writer writes the
// earlier ones. The writer then writes each later area's heading itself and
// has the system copy the body from that file.
//
// The second thread stops at the first area it cannot write (a read error, a
// text that escapes too long, a lack of memory or of disk); the writer writes
// that area and those after it itself, and meets whatever error there is
// exactly where writing alone would have met it. A document is therefore the
// same, byte for byte and up to where an error stops it, either way.
#pragma once

#include <atomic>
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
  entry_progress progress;  // of the second thread's entry writer after it
};

class later_bodies {
 public:
  // Starts the second thread on the later areas of `order` (indexes into
  // `areas`, in the order the document writes them), when `list` has at
  // least `from_bytes` bytes (-1: never), can be opened again as the same
  // file, and a file without a name can be made in `directory`; else there
  // is none, and every area is left to the caller. With `whole_sections`
  // (a document in one file) it writes each area's section whole, group
  // chapters and heading included; else only the bodies.
  later_bodies(const file_list& list, const list_layout& layout, const area_table& areas,
               const std::vector<std::size_t>& order, const std::string& directory,
               std::int64_t from_bytes, bool whole_sections);
  // Stops the second thread, at the end of the area it is writing.
  ~later_bodies();
  later_bodies(const later_bodies&) = delete;
  later_bodies& operator=(const later_bodies&) = delete;

  // The body of the k-th area of the order, once the areas before it are
  // written: waits for the second thread to write it. Nothing when the
  // caller is to write it itself.
  std::optional<later_body> body(std::size_t k);

  // With whole sections: copies into `document` the sections of the k-th
  // area of the order and of those after it, once the areas before it are
  // written, as the second thread writes them, and gives how many it copied;
  // `entries` and `line_count` go on as if the caller had written them.
  // Stops at the first the second thread could not write, which the caller
  // writes itself.
  std::size_t copy_sections(std::size_t k, output_file& document, entry_writer& entries,
                            std::int32_t& line_count);

  // The file that holds the bodies.
  const output_file& file() const { return out_; }

 private:
  void write_areas(const list_layout& layout, std::string group);

  const area_table& areas_;
  const std::vector<std::size_t> order_;
  bool whole_sections_ = false;
  std::size_t first_ = 0;  // of the order: the second thread's first area
  file_list list_;         // its own
  output_file out_;
  std::atomic<bool> cancelled_ = false;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<later_body> bodies_;  // of first_ on, as far as in the file
  bool ended_ = false;              // the thread writes no more
  std::thread thread_;
};

}  // namespace virlo
