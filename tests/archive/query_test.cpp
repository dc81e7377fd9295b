// The query language: what each form becomes (an FTS5 expression with every
// word quoted, and bound filters), the exact message of each query that
// cannot be parsed, and that whatever is typed, SQLite's FTS5 takes the
// expression made of it without a syntax error.
#include "archive/query.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

namespace virlo {
namespace {

// "w1 w2 ... wN"
std::string words_of(int count) {
  // A blank follows the last word too, so words_of(2) is "w1 w2 " and the parser also meets a
  // query that ends in a blank.
  std::string words;
  for (int i = 1; i <= count; ++i) words += "w" + std::to_string(i) + " ";
  return words;
}

TEST(query, forms_become_quoted_expressions_and_filters) {
  // An empty optional means that the query must set no such limit. Size limits include their own
  // value: size>1M gives 1048577, one more than 1024 * 1024, and size<2M gives 2097151. A year or
  // month after after: becomes its last day, so 1996-02 is 1996-02-29 in a leap year, while
  // before: takes the first day. When a filter is repeated the tighter one stays: of 2000-01-01
  // and 1999-06-01, the earlier.
  const struct {
    std::string typed;
    const char* match;
    std::optional<std::int64_t> size_min;
    std::optional<std::int64_t> size_max;
    std::optional<std::string> after;
    std::optional<std::string> before;
  } cases[] = {
      {"zip", R"q(("zip"))q", {}, {}, {}, {}},
      {"PKZ204G.EXE", R"q(("PKZ204G.EXE"))q", {}, {}, {}, {}},
      {"pkz*", R"q(("pkz" *))q", {}, {}, {}, {}},
      {"offline  reader", R"q(("offline" AND "reader"))q", {}, {}, {}, {}},
      {"\"mail reader\" dos", R"q(("mail reader" AND "dos"))q", {}, {}, {}, {}},
      {"zip -dos -\"for os/2\"", R"q(("zip") NOT "dos" NOT "for os/2")q", {}, {}, {}, {}},
      {"arj OR lha zip", R"q((("arj" OR "lha") AND "zip"))q", {}, {}, {}, {}},
      {"name:pkz* area:Archivers", R"q((name : "pkz" * AND area : "Archivers"))q", {}, {}, {}, {}},
      {"list:\"harbour light\" description:nodelist",
       R"q((list : "harbour light" AND description : "nodelist"))q",
       {},
       {},
       {},
       {}},
      {"Name:zip", R"q((name : "zip"))q", {}, {}, {}, {}},
      // Operators and syntax of FTS5 typed are only words.
      {"NEAR(a b) AND c NOT d",
       R"q(("NEAR(a" AND "b)" AND "AND" AND "c" AND "NOT" AND "d"))q",
       {},
       {},
       {},
       {}},
      {"^start col:x {a b}", R"q(("^start" AND "col:x" AND "{a" AND "b}"))q", {}, {}, {}, {}},
      // Punctuation alone is no word.
      {"zip - & --", R"q(("zip"))q", {}, {}, {}, {}},
      {"size>1M", "", 1048577, {}, {}, {}},
      {"zip size>=1.5k size<2M", R"q(("zip"))q", 1536, 2097151, {}, {}},
      {"size=100 zip", R"q(("zip"))q", 100, 100, {}, {}},
      {"size:<=10KB zip", R"q(("zip"))q", {}, 10240, {}, {}},
      {"after:1995 zip", R"q(("zip"))q", {}, {}, "1995-12-31", {}},
      {"after:1996-02 before:1996-03-15", "", {}, {}, "1996-02-29", "1996-03-15"},
      {"after:1994-06-01 after:1993 before:2000 before:1999-06",
       "",
       {},
       {},
       "1994-06-01",
       "1999-06-01"},
      {"caf\xC3\xA9", "(\"caf\xC3\xA9\")", {}, {}, {}, {}},
      {words_of(32), nullptr, {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    const search_query query = parse_query(c.typed);
    // For this row it is enough that parse_query did not throw; the table of malformed queries
    // holds its counterpart, 33 words, which must be refused.
    if (c.match == nullptr) continue;  // taken: as many words as may be
    EXPECT_EQ(query.match, c.match) << c.typed;
    EXPECT_EQ(query.size_min, c.size_min) << c.typed;
    EXPECT_EQ(query.size_max, c.size_max) << c.typed;
    EXPECT_EQ(query.date_after, c.after) << c.typed;
    EXPECT_EQ(query.date_before, c.before) << c.typed;
  }
  // The words no column limits, for ranking many hits by where they stand.
  EXPECT_EQ(parse_query("arj OR lha name:zip -dos \"mail reader\"").any_word,
            R"q(("arj" OR "lha" OR "mail reader"))q");
  // The one word here is bound to the name column and the size is a filter, so no word is left for
  // any_word.
  EXPECT_EQ(parse_query("name:zip size>1").any_word, "");
}

TEST(query, malformed_queries_say_what_is_wrong) {
  // The messages are compared whole, so a change of wording in the parser has to be made here as
  // well. Several rows stand just past a limit: 1001 bytes where 1000 are allowed, 33 words where
  // 32 are, and 29 February in a year that is no leap year.
  const struct {
    std::string typed;
    const char* message;
  } cases[] = {
      {"", "the query is empty: give a word to search for"},
      {"   ", "the query is empty: give a word to search for"},
      {"- & --", "the query holds no word to search for, only punctuation"},
      {"\"mail reader", "the phrase \"mail reader has no closing quote"},
      {"zip OR", "OR stands between two words; nothing follows it"},
      {"OR zip", "OR stands between two words"},
      {"zip OR OR arj", "OR stands between two words"},
      {"zip OR -arj", "OR stands between two words"},
      {"zip OR size>1", "OR stands between two words"},
      {"-zip", "a query of exclusions only finds nothing; add a word to search for"},
      {"-zip size>1M", "a query of exclusions only finds nothing; add a word to search for"},
      {"name:", "name: needs a word after it, as in name:zip"},
      {"zip area: dos", "area: needs a word after it, as in area:zip"},
      {"after:95", "after: takes a date as YYYY-MM-DD, YYYY-MM or YYYY, not \"95\""},
      {"before:1995-13", "before: takes a date as YYYY-MM-DD, YYYY-MM or YYYY, not \"1995-13\""},
      {"after:1995-02-29",
       "after: takes a date as YYYY-MM-DD, YYYY-MM or YYYY, not \"1995-02-29\""},
      {"-after:1995 zip", "-after:1995: only words can be left out"},
      {"size>big", "\"size>big\": a size is a number of bytes, or with K, M or G, as in size>1M"},
      {"size>", "\"size>\": a size is a number of bytes, or with K, M or G, as in size>1M"},
      {"size<99999999999999999999",
       "\"size<99999999999999999999\": a size is a number of bytes, "
       "or with K, M or G, as in size>1M"},
      {"-size>1 zip", "-size>1: only words can be left out"},
      {std::string(1001, 'a'), "the query is too long: 1001 bytes, at most 1000"},
      {"caf\xE9", "the query is not UTF-8 text, or holds control characters"},
      {"zip\x01", "the query is not UTF-8 text, or holds control characters"},
      {words_of(33), "the query has more than 32 words and filters"},
  };
  for (const auto& c : cases) {
    try {
      parse_query(c.typed);
      // This records the failure without leaving the test, so the remaining rows are still tried.
      ADD_FAILURE() << "no error for " << c.typed;
    } catch (const query_error& error) {
      // Both sides are C strings, so their text has to be compared; EXPECT_EQ would compare the
      // two addresses.
      EXPECT_STREQ(error.what(), c.message) << c.typed;
    }
  }
}

// Every expression the parser makes is one that FTS5 takes: a search on a
// real index gives rows or none, never an error, for queries built of the
// pieces that trouble a naive parser.
TEST(query, every_expression_is_valid_fts5) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db,
                   "CREATE VIRTUAL TABLE t USING fts5(name, description, area, list,"
                   " tokenize = 'unicode61 remove_diacritics 2');"
                   "INSERT INTO t VALUES ('PKZ204G.EXE', 'the zip archiver', 'Archivers', 'bbs');",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_stmt* search = nullptr;
  // The statement is prepared once and run for each query. The expression is a bound value, so
  // FTS5 parses it only when the statement is stepped, and that is where a syntax error would
  // show.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t WHERE t MATCH ?1", -1, &search, nullptr),
            SQLITE_OK);
  // The pieces are operators, brackets, unclosed and empty quotes, column prefixes with and
  // without a word, filters and characters beyond ASCII. Each is paired with each, itself
  // included.
  const char* pieces[] = {
      "zip", "\"",     "*",      "-",         "OR",         "AND",    "NOT",      "NEAR(",
      ")",   "(",      ":",      "name:",     "area:\"",    "^",      "{",        "}",
      "+",   "'",      "pkz*",   "\"a b\"",   "after:1995", "size>1", "\xC3\xA9", "\xE2\x80\x94",
      "**",  "-\"x\"", "list:*", "name:\"\"", "\"\"",       "a\"b"};
  const std::size_t count = std::size(pieces);
  std::size_t checked = 0;
  for (std::size_t a = 0; a < count; ++a) {
    for (std::size_t b = 0; b < count; ++b) {
      // The same two pieces are tried apart and joined, since the blank changes the meaning:
      // "name:" and "pkz*" give "name: pkz*", where the column lacks its word, and "name:pkz*", a
      // prefix search in that column.
      for (const char* glue : {" ", ""}) {
        // The leading word keeps a pair of exclusions from being refused as a query that only
        // excludes, so that their NOT expressions reach FTS5 too.
        const std::string typed = std::string("zip ") + pieces[a] + glue + pieces[b];
        search_query query;
        try {
          query = parse_query(typed);
        } catch (const query_error&) {
          // A refusal by the parser is a proper outcome here; only the expressions it does make
          // are put to FTS5.
          continue;
        }
        // Filters alone give an empty expression, which is not one to search with.
        if (query.match.empty()) continue;
        sqlite3_bind_text(search, 1, query.match.c_str(), -1, SQLITE_TRANSIENT);
        const int status = sqlite3_step(search);
        // count(*) gives one row even when nothing matches, so SQLITE_ROW is the only good status
        // and no hit is needed.
        EXPECT_EQ(status, SQLITE_ROW)
            << typed << " -> " << query.match << ": " << sqlite3_errmsg(db);
        // A statement that has been stepped must be reset before the next value can be bound to
        // it.
        sqlite3_reset(search);
        ++checked;
      }
    }
  }
  // The 30 pieces make 900 pairs and, with both ways of joining, 1800 queries. More than 900 must
  // have been searched, or a parser that refused nearly everything would pass this test.
  EXPECT_GT(checked, count * count);
  // The statement goes first, because sqlite3_close refuses to close a database that still has
  // one.
  sqlite3_finalize(search);
  sqlite3_close(db);
}

}  // namespace
}  // namespace virlo
