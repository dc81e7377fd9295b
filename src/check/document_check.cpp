#include "check/document_check.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/text.h"
#include "io/line_reader.h"
#include "reading/list_rules.h"

namespace virlo {
namespace {

// How much of a title or heading a finding shows.
constexpr std::size_t title_shown = 80;

// Room for every distinct word up to the limit, at most half full.
constexpr std::size_t word_table_size = 1u << 17;
static_assert(word_table_size > 2 * distinct_words_max);

enum class byte_kind : std::uint8_t { blank, word, mark };

constexpr auto byte_kinds = [] {
  std::array<byte_kind, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const bool word =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
    table[static_cast<std::size_t>(c)] = word       ? byte_kind::word
                                         : c <= ' ' ? byte_kind::blank
                                                    : byte_kind::mark;
  }
  return table;
}();

byte_kind kind_of_byte(char c) { return byte_kinds[static_cast<unsigned char>(c)]; }

// A hash of the `length` bytes at `word`, which may be read 16 bytes past
// their end: the same bytes give the same hash wherever they stand.
std::uint64_t word_hash(const char* word, std::size_t length) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
  for (std::size_t at = 0; at < length; at += 16) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::memcpy(&low, word + at, 8);
    std::memcpy(&high, word + at + 8, 8);
    const std::size_t left = length - at;
    if (left < 8) {
      low &= (std::uint64_t{1} << (8 * left)) - 1;
      high = 0;
    } else if (left < 16) {
      high &= (std::uint64_t{1} << (8 * (left - 8))) - 1;
    }
    hash = (hash ^ low) * 0xff51afd7ed558ccdull;
    hash = (((hash << 31) | (hash >> 33)) ^ high) * 0xc4ceb9fe1a85ec53ull;
  }
  return hash ^ (hash >> 29);
}

}  // namespace

std::int64_t tokens_in(std::string_view text) {
  std::int64_t tokens = 0;
  bool in_word = false;
  for (char c : text) {
    const byte_kind kind = kind_of_byte(c);
    tokens += (kind == byte_kind::word && !in_word) || kind == byte_kind::mark;
    in_word = kind == byte_kind::word;
  }
  return tokens;
}

document_checker::document_checker(const list_layout& layout, const document_plan& plan,
                                   const std::string& list_path, findings& found)
    : layout_(layout), plan_(plan), list_path_(list_path), found_(found) {}

document_checker::~document_checker() = default;

void document_checker::file_begun(const std::string& path) {
  // The first file opens with the headings of the preface and the credit page.
  headings_ = file_.empty() ? 2 : 0;
  file_ = path;
  page_tokens_ = 0;
  page_line_ = 0;
  page_name_ = "the head of the document";
  after_area_ = false;
  distinct_words_ = 0;
  words_reported_ = false;
  word_table_.assign(word_table_size, 0);
  title_pending_ = true;
  title_line_.clear();
}

void document_checker::file_ended() {
  end_page();
  word_table_.clear();
  word_table_.shrink_to_fit();
}

// The title is the second line of every file: ":title." and its text.
void document_checker::written(std::string_view bytes) {
  if (!title_pending_) return;
  title_line_.append(bytes.substr(0, std::min<std::size_t>(bytes.size(), 4096)));
  const std::size_t start = title_line_.find(":title.");
  if (start == std::string::npos) {
    if (title_line_.size() > 4096) title_pending_ = false;  // no title: nothing to check
    return;
  }
  const std::size_t end = title_line_.find_first_of("\r\n", start);
  if (end == std::string::npos) return;
  title_line_ = title_line_.substr(start + 7, end - start - 7);
  end_title();
}

void document_checker::end_title() {
  title_pending_ = false;
  // A symbol ("&amp.") is one character of the title.
  std::size_t length = 0;
  for (std::size_t i = 0; i < title_line_.size(); ++i, ++length) {
    if (title_line_[i] != '&') continue;
    const std::size_t full_stop = title_line_.find('.', i);
    if (full_stop != std::string::npos) i = full_stop;
  }
  if (length <= title_characters_max) return;
  found_.add(list_path_, 0, severity::warning,
             concat("the title of ", file_, ", ", in_quotes(title_line_.substr(0, title_shown)),
                    ", has ", length, " characters; IPF compilers cut it after ",
                    title_characters_max, ": give a shorter system name"));
}

void document_checker::add_word(std::uint64_t hash) {
  const auto fingerprint = static_cast<std::uint32_t>(hash) | 1u;
  std::size_t slot = static_cast<std::size_t>(hash >> 40) & (word_table_size - 1);
  while (word_table_[slot] != 0) {
    if (word_table_[slot] == fingerprint) return;
    slot = (slot + 1) & (word_table_size - 1);
  }
  word_table_[slot] = fingerprint;
  if (++distinct_words_ <= distinct_words_max) return;
  words_reported_ = true;
  word_table_.clear();
  word_table_.shrink_to_fit();
  found_.add(
      list_path_, area_line_, severity::warning,
      concat(file_, " would hold more than ", distinct_words_max,
             " distinct words, the most an IPF compiler takes (the count passes it ",
             area_line_ > 0 ? "in this area" : "before the first area", "): convert with /split"));
}

// The words and punctuation marks of a text the page shows; its words are
// told apart as long as the distinct ones are counted.
void document_checker::count(std::string_view text) {
  if (text.empty()) return;
  if (words_reported_ || word_table_.empty()) {
    page_tokens_ += tokens_in(text);
    return;
  }
  // The text in a block of its own with blanks after it, so that every word
  // can be read in whole 64-bit words; a text is never longer than a line.
  constexpr std::size_t room = line_piece_max + 32;
  if (text.size() > line_piece_max) text = text.substr(0, line_piece_max);
  alignas(16) char bytes[room];
  std::memcpy(bytes, text.data(), text.size());
  std::memset(bytes + text.size(), ' ', room - text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const byte_kind kind = kind_of_byte(bytes[i]);
    if (kind != byte_kind::word) {
      if (kind == byte_kind::mark) ++page_tokens_;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (kind_of_byte(bytes[end]) == byte_kind::word) ++end;
    ++page_tokens_;
    add_word(word_hash(bytes + i, end - i));
    i = end;
    if (words_reported_) {
      page_tokens_ += tokens_in(text.substr(std::min(i, text.size())));
      return;
    }
  }
}

void document_checker::end_page() {
  if (page_tokens_ > page_tokens_max) {
    std::string where = page_line_ > 0 ? std::string("this area") : in_quotes(page_name_);
    found_.add(list_path_, page_line_, severity::warning,
               concat("the page of ", where, " in ", file_, " holds ", page_tokens_,
                      " words and punctuation marks; more than ", page_tokens_max,
                      " can be too large for an IPF compiler: split the area in the list"));
  }
  page_tokens_ = 0;
}

void document_checker::area_started(const area_entry& area) {
  // The writer reads the areas in the order of the plan. A chapter heading
  // where a chapter begins, or where a file begins inside one; then the
  // area's own heading.
  end_page();
  const std::size_t section = next_section_++;
  if (!after_area_ || (section < plan_.sections.size() && plan_.opens_chapter(section))) {
    ++headings_;
  }
  after_area_ = true;
  ++headings_;
  area_line_ = area.header_line;
  page_line_ = area.header_line;
  if (headings_ == headings_max + 1) {
    found_.add(list_path_, area_line_, severity::warning,
               concat(file_, " would hold more than ", headings_max,
                      " headings, the most an IPF compiler takes: convert with /split"));
  }
  // The heading, and the line "Group: G, Name: N" (five marks and words of
  // its own).
  count(area.area_name);
  count(area.group_name);
  page_tokens_ += tokens_in(area.area_name) + 5;
}

void document_checker::line_read(line_kind kind, std::string_view line, std::int64_t, std::size_t) {
  switch (kind) {
    case line_kind::trailer:
      if (!in_trailer_) {
        end_page();
        ++headings_;
        page_line_ = 0;
        page_name_ = "the trailer";
        in_trailer_ = true;
      }
      count(line);
      break;
    case line_kind::head:
    case line_kind::continuation:
      count(continuation_text(line, layout_));
      break;
    case line_kind::intro:
    case line_kind::file_entry:
    case line_kind::other:
      count(line);
      break;
    case line_kind::blank:
    case line_kind::skipped:
      break;
  }
}

}  // namespace virlo
