/*
 * Gives made-up file lists to suggest_configuration and checks the configuration text or the
 * refusal that comes back. The layout cases go full circle: the suggested text passes through the
 * configuration reader, and the same list is then read with the resulting layout. Later tests
 * cover lists without a usable layout, lists of more than 5 MiB whose end contradicts their
 * beginning, and bytes or lengths that a configuration line cannot hold. The helpers build lines
 * with fixed columns, so expected settings such as DESCRIPTIONCOLUMN follow from their widths.
 */
#include "suggest/suggest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "suggest/line_shape.h"
#include "suggest/suggest_support.h"
#include "support/test_support.h"

namespace virlo {
namespace {

using testing::configuration_of;
using testing::read_list;
using testing::repeated;
using testing::settings_of;
using testing::suggest_for_text;
using testing::temp_dir;
using testing::write_file;

// A file entry with the description in column 32: name, size, date.
std::string entry(std::string name, const std::string& size, const std::string& date,
                  const std::string& text) {
  // The name fills columns 1 to 13, the size ends in column 20, the date takes 22 to 29 and two
  // blanks follow, which puts the text in column 32. A longer name would be cut by resize.
  name.resize(13, ' ');
  // A size may have at most 7 characters: the subtraction is unsigned and would wrap around to a
  // huge count of blanks.
  return name + std::string(7 - size.size(), ' ') + size + " " + date + "  " + text + "\r\n";
}

// 31 blanks put the text in column 32, right under the descriptions that entry() writes.
std::string continuation(const std::string& text) { return std::string(31, ' ') + text + "\r\n"; }

// Ends every text with CR LF, so an empty string in the list makes a blank line. Blank lines count
// towards NAMELINE and FILESLINE.
std::string lines(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text + "\r\n";
  return all;
}

// Three areas of files whose descriptions begin in column 32, each after
// `header` lines made by `area_head` from the area's number and name.
std::string three_areas(std::string (*area_head)(int, const std::string&)) {
  // The areas hold 4, 3 and 3 entries, 10 in total, with 2 continuation lines; the cases built on
  // this function expect these counts. No day or month goes above 12, so the dates are read month
  // first. The parameter is a plain function pointer, so only lambdas without captures can be
  // passed.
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

// The cases are written as brace lists, so the order of these fields matters. The name also
// becomes part of the test's name and must stay unique once its blanks are replaced.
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
  // Shared by the cases in which the names come back without any extra characters. The longest has
  // 22 characters; with the blank that follows a name tag that makes 23, which NAMELEN rounds up
  // to 30.
  const std::vector<std::string> three_names = {"Utilities", "Games and Fun",
                                                "Communication Programs"};
  std::vector<layout_case> cases;
  cases.push_back(
      {"name in the header line after a label",
       lines({"The Test BBS - all files", "Updated every night.", ""}) +
           three_areas([](int, const std::string& name) {
             // Three lines before the files, so FILESLINE is 4. The second line is intro text and
             // must not be taken for an entry.
             return lines({"==== Area: " + name, "Tools and more for the sysop.", ""});
           }),
       {"HEADER = ==== Area:", "NAMELINE = 1", "NAMETAG = ==== Area:", "NAMELEN = 30",
        "FILESLINE = 4", "DESCRIPTIONCOLUMN = 32", "SIZES = yes", "DATEFORMAT = %m-%d-%y"},
       three_names,
       10,
       2,
       0});
  cases.push_back({"name in the line after a row of dashes",
                   lines({"Welcome!", ""}) + three_areas([](int, const std::string& name) {
                     // The rows are 15, 19 and 28 dashes long, so HEADER can only hold the
                     // beginning they share. The closing row begins with the same dashes but must
                     // not start an area of its own.
                     const std::string row(name.size() + 6, '-');
                     return lines({row, "   " + name + "   ", row, ""});
                   }),
                   {"HEADER = ----", "NAMELINE = 2", "NAMELEN = 30", "FILESLINE = 5",
                    "DESCRIPTIONCOLUMN = 32", "SIZES = yes", "DATEFORMAT = %m-%d-%y"},
                   three_names,
                   10,
                   2,
                   0});
  cases.push_back({"name after the area number",
                   lines({"Files of the Test BBS", "", ""}) +
                       three_areas([](int number, const std::string& name) {
                         // The area number stands between "Area" and the name and changes from
                         // area to area, so the name tag has to be the ":" after it.
                         return lines({std::string(50, '='),
                                       " Area " + std::to_string(number) + " : " + name,
                                       std::string(50, '='), ""});
                       }),
                   {"HEADER = ====", "NAMELINE = 2", "NAMETAG = :", "NAMELEN = 30", "FILESLINE = 5",
                    "DESCRIPTIONCOLUMN = 32", "SIZES = yes", "DATEFORMAT = %m-%d-%y"},
                   three_names,
                   10,
                   2,
                   0});
  // The name is followed by "Size:" in column 15, and this is where the description is said to
  // begin. Sizes and dates therefore lie inside the description, and neither SIZES nor DATEFORMAT
  // is expected. The real descriptions are continuation lines indented by 4: three in the first
  // area, and two and one in the second, which makes 6.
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
  // The longest file name, REQCHANGE1.LHA, has 14 characters, hence FILENAMEWIDTH. The quotes
  // enclose a padded field of 14, hence NAMELEN without rounding. Each area ends in a totals line
  // and a row of dashes; both get a SKIP pattern, and 3 areas with 2 such lines make 6 skipped
  // lines. The row shares its first three dashes with the header lines, so HEADER has to reach as
  // far as "Section".
  cases.push_back(
      {"file names wider than 12 and footers",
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
       {"HEADER = --- Section", "NAMELINE = 1", "NAMETAG = '", "NAMELEN = 14", "FILESLINE = 3",
        "DESCRIPTIONCOLUMN = 33", "FILENAMEWIDTH = 14", "SKIP = * files. * bytes.",
        "SKIP = ----------------------------------------", "SIZES = yes", "DATEFORMAT = %m-%d-%y"},
       {"Cli-Utilities", "Games", "Mods"},
       8,
       1,
       6});
  cases.push_back({"trailer after the last area",
                   three_areas([](int, const std::string& name) {
                     // The colon after the name is not cut off, so the expected area names end in
                     // ":". The lines after the last area must add neither entries nor
                     // continuation lines, which leaves the counts at 10 and 2.
                     return lines({"Files in area " + name + ":", ""});
                   }) + lines({"", "End of the list. Thank you for calling!", "Sysop: Jane Doe"}),
                   {"HEADER = Files", "NAMELINE = 1", "NAMETAG = Files in area", "NAMELEN = 30",
                    "TRAILER = End of the list. Thank you for calling!", "FILESLINE = 3",
                    "DESCRIPTIONCOLUMN = 32", "SIZES = yes", "DATEFORMAT = %m-%d-%y"},
                   {"Utilities:", "Games and Fun:", "Communication Programs:"},
                   10,
                   2,
                   0});
  // A header line right after a file entry, indented as deep as a
  // continuation line: it must not continue the entry's description.
  cases.push_back({"header indented like a continuation",
                   three_areas([](int, const std::string& name) {
                     // The 30 blanks here are one fewer than a continuation line has.
                     // CONTINUATIONINDENT = 31 is what tells the two apart, while HEADER and
                     // NAMETAG must keep the blanks as part of their text.
                     return lines({std::string(30, ' ') + "Files of " + name});
                   }),
                   {"HEADER =                               Files", "NAMELINE = 1",
                    "NAMETAG =                               Files of", "NAMELEN = 30",
                    "FILESLINE = 2", "DESCRIPTIONCOLUMN = 32", "CONTINUATIONINDENT = 31",
                    "SIZES = yes", "DATEFORMAT = %m-%d-%y"},
                   three_names,
                   10,
                   2,
                   0});
  // Two parts that pad their names to other widths: names of up to 22
  // characters before descriptions in column 24, and names of up to 13
  // followed by an article number. No field takes both; 13 reads the most.
  {
    // The width includes the blank after the field: 23 puts the text in column 24, and 14 puts it
    // in column 15.
    auto padded = [](std::string name, std::size_t width, const std::string& text) {
      name.resize(width, ' ');
      return name + text;
    };
    // The rows under the header lines differ, "=" in two areas and "-" in the third, so only the
    // word Directory is common to all three. One or two blanks follow it, and the names read must
    // not include them.
    std::vector<std::string> texts;
    const std::vector<std::string> long_names = {
        "ArcTools",      "UnpackEverything.lha", "ShowPicture.1",   "Zoo2.1", "Lharc-1.30.lha",
        "TextViewer.13", "MultiPlayerChess",     "Backgammon2.lha", "Mines",  "Solitaire-Deluxe"};
    texts.push_back("Directory  aminet/util");
    texts.push_back(std::string(50, '='));
    const std::vector<std::string> descriptions = {"Packs files",
                                                   "Unpacks any archive",
                                                   "Shows pictures",
                                                   "Old archiver",
                                                   "The usual archiver",
                                                   "Reads long texts",
                                                   "Chess for several players",
                                                   "Board game with dice",
                                                   "Find them all",
                                                   "Card game with many rules",
                                                   "Plots functions",
                                                   "Analyses circuits",
                                                   "Ray tracer",
                                                   "Light show",
                                                   "Draws on a plotter",
                                                   "Dice game"};
    // The first ten descriptions belong to the long names, five to each area.
    for (std::size_t i = 0; i < 5; ++i) {
      texts.push_back(padded(long_names[i], 23, descriptions[i]));
    }
    texts.push_back("Directory  aminet/game");
    texts.push_back(std::string(50, '='));
    for (std::size_t i = 5; i < 10; ++i) {
      texts.push_back(padded(long_names[i], 23, descriptions[i]));
    }
    texts.push_back("Directory usenet/binaries/volume90");
    texts.push_back(std::string(54, '-'));
    const std::vector<std::string> short_names = {"amigaplt", "analyc24",      "dkbtrace-13.1",
                                                  "clight10", "plotter-1.2ab", "diceroll.zoo"};
    // The last six descriptions go with the short names, hence the 10 added to the index. The text
    // begins in column 15, inside the field that the long names need.
    for (std::size_t i = 0; i < short_names.size(); ++i) {
      texts.push_back(
          padded(short_names[i], 14, "v90i29" + std::to_string(i) + ": " + descriptions[10 + i]));
    }
    // 11 of the 16 entries are read. The six short names fit 13 characters, and so do ArcTools,
    // ShowPicture.1, Zoo2.1, TextViewer.13 and Mines; the other five long names, such as
    // Lharc-1.30.lha with 14, do not.
    cases.push_back({"names padded to two widths",
                     lines(texts),
                     {"HEADER = Directory", "NAMELINE = 1", "NAMETAG = Directory", "NAMELEN = 30",
                      "FILESLINE = 3", "DESCRIPTIONCOLUMN = 24", "FILENAMEWIDTH = 13"},
                     {"aminet/util", "aminet/game", "usenet/binaries/volume90"},
                     11,
                     0,
                     0});
  }
  return cases;
}

class suggest_layout : public ::testing::TestWithParam<layout_case> {};

// The settings suggested for each kind of list, and what the program reads
// with them once they have gone through the configuration reader.
TEST_P(suggest_layout, settings_read_the_list) {
  const layout_case& c = GetParam();
  const suggestion suggested = suggest_for_text(c.list);
  // Without a configuration the checks below would have nothing to read, so the test ends here and
  // shows the reason given.
  ASSERT_TRUE(suggested.found) << suggested.problem;
  // The whole vector is compared, so an extra setting fails the test just as a missing one or
  // another order does.
  EXPECT_EQ(settings_of(suggested.configuration), c.settings) << suggested.configuration;

  // The list is written once more because suggest_for_text uses a directory of its own, which is
  // local to that call.
  temp_dir dir;
  write_file(dir.path() / "files.txt", c.list);
  // The layout comes from parsing the text and not from the analysis, so a setting that is written
  // in a form the reader does not take shows up in the areas or counts below.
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
  // The list order and the number of names are compared as well, so an area that is left out or
  // named twice fails.
  EXPECT_EQ(grouped, c.areas);
}

INSTANTIATE_TEST_SUITE_P(kinds, suggest_layout, ::testing::ValuesIn(layout_cases()),
                         [](const ::testing::TestParamInfo<layout_case>& info) {
                           // GoogleTest takes only letters, digits and underscores here, so "name
                           // after the area number" becomes "name_after_the_area_number". The cast
                           // is needed because isalnum is undefined for negative char values.
                           std::string name = info.param.name;
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace virlo

namespace virlo {
namespace {

TEST(suggest_configuration, says_what_it_cannot_find) {
  // Texts with NUL bytes are built with an explicit length or count, since a plain literal would
  // end at its first NUL. The last two cases differ in how far the analysis gets: the letter has
  // no file entry at all, while the four entries are recognised but have no header line to divide
  // them into areas.
  const std::pair<std::string, std::string> cases[] = {
      {"", "the list is empty"},
      {std::string("F\0i\0l\0e\0s\0\r\0\n\0", 14),
       "the list is UTF-16; convert it, for example with `iconv -f UTF-16LE -t CP437`"},
      {repeated("\x01\x02\x03\x04\x05\x06\x07\x08\r\n", 100),
       "The list does not look like text: 800 of its first 1,000 bytes are NUL bytes or other "
       "control characters."},
      {repeated(std::string(9, '\0') + "\n", 100),
       "The list does not look like text: 1,000 of its first 1,000 bytes are NUL bytes or other "
       "control characters."},
      {lines({"Dear sysop,", "", "this is a letter and no list of files.", "Nothing here has",
              "a size or a date.", "", "Regards"}),
       "No line in the list looks like a file entry: a file name from column 1 or after a few "
       "blanks (with an extension, or in capitals with a size or date after it), then blanks "
       "and more text."},
      {entry("UNZIP.EXE", "12345", "01-02-95", "Unpacks ZIP archives") +
           entry("PKZIP.EXE", "23456", "01-03-95", "Packs files") +
           entry("LIST.COM", "3456", "02-04-95", "Shows text files") +
           entry("DUMP.COM", "811", "02-05-95", "Hex dump of any file"),
       "4 lines in the list look like file entries, but no line before or between them begins "
       "the areas: virlo needs a header line at the start of every area, such as a row of \"=\" "
       "or a line \"Area: name\"."},
  };
  for (const auto& [list, problem] : cases) {
    const suggestion suggested = suggest_for_text(list);
    // A refusal has to carry its exact wording, because the problem text is all that the user gets
    // in place of a configuration.
    EXPECT_FALSE(suggested.found) << suggested.configuration;
    EXPECT_EQ(suggested.problem, problem);
  }
}

TEST(suggest_configuration, stops_at_more_areas_than_the_program_takes) {
  std::string list;
  // 1,000 areas are one more than the limit of 999. A header line and a single entry in each keep
  // the list short and make FILESLINE 2.
  for (int area = 1; area <= 1000; ++area) {
    list += lines({"==== Area: Number " + std::to_string(area)}) +
            entry("FILE" + std::to_string(area) + ".ZIP", "100", "01-01-95", "One file");
  }
  const suggestion suggested = suggest_for_text(list);
  EXPECT_FALSE(suggested.found);
  EXPECT_EQ(suggested.problem,
            "With the layout found (HEADER \"==== Area:\", NAMELINE 1, FILESLINE 2) the list has "
            "more than 999 areas, more than virlo takes.");
}

// A list longer than the part the analysis keeps in memory: areas in boxes
// of "=", then `end`.
std::string long_list(const std::string& end) {
  std::string list = lines({"The Big BBS", ""});
  // The size is tested before an area is added, so the list ends with a complete area and is at
  // least 5 MiB long. An area takes about 8,500 bytes, which makes a little over 600 areas and
  // stays below the limit of 999.
  for (int area = 1; list.size() < (std::size_t{5} << 20); ++area) {
    list += lines({std::string(40, '='),
                   " Area " + std::to_string(area) + " : Topic " + std::to_string(area),
                   std::string(40, '='), ""});
    for (int file = 0; file < 120; ++file) {
      list += entry("F" + std::to_string(area) + "X" + std::to_string(file) + ".ZIP", "4096",
                    "01-01-95", "A file of the area with a description");
    }
  }
  return list + end;
}

// The lines of a configuration text that begin with `start`.
std::vector<std::string> lines_beginning(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // compare() looks only at the beginning of the line, so the text may also occur elsewhere in
    // it without a match. The line is stored without its line end.
    if (text.compare(at, start.size(), start) == 0) found.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return found;
}

// The comments of a configuration text as one text, their lines joined.
std::string comments_of(const std::string& text) {
  std::string joined;
  // Comments are wrapped over several lines. Joining them with a blank lets a test search for a
  // sentence without knowing where it was broken.
  for (const std::string& line : lines_beginning(text, "; ")) joined += line.substr(2) + " ";
  return joined;
}

TEST(suggest_configuration, takes_a_smaller_files_line_for_a_list_that_ends_under_a_header) {
  // The closing box has 4 lines; the files of an area begin in its line 5.
  const std::string areas = long_list("");
  const std::string list =
      areas + lines({std::string(40, '='), " Total: many files", std::string(40, '='), ""});
  const suggestion suggested = suggest_for_text(list);
  ASSERT_TRUE(suggested.found) << suggested.problem;
  // The box has no fifth line, so FILESLINE 5 would run past the end of the list. With 4 the files
  // are looked for from the blank line on, which is there in every area.
  EXPECT_EQ(lines_beginning(suggested.configuration, "FILESLINE"),
            std::vector<std::string>{"FILESLINE = 4"});
  // The line ends of everything before the closing box are counted; one more is the number of the
  // box's first line, which the comment must name.
  const auto last_header = std::count(areas.begin(), areas.end(), '\n') + 1;
  EXPECT_NE(comments_of(suggested.configuration)
                .find("The last area (line " + with_commas(last_header) +
                      ") has only 4 lines: FILESLINE is 4, not 5, or virlo would stop with "
                      "error 50 at the end of the list."),
            std::string::npos)
      << suggested.configuration;
}

TEST(suggest_configuration, gives_up_the_name_tag_that_a_later_name_line_lacks) {
  // " Last of all" has no ":", unlike the name lines before it, and it stands behind more than 5
  // MiB of list. A tag chosen from the beginning alone would fail there.
  const suggestion suggested = suggest_for_text(
      long_list(lines({std::string(40, '='), " Last of all", std::string(40, '='), ""}) +
                entry("LAST.ZIP", "1", "01-01-95", "The last file")));
  ASSERT_TRUE(suggested.found) << suggested.problem;
  EXPECT_EQ(lines_beginning(suggested.configuration, "NAMETAG"), std::vector<std::string>{});
  EXPECT_NE(comments_of(suggested.configuration)
                .find("Not every name line holds \":\": the name is taken from column 1 "
                      "instead, or virlo would stop with error 3."),
            std::string::npos)
      << suggested.configuration;
  // Without the tag the name is the whole line, number included. The blank at the end of "Area 1 "
  // keeps areas 10 to 19 and 100 to 199 out of the result.
  EXPECT_EQ(lines_beginning(suggested.configuration, "Area 1 "),
            std::vector<std::string>{"Area 1 : Topic 1"});
}

TEST(suggest_configuration, cannot_mend_a_list_that_ends_in_a_header_line) {
  temp_dir dir;
  write_file(dir.path() / "files.txt", long_list(std::string(40, '=') + "\r\n"));
  // The file is written here and not by suggest_for_text because the message holds its path, which
  // the test must know.
  const suggestion suggested = testing::suggest_for(dir.path() / "files.txt");
  EXPECT_FALSE(suggested.found);
  EXPECT_EQ(suggested.problem,
            "With the layout found (HEADER \"====\", NAMELINE 2, FILESLINE 5) virlo would stop "
            "with error 50: unexpected end of file in " +
                dir.file("files.txt") + ".");
}

// The longest line of a configuration text, which must end with a line end.
std::size_t longest_line(const std::string& text) {
  // Lengths are counted without the line end. A last line that lacks one is reported and not
  // measured, and an empty text gives 0.
  std::size_t longest = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    EXPECT_NE(end, std::string::npos) << "the text ends with a line end";
    if (end == std::string::npos) break;
    longest = std::max(longest, end - at);
    at = end + 1;
  }
  return longest;
}

TEST(suggest_configuration, writes_only_what_a_configuration_file_holds) {
  // Bytes a configuration cannot hold in the lines shown, a line of 300
  // bytes, an 8-bit header tag, and a name that would make a comment.
  const std::string edge = "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd";
  auto area = [&](const std::string& name) { return lines({edge, "\xba " + name, ""}); };
  const std::string list =
      area("Tools") +
      lines({"Intro with a \x1a and a\ttab and a \r lone CR", std::string(300, 'x')}) +
      entry("UNZIP.EXE", "12345", "01-02-95", "Unpacks ZIP archives of all kinds") +
      entry("PKZIP.EXE", "23456", "01-03-95", "Packs files into ZIP archives") +
      entry("LIST.COM", "3456", "02-04-95", "Shows text files page by page") + area(";Secret") +
      entry("CHESS.ZIP", "98765", "03-01-94", "Chess against the machine") +
      entry("TETRIS.ZIP", "45678", "03-02-94", "Falling blocks, the classic") + area("Games") +
      entry("MINES.ZIP", "1234", "11-12-93", "Find the mines before they find you") +
      entry("TELIX.ZIP", "345678", "05-06-95", "Terminal program with scripts");
  const suggestion suggested = suggest_for_text(list);
  ASSERT_TRUE(suggested.found) << suggested.problem;
  const std::string& text = suggested.configuration;
  EXPECT_LE(longest_line(text), 254u);  // the reader takes 254 characters and the line end
  // The length 3 is given because the searched set begins with a NUL byte. A CR is refused as
  // well, so the lines of the suggested text must end in a bare LF.
  EXPECT_EQ(text.find_first_of(std::string("\0\r\x1a", 3)), std::string::npos);
  // The 8-bit bytes of the border must come through unchanged, and four of them are enough to tell
  // the header lines.
  EXPECT_EQ(lines_beginning(text, "HEADER"),
            std::vector<std::string>{"HEADER = " + edge.substr(0, 4)});

  temp_dir dir;
  write_file(dir.path() / "files.txt", list);
  const configuration config = configuration_of(text);
  // The layout still reads all three areas; a name beginning with ";" is a problem only where it
  // has to stand in the configuration itself.
  EXPECT_EQ(read_list(dir.path() / "files.txt", config.layout).areas,
            (std::vector<std::string>{"Tools", ";Secret", "Games"}));
  std::vector<std::string> grouped;
  for (const group_link& link : config.groups) grouped.push_back(link.area_name);
  // A GROUPS line ";Secret" would be read back as a comment, so that area cannot be listed and is
  // missing here. The parentheses around the vector keep the macro from splitting its arguments at
  // the comma.
  EXPECT_EQ(grouped, (std::vector<std::string>{"Tools", "Games"}));
}

TEST(suggest_configuration, takes_no_header_tag_longer_than_a_line_holds) {
  // The header lines share their first word and a word of 240 letters
  // after it; a tag of both would not fit a line of the configuration.
  std::string list = lines({"Head", ""});
  for (const std::string name : {"Tools", "Games", "Comms"}) {
    // "HEADER = " has 9 characters, "FIL" with its blanks 6 and the long word 240: together 255,
    // one more than the 254 that a line may hold. The stray line between the entries also begins
    // with FIL, so the first word alone does not set the header lines apart and a longer tag would
    // be tempting.
    list += lines({"FIL   " + std::string(240, 'y'), " " + name, ""}) +
            entry("A" + name + ".ZIP", "123", "01-01-95", "First file of the area") +
            entry("B" + name + ".ZIP", "456", "01-02-95", "Second one here") +
            lines({"FIL stray line"}) +
            entry("C" + name + ".ZIP", "789", "01-03-95", "Third file text");
  }
  const suggestion suggested = suggest_for_text(list);
  ASSERT_TRUE(suggested.found) << suggested.problem;
  // Only the lengths are checked; which shorter tag is chosen is left open.
  EXPECT_LE(longest_line(suggested.configuration), 254u) << suggested.configuration;
}

}  // namespace
}  // namespace virlo
