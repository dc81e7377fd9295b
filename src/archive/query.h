// The query language of the archive's search, parsed into a safe form: an
// expression of SQLite's full-text search (FTS5) in which every word the
// user typed stands quoted, so that none of it is read as an operator, and
// the filters on sizes and dates as values for bound parameters.
//
//   word            entries with the word, in any column (file name,
//                   description, area name, or the list's name: its path
//                   without the extension, as its title shows it)
//   "two words"     the words in this order, next to each other
//   pre*            a word beginning with "pre"
//   -word           entries without the word (also -"a phrase", -pre*)
//   a OR b          entries with either
//   name:W  area:W  list:W  description:W
//                   the word (or "phrase", or pre*) in that column only
//   after:D  before:D
//                   dated after the end of D, before its start: D is
//                   YYYY-MM-DD, YYYY-MM or YYYY
//   size>N size>=N size<N size<=N size=N
//                   N bytes, or with K, M or G (times 1024, 1024^2, 1024^3)
//
// Letters are matched without regard to case or accents; a word is found
// as a whole word (file names are words split at dots and other
// punctuation: PKZ204G.EXE is "pkz204g" and "exe"). Words that hold no
// letter or digit are passed over.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace virlo {

// The longest query taken, in bytes, and the most words and filters.
inline constexpr std::size_t query_bytes_max = 1000;
inline constexpr std::size_t query_terms_max = 32;

struct search_query {
  std::string match;  // the FTS5 expression; empty: filters only
  // Its words that no column limits, joined by OR: "any of the words"; empty
  // when there are none. The search ranks many hits by the column they stand in.
  std::string any_word;
  std::optional<std::int64_t> size_min;  // bytes, both inclusive
  std::optional<std::int64_t> size_max;
  std::optional<std::string> date_after;   // "YYYY-MM-DD": the entry's date is later
  std::optional<std::string> date_before;  // earlier
};

// A query that cannot be parsed: what is wrong with it, in a sentence.
class query_error : public std::runtime_error {
 public:
  explicit query_error(const std::string& message) : std::runtime_error(message) {}
};

// Parses `text`. Fails with query_error when it is too long, not UTF-8, holds
// nothing to search for, or a part of it is malformed.
search_query parse_query(std::string_view text);

}  // namespace virlo
