#include "reading/config_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/test_support.h"

namespace virlo {
namespace {

// Names of the list in code page 437, and as an editor saves them in UTF-8.
const std::string uebertragung_437 = std::string("\x9A") + "bertragung";
const std::string gruesse_437 = std::string("Gr\x81\xE1") + "e";
const std::string uebertragung_utf8 = "Übertragung";
const std::string gruesse_utf8 = "Grüße";

// A list in code page 437: boxes around the area names, a page line, and a
// closing box.
const std::string list_437 = std::string(
                                 "Files of the Box BBS\r\n"
                                 "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\r\n"  // ┌────────┐
                                 "\xB3 Grafik \xB3\r\n"                          // │ Grafik │
                                 "F0000.ZIP     42506 04-02-92  Edits mail well\r\n"
                                 "\xC4\xC4\xC4\xC4 page 1 \xC4\xC4\xC4\xC4\r\n"  // ──── page 1 ────
                                 "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF\r\n"
                                 "\xB3 ") +
                             uebertragung_437 +
                             " \xB3\r\n"
                             "F0100.ZIP     59264 09-02-95  Packs fonts well\r\n"
                             "\xC9\xCD\xCD\xCD End \xCD\xCD\xCD\xBB\r\n";  // ╔═══ End ═══╗

// Texts of the settings as an editor saves them in UTF-8.
const std::string header_utf8 = "┌──";
const std::string bar_utf8 = "│";
const std::string trailer_utf8 = "╔═";
const std::string page_utf8 = "──── page *";

// Reads the settings of `layout` against `list` as a run does, and gives
// the next line the list then hands out.
config_texts read_settings_of(const std::string& list_text, list_layout& layout,
                              std::string& next_line) {
  testing::temp_dir dir;
  testing::write_file(dir.file("files.txt"), list_text);
  file_list list;
  EXPECT_TRUE(list.open(dir.file("files.txt")));
  config_texts texts = read_layout_texts(list, layout);
  std::string_view line;
  next_line = list.read(line, error_code::scan_read_failed) ? std::string(line) : "";
  return texts;
}

std::vector<config_text> kinds_of(const std::vector<utf8_text>& texts) {
  std::vector<config_text> kinds;
  for (const utf8_text& text : texts) kinds.push_back(text.kind);
  return kinds;
}

TEST(read_layout_texts, reads_utf8_settings_in_the_code_page_where_only_so_they_match) {
  list_layout layout;
  layout.header_tag = header_utf8;
  layout.name_tag = bar_utf8;
  layout.trailer_tag = trailer_utf8;
  layout.skip_patterns = {"Files of *", page_utf8};
  std::string next;
  const config_texts texts = read_settings_of(list_437, layout, next);

  EXPECT_EQ(layout.header_tag, "\xDA\xC4\xC4");
  EXPECT_EQ(layout.name_tag, "\xB3");
  EXPECT_EQ(layout.trailer_tag, "\xC9\xCD");
  EXPECT_EQ(layout.skip_patterns,
            (std::vector<std::string>{"Files of *", "\xC4\xC4\xC4\xC4 page *"}));
  ASSERT_EQ(kinds_of(texts.turned),
            (std::vector<config_text>{config_text::header_tag, config_text::name_tag,
                                      config_text::trailer_tag, config_text::skip_pattern}));
  // Each with the text as written and the first line that matches it so.
  EXPECT_EQ(texts.turned[0].as_written, header_utf8);
  EXPECT_EQ(texts.turned[0].list_line, 2);
  EXPECT_EQ(texts.turned[1].list_line, 3);
  EXPECT_EQ(texts.turned[2].list_line, 9);
  EXPECT_EQ(texts.turned[3].index, 1u);
  EXPECT_EQ(texts.turned[3].list_line, 5);
  EXPECT_TRUE(texts.unmatched.empty());
  EXPECT_EQ(texts.code_page, 437);
  EXPECT_EQ(turned_summary(texts), "HEADER, NAMETAG, TRAILER, SKIP");
  // The scan that follows reads the list from its first line.
  EXPECT_EQ(next, "Files of the Box BBS\r\n");
}

TEST(read_layout_texts, leaves_ascii_the_lists_own_texts_and_other_bytes_alone) {
  // The list holds the header in UTF-8 as well as in code page 437: it is
  // the list's own text as written, and stays.
  const std::string mixed = "┌── Area\r\n" + list_437;
  struct {
    const char* what;
    std::string list_text;
    std::string header;
  } cases[] = {
      {"plain ASCII", list_437, "Files"},
      {"UTF-8 the list holds as it stands", mixed, header_utf8},
      {"the bytes of code page 437 themselves", list_437, "\xDA\xC4\xC4"},
      {"a text that is no UTF-8", list_437, "\xDA\xE2\x94"},
  };
  for (const auto& c : cases) {
    list_layout layout;
    layout.header_tag = c.header;
    std::string next;
    const config_texts texts = read_settings_of(c.list_text, layout, next);
    EXPECT_EQ(layout.header_tag, c.header) << c.what;
    EXPECT_TRUE(texts.turned.empty()) << c.what;
    EXPECT_TRUE(texts.unmatched.empty()) << c.what;
    EXPECT_EQ(next, c.list_text.substr(0, c.list_text.find('\n') + 1)) << c.what;
  }
}

TEST(read_layout_texts, tells_the_utf8_settings_that_match_in_neither_form) {
  list_layout layout;
  layout.header_tag = "╒═";      // in 437 but not in the list
  layout.header_pattern = "€*";  // not in 437
  layout.name_tag = bar_utf8;    // matches once read in 437
  std::string next;
  const config_texts texts = read_settings_of(list_437, layout, next);
  EXPECT_EQ(kinds_of(texts.turned), (std::vector<config_text>{config_text::name_tag}));
  ASSERT_EQ(kinds_of(texts.unmatched),
            (std::vector<config_text>{config_text::header_tag, config_text::header_pattern}));
  EXPECT_TRUE(texts.unmatched[0].in_code_page);
  EXPECT_FALSE(texts.unmatched[1].in_code_page);
  // Texts that match nothing stay as written.
  EXPECT_EQ(layout.header_tag, "╒═");
  EXPECT_EQ(no_areas_cause(texts, "virlo.cfg", "files.txt"),
            "\n HEADER \"╒═\" in virlo.cfg is UTF-8 text, and no line of "
            "files.txt begins with it, neither as UTF-8 nor in code page 437: the list is likely "
            "written in another code page (CODEPAGE)");
  EXPECT_EQ(why_unmatched(texts.unmatched[1], 437, "files.txt"),
            "is UTF-8 text that code page 437 cannot hold, and no line of files.txt matches it: "
            "the list is likely written in another code page (CODEPAGE)");
  EXPECT_EQ(no_areas_cause({}, "virlo.cfg", "files.txt"), "");
}

TEST(read_layout_texts, reads_in_the_code_page_the_configuration_names) {
  // O WITH STROKE is 0x9D in code page 850 and not in 437 at all.
  const std::string list_850 = "\x9D Area: Tools\r\n";
  for (std::int32_t page : {850, 437}) {
    list_layout layout;
    layout.header_tag = "Ø Area";
    if (page != 437) layout.code_page = page;
    std::string next;
    const config_texts texts = read_settings_of(list_850, layout, next);
    EXPECT_EQ(texts.code_page, page);
    EXPECT_EQ(texts.turned.size(), page == 850 ? 1u : 0u) << page;
    EXPECT_EQ(layout.header_tag, page == 850 ? "\x9D Area" : "Ø Area") << page;
  }
}

TEST(read_group_texts, reads_area_names_that_then_name_an_area_and_then_the_group_names) {
  area_table areas(3);
  areas[0].area_name = "Grafik";
  areas[0].header_line = 2;
  areas[1].area_name = uebertragung_437;
  areas[1].header_line = 6;
  areas[2].area_name = gruesse_utf8;  // a name the list holds in UTF-8
  areas[2].header_line = 12;
  auto make_config = [] {
    configuration config;
    config.group_blocks = {{10, gruesse_utf8, false}, {14, "Plain", false}};
    config.groups = {{uebertragung_utf8, gruesse_utf8, 11},
                     {gruesse_utf8, gruesse_utf8, 12},
                     {"Größe", "Plain", 15}};  // no such area
    return config;
  };

  configuration config = make_config();
  config_texts texts{437, {}, {}};
  read_group_texts(texts, areas, config);
  EXPECT_EQ(config.groups[0].area_name, uebertragung_437);
  EXPECT_EQ(config.groups[1].area_name, gruesse_utf8);  // the list's own name
  EXPECT_EQ(config.groups[2].area_name, "Größe");
  EXPECT_EQ(config.group_blocks[0].name, gruesse_437);
  EXPECT_EQ(config.groups[0].group_name, gruesse_437);
  EXPECT_EQ(config.groups[1].group_name, gruesse_437);
  ASSERT_EQ(kinds_of(texts.turned),
            (std::vector<config_text>{config_text::area_name, config_text::group_name}));
  EXPECT_EQ(texts.turned[0].index, 0u);
  EXPECT_EQ(texts.turned[0].as_written, uebertragung_utf8);
  EXPECT_EQ(texts.turned[0].list_line, 6);
  EXPECT_EQ(texts.turned[1].index, 0u);
  EXPECT_EQ(turned_summary(texts), "1 area name, 1 group name");

  // Where nothing else was read in the code page, the group names stay.
  config = make_config();
  areas[1].area_name = "Grafik";
  texts = {437, {}, {}};
  read_group_texts(texts, areas, config);
  EXPECT_TRUE(texts.turned.empty());
  EXPECT_EQ(config.group_blocks[0].name, gruesse_utf8);
  EXPECT_EQ(config.groups[0].group_name, gruesse_utf8);

  // A setting read in the code page is reason enough.
  config = make_config();
  texts = {437, {{config_text::header_tag, 0, header_utf8, 2}}, {}};
  read_group_texts(texts, areas, config);
  EXPECT_EQ(config.group_blocks[0].name, gruesse_437);
  EXPECT_EQ(turned_summary(texts), "HEADER, 1 group name");
}

// The whole run: a configuration saved as UTF-8 makes every output what the
// same configuration in the list's code page makes.
TEST(read_group_texts, a_run_with_the_utf8_configuration_writes_what_the_list_code_page_one_does) {
  const std::string settings =
      "HEADER = \xDA\xC4\xC4\nNAMELINE = 2\nNAMETAG = \xB3\nNAMELEN = 14\n"
      "TRAILER = \xC9\xCD\nFILESLINE = 3\nDESCRIPTIONCOLUMN = 31\n"
      "SKIP = \xC4\xC4\xC4\xC4 page *\nGROUPS\n" +
      gruesse_437 + "\n" + uebertragung_437 + "\nGrafik\n";
  const std::map<std::string, std::string> configurations = {
      {"437", settings},
      {"utf8", "HEADER = " + header_utf8 + "\nNAMELINE = 2\nNAMETAG = " + bar_utf8 +
                   "\nNAMELEN = 14\nTRAILER = " + trailer_utf8 +
                   "\nFILESLINE = 3\nDESCRIPTIONCOLUMN = 31\nSKIP = " + page_utf8 + "\nGROUPS\n" +
                   gruesse_utf8 + "\n" + uebertragung_utf8 + "\nGrafik\n"}};
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"files.txt"}, {"files.txt", "/html", "/json"}}) {
    std::map<std::string, std::map<std::string, std::string>> outputs;
    for (const auto& [name, configuration_text] : configurations) {
      testing::temp_dir dir;
      testing::write_file(dir.file("files.txt"), list_437);
      testing::write_file(dir.file("virlo.cfg"), configuration_text);
      const testing::run_result run = testing::run_virlo(args, dir.path());
      EXPECT_EQ(run.status, 0) << name << run.err;
      for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string file = entry.path().filename().string();
        if (file != "virlo.cfg") outputs[name][file] = testing::read_file(entry.path());
      }
    }
    EXPECT_EQ(outputs["437"].size(), args.size() == 1 ? 4u : 5u);
    EXPECT_TRUE(outputs["437"] == outputs["utf8"]) << args.size();
  }
}

}  // namespace
}  // namespace virlo
