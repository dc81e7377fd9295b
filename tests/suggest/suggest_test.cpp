#include "suggest/suggest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suggest/suggest_support.h"
#include "support/test_support.h"

namespace virlo {
namespace {

using testing::configuration_of;
using testing::read_list;
using testing::settings_of;
using testing::suggest_for_text;
using testing::temp_dir;
using testing::write_file;

// A file entry with the description in column 32: name, size, date.
std::string entry(std::string name, const std::string& size, const std::string& date,
                  const std::string& text) {
  name.resize(13, ' ');
  return name + std::string(7 - size.size(), ' ') + size + " " + date + "  " + text + "\r\n";
}

std::string continuation(const std::string& text) { return std::string(31, ' ') + text + "\r\n"; }

std::string lines(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text + "\r\n";
  return all;
}

// Three areas of files whose descriptions begin in column 32, each after
// `header` lines made by `area_head` from the area's number and name.
std::string three_areas(std::string (*area_head)(int, const std::string&)) {
  return area_head(1, "Utilities") +
         entry("UNZIP.EXE", "12345", "01-02-95", "Unpacks ZIP archives of all kinds") +
         entry("PKZIP.EXE", "23456", "01-03-95", "Packs files into ZIP archives,") +
         continuation("with a choice of methods") +
         entry("LIST.COM", "3456", "02-04-95", "Shows text files page by page") +
         entry("DUMP.COM", "811", "02-05-95", "Hex dump of any file") +
         area_head(2, "Games and Fun") +
         entry("CHESS.ZIP", "98765", "03-01-94", "Chess against the machine") +
         entry("TETRIS.ZIP", "45678", "03-02-94", "Falling blocks, the classic") +
         entry("MINES.ZIP", "1234", "11-12-93", "Find the mines before they find you") +
         area_head(3, "Communication Programs") +
         entry("TELIX.ZIP", "345678", "05-06-95", "Terminal program with scripts") +
         entry("ZMODEM.ZIP", "56789", "05-07-95", "The fast file transfer protocol") +
         continuation("for any terminal") +
         entry("BINK.ZIP", "456789", "07-08-95", "Mailer for Fidonet points and nodes");
}

struct layout_case {
  const char* name;
  std::string list;
  std::vector<std::string> settings;  // the settings the text must hold, in order
  std::vector<std::string> areas;     // the areas read with them
  std::int64_t entries;
  std::int64_t continuations;
  std::int64_t skipped;
};

std::vector<layout_case> layout_cases() {
  const std::vector<std::string> three_names = {"Utilities", "Games and Fun",
                                                "Communication Programs"};
  std::vector<layout_case> cases;
  cases.push_back({"name in the header line after a label",
                   lines({"The Test BBS - all files", "Updated every night.", ""}) +
                       three_areas([](int, const std::string& name) {
                         return lines({"==== Area: " + name, "Tools and more for the sysop.", ""});
                       }),
                   {"HEADER = ==== Area:", "NAMELINE = 1", "NAMETAG = ==== Area:", "NAMELEN = 30",
                    "FILESLINE = 4", "DESCRIPTIONCOLUMN = 32"},
                   three_names,
                   10,
                   2,
                   0});
  cases.push_back(
      {"name in the line after a row of dashes",
       lines({"Welcome!", ""}) + three_areas([](int, const std::string& name) {
         const std::string row(name.size() + 6, '-');
         return lines({row, "   " + name + "   ", row, ""});
       }),
       {"HEADER = ----", "NAMELINE = 2", "NAMELEN = 30", "FILESLINE = 5", "DESCRIPTIONCOLUMN = 32"},
       three_names,
       10,
       2,
       0});
  cases.push_back({"name after the area number",
                   lines({"Files of the Test BBS", "", ""}) +
                       three_areas([](int number, const std::string& name) {
                         return lines({std::string(50, '='),
                                       " Area " + std::to_string(number) + " : " + name,
                                       std::string(50, '='), ""});
                       }),
                   {"HEADER = ====", "NAMELINE = 2", "NAMETAG = :", "NAMELEN = 30", "FILESLINE = 5",
                    "DESCRIPTIONCOLUMN = 32"},
                   three_names,
                   10,
                   2,
                   0});
  cases.push_back(
      {"descriptions on the line below",
       lines({"Area: Business", "", "800NMBRS.ZIP  Size:    5073  Date: 05/18/91  D/L:   76",
              "    Lookup of 800 numbers by company name.",
              "ACCOUNTS.ZIP  Size:   12345  Date: 06/01/91  D/L:    3",
              "    Simple bookkeeping for small firms.",
              "INVOICE.ZIP   Size:     912  Date: 07/11/91  D/L:  112",
              "    Writes invoices and keeps the customers.", "", "Area: Science", "",
              "ORBITS.ZIP    Size:   33812  Date: 02/02/92  D/L:   14",
              "    Planets and moons on their way.", "    Needs a colour screen.",
              "PRIMES.ZIP    Size:    4410  Date: 03/03/92  D/L:    9",
              "    Finds prime numbers fast."}),
       {"HEADER = Area:", "NAMELINE = 1", "NAMETAG = Area:", "NAMELEN = 10", "FILESLINE = 3",
        "DESCRIPTIONCOLUMN = 15", "CONTINUATIONINDENT = 4"},
       {"Business", "Science"},
       5,
       6,
       0});
  cases.push_back({"file names wider than 12 and footers",
                   lines({"--- Section   1 'Cli-Utilities ' ---",
                          "Name              Size Date     Description",
                          "STARTUP20.LHA    12345 01-02-93 Startup sequence for",
                          "                                Kickstart 2.0 machines.",
                          "REQCHANGE1.LHA    8812 02-11-93 Requester changer.",
                          "ALIAS.LHA         1204 03-03-93 Aliases for the shell.",
                          "3 files. 22361 bytes.",
                          "----------------------------------------",
                          "--- Section   2 'Games         ' ---",
                          "Name              Size Date     Description",
                          "BOULDERS.LHA     80000 04-04-93 Dig for diamonds.",
                          "SPACEWARS2.LHA   71234 05-05-93 Shoot them all.",
                          "2 files. 151234 bytes.",
                          "----------------------------------------",
                          "--- Section  12 'Mods          ' ---",
                          "Name              Size Date     Description",
                          "TECHNOBEAT.MOD  202020 06-06-93 Loud and fast.",
                          "CALMWAVES.MOD   101010 07-07-93 Quiet and slow.",
                          "RAINDROPS1.MOD   55555 08-08-93 Drops on the roof.",
                          "3 files. 358585 bytes.",
                          "----------------------------------------"}),
                   {"HEADER = --- Section", "NAMELINE = 1", "NAMETAG = '", "NAMELEN = 14",
                    "FILESLINE = 3", "DESCRIPTIONCOLUMN = 33", "FILENAMEWIDTH = 14",
                    "SKIP = * files. * bytes.", "SKIP = ----------------------------------------"},
                   {"Cli-Utilities", "Games", "Mods"},
                   8,
                   1,
                   6});
  cases.push_back({"trailer after the last area",
                   three_areas([](int, const std::string& name) {
                     return lines({"Files in area " + name + ":", ""});
                   }) + lines({"", "End of the list. Thank you for calling!", "Sysop: Jane Doe"}),
                   {"HEADER = Files", "NAMELINE = 1", "NAMETAG = Files in area", "NAMELEN = 30",
                    "TRAILER = End of the list. Thank you for calling!", "FILESLINE = 3",
                    "DESCRIPTIONCOLUMN = 32"},
                   {"Utilities:", "Games and Fun:", "Communication Programs:"},
                   10,
                   2,
                   0});
  return cases;
}

class suggest_layout : public ::testing::TestWithParam<layout_case> {};

// The settings suggested for each kind of list, and what the program reads
// with them once they have gone through the configuration reader.
TEST_P(suggest_layout, settings_read_the_list) {
  const layout_case& c = GetParam();
  const suggestion suggested = suggest_for_text(c.list);
  ASSERT_TRUE(suggested.found) << suggested.problem;
  EXPECT_EQ(settings_of(suggested.configuration), c.settings) << suggested.configuration;

  temp_dir dir;
  write_file(dir.path() / "files.txt", c.list);
  const configuration config = configuration_of(suggested.configuration);
  const testing::list_reading reading = read_list(dir.path() / "files.txt", config.layout);
  EXPECT_EQ(reading.areas, c.areas);
  EXPECT_EQ(reading.entries, c.entries);
  EXPECT_EQ(reading.continuations, c.continuations);
  EXPECT_EQ(reading.skipped, c.skipped);
  // The GROUPS section names every area once, in one group.
  std::vector<std::string> grouped;
  for (const group_link& link : config.groups) {
    EXPECT_EQ(link.group_name, "All areas");
    grouped.push_back(link.area_name);
  }
  EXPECT_EQ(grouped, c.areas);
}

INSTANTIATE_TEST_SUITE_P(kinds, suggest_layout, ::testing::ValuesIn(layout_cases()),
                         [](const ::testing::TestParamInfo<layout_case>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace virlo
