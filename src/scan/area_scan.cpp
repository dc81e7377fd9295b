#include "scan/area_scan.h"

#include <atomic>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "reading/area_finder.h"

namespace virlo {
namespace {

// The links by area name, letter case counting; of the links that name the
// same area, the first.
using link_index = std::unordered_map<std::string_view, const group_link*>;

link_index index_links(const group_map& groups) {
  link_index index;
  index.reserve(groups.size());
  for (const group_link& link : groups) index.emplace(link.area_name, &link);
  return index;
}

const group_link* link_of(std::string_view area_name, const link_index& links) {
  auto found = links.find(area_name);
  return found == links.end() ? nullptr : found->second;
}

// The second half of the list, searched by a thread of its own while the
// run's own finder searches the first: from the first line that begins
// after the middle of the list, through a descriptor of its own. What it
// finds is kept, with its lines counted from its start, for the run's finder
// to take over at that line.
class second_half {
 public:
  struct step {
    scan_step kind;
    std::string name;
    found_area area;  // its name aside
    line_position trailer;
  };

  second_half(const file_list& list, const list_layout& layout, std::int64_t from_bytes) {
    const std::int64_t size = list.size();
    if (from_bytes < 0 || size < from_bytes || size < 2) return;
    if (!list_.open(list.path()) || !(list_.identity() == list.identity())) return;
    try {
      start_ = first_line_after(size / 2);
      if (start_ < 0) return;
      list_.seek(start_, 1, error_code::scan_read_failed);
      thread_ = std::thread([this, &layout] { search(layout); });
    } catch (const std::system_error&) {
      start_ = -1;  // the run's finder searches it all
    } catch (const run_error&) {
      start_ = -1;
    }
  }
  ~second_half() {
    if (!thread_.joinable()) return;
    cancelled_ = true;
    thread_.join();
  }
  second_half(const second_half&) = delete;
  second_half& operator=(const second_half&) = delete;

  // Where it begins; -1 when there is no second half.
  std::int64_t start() const { return start_; }

  // Waits for the search; its steps, or nothing when it failed.
  const std::vector<step>* finish() {
    if (!thread_.joinable()) return nullptr;
    thread_.join();
    return complete_ ? &steps_ : nullptr;
  }

 private:
  // Where the first line that begins after `middle` begins; -1 when none
  // does soon after it.
  std::int64_t first_line_after(std::int64_t middle) {
    constexpr int pieces_searched = 256;
    list_.seek(middle, 1, error_code::scan_read_failed);
    std::string_view line;
    for (int i = 0; i < pieces_searched; ++i) {
      const std::int64_t begins = list_.position(error_code::no_file_position);
      if (!list_.read(line, error_code::scan_read_failed)) return -1;
      // The line count moves on only after a line end.
      if (list_.line_number() > 1) return begins;
    }
    return -1;
  }

  void search(const list_layout& layout) {
    try {
      area_finder finder(list_, layout, start_, -1);
      for (scan_step kind; !cancelled_;) {
        kind = finder.next();
        step& found = steps_.emplace_back();
        found.kind = kind;
        if (kind == scan_step::end) break;
        if (kind == scan_step::trailer) {
          found.trailer = finder.trailer();
          break;
        }
        found.area = finder.area();
        found.name = found.area.name;
      }
      complete_ = !cancelled_;
    } catch (...) {
      // The run's finder searches this half itself and meets the failure
      // there, if it is one.
    }
  }

  file_list list_;
  std::int64_t start_ = -1;
  std::vector<step> steps_;
  bool complete_ = false;
  std::atomic<bool> cancelled_ = false;
  std::thread thread_;
};

}  // namespace

scan_result scan_areas(file_list& list, const list_layout& layout, const group_map& groups,
                       console& out, std::int64_t second_half_from) {
  out.print("\n reading ", list.path(), " ");
  out.flush();

  scan_result result;
  area_table& areas = result.areas;
  areas.reserve(area_slots);
  std::size_t undefined_count = 0;
  const link_index links = index_links(groups);
  // Takes one step of the search; false once the list is over.
  auto take = [&](scan_step step, const found_area& found, const line_position& trailer) {
    if (step == scan_step::end) return false;
    // The area found last ends where the next header, named or not, or the
    // trailer begins.
    if (!areas.empty() && areas.back().end_offset < 0) {
      areas.back().end_offset = step == scan_step::trailer ? trailer.offset : found.header.offset;
    }
    if (step == scan_step::trailer) {
      result.trailer = trailer;
      return false;
    }
    if (step == scan_step::empty_name) {
      out.print("\n Warning: empy Areaname in Line ", found.name_count, " ");
      out.flush();
      if (result.empty_name_lines.size() < empty_names_kept) {
        result.empty_name_lines.push_back(found.name_line);
      }
      ++result.empty_names;
      return true;
    }
    area_entry& area = areas.emplace_back();
    area.area_name = found.name;
    area.header_offset = found.header.offset;
    area.header_line = found.header.line;
    if (const group_link* link = link_of(found.name, links)) {
      area.group_name = link->group_name;
    } else {
      area.group_name = undefined_group;
      ++undefined_count;
    }
    if (areas.size() == area_slots) fatal_error(error_code::too_many_areas);
    return true;
  };

  second_half half(list, layout, second_half_from);
  area_finder finder(list, layout, 0, half.start());
  for (;;) {
    const scan_step step = finder.next();
    if (step != scan_step::stopped) {
      if (!take(step, finder.area(), finder.trailer())) break;
      continue;
    }
    // At the second half: its steps, when the search reached its start
    // between areas and the other search went well, go on from here.
    const std::vector<second_half::step>* steps =
        finder.next_offset() == half.start() ? half.finish() : nullptr;
    if (steps == nullptr) {
      finder.drop_stop();
      continue;
    }
    // Its lines are counted from its start, which follows the line read last.
    const std::int64_t lines_before = list.line_number();
    const std::int64_t pieces_before = finder.lines_read();
    for (const second_half::step& found : *steps) {
      found_area area = found.area;
      area.name = found.name;
      area.header.line += lines_before;
      area.name_line += lines_before;
      area.name_count += pieces_before;
      line_position trailer = found.trailer;
      trailer.line += lines_before;
      if (!take(found.kind, area, trailer)) break;
    }
    break;
  }

  if (areas.empty()) fatal_error(error_code::no_areas, {list.path()});
  out.print("\n ", areas.size(), " Areas found");
  out.print("\n ", undefined_count, " Areas in \"", undefined_group, "\"");
  out.flush();
  return result;
}

}  // namespace virlo
