/*
 * Keeps findings in memory as they are made and writes them in one go, sorted by file and line. A
 * file's rank is its place in files_, given when its first finding is added, so the order of the
 * add calls decides which file is shown first.
 */
#include "check/findings.h"

#include <algorithm>

#include "base/text.h"

namespace virlo {

int findings::rank_of(const std::string& file) {
  auto known = std::find(files_.begin(), files_.end(), file);
  if (known != files_.end()) return static_cast<int>(known - files_.begin());
  files_.push_back(file);
  return static_cast<int>(files_.size() - 1);
}

void findings::add(const std::string& file, std::int64_t line, severity level,
                   std::string message) {
  found_.push_back({rank_of(file), file, line, level, std::move(message)});
  if (level == severity::warning) {
    ++warnings_;
  } else {
    ++notes_;
  }
}

void findings::print(std::FILE* stream) {
  std::stable_sort(found_.begin(), found_.end(), [](const finding& a, const finding& b) {
    return a.file_rank != b.file_rank ? a.file_rank < b.file_rank : a.line < b.line;
  });
  for (const finding& f : found_) {
    std::string text = f.file;
    if (f.line > 0) text += concat(":", f.line);
    text += f.level == severity::warning ? ": warning: " : ": note: ";
    text += f.message;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stream);
  }
  // A later print writes only newer findings, while the totals and the file ranks stay.
  found_.clear();
}

std::string line_numbers(const std::vector<std::int64_t>& shown, std::int64_t count) {
  std::string text;
  for (std::size_t i = 0; i < shown.size(); ++i) text += concat(i == 0 ? "" : ", ", shown[i]);
  if (count > static_cast<std::int64_t>(shown.size())) {
    text += concat(" and ", count - static_cast<std::int64_t>(shown.size()), " more (", count,
                   " in all)");
  }
  return text;
}

}  // namespace virlo
