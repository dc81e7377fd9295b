/*
 * Checks how a list of words becomes run settings, console text or an error, and which first words
 * bring up a screen instead of a run. Most tests go through parse(), which captures the console
 * and folds a thrown run_error into its result, so failures are compared like any other outcome.
 * The words begin with the file list; no program name comes before it. is_option and the screen
 * functions are called directly.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

namespace virlo {
namespace {

// After an error, settings still holds its defaults, because the assignment in parse() never took
// place.
struct parsed {
  options settings;
  std::string printed;
  int error = 0;  // code of the error that ended the parse, 0 for none
  std::string message;
};

parsed parse(const std::vector<std::string>& args) {
  parsed result;
  // Declared outside the try block so that text printed before an error can still be read after
  // the catch.
  testing::captured_console console;
  try {
    result.settings = parse_command_line(args, console.out());
  } catch (const run_error& error) {
    // Only run_error is turned into a result; any other exception leaves parse() and fails the
    // calling test.
    result.error = error.code;
    result.message = error.message;
  }
  result.printed = console.text();
  return result;
}

// The last pair differs by 0x20, just as "A" and "a" do, so folding case by that bit without a
// range check would match it.
TEST(is_option, whole_word_in_either_case) {
  EXPECT_TRUE(is_option("/split", "/split"));
  EXPECT_TRUE(is_option("/SPLIT", "/split"));
  EXPECT_TRUE(is_option("/Split", "/split"));
  EXPECT_TRUE(is_option("/A", "/a"));
  EXPECT_TRUE(is_option("/nU", "/nu"));
  // A shortened or lengthened word must not match, since parse_command_line takes such words as
  // system names.
  EXPECT_FALSE(is_option("/sp", "/split"));
  EXPECT_FALSE(is_option("/splitx", "/split"));
  EXPECT_FALSE(is_option("-a", "/a"));
  EXPECT_FALSE(is_option("\\a", "/a"));
  EXPECT_FALSE(is_option("", "/a"));
  // Only a to z have a second case: "\xE1" is no form of "\xC1".
  EXPECT_FALSE(is_option("/\xE1", "/\xC1"));
}

TEST(parse_command_line, defaults_with_the_file_list_alone) {
  parsed p = parse({"files.lst"});
  EXPECT_EQ(p.error, 0);
  EXPECT_EQ(p.printed, "");
  EXPECT_EQ(p.settings.config_path, "virlo.cfg");
  EXPECT_FALSE(p.settings.split_document);
  EXPECT_FALSE(p.settings.lists_only);
  EXPECT_FALSE(p.settings.omit_undefined);
  EXPECT_FALSE(p.settings.date_in_title);
  EXPECT_EQ(p.settings.system_name, "files");
}

// Every row checks all four flags, so a word that sets a neighbour's flag as well is caught.
// Repeating an option changes nothing.
TEST(parse_command_line, sets_each_flag) {
  struct {
    std::vector<std::string> args;
    bool split, lists_only, omit_undefined, date;
  } cases[] = {
      {{"f", "/split"}, true, false, false, false},
      {{"f", "/s"}, true, false, false, false},
      {{"f", "/S"}, true, false, false, false},
      {{"f", "/split", "/s", "/SPLIT"}, true, false, false, false},
      {{"f", "/a"}, false, true, false, false},
      {{"f", "/A"}, false, true, false, false},
      {{"f", "/nu"}, false, false, true, false},
      {{"f", "/D"}, false, false, false, true},
      {{"f", "/d", "/NU", "/a", "/s"}, true, true, true, true},
  };
  for (auto& c : cases) {
    parsed p = parse(c.args);
    std::string shown = c.args.back();
    EXPECT_EQ(p.error, 0) << shown;
    EXPECT_EQ(p.settings.split_document, c.split) << shown;
    EXPECT_EQ(p.settings.lists_only, c.lists_only) << shown;
    EXPECT_EQ(p.settings.omit_undefined, c.omit_undefined) << shown;
    EXPECT_EQ(p.settings.date_in_title, c.date) << shown;
    // Still the name from the file list: an option word is consumed and never doubles as the
    // system name.
    EXPECT_EQ(p.settings.system_name, "f") << shown;
  }
}

// "/html" is an option like the others, silent on the console; the system
// name is kept as given beside its IPF form, and the IPF limit still holds.
TEST(parse_command_line, html_option_keeps_the_plain_system_name) {
  for (std::string word : {"/html", "/HTML", "/Html"}) {
    parsed p = parse({"files.lst", word, "Bits&Bytes: <BBS>"});
    EXPECT_EQ(p.error, 0) << word;
    EXPECT_TRUE(p.settings.html_document) << word;
    EXPECT_EQ(p.printed, "") << word;
    EXPECT_EQ(p.settings.plain_system_name, "Bits&Bytes: <BBS>") << word;
    // Only "&" and ":" change here: "&" becomes "&amp." and ":" becomes "&colon.", so 17
    // characters grow to 27. The angle brackets stay, as they need no escape in IPF.
    EXPECT_EQ(p.settings.system_name, "Bits&amp.Bytes&colon. <BBS>") << word;
  }
  EXPECT_FALSE(parse({"files.lst"}).settings.html_document);
  // Without a named system the plain name is derived from the file list too. The dot in "x.y"
  // belongs to the folder and does not start the extension.
  EXPECT_EQ(parse({"d:\\x.y\\files.lst", "/html"}).settings.plain_system_name, "files");
  // Words near it are still system names.
  parsed p = parse({"f", "/htm"});
  EXPECT_FALSE(p.settings.html_document);
  EXPECT_EQ(p.settings.plain_system_name, "/htm");
  // "/html" in first place is the file list, so the flag stays off.
  EXPECT_EQ(parse({"/html", "f"}).settings.html_document, false);
  EXPECT_EQ(parse({"f", "/html", std::string(260, 'x')}).error, 26);
}

// "/a" is consumed as the file list, which makes "files.lst" the second word: a named system, so
// it keeps its extension.
TEST(parse_command_line, first_argument_is_always_the_file_list) {
  parsed p = parse({"/a", "files.lst"});
  EXPECT_FALSE(p.settings.lists_only);
  EXPECT_EQ(p.printed, "");
  EXPECT_EQ(p.settings.system_name, "files.lst");
}

TEST(parse_command_line, words_that_are_no_option_name_the_system) {
  EXPECT_EQ(parse({"f", "/sp"}).settings.system_name, "/sp");
  EXPECT_FALSE(parse({"f", "/sp"}).settings.split_document);
  EXPECT_EQ(parse({"f", "-a"}).settings.system_name, "-a");
  // Each further name replaces the one before; separate words are not joined. A name with a blank
  // must arrive as one argument, as in the next check.
  EXPECT_EQ(parse({"f", "My", "BBS"}).settings.system_name, "BBS");
  EXPECT_EQ(parse({"f", "My BBS"}).settings.system_name, "My BBS");
  EXPECT_EQ(parse({"f", "One", "/a", "Two", "/d"}).settings.system_name, "Two");
}

// The word after "/c" is taken unseen, even if it looks like an option, so "/a" here sets no flag
// and prints no message.
TEST(parse_command_line, argument_after_c_is_the_configuration_path) {
  parsed p = parse({"f", "/c", "/a"});
  EXPECT_EQ(p.settings.config_path, "/a");
  EXPECT_FALSE(p.settings.lists_only);
  EXPECT_EQ(p.printed, "");
  EXPECT_EQ(p.settings.system_name, "f");

  // A second "/c" replaces the first path, and "Name" between them is still read as the system
  // name.
  p = parse({"f", "/C", "my.cfg", "Name", "/c", "/split"});
  EXPECT_EQ(p.settings.config_path, "/split");
  EXPECT_FALSE(p.settings.split_document);
  EXPECT_EQ(p.settings.system_name, "Name");

  // "Name" is used up as the path, so the system name falls back to the file list's "files" rule
  // and gives "f".
  p = parse({"f", "/c", "Name"});
  EXPECT_EQ(p.settings.config_path, "Name");
  EXPECT_EQ(p.settings.system_name, "f");
}

TEST(parse_command_line, c_without_a_path_is_error_4) {
  parsed p = parse({"f", "/a", "/c"});
  EXPECT_EQ(p.error, 4);
  EXPECT_EQ(p.message, "missing name of the configuration file after /c");
  // A "/c" taken as the path of an earlier "/c" is no option.
  EXPECT_EQ(parse({"f", "/c", "/c"}).error, 0);
  EXPECT_EQ(parse({"f", "/c", "/c"}).settings.config_path, "/c");
}

// Folder, drive and the last extension are dropped, then the rest is escaped. For "a:b\c:d.e" the
// drive "a:", the folder "b\" and ".e" go, leaving "c:d"; its colon is no drive mark and becomes
// "&colon.". A name may end up empty, which is no error.
TEST(parse_command_line, system_name_from_the_file_list_as_typed) {
  struct {
    std::string first, system_name;
  } cases[] = {
      {"files.lst", "files"},
      {"d:\\lists\\files.lst", "files"},
      {"d:files.lst", "files"},
      {"d:\\my.dir\\files", "files"},
      {"lists/files.txt", "files"},
      {"my.dir/files", "files"},
      {"c:lists/files.txt", "files"},
      {"files", "files"},
      {"files.txt.lst", "files.txt"},
      {"a:b\\c:d.e", "c&colon.d"},
      {"Bits&Bytes.lst", "Bits&amp.Bytes"},
      {".lst", ""},
      {"d:\\.hidden.txt", "&per.hidden"},
      {"dir\\", ""},
  };
  for (auto& c : cases) {
    parsed p = parse({c.first});
    EXPECT_EQ(p.error, 0) << c.first;
    EXPECT_EQ(p.settings.system_name, c.system_name) << c.first;
  }
}

// Unlike a name derived from the file list, a named one loses neither path nor extension. A period
// is escaped only at the front: ".BBS" changes, "The.BBS" does not. An empty argument counts as a
// name, so the result is empty and not "files".
TEST(parse_command_line, named_system_is_kept_whole_and_escaped) {
  struct {
    std::string named, system_name;
  } cases[] = {
      {"Bits&Bytes", "Bits&amp.Bytes"},
      {".BBS", "&per.BBS"},
      {"The.BBS", "The.BBS"},
      {"d:\\box\\name.ext", "d&colon.\\box\\name.ext"},
      {"a/b.c", "a/b.c"},
      {"", ""},
  };
  for (auto& c : cases) {
    parsed p = parse({"files.lst", c.named});
    EXPECT_EQ(p.error, 0) << c.named;
    EXPECT_EQ(p.settings.system_name, c.system_name) << c.named;
  }
}

// The limit counts the escaped form, where "&" takes five characters: 255 + 5 = 260 fails, 254 + 5
// = 259 passes.
TEST(parse_command_line, system_name_must_escape_below_260_characters) {
  EXPECT_EQ(parse({"f", std::string(259, 'x')}).settings.system_name, std::string(259, 'x'));
  parsed p = parse({"f", std::string(260, 'x')});
  EXPECT_EQ(p.error, 26);
  EXPECT_EQ(p.message, "too many symbols in description");
  EXPECT_EQ(parse({"f", std::string(255, 'x') + "&"}).error, 26);  // 260 once escaped
  EXPECT_EQ(parse({"f", std::string(254, 'x') + "&"}).error, 0);   // 259 once escaped
  EXPECT_EQ(parse({std::string(260, 'y') + ".lst"}).error, 26);    // derived name
}

// The "/a" message comes first however the options are typed, and a repeated option prints its
// message once. The remaining options print nothing.
TEST(parse_command_line, option_messages_in_fixed_order) {
  EXPECT_EQ(parse({"f", "/nu", "/a"}).printed,
            " creating lists of areas and groups only \n"
            " _group undefined won't be included \n");
  EXPECT_EQ(parse({"f", "/NU"}).printed, " _group undefined won't be included \n");
  EXPECT_EQ(parse({"f", "/a", "/a"}).printed, " creating lists of areas and groups only \n");
  EXPECT_EQ(parse({"f", "/d", "/split", "Name", "/c", "x.cfg"}).printed, "");
}

TEST(usage_screen, exact_lines) {
  std::string screen = usage_screen();
  const std::string head = "\n VIRLO  V1.1     ";
  ASSERT_EQ(screen.substr(0, head.size()), head);
  // Line 2 ends with a short notice of the program's own wording.
  std::size_t notice_end = screen.find('\n', head.size());
  // Must stop the test here: substr() below throws when given npos.
  ASSERT_NE(notice_end, std::string::npos);
  EXPECT_GT(notice_end, head.size());
  // The head already ends in the padding blanks, so the notice has to start right after it.
  EXPECT_NE(screen[head.size()], ' ');
  EXPECT_EQ(screen.substr(notice_end),
            "\n"
            "\n"
            " usage:  VIRLO  filelist [systemname] [/split] [/a] [/c CfgFile] [/nu] [/d]\n"
            "             filelist    : the File List file\n"
            "             systemname  : name of the mailbox, ftp-host, ...\n"
            "             /split      : create several ipf files\n"
            "             /a          : create lists of areas and groups only\n"
            "             /c CfgFile  : use CfgFile instead of virlo.cfg\n"
            "             /nu         : don't include _group undefined\n"
            "             /d          : append date of file list to titlebar\n");
}

// Only the exact words, as the first argument, ask for the help or the
// version; any other first argument stays the file list.
TEST(screen_instead_of_run, help_and_version_only_for_the_exact_first_word) {
  // No arguments at all bring the usage screen; an empty first word, in the list below, does not.
  EXPECT_EQ(screen_instead_of_run({}), usage_screen());
  EXPECT_EQ(screen_instead_of_run({"--help"}), help_screen());
  // Words after the first are ignored once it asks for a screen.
  EXPECT_EQ(screen_instead_of_run({"-h", "files.txt", "/html"}), help_screen());
  EXPECT_EQ(screen_instead_of_run({"--version", "files.txt"}), "virlo 1.1\n");
  for (const std::vector<std::string>& run :
       std::vector<std::vector<std::string>>{{"files.txt", "--help"},
                                             {"files.txt", "--version"},
                                             {"--HELP"},
                                             {"-H"},
                                             {"-help"},
                                             {"--help=all"},
                                             {"/h"},
                                             {"/?"},
                                             {"--Version"},
                                             {""}}) {
    // nullopt means that the run goes ahead. Each row needs at least one word, because run[0]
    // labels the failure.
    EXPECT_EQ(screen_instead_of_run(run), std::nullopt) << run[0];
  }
  const std::string help = help_screen();
  ASSERT_TRUE(help.starts_with(usage_screen()));
  // The usage screen does not list "/html" or "/json", so these lines must come from what the help
  // adds after it.
  EXPECT_NE(help.find("\n             /html       : "), std::string::npos);
  EXPECT_NE(help.find("\n             /json       : "), std::string::npos);
  EXPECT_NE(help.find("man virlo"), std::string::npos);
}

}  // namespace
}  // namespace virlo
