#include "ipf/area_bodies.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>

#include "base/text.h"
#include "ipf/ipf_escape.h"

namespace virlo {
namespace {

// The definition list's term column reaches a little past the description.
constexpr std::int64_t term_size_extra = 8;

// The share of the list's areas, by their bytes, that the document writer
// writes itself, the rest going to the second thread; measured, since the
// writer also copies the rest.
constexpr double writer_share = 0.5;

// The disk must have room for this many times the list's size.
constexpr std::int64_t temporary_room_factor = 4;

// Whether the disk that holds `directory` has `bytes` free for this user.
bool room_for(const std::string& directory, std::int64_t bytes) {
  struct statvfs disk;
  if (::statvfs(directory.c_str(), &disk) != 0) return false;
  const auto blocks = static_cast<unsigned long long>(bytes) / disk.f_frsize + 1;
  return disk.f_bavail >= blocks;
}

std::int64_t bytes_of(const area_entry& area, std::int64_t list_size) {
  const std::int64_t end = area.end_offset < 0 ? list_size : area.end_offset;
  return end - area.header_offset;
}

}  // namespace

void write_copied_line(output_file& document, std::string_view line) {
  write_escaped(document, "\n", trim_right(line), line_limit);
}

void write_group_start(output_file& document, const area_table& areas, std::size_t first,
                       std::string_view heading, bool continued, std::int32_t& line_count) {
  write_out(document, "\n\n:h1.", heading, "\n:p.Group: ", heading);
  line_count += 2;
  // A continued group's areas are listed in the file where the group began.
  if (continued) return;
  const area_entry& area = areas[first];
  if (area.group_size == 0) fatal_error(error_code::group_without_size, {area.group_name});
  write_out(document, "\n:p.", area.group_size, " Areas\n:sl compact.");
  line_count += 3;
  std::size_t end = std::min(areas.size(), first + area.group_size);
  for (std::size_t i = first; i < end; ++i) {
    write_escaped(document, "\n:li.   ", areas[i].area_name, line_limit);
    line_count += 1;
  }
  write_out(document, "\n:esl.");
  line_count += 1;
}

void write_area_heading(output_file& document, std::string_view name, std::string_view heading,
                        std::int32_t& line_count) {
  write_out(document, "\n:h2.", name);
  write_out(document, "\n:p.\n:hp2. Group&colon. ", heading, ",  Name&colon. ", name, ":ehp2.");
  write_out(document, "\n:i1.", name, "  {", heading, "}");
  line_count += 4;
}

void write_area_body(content_reader& content, const area_entry& area, const list_layout& layout,
                     entry_writer& entries, output_file& document, std::int32_t& line_count) {
  write_out(document, "\n:lines align=left.", "\n:font facename=Courier size=10x10.");
  line_count += 2;
  content.start_area(area);
  for (std::string_view line; content.next_intro_line(line);) {
    write_copied_line(document, line);
    line_count += 1;
  }
  write_out(document, "\n:elines.", "\n:font facename=default.", "\n:dl break=fit tsize=",
            std::int64_t{layout.description_column} + term_size_extra, ".");
  line_count += 1;

  write_file_entries(entries, content, document, line_count);
  write_out(document, "\n:edl.\n");
  line_count += 1;
}

later_bodies::later_bodies(const file_list& list, const list_layout& layout,
                           const area_table& areas, const std::vector<std::size_t>& order,
                           const std::string& directory, std::int64_t from_bytes,
                           bool whole_sections)
    : areas_(areas), order_(order), whole_sections_(whole_sections) {
  first_ = order_.size();
  const std::int64_t list_size = list.size();
  if (from_bytes < 0 || list_size < from_bytes || order_.size() < 2) return;
  // The writer's share ends where its areas have that share of all bytes.
  std::int64_t total = 0;
  for (std::size_t index : order_) total += bytes_of(areas_[index], list_size);
  const auto writers = static_cast<std::int64_t>(static_cast<double>(total) * writer_share);
  std::size_t first = 0;
  for (std::int64_t bytes = 0; first < order_.size() && bytes < writers; ++first) {
    bytes += bytes_of(areas_[order_[first]], list_size);
  }
  if (first == 0 || first >= order_.size()) return;
  // The bodies take room on the disk until the document is written: the
  // document must not run short of room for them.
  if (!room_for(directory, temporary_room_factor * list_size)) return;
  // The list opened again must be the very file the run reads.
  if (!list_.open(list.path()) || !(list_.identity() == list.identity())) return;
  if (!out_.create_temporary(directory)) return;
  // The group whose chapter the writer is in when it reaches the first area
  // of the second thread: where a chapter begins, the writer takes its name
  // as it stands there.
  std::string group;
  for (std::size_t k = 0; k < first; ++k) {
    const std::string& name = areas_[order_[k]].group_name;
    if (compare_nocase(group, name) != 0) group = name;
  }
  try {
    bodies_.reserve(order_.size() - first);
    first_ = first;
    thread_ = std::thread(
        [this, &layout, group = std::move(group)]() mutable { write_areas(layout, std::move(group)); });
  } catch (const std::system_error&) {
    // Without a second thread the document is written all the same.
    first_ = order_.size();
  } catch (const std::bad_alloc&) {
    first_ = order_.size();
  }
}

later_bodies::~later_bodies() {
  if (!thread_.joinable()) return;
  cancelled_ = true;
  thread_.join();
}

void later_bodies::write_areas(const list_layout& layout, std::string group) {
  try {
    content_reader content(list_, layout);
    entry_writer entries = create_entry_writer();
    std::string heading;
    std::string name;
    for (std::size_t k = first_; k < order_.size() && !cancelled_; ++k) {
      const std::size_t index = order_[k];
      const area_entry& area = areas_[index];
      later_body body;
      body.offset = out_.written();
      if (whole_sections_) {
        if (heading.empty() || compare_nocase(group, area.group_name) != 0) {
          const bool changed = compare_nocase(group, area.group_name) != 0;
          if (changed) group = area.group_name;
          ipf_escape_into(group, line_limit, heading);
          if (changed) write_group_start(out_, areas_, index, heading, false, body.lines);
        }
        ipf_escape_into(area.area_name, line_limit, name);
        write_area_heading(out_, name, heading, body.lines);
      }
      write_area_body(content, area, layout, entries, out_, body.lines);
      body.length = out_.written() - body.offset;
      body.progress = progress_of(entries);
      // Each area is in the file before the writer hears of it.
      out_.flush();
      {
        std::lock_guard lock(mutex_);
        bodies_.push_back(body);
      }
      ready_.notify_one();
    }
  } catch (...) {
    // Stopped here: the document writer writes the rest itself.
  }
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  ready_.notify_one();
}

std::optional<later_body> later_bodies::body(std::size_t k) {
  if (whole_sections_ || k < first_ || !thread_.joinable()) return std::nullopt;
  const std::size_t at = k - first_;
  std::unique_lock lock(mutex_);
  ready_.wait(lock, [this, at] { return at < bodies_.size() || ended_; });
  if (at >= bodies_.size()) return std::nullopt;
  return bodies_[at];
}

std::size_t later_bodies::copy_sections(std::size_t k, output_file& document,
                                        entry_writer& entries, std::int32_t& line_count) {
  if (!whole_sections_ || k < first_ || !thread_.joinable()) return 0;
  const std::size_t from = k - first_;
  std::size_t at = from;
  for (;;) {
    // The areas written since the last look, taken at once: they lie one
    // after the other in the file.
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::int32_t lines = 0;
    entry_progress progress;
    std::size_t ready = 0;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this, at] { return at < bodies_.size() || ended_; });
      ready = bodies_.size();
      if (at >= ready) break;
      begin = bodies_[at].offset;
      end = bodies_[ready - 1].offset + bodies_[ready - 1].length;
      for (std::size_t i = at; i < ready; ++i) lines += bodies_[i].lines;
      progress = bodies_[ready - 1].progress;
    }
    if (!catch_up(entries, progress)) break;
    document.append_from(out_, begin, end - begin);
    line_count += lines;
    at = ready;
  }
  return at - from;
}

}  // namespace virlo
