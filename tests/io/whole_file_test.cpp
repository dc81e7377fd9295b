/*
 * Checks write_whole_file by its return value, 0 or an errno code, and by the state of the folder
 * afterwards. Besides the new contents, the tests look at what must survive a replacement:
 * permissions, a symbolic link, and the absence of extra files beside the target.
 */
#include "io/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "support/test_support.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::temp_dir;
using testing::write_file;

// A set compares without regard to order, which directory_iterator leaves unspecified.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Follows links, and masks off the file type bits so that the result compares with a plain mode
// such as 0640; a failed stat gives 0.
mode_t permissions_of(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(write_whole_file, replaces_the_file_keeping_its_permissions_and_leaves_nothing_else) {
  temp_dir dir;
  write_file(dir.path() / "virlo.cfg", "an earlier configuration, longer than the new one");
  // With a umask of 022 a newly made file would get 0644, so 0640 shows that the old mode was
  // carried over.
  ASSERT_EQ(::chmod(dir.file("virlo.cfg").c_str(), 0640), 0);
  EXPECT_EQ(write_whole_file(dir.file("virlo.cfg"), "HEADER = ====\n"), 0);
  EXPECT_EQ(read_file(dir.path() / "virlo.cfg"), "HEADER = ====\n");
  EXPECT_EQ(permissions_of(dir.file("virlo.cfg")), 0640u);

  // A new file gets what the umask leaves of read and write for all.
  const mode_t mask = ::umask(022);
  // The length 5 is given because the text holds a NUL, at which a plain literal would end after
  // "a". With the umask at 022 the mode is 0666 less 022, or 0644.
  EXPECT_EQ(write_whole_file(dir.file("new.cfg"), std::string("a\0b\r\n", 5)), 0);
  ::umask(mask);
  EXPECT_EQ(read_file(dir.path() / "new.cfg"), std::string("a\0b\r\n", 5));
  EXPECT_EQ(permissions_of(dir.file("new.cfg")), 0644u);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"new.cfg", "virlo.cfg"}));
}

TEST(write_whole_file, through_a_link_replaces_the_file_it_leads_to) {
  temp_dir dir;
  fs::create_directory(dir.path() / "configs");
  write_file(dir.path() / "configs" / "bbs.cfg", "old");
  fs::create_symlink("configs/bbs.cfg", dir.path() / "virlo.cfg");
  EXPECT_EQ(write_whole_file(dir.file("virlo.cfg"), "new"), 0);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "virlo.cfg"));
  EXPECT_EQ(read_file(dir.path() / "configs" / "bbs.cfg"), "new");
  // Looks beside the real file, not beside the link, for anything left over from the writing.
  EXPECT_EQ(names_in(dir.path() / "configs"), std::set<std::string>{"bbs.cfg"});
}

TEST(write_whole_file, a_failure_leaves_the_folder_as_it_was) {
  temp_dir dir;
  fs::create_directory(dir.path() / "folder");
  write_file(dir.path() / "folder" / "inside", "kept");
  EXPECT_EQ(write_whole_file(dir.file("folder"), "text"), EISDIR);
  EXPECT_EQ(write_whole_file(dir.file("missing/virlo.cfg"), "text"), ENOENT);
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"folder"});
  EXPECT_EQ(read_file(dir.path() / "folder" / "inside"), "kept");
}

}  // namespace
}  // namespace virlo
