// A large list is read by two threads at once: the second half of the first
// pass, and the later areas' bodies of the document. What a run writes and
// prints, and where an error stops it, must not tell whether it did: every
// run here is made twice in process, with two threads from the first byte
// and with one, and the two compared byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run/run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using virlo::testing::read_file;
using virlo::testing::write_file;

namespace {

struct outcome {
  int status = -1;
  std::string out;
  std::string err;
  std::map<std::string, std::string> files;  // every file in the folder afterwards
};

std::string stream_text(std::FILE* stream) {
  std::fflush(stream);
  std::rewind(stream);
  std::string text;
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, stream)) > 0;) text.append(block, n);
  std::fclose(stream);
  return text;
}

// Runs virlo in process on a copy of the folder `inputs`, its files dated
// alike, with two threads from `two_threads_from` bytes on.
outcome run_on_copy(const fs::path& inputs, const std::vector<std::string>& args,
                    std::int64_t two_threads_from) {
  virlo::testing::temp_dir work;
  fs::copy(inputs, work.path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  for (const auto& entry : fs::recursive_directory_iterator(work.path())) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      const struct timespec times[2] = {{946641600, 0}, {946641600, 0}};
      ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
    }
  }
  outcome result;
  {
    virlo::testing::current_folder here(work.path());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    result.status = virlo::run_main(args, out, err, virlo::run_settings{two_threads_from});
    result.out = stream_text(out);
    result.err = stream_text(err);
  }
  for (auto it = fs::recursive_directory_iterator(work.path());
       it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_symlink()) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file()) {
      result.files[fs::relative(it->path(), work.path()).string()] = read_file(it->path());
    }
  }
  return result;
}

// Where two outcomes part, or empty when they are the same.
std::string parting(const outcome& two, const outcome& one) {
  std::ostringstream text;
  if (two.status != one.status) text << "status " << two.status << " / " << one.status << "; ";
  if (two.out != one.out) text << "stdout differs:\n" << two.out << "\n---\n" << one.out << "\n";
  if (two.err != one.err) text << "stderr differs:\n" << two.err << "\n---\n" << one.err << "\n";
  for (const auto& [name, bytes] : one.files) {
    auto other = two.files.find(name);
    if (other == two.files.end()) {
      text << name << ": written by one thread only; ";
    } else if (other->second != bytes) {
      std::size_t at = 0;
      while (at < bytes.size() && at < other->second.size() && bytes[at] == other->second[at]) {
        ++at;
      }
      text << name << ": differs from byte " << at << " (" << other->second.size() << " / "
           << bytes.size() << " bytes); ";
    }
  }
  for (const auto& [name, bytes] : two.files) {
    if (!one.files.contains(name)) text << name << ": written by two threads only; ";
  }
  return text.str();
}

void expect_same_with_two_threads(const fs::path& inputs, const std::vector<std::string>& args,
                                  const std::string& label) {
  const outcome two = run_on_copy(inputs, args, 0);
  const outcome one = run_on_copy(inputs, args, -1);
  const std::string parted = parting(two, one);
  EXPECT_TRUE(parted.empty()) << label << ": " << parted;
}

TEST(two_threads, every_case_of_virlo_comes_out_the_same) {
  std::vector<fs::path> cases;
  for (const auto& entry : fs::directory_iterator(VIRLO_CASES_DIR)) {
    if (entry.is_directory() && !fs::exists(entry.path() / "program")) cases.push_back(entry);
  }
  std::sort(cases.begin(), cases.end());
  ASSERT_GT(cases.size(), 50u);
  for (const fs::path& folder : cases) {
    virlo::testing::temp_dir empty;
    const fs::path inputs = fs::exists(folder / "in") ? folder / "in" : empty.path();
    expect_same_with_two_threads(inputs, virlo::testing::read_arguments(folder / "args"),
                                 folder.filename().string());
  }
}

// A list of `areas` areas in the layout below, each with an intro, file
// entries (some with continuations, IPF symbols, blank and other lines, a
// line of more than 255 bytes) and a trailer; `head_bytes` of head before
// the first area move the middle of the list from line to line.
constexpr const char* layout_keys =
    "HEADER = ====\nNAMELINE = 2\nNAMETAG =  :\nNAMELEN = 40\nTRAILER = ------\n"
    "FILESLINE = 4\nDESCRIPTIONCOLUMN = 32\n";

std::string entry_line(int area, int file, const std::string& description) {
  char name[64];
  std::snprintf(name, sizeof name, "F%02d_%04d.ZIP %8d 01-02-99  ", area, file, 1000 + file);
  std::string line = name;
  line.resize(31, ' ');
  return line + description + "\n";
}

std::string made_list(int areas, int head_bytes) {
  std::string list = "Files of the Test Box\n" + std::string(head_bytes % 60, '~') + "\n";
  for (int i = head_bytes; i >= 60; i -= 60) list += std::string(59, '.') + "\n";
  for (int area = 1; area <= areas; ++area) {
    list += "==== ==== ====\n";
    list += "Area " + std::to_string(area) + " : Area number " + std::to_string(area) + "\n";
    list += "   what area " + std::to_string(area) + " holds: files & more\n";
    for (int file = 1; file <= 3 + area % 5; ++file) {
      list += entry_line(area, file, "A program: it does " + std::to_string(file) + " things.");
      if (file % 2 == 0) {
        list += std::string(29, ' ') + "and it goes on & on: line two.\n";
        list += std::string(29, ' ') + ".a line that begins with a dot\n";
      }
      if (file == 3) list += "\n   an other line between the files\n";
    }
    if (area % 7 == 3) list += entry_line(area, 99, std::string(300, 'x') + " long");
  }
  list += "------ the end of the list\nand its last line\n";
  return list;
}

std::string made_configuration(int areas) {
  std::string config = layout_keys;
  config += "\nGROUPS\nFirst Group\n";
  for (int area = 1; area <= areas; area += 3) config += "Area number " + std::to_string(area) + "\n";
  config += "\nSecond Group\n";
  for (int area = 2; area <= areas; area += 3) config += "Area number " + std::to_string(area) + "\n";
  return config;
}

TEST(two_threads, wherever_the_middle_falls_a_list_comes_out_the_same) {
  const int areas = 24;
  for (int head_bytes = 0; head_bytes < 700; head_bytes += 23) {
    virlo::testing::temp_dir inputs;
    write_file(inputs.path() / "files.txt", made_list(areas, head_bytes));
    write_file(inputs.path() / "virlo.cfg", made_configuration(areas));
    const std::string label = "head of " + std::to_string(head_bytes) + " bytes";
    expect_same_with_two_threads(inputs.path(), {"files.txt"}, label);
    if (head_bytes % 5 == 0) {
      expect_same_with_two_threads(inputs.path(), {"files.txt", "/split", "/nu"}, label);
      expect_same_with_two_threads(inputs.path(), {"files.txt", "/a"}, label);
    }
  }
}

// A list with a fault: the run stops where one thread alone would have
// stopped, with the same report and the same output, whichever thread
// meets the fault first.
TEST(two_threads, a_fault_is_met_where_one_thread_meets_it) {
  struct fault {
    const char* label;
    const char* replaced;  // its last place in the list of 24 areas
    const char* by;
    bool first = false;    // its first place instead
  };
  const fault faults[] = {
      {"a name line without its tag", "Area 20 : Area number 20", "Area 20 - no tag here"},
      {"an empty name", "Area 18 : Area number 18", "Area 18 : "},
      {"a header without its files line", "------ the end of the list\nand its last line\n",
       "==== ==== ====\nArea 99 : x\n"},
      // Each ":" escapes to seven characters: too long for any definition.
      {"a description that escapes too long", "A program: it does 2 things.",
       "::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::"},
      {"an early description that escapes too long", "A program: it does 2 things.",
       "::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::", true},
  };
  for (const fault& each : faults) {
    std::string list = made_list(24, 0);
    const std::size_t at = each.first ? list.find(each.replaced) : list.rfind(each.replaced);
    ASSERT_NE(at, std::string::npos) << each.label;
    list.replace(at, std::string(each.replaced).size(), each.by);
    virlo::testing::temp_dir inputs;
    write_file(inputs.path() / "files.txt", list);
    write_file(inputs.path() / "virlo.cfg", made_configuration(24));
    expect_same_with_two_threads(inputs.path(), {"files.txt"}, each.label);
  }
}

// The second thread's buffer for descriptions grows only with the
// descriptions it reads, so it may find a description too long to escape
// where the run as a whole, having grown its buffer on an earlier one,
// does not: it leaves that area to the first thread, and the document is
// the same.
TEST(two_threads, a_description_the_second_thread_cannot_take_is_written_by_the_first) {
  std::string list = made_list(24, 0);
  // Early: a description of 600 characters, which grows the buffer.
  std::string continued;
  for (int i = 0; i < 20; ++i) continued += std::string(29, ' ') + std::string(28, 'w') + "\n";
  const std::string first_entry = entry_line(1, 1, "A program: it does 1 things.");
  list.insert(list.find(first_entry) + first_entry.size(), continued);
  // Late: one whose escaped form has more than 512 characters but fewer
  // than the grown buffer holds.
  const std::string late = "A program: it does 1 things.";
  const std::size_t at = list.rfind(late);
  list.replace(at, late.size(), std::string(90, ':'));
  virlo::testing::temp_dir inputs;
  write_file(inputs.path() / "files.txt", list);
  write_file(inputs.path() / "virlo.cfg", made_configuration(24));
  const outcome one = run_on_copy(inputs.path(), {"files.txt"}, -1);
  ASSERT_EQ(one.status, 0) << one.err;
  expect_same_with_two_threads(inputs.path(), {"files.txt"}, "late long description");
}

}  // namespace
