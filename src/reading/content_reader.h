// The second pass over a file list: its content, part by part, as a document
// shows it.
//
// The head is the lines before the first area header line. An area is its
// intro (its header line and the lines after it, up to the line before its
// files line) and then its file entries, up to the next line that begins an
// area or the trailer, or the end of the list. Among the file entries:
//   - a file entry line gives a term (the line up to two columns before the
//     description column) and the first part of a description (from the
//     description column on);
//   - the continuation lines right after it add to the description;
//   - any other line is a line of its own, blank or not, or a line left out
//     when it matches one of the list's SKIP patterns.
// The trailer is its first line and every line after it.
//
// A list printed in pages (reads_pages) has furniture on every page: the
// lines that its SKIP patterns match are left out of the head and the
// trailer too, and its page breaks (lines of form feeds) are left out of
// both. Between a file entry and its continuation lines, such lines are
// nothing: the description goes on after them, as it goes on after the
// header blocks of the areas merged into the area.
//
// The reader seeks to each part itself and reads it in order; every view it
// hands out is valid until the next call.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/text.h"
#include "io/file_list.h"
#include "model/areas.h"
#include "model/list_layout.h"
#include "reading/list_rules.h"

namespace virlo {

enum class entry_kind {
  file_entry,  // a file: term and description; its continuations follow
  other,       // a line that is no file entry, not blank
  blank,       // a line that is empty once trimmed
  skipped,     // an other line that a SKIP pattern leaves out
  end,         // the area's entries are over
};

// What a line of the list is, as the second pass reads it.
enum class line_kind { head, intro, file_entry, continuation, other, blank, skipped, trailer };

// Looks on while a content_reader reads: the start of each area and every
// line read, with what it is. A reader that checks a list uses it to see the
// list exactly as a document writer reads it.
class content_observer {
 public:
  virtual void area_started(const area_entry& area) = 0;
  // `line` as read, its line end included; `skip_pattern` for a skipped line.
  virtual void line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                         std::size_t skip_pattern) = 0;

 protected:
  ~content_observer() = default;
};

struct entry_line {
  std::string_view text;         // the line, trimmed at its end
  std::string_view term;         // of a file entry
  std::string_view description;  // of a file entry: its first part
  std::size_t skip_pattern = 0;  // of a skipped line: the pattern it matches
  std::int64_t line_number = 0;  // the physical line, from 1
};

class content_reader {
 public:
  content_reader(file_list& list, const list_layout& layout, content_observer* observer = nullptr)
      : list_(list), layout_(layout), observer_(observer), pages_(reads_pages(layout)) {}

  // Goes to the start of the list and reads its first line; fails with 117.
  void start_head();
  // The next line of the head into `line`; false at the first area header.
  // Fails with 18 (the list ends first) or 119.
  bool next_head_line(std::string_view& line);

  // Goes to the header line of `area`; fails with 112. The areas merged into
  // it are read as part of it, their header blocks left out.
  void start_area(const area_entry& area);
  // The next line of the area's intro into `line`; false after the line
  // before the files line. Fails with 51 (the list ends first) or 112.
  bool next_intro_line(std::string_view& line);
  // The next of the area's entries, after its intro. Fails with 52 (the list
  // ends where the entries should begin), 213, 113 or 215.
  entry_kind next_entry(entry_line& entry);
  // After a file entry: the text that its next continuation line adds to
  // its description (line end included); false when there is none. Not
  // tested for a header or trailer: an indented one continues the text.
  // In a list read in pages, the page furniture before it is passed over.
  bool next_continuation(std::string_view& text) {
    if (state_ != state::gathering) return false;
    for (;;) {
      if (!read_entry_line(error_code::continuation_read_failed)) {
        state_ = state::ended;
        return false;
      }
      if (is_continuation(line_, layout_)) break;
      if (!pages_ || !passes_furniture_among_entries()) {
        state_ = state::line_ready;
        return false;
      }
    }
    tell(line_kind::continuation, line_);
    text = continuation_text(line_, layout_);
    return true;
  }

  // After a file entry: appends to `description`, its first part, the text
  // of each of its continuation lines as the documents join them: trimmed
  // at its end, with one blank before it, or nothing when it trims away.
  // Calls `after_each()` after each continuation line. Fails with 24 when
  // memory for the description runs out, and with 215.
  template <typename AfterEach>
  void gather_description(std::string& description, AfterEach&& after_each) {
    try {
      for (std::string_view text; next_continuation(text);) {
        text = trim_right(text);
        if (!text.empty()) {
          description += ' ';
          description += text;
        }
        after_each();
      }
    } catch (const std::bad_alloc&) {
      fatal_error(error_code::no_memory_to_grow_description);
    }
  }

  // Goes to the trailer line; fails with 210.
  void start_trailer(const line_position& trailer);
  // The next line of the trailer; false at the end of the list. Fails with 210.
  bool next_trailer_line(std::string_view& line);

  // The physical line (from 1) of the line last read.
  std::int64_t line_number() const { return list_.line_number(); }

  // How many lines a SKIP pattern has left out so far: those handed out as
  // `skipped` entries, and those passed over in the head, the trailer and
  // between a file entry and its continuations.
  std::int64_t skipped_lines() const { return skipped_lines_; }

 private:
  enum class state {
    first_entry,  // no entry read yet
    after_line,   // after a line that is no file entry
    gathering,    // after a file entry or a continuation
    line_ready,   // line_ holds the next line, read while gathering
    ended,
  };

  void tell(line_kind kind, std::string_view line, std::size_t skip_pattern = 0) {
    if (observer_ != nullptr) observer_->line_read(kind, line, list_.line_number(), skip_pattern);
  }

  // Reads the next line among the area's entries into line_; false at the
  // end of the list. Fails with `failure`.
  bool read_entry_line(error_code failure) {
    if (next_merged_ < merged_.size()) pass_merged_headers(failure);
    return list_.read(line_, failure);
  }
  // Passes over the header blocks of the areas merged into this one that
  // begin where the next line does, as if they were not there.
  void pass_merged_headers(error_code failure);

  // In a list read in pages: whether `line` is page furniture that the
  // document leaves out, a page break or a line that a SKIP pattern
  // matches; tells it when it is.
  bool passes_furniture(std::string_view line);
  // The same for line_, read where a continuation may come: a header, the
  // trailer or a file entry is none.
  bool passes_furniture_among_entries();

  file_list& list_;
  const list_layout& layout_;
  content_observer* observer_;
  const bool pages_;  // the list is read in pages
  std::int64_t skipped_lines_ = 0;
  std::string_view line_;
  state state_ = state::ended;
  bool line_pending_ = false;     // the head: line_ has not been handed out
  std::int32_t intro_lines_ = 0;  // of the area, handed out so far
  // The header lines of the areas merged into this one, and the next of them.
  std::vector<std::int64_t> merged_;
  std::size_t next_merged_ = 0;
};

}  // namespace virlo
