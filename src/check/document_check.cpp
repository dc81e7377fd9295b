#include "check/document_check.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"

namespace virlo {
namespace {

// How much of a title or heading a finding shows.
constexpr std::size_t title_shown = 80;

// Room for every distinct word up to the limit, at most half full.
constexpr std::size_t word_table_size = 1u << 17;
static_assert(word_table_size > 2 * distinct_words_max);

constexpr std::uint64_t fnv_offset = 14695981039346656037ull;
constexpr std::uint64_t fnv_prime = 1099511628211ull;

// Letters, digits and the bytes of other alphabets make words; every other
// byte that is no blank or line end is a punctuation mark.
bool is_word_byte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

}  // namespace

document_checker::document_checker(const std::string& list_path,
                                   const std::vector<std::int64_t>& area_lines, findings& found)
    : list_path_(list_path), area_lines_(area_lines), found_(found) {}

document_checker::~document_checker() = default;

std::int64_t document_checker::area_line(std::int64_t area_heading) const {
  if (area_heading < 1 || area_heading > static_cast<std::int64_t>(area_lines_.size())) return 0;
  return area_lines_[static_cast<std::size_t>(area_heading - 1)];
}

void document_checker::file_begun(const std::string& path) {
  file_ = path;
  state_ = state::line_start;
  headings_ = 0;
  file_area_headings_ = 0;
  page_tokens_ = 0;
  page_heading_ = 0;
  page_name_ = "the head of the document";
  distinct_words_ = 0;
  words_reported_ = false;
  word_table_.assign(word_table_size, 0);
}

void document_checker::add_word_hash(std::uint64_t hash) {
  if (words_reported_) return;
  if (hash == 0) hash = 1;
  std::size_t slot = static_cast<std::size_t>(hash) & (word_table_size - 1);
  while (word_table_[slot] != 0) {
    if (word_table_[slot] == hash) return;
    slot = (slot + 1) & (word_table_size - 1);
  }
  word_table_[slot] = hash;
  if (++distinct_words_ <= distinct_words_max) return;
  words_reported_ = true;
  word_table_.clear();
  word_table_.shrink_to_fit();
  found_.add(list_path_, area_line(area_headings_), severity::warning,
             concat(file_, " would hold more than ", distinct_words_max,
                    " distinct words, the most an IPF compiler takes (the count passes it ",
                    area_headings_ > 0 ? "in this area" : "before the first area",
                    "): convert with /split"));
}

void document_checker::end_word() {
  ++page_tokens_;
  add_word_hash(word_hash_);
  word_hash_ = fnv_offset;
}

void document_checker::end_page() {
  if (page_tokens_ > page_tokens_max) {
    const std::int64_t line = area_line(page_heading_);
    std::string where = page_heading_ > 0 ? std::string("this area") : quoted(page_name_);
    found_.add(list_path_, line, severity::warning,
               concat("the page of ", where, " in ", file_, " holds ", page_tokens_,
                      " words and punctuation marks; more than ", page_tokens_max,
                      " can be too large for an IPF compiler: split the area in the list"));
  }
  page_tokens_ = 0;
}

// A tag has been read up to its full stop.
void document_checker::end_tag() {
  if (tag_ == "h1" || tag_ == "h2") {
    end_page();
    if (++headings_ == headings_max + 1) {
      found_.add(list_path_, area_line(area_headings_), severity::warning,
                 concat(file_, " would hold more than ", headings_max,
                        " headings, the most an IPF compiler takes: convert with /split"));
    }
    if (tag_ == "h2") {
      ++area_headings_;
      ++file_area_headings_;
      page_heading_ = area_headings_;
    } else {
      page_heading_ = 0;
      page_name_.clear();
      reading_heading_text_ = true;
    }
  } else if (tag_ == "title") {
    in_title_ = true;
    title_length_ = 0;
    title_.clear();
  }
  tag_.clear();
}

void document_checker::written(std::string_view bytes) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') continue;  // every line ends in CR LF
    if (c == '\n') {
      if (state_ == state::word) end_word();
      if (in_title_) end_title();
      reading_heading_text_ = false;
      state_ = state::line_start;
      continue;
    }
    if (state_ == state::comment) continue;
    if (state_ == state::line_start && c == '.') {
      state_ = state::comment;  // ".*" comment lines; a text line never starts with "."
      continue;
    }
    if (in_title_) {
      // A title holds no tags; a symbol in it is one character.
      if (title_.size() < title_shown) title_ += c;
      if (state_ != state::symbol) ++title_length_;
    }
    if (reading_heading_text_ && page_name_.size() < title_shown) page_name_ += c;
    switch (state_) {
      case state::tag:
        if (c == '.') {
          state_ = state::text;
          end_tag();
        } else if (c == ' ') {
          tag_named_ = true;  // attributes follow the name; they are no text
        } else if (!tag_named_ && tag_.size() < 8) {
          tag_ += c;
        }
        continue;
      case state::symbol:
        if (c == '.') state_ = state::text;
        continue;
      case state::word:
        if (is_word_byte(byte)) {
          word_hash_ = (word_hash_ ^ byte) * fnv_prime;
          continue;
        }
        end_word();
        break;
      default:
        break;
    }
    // A character of the text, or the start of a tag.
    if (c == ':') {
      state_ = state::tag;
      tag_.clear();
      tag_named_ = false;
      continue;
    }
    if (c == '&') {
      ++page_tokens_;  // a symbol is one character of the text
      state_ = state::symbol;
    } else if (is_word_byte(byte)) {
      state_ = state::word;
      word_hash_ = (fnv_offset ^ byte) * fnv_prime;
    } else {
      if (c != ' ' && c != '\t') ++page_tokens_;
      state_ = state::text;
    }
  }
}

void document_checker::end_title() {
  in_title_ = false;
  if (title_length_ <= title_characters_max) return;
  found_.add(list_path_, 0, severity::warning,
             concat("the title of ", file_, ", ", quoted(title_), ", has ", title_length_,
                    " characters; IPF compilers cut it after ", title_characters_max,
                    ": give a shorter system name"));
}

void document_checker::file_ended() {
  if (state_ == state::word) end_word();
  end_page();
  state_ = state::line_start;
  word_table_.clear();
  word_table_.shrink_to_fit();
}

}  // namespace virlo
