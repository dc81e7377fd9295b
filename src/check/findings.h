// What the checker finds, in the form compilers use, so that editors can
// jump to each place: "FILE:LINE: warning: message" or "FILE:LINE: note:
// message" ("FILE: ..." where no line fits).
//
// A warning is something that most likely makes the document wrong; a note
// tells how a line is read where that may or may not be what was meant.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace virlo {

enum class severity { warning, note };

struct finding {
  int file_rank = 0;  // the order in which the files are shown
  std::string file;
  std::int64_t line = 0;  // physical line from 1; 0: the file as a whole
  severity level = severity::note;
  std::string message;  // one line
};

class findings {
 public:
  // The files findings are about, in the order they are shown.
  void add(const std::string& file, std::int64_t line, severity level, std::string message);

  std::int64_t warnings() const { return warnings_; }
  std::int64_t notes() const { return notes_; }

  // Writes every finding, by file and, within a file, by line (findings of
  // one line in the order they were made).
  void print(std::FILE* stream);

 private:
  int rank_of(const std::string& file);

  std::vector<std::string> files_;
  std::vector<finding> found_;
  std::int64_t warnings_ = 0;
  std::int64_t notes_ = 0;
};

// Lines shown by number in a finding, at most; the rest are counted.
inline constexpr std::size_t lines_shown = 3;

// `shown` and how many more of `count` lines there are: "5, 8" or
// "6, 9, 10 and 4 more (7 in all)".
std::string line_numbers(const std::vector<std::int64_t>& shown, std::int64_t count);

}  // namespace virlo
