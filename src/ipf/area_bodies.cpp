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

// The disk must have room for this many times the list's size.
constexpr std::int64_t temporary_room_factor = 4;

// Whether the disk that holds `directory` has `bytes` free for this user.
bool room_for(const std::string& directory, std::int64_t bytes) {
  struct statvfs disk;
  if (::statvfs(directory.c_str(), &disk) != 0) return false;
  const auto blocks = static_cast<unsigned long long>(bytes) / disk.f_frsize + 1;
  return disk.f_bavail >= blocks;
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
  const std::int64_t list_size = list.size();
  if (from_bytes < 0 || list_size < from_bytes || order_.size() < 2) return;
  // The areas take room on the disk until the document is written: the
  // document must not run short of room for them.
  if (!room_for(directory, temporary_room_factor * list_size)) return;
  // The list opened again must be the very file the run reads.
  if (!list_.open(list.path()) || !(list_.identity() == list.identity())) return;
  if (!out_.create_temporary(directory)) return;
  try {
    if (whole_sections_) {
      // A chapter begins where the group's name changes, letter case aside;
      // it is named as it stands there.
      chapter_of_.resize(order_.size());
      std::size_t chapter = order_.size();
      std::string_view group;
      for (std::size_t k = 0; k < order_.size(); ++k) {
        const std::string& name = areas_[order_[k]].group_name;
        if (compare_nocase(group, name) != 0) {
          group = name;
          chapter = k;
        }
        chapter_of_[k] = chapter;
      }
    }
    states_.assign(order_.size(), state::open);
    bodies_.resize(order_.size());
    helper_last_ = order_.size();
    thread_ = std::thread([this, &layout] { write_areas(layout); });
  } catch (const std::system_error&) {
    // Without a second thread the document is written all the same.
  } catch (const std::bad_alloc&) {
  }
}

later_bodies::~later_bodies() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  copying_.notify_one();
  thread_.join();
}

void later_bodies::write_area(content_reader& content, const list_layout& layout, std::size_t k,
                              later_body& body, std::string& heading) {
  const area_entry& area = areas_[order_[k]];
  if (whole_sections_) {
    const std::size_t chapter = chapter_of_[k];
    heading.clear();
    if (chapter < order_.size()) {
      ipf_escape_into(areas_[order_[chapter]].group_name, line_limit, heading);
    }
    if (chapter == k) write_group_start(out_, areas_, order_[k], heading, false, body.lines);
    std::string name;
    ipf_escape_into(area.area_name, line_limit, name);
    write_area_heading(out_, name, heading, body.lines);
  }
  // A writer of its own for each area, so that what it allows is never
  // more than the run allows there, whatever came after.
  entry_writer entries = create_entry_writer();
  write_area_body(content, area, layout, entries, out_, body.lines);
  body.progress = progress_of(entries);
}

void later_bodies::write_areas(const list_layout& layout) {
  content_reader content(list_, layout);
  std::string heading;
  for (;;) {
    std::size_t k;
    {
      std::lock_guard lock(mutex_);
      // The areas are shared out from both ends: the writer's next one is
      // left to it.
      if (cancelled_ || helper_last_ <= writer_next_ + 1) break;
      k = --helper_last_;
      states_[k] = state::writing;
    }
    later_body body;
    state outcome = state::written;
    try {
      body.offset = out_.written();
      write_area(content, layout, k, body, heading);
      body.length = out_.written() - body.offset;
      // Each area is in the file before the writer hears of it.
      out_.flush();
    } catch (...) {
      // Given up: the document writer writes it itself.
      outcome = state::given_up;
    }
    {
      std::lock_guard lock(mutex_);
      bodies_[k] = body;
      states_[k] = outcome;
    }
    changed_.notify_one();
    if (outcome == state::given_up) break;
  }
  give_back_copied();
}

void later_bodies::give_back_copied() {
  // Giving back a few megabytes at a time costs little and leaves little
  // for the end.
  constexpr std::int64_t step = 4 * 1024 * 1024;
  std::int64_t kept = out_.written();
  std::unique_lock lock(mutex_);
  for (;;) {
    copying_.wait(lock, [this, kept] {
      return cancelled_ || (copied_from_ >= 0 && copied_from_ + step <= kept);
    });
    if (cancelled_) return;
    kept = copied_from_;
    lock.unlock();
    out_.discard_from(kept);
    lock.lock();
  }
}

void later_bodies::copied(std::size_t k) {
  {
    std::lock_guard lock(mutex_);
    copied_from_ = bodies_[k].offset;
  }
  copying_.notify_one();
}

std::optional<later_body> later_bodies::body(std::size_t k) {
  if (!thread_.joinable() || whole_sections_) return std::nullopt;
  // The body given last has been copied by now.
  if (handed_out_) copied(*handed_out_);
  handed_out_.reset();
  std::unique_lock lock(mutex_);
  if (k < helper_last_) {
    writer_next_ = k + 1;
    return std::nullopt;
  }
  changed_.wait(lock, [this, k] { return states_[k] != state::writing; });
  if (states_[k] != state::written) return std::nullopt;
  handed_out_ = k;
  return bodies_[k];
}

std::size_t later_bodies::copy_sections(std::size_t k, output_file& document,
                                        entry_writer& entries, std::int32_t& line_count) {
  if (!thread_.joinable() || !whole_sections_) return 0;
  std::size_t next = k;
  for (; next < order_.size(); ++next) {
    later_body body;
    {
      std::unique_lock lock(mutex_);
      if (next < helper_last_) {
        writer_next_ = next + 1;
        break;
      }
      changed_.wait(lock, [this, next] { return states_[next] != state::writing; });
      if (states_[next] != state::written) break;
      body = bodies_[next];
    }
    if (!catch_up(entries, body.progress)) break;
    document.append_from(out_, body.offset, body.length);
    line_count += body.lines;
    copied(next);
  }
  return next - k;
}

}  // namespace virlo
