/*
 * Turns the text a user typed into an FTS5 expression and filter values, in one pass from left to
 * right. query_parser checks the length and encoding of the whole text, then takes item after
 * item: words and phrases gather in groups joined by OR or in a list of exclusions, while dates
 * and sizes narrow the filters at once. The expression is written after the last item, when the
 * groups are complete. Malformed input throws query_error, so a caller gets a whole query or none.
 */
#include "archive/query.h"

#include <array>
#include <vector>

#include "archive/utf8.h"
#include "base/text.h"

namespace virlo {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is well-formed UTF-8 without control characters but blanks.
bool is_query_text(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && !is_space(text[i])) || byte == 0x7F) return false;
    const std::size_t length = utf8_sequence_at(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// Whether the tokenizer finds a word in `text`: an ASCII letter or digit, or
// a character beyond ASCII that is no punctuation or blank of the common
// blocks (Latin-1's signs, General Punctuation, CJK Symbols and Punctuation).
bool holds_word(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      // Setting bit 0x20 folds capitals onto small letters: 'Q' (0x51) becomes 'q' (0x71), while
      // '@' and '[' land just outside a to z.
      if ((byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z')) {
        return true;
      }
      continue;
    }
    if (byte < 0xC0) continue;  // a continuation byte: its lead byte decided
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
    const bool latin1_sign = byte == 0xC2 || (byte == 0xC3 && (next == 0x97 || next == 0xB7));
    const bool punctuation = byte == 0xE2 && (next == 0x80 || next == 0x81);
    const bool cjk_symbol = byte == 0xE3 && next == 0x80 && third <= 0xBF;
    if (!latin1_sign && !punctuation && !cjk_symbol) return true;
  }
  return false;
}

// A word or phrase as a string of FTS5: quoted, quotes doubled.
void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

enum class term_kind { word, prefix, phrase };

struct term {
  std::string column;  // empty: any
  term_kind kind = term_kind::word;
  std::string text;

  // The column comes from the table of fields and stands unquoted. The star of a prefix must stand
  // outside the quotes, or FTS5 would take it as text: column name and prefix doom give name :
  // "doom" *.
  std::string expression() const {
    std::string out;
    if (!column.empty()) out += column + " : ";
    append_quoted(out, text);
    if (kind == term_kind::prefix) out += " *";
    return out;
  }
};

struct field {
  std::string_view spelt;
  std::string_view column;  // empty: a filter of dates
};

// The columns go into the expression as they stand here, so they must be columns of the full-text
// index.
constexpr std::array<field, 6> fields = {{
    {"name", "name"},
    {"area", "area"},
    {"list", "list"},
    {"description", "description"},
    {"after", ""},
    {"before", ""},
}};

// The field named by `word` up to its first ":", if it is one.
const field* field_of(std::string_view word) {
  // A word with another name before its colon, such as c:games, gives null and is searched as an
  // ordinary word.
  const std::size_t colon = word.find(':');
  if (colon == std::string_view::npos) return nullptr;
  for (const field& known : fields) {
    if (known.spelt.size() == colon && compare_nocase(word.substr(0, colon), known.spelt) == 0) {
      return &known;
    }
  }
  return nullptr;
}

// Needs a month from 1 to 12, as it indexes the table by month - 1; period_of checks that first.
// 2000 is a leap year, 1900 is not.
int days_in_month(int year, int month) {
  static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Zero-padded with the year first, so comparing two of these as strings compares the dates;
// date_filter and the SQL of the search rely on that.
std::string iso_date(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

int number_of(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The first and the last day of the period `value` names (YYYY, YYYY-MM or
// YYYY-MM-DD), or nothing.
std::optional<std::pair<std::string, std::string>> period_of(std::string_view value) {
  auto digits = [&](std::size_t at, std::size_t count) {
    if (at + count > value.size()) return false;
    for (std::size_t i = at; i < at + count; ++i) {
      if (!is_digit(value[i])) return false;
    }
    return true;
  };
  if (!digits(0, 4)) return std::nullopt;
  const int year = number_of(value.substr(0, 4));
  if (year < 1000) return std::nullopt;
  if (value.size() == 4) return std::pair{iso_date(year, 1, 1), iso_date(year, 12, 31)};
  if (value[4] != '-' || !digits(5, 2)) return std::nullopt;
  const int month = number_of(value.substr(5, 2));
  if (month < 1 || month > 12) return std::nullopt;
  // 2024-02 gives 2024-02-01 and 2024-02-29.
  if (value.size() == 7) {
    return std::pair{iso_date(year, month, 1), iso_date(year, month, days_in_month(year, month))};
  }
  if (value.size() != 10 || value[7] != '-' || !digits(8, 2)) return std::nullopt;
  const int day = number_of(value.substr(8, 2));
  if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
  return std::pair{iso_date(year, month, day), iso_date(year, month, day)};
}

// A size as typed: digits, a fraction perhaps, and K, M or G (a B after
// them, or alone, changes nothing); nothing when it is none.
std::optional<std::int64_t> bytes_of(std::string_view value) {
  std::size_t i = 0;
  std::int64_t whole = 0;
  for (; i < value.size() && is_digit(value[i]); ++i) {
    // Tested before the multiplication, which so reaches 2^50 * 10 + 9 at most and fits in 64
    // bits.
    if (whole > (std::int64_t{1} << 50)) return std::nullopt;
    whole = whole * 10 + (value[i] - '0');
  }
  if (i == 0) return std::nullopt;
  std::int64_t fraction = 0;
  std::int64_t fraction_scale = 1;
  if (i < value.size() && value[i] == '.') {
    // Takes six digits at most; a seventh is left to the unit below and makes the size invalid.
    for (++i; i < value.size() && is_digit(value[i]) && fraction_scale < 1000000; ++i) {
      fraction = fraction * 10 + (value[i] - '0');
      fraction_scale *= 10;
    }
    if (fraction_scale == 1) return std::nullopt;
  }
  std::string unit(value.substr(i));
  for (char& c : unit) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  int shift = 0;
  if (unit == "K" || unit == "KB") {
    shift = 10;
  } else if (unit == "M" || unit == "MB") {
    shift = 20;
  } else if (unit == "G" || unit == "GB") {
    shift = 30;
  } else if (!unit.empty() && unit != "B") {
    return std::nullopt;
  }
  // Keeps the result below 2^62, so the 1 that size_filter adds cannot overflow either. With G the
  // whole number must be below 2^32.
  if (whole >= (std::int64_t{1} << (62 - shift))) return std::nullopt;
  // 1.5M has whole 1, fraction 5 and scale 10: 1048576 + 5 * 1048576 / 10 = 1572864. Without a
  // unit the fraction is cut off, and 1.5 is 1 byte.
  return (whole << shift) + (fraction << shift) / fraction_scale;
}

// Holds the state of one parse, so it serves for one call of parse(). The text is only viewed and
// must outlive the parser; the terms keep copies.
class query_parser {
 public:
  explicit query_parser(std::string_view text) : text_(text) {}

  search_query parse() {
    if (text_.size() > query_bytes_max) {
      throw query_error(
          concat("the query is too long: ", text_.size(), " bytes, at most ", query_bytes_max));
    }
    if (!is_query_text(text_)) {
      throw query_error("the query is not UTF-8 text, or holds control characters");
    }
    while (skip_blanks()) item();
    if (or_pending_) throw query_error("OR stands between two words; nothing follows it");
    // NOT in FTS5 needs an expression on its left, so exclusions alone are refused, even beside a
    // size or date filter.
    if (positives_.empty() && !negatives_.empty()) {
      throw query_error("a query of exclusions only finds nothing; add a word to search for");
    }
    // Filters alone make a valid query with an empty match. Without them, terms_ tells a blank
    // text from words that add() passed over.
    if (positives_.empty() && !query_.size_min && !query_.size_max && !query_.date_after &&
        !query_.date_before) {
      throw query_error(terms_ == 0 ? "the query is empty: give a word to search for"
                                    : "the query holds no word to search for, only punctuation");
    }
    write_match();
    return query_;
  }

 private:
  bool skip_blanks() {
    while (at_ < text_.size() && is_space(text_[at_])) ++at_;
    return at_ < text_.size();
  }

  // The text of a phrase that begins at the quote at `at_`.
  std::string_view phrase() {
    // The next quote closes the phrase; there is no way to escape one. An empty phrase is given
    // back as empty text, which add() passes over.
    const std::size_t close = text_.find('"', at_ + 1);
    if (close == std::string_view::npos) {
      throw query_error(concat("the phrase ", text_.substr(at_), " has no closing quote"));
    }
    const std::string_view inside = text_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    return inside;
  }

  // A word: up to a blank or a quote.
  std::string_view word() {
    // Stopping at a quote splits name:"two words" into name: and a phrase, which field_item joins
    // again.
    const std::size_t start = at_;
    while (at_ < text_.size() && !is_space(text_[at_]) && text_[at_] != '"') ++at_;
    return text_.substr(start, at_ - start);
  }

  void count_term() {
    if (++terms_ > query_terms_max) {
      throw query_error(concat("the query has more than ", query_terms_max, " words and filters"));
    }
  }

  // Reads one item at at_, which must stand on a character that is no blank. Each path moves at_
  // forward or throws, so the loop in parse() ends.
  void item() {
    bool negated = false;
    // A - before a blank or the end of the text stays a word, which add() passes over.
    if (text_[at_] == '-' && at_ + 1 < text_.size() && !is_space(text_[at_ + 1])) {
      negated = true;
      ++at_;
    }
    if (text_[at_] == '"') {
      count_term();
      add(term{"", term_kind::phrase, std::string(phrase())}, negated);
      return;
    }
    const std::size_t start = at_;
    const std::string_view typed = word();
    // Only capitals make the operator; "or" is searched as a word. A positive term must come
    // directly before it, so that add() has a group to extend.
    if (typed == "OR" && !negated) {
      if (positives_.empty() || or_pending_ || !last_was_positive_) {
        throw query_error("OR stands between two words");
      }
      or_pending_ = true;
      return;
    }
    count_term();
    if (const field* named = field_of(typed)) {
      field_item(*named, typed, negated, start);
      return;
    }
    if (typed.size() > 4 && compare_nocase(typed.substr(0, 4), "size") == 0 &&
        (typed[4] == '<' || typed[4] == '>' || typed[4] == '=' || typed[4] == ':')) {
      if (negated) throw query_error(concat("-", typed, ": only words can be left out"));
      size_filter(typed);
      return;
    }
    add(word_term("", typed), negated);
  }

  static term word_term(std::string column, std::string_view typed) {
    if (typed.size() > 1 && typed.back() == '*') {
      return term{std::move(column), term_kind::prefix,
                  std::string(typed.substr(0, typed.size() - 1))};
    }
    return term{std::move(column), term_kind::word, std::string(typed)};
  }

  void field_item(const field& named, std::string_view typed, bool negated, std::size_t start) {
    std::string_view value = typed.substr(named.spelt.size() + 1);
    // For name:"doom ii" the word ended at the quote, so the value is empty and at_ stands on the
    // quote.
    const bool quoted = value.empty() && at_ < text_.size() && text_[at_] == '"';
    if (named.column.empty()) {
      if (negated) throw query_error(concat("-", typed, ": only words can be left out"));
      date_filter(named.spelt, value);
      return;
    }
    if (quoted) {
      add(term{std::string(named.column), term_kind::phrase, std::string(phrase())}, negated);
      return;
    }
    if (value.empty()) {
      throw query_error(concat(text_.substr(start, at_ - start), " needs a word after it, as in ",
                               named.spelt, ":zip"));
    }
    add(word_term(std::string(named.column), value), negated);
  }

  void date_filter(std::string_view name, std::string_view value) {
    const auto period = period_of(value);
    if (!period) {
      throw query_error(
          concat(name, ": takes a date as YYYY-MM-DD, YYYY-MM or YYYY, not \"", value, "\""));
    }
    // after: takes the last day of the period, before: the first. after:1994 gives 1994-12-31, so
    // dates from 1995-01-01 on match; before:1994 gives 1994-01-01. Of repeated filters the
    // narrowest stays.
    if (name == "after") {
      if (!query_.date_after || period->second > *query_.date_after) {
        query_.date_after = period->second;
      }
    } else if (!query_.date_before || period->first < *query_.date_before) {
      query_.date_before = period->first;
    }
    // A filter is no side of an OR: an OR after it is refused by item(), one before it by the next
    // line.
    last_was_positive_ = false;
    if (or_pending_) throw query_error("OR stands between two words");
  }

  void size_filter(std::string_view typed) {
    std::string_view rest = typed.substr(4);
    if (rest.front() == ':') rest.remove_prefix(1);
    std::string_view op = "=";
    // The operators of two characters come first; otherwise >=1M would match > and leave =1M,
    // which bytes_of refuses.
    for (std::string_view known : {">=", "<=", ">", "<", "="}) {
      if (rest.starts_with(known)) {
        op = known;
        rest.remove_prefix(known.size());
        break;
      }
    }
    const std::optional<std::int64_t> bytes = bytes_of(rest);
    if (!bytes) {
      throw query_error(
          concat("\"", typed, "\": a size is a number of bytes, or with K, M or G, as in size>1M"));
    }
    std::optional<std::int64_t> low;
    std::optional<std::int64_t> high;
    // Both limits are inclusive, so > and < move by one byte: size>1K gives 1025 as the lowest
    // size.
    if (op == ">") low = *bytes + 1;
    if (op == ">=" || op == "=") low = *bytes;
    if (op == "<") high = *bytes - 1;
    if (op == "<=" || op == "=") high = *bytes;
    if (low && (!query_.size_min || *low > *query_.size_min)) query_.size_min = low;
    if (high && (!query_.size_max || *high < *query_.size_max)) query_.size_max = high;
    last_was_positive_ = false;
    if (or_pending_) throw query_error("OR stands between two words");
  }

  void add(term found, bool negated) {
    if (!holds_word(found.text)) {
      // Punctuation alone: the index holds no such word.
      last_was_positive_ = false;
      // Passing over the second side silently would leave the OR pending, and it would join the
      // next word instead.
      if (or_pending_) throw query_error("OR stands between two words");
      return;
    }
    if (negated) {
      if (or_pending_) throw query_error("OR stands between two words");
      negatives_.push_back(std::move(found));
      last_was_positive_ = false;
      return;
    }
    if (or_pending_) {
      // back() exists, since item() accepts an OR only right after a term that went into the last
      // group.
      positives_.back().push_back(std::move(found));
      or_pending_ = false;
    } else {
      positives_.push_back({std::move(found)});
    }
    last_was_positive_ = true;
  }

  // zip OR arj name:doom -demo gives (("zip" OR "arj") AND name : "doom") NOT "demo", with ("zip"
  // OR "arj") as any_word. OR binds closer than the blank between words.
  void write_match() {
    if (positives_.empty()) return;
    std::string& match = query_.match;
    // The outer brackets make each NOT apply to all the groups together.
    match += '(';
    for (std::size_t g = 0; g < positives_.size(); ++g) {
      if (g > 0) match += " AND ";
      const std::vector<term>& either = positives_[g];
      if (either.size() > 1) match += '(';
      for (std::size_t t = 0; t < either.size(); ++t) {
        if (t > 0) match += " OR ";
        match += either[t].expression();
      }
      if (either.size() > 1) match += ')';
    }
    match += ')';
    for (const term& left_out : negatives_) match += " NOT " + left_out.expression();
    // Exclusions and words limited to a column stay out, as find() matches any_word against the
    // index of names alone.
    for (const std::vector<term>& either : positives_) {
      for (const term& word : either) {
        if (!word.column.empty()) continue;
        query_.any_word += query_.any_word.empty() ? "(" : " OR ";
        query_.any_word += word.expression();
      }
    }
    if (!query_.any_word.empty()) query_.any_word += ')';
  }

  std::string_view text_;
  std::size_t at_ = 0;
  search_query query_;
  std::vector<std::vector<term>> positives_;  // each a group of words joined by OR
  std::vector<term> negatives_;
  std::size_t terms_ = 0;
  // Set by OR and cleared by the term that joins its group; still set at the end of the text, it
  // is an error.
  bool or_pending_ = false;
  // Whether the item just read went into positives_; only then may an OR follow.
  bool last_was_positive_ = false;
};

}  // namespace

search_query parse_query(std::string_view text) { return query_parser(text).parse(); }

}  // namespace virlo
