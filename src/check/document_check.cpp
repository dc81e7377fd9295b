#include "check/document_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "base/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace virlo {
namespace {

// How much of a title or heading a finding shows.
constexpr std::size_t title_shown = 80;

// Room for every distinct word up to the limit, at most half full.
constexpr std::size_t word_table_size = 1u << 17;
static_assert(word_table_size > 2 * distinct_words_max);

// Letters, digits and the bytes of other alphabets make words; every other
// byte that is no blank or line end is a punctuation mark.
constexpr auto word_bytes = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
  }
  return table;
}();

bool is_word_byte(unsigned char c) { return word_bytes[c]; }

// A word's bytes are folded in one by one, cheaply; the sum is mixed well
// only once, when the word ends.
std::uint64_t fold_in(std::uint64_t hash, unsigned char byte) {
  return ((hash << 5) | (hash >> 59)) ^ byte;
}

std::uint64_t mixed(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53ull;
  return hash ^ (hash >> 33);
}

#if defined(__SSE2__)
// Of 16 bytes of text: which are word bytes, which blanks (blank, tab, CR),
// and which change what the text is (":" a tag, "&" a symbol, a line end).
struct chunk_masks {
  unsigned words;
  unsigned blanks;
  unsigned specials;
};

chunk_masks classify(const unsigned char* bytes) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  auto in_range = [](__m128i v, char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(high + 1))));
  };
  auto equal = [&x](char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
  // Bytes from 0x80 up are negative as signed bytes: they fall out of the
  // ASCII ranges and are words by themselves.
  const __m128i high = _mm_cmplt_epi8(x, _mm_setzero_si128());
  const __m128i letters = in_range(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 'z');
  const __m128i words = _mm_or_si128(high, _mm_or_si128(letters, in_range(x, '0', '9')));
  const __m128i blanks = _mm_or_si128(equal(' '), _mm_or_si128(equal('\t'), equal('\r')));
  const __m128i specials = _mm_or_si128(equal(':'), _mm_or_si128(equal('&'), equal('\n')));
  return {static_cast<unsigned>(_mm_movemask_epi8(words)),
          static_cast<unsigned>(_mm_movemask_epi8(blanks)),
          static_cast<unsigned>(_mm_movemask_epi8(specials))};
}
#endif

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
  found_.add(list_path_, area_line(area_headings_), severity::warning,
             concat(file_, " would hold more than ", distinct_words_max,
                    " distinct words, the most an IPF compiler takes (the count passes it ",
                    area_headings_ > 0 ? "in this area" : "before the first area",
                    "): convert with /split"));
}

// A word has been read; it counted when it began.
void document_checker::end_word() {
  if (!words_reported_) add_word_hash(mixed(word_hash_));
  word_hash_ = 0;
}

void document_checker::end_page() {
  if (page_tokens_ > page_tokens_max) {
    const std::int64_t line = area_line(page_heading_);
    std::string where = page_heading_ > 0 ? std::string("this area") : in_quotes(page_name_);
    found_.add(list_path_, line, severity::warning,
               concat("the page of ", where, " in ", file_, " holds ", page_tokens_,
                      " words and punctuation marks; more than ", page_tokens_max,
                      " can be too large for an IPF compiler: split the area in the list"));
  }
  page_tokens_ = 0;
}

// A tag has been read up to its full stop.
void document_checker::end_tag() {
  const std::string_view tag =
      tag_length_ <= tag_.size() ? std::string_view(tag_.data(), tag_length_) : std::string_view();
  tag_length_ = 0;
  if (tag == "h1" || tag == "h2") {
    end_page();
    if (++headings_ == headings_max + 1) {
      found_.add(list_path_, area_line(area_headings_), severity::warning,
                 concat(file_, " would hold more than ", headings_max,
                        " headings, the most an IPF compiler takes: convert with /split"));
    }
    if (tag == "h2") {
      ++area_headings_;
      ++file_area_headings_;
      page_heading_ = area_headings_;
    } else {
      page_heading_ = 0;
      page_name_.clear();
      reading_heading_text_ = true;
    }
  } else if (tag == "title") {
    in_title_ = true;
    title_length_ = 0;
    title_.clear();
  }
}

// One byte of a line that needs each byte seen: the title and the heading of
// a page that is no area's.
void document_checker::take(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\r') return;  // every line ends in CR LF
  if (c == '\n') {
    if (state_ == state::word) end_word();
    if (in_title_) end_title();
    reading_heading_text_ = false;
    state_ = state::line_start;
    return;
  }
  if (in_title_) {
    // A title holds no tags; a symbol in it is one character.
    if (title_.size() < title_shown) title_ += c;
    if (state_ != state::symbol) ++title_length_;
  }
  if (reading_heading_text_ && page_name_.size() < title_shown) page_name_ += c;
  switch (state_) {
    case state::symbol:
      if (c == '.') state_ = state::text;
      return;
    case state::word:
      if (is_word_byte(byte)) {
        word_hash_ = fold_in(word_hash_, byte);
        return;
      }
      end_word();
      break;
    default:
      break;
  }
  if (c == '&') {
    ++page_tokens_;
    state_ = state::symbol;
  } else if (is_word_byte(byte)) {
    ++page_tokens_;
    state_ = state::word;
    word_hash_ = fold_in(0, byte);
  } else {
    if (c != ' ' && c != '\t') ++page_tokens_;
    state_ = state::text;
  }
}

void document_checker::written(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    if (in_title_ || reading_heading_text_) {
      take(static_cast<char>(*p++));
      continue;
    }
    switch (state_) {
      case state::comment: {
        const void* line_end = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (line_end == nullptr) return;
        p = static_cast<const unsigned char*>(line_end) + 1;
        state_ = state::line_start;
        break;
      }
      case state::tag:
        // The tag's name, then its attributes, up to its full stop.
        for (; p < end && *p != '.'; ++p) {
          if (*p == ' ') {
            tag_named_ = true;
          } else if (!tag_named_) {
            // A name longer than the buffer is none of the tags looked for.
            if (tag_length_ < tag_.size()) tag_[tag_length_] = static_cast<char>(*p);
            ++tag_length_;
          }
        }
        if (p == end) return;
        ++p;
        state_ = state::text;
        end_tag();
        break;
      case state::symbol: {
        const void* full_stop = std::memchr(p, '.', static_cast<std::size_t>(end - p));
        if (full_stop == nullptr) return;
        p = static_cast<const unsigned char*>(full_stop) + 1;
        state_ = state::text;
        break;
      }
      case state::word:
        if (words_reported_) {
          p = count_fast(p, end);
          if (state_ != state::word) break;
          while (p < end && is_word_byte(*p)) ++p;
        } else {
          std::uint64_t hash = word_hash_;
          for (; p < end && is_word_byte(*p); ++p) hash = fold_in(hash, *p);
          word_hash_ = hash;
        }
        if (p == end) return;
        end_word();
        state_ = state::text;
        break;
      case state::line_start:
        if (*p == '.') {
          state_ = state::comment;  // ".*" comment lines; a text line never starts with "."
          ++p;
          break;
        }
        state_ = state::text;
        [[fallthrough]];
      case state::text:
        if (words_reported_) {
          p = count_fast(p, end);
          if (state_ != state::text) break;
        }
        // Blanks and punctuation in a run, up to what changes the state.
        for (; p < end; ++p) {
          const unsigned char c = *p;
          if (is_word_byte(c)) {
            ++page_tokens_;  // a word counts where it begins
            state_ = state::word;
            word_hash_ = 0;
            break;
          }
          if (c == ' ' || c == '\r' || c == '\t') continue;
          if (c == '\n') {
            state_ = state::line_start;
            ++p;
            break;
          }
          if (c == ':') {
            state_ = state::tag;
            tag_length_ = 0;
            tag_named_ = false;
            ++p;
            break;
          }
          ++page_tokens_;  // a punctuation mark, or the one character of a symbol
          if (c == '&') {
            state_ = state::symbol;
            ++p;
            break;
          }
        }
        break;
    }
  }
}

// Where no word needs to be told apart any more: counts the words and
// punctuation marks of whole chunks of text, 16 bytes at a time, up to the
// first chunk that holds a tag, a symbol or a line end; leaves the state
// as it is after the last byte counted.
const unsigned char* document_checker::count_fast(const unsigned char* p,
                                                  const unsigned char* end) {
#if defined(__SSE2__)
  unsigned word_before = state_ == state::word ? 1 : 0;
  for (; end - p >= 16; p += 16) {
    const chunk_masks chunk = classify(p);
    if (chunk.specials != 0) break;
    const unsigned starts = chunk.words & ~((chunk.words << 1) | word_before);
    const unsigned marks = ~(chunk.words | chunk.blanks) & 0xFFFFu;
    page_tokens_ += std::popcount(starts) + std::popcount(marks);
    word_before = (chunk.words >> 15) & 1;
  }
  state_ = word_before != 0 ? state::word : state::text;
#endif
  return p;
}

void document_checker::end_title() {
  in_title_ = false;
  if (title_length_ <= title_characters_max) return;
  found_.add(list_path_, 0, severity::warning,
             concat("the title of ", file_, ", ", in_quotes(title_), ", has ", title_length_,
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
