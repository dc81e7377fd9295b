#include "check/document_check.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/text.h"
#include "io/line_reader.h"
#include "reading/list_rules.h"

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

#if defined(__SSE2__)
// Of 16 bytes: which are word bytes and which blanks, a lane each (all
// bits set where it is so).
void classify_lanes(const char* bytes, __m128i& words, __m128i& blanks) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  auto in_range = [](__m128i v, char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(high + 1))));
  };
  // Bytes from 0x80 up are negative as signed bytes: words by themselves.
  const __m128i high = _mm_cmplt_epi8(x, _mm_setzero_si128());
  const __m128i letters = in_range(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 'z');
  words = _mm_or_si128(high, _mm_or_si128(letters, in_range(x, '0', '9')));
  blanks = _mm_andnot_si128(high, _mm_cmplt_epi8(x, _mm_set1_epi8(' ' + 1)));
}

#endif

}  // namespace

std::int64_t tokens_in(std::string_view text) {
  if (text.empty()) return 0;
#if defined(__SSE2__)
  if (text.size() < 16) {
    alignas(16) char block[16];
    std::memset(block, ' ', sizeof block);
    text.copy(block, text.size());
    return tokens_in(std::string_view(block, sizeof block));
  }
  // Each byte that begins a word or is a mark adds one to its lane of 8
  // bits; the lanes are summed now and then, long before one could overflow.
  std::int64_t tokens = 0;
  __m128i lanes = _mm_setzero_si128();
  auto add_lanes = [&tokens, &lanes] {
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    tokens += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    lanes = _mm_setzero_si128();
  };
  auto add = [&lanes](__m128i words, __m128i blanks, __m128i word_before, __m128i taken) {
    const __m128i starts = _mm_andnot_si128(word_before, words);
    const __m128i marks = _mm_andnot_si128(_mm_or_si128(words, blanks), _mm_set1_epi8(-1));
    lanes = _mm_sub_epi8(lanes, _mm_and_si128(taken, _mm_or_si128(starts, marks)));
  };
  const __m128i all = _mm_set1_epi8(-1);
  __m128i previous = _mm_setzero_si128();
  std::size_t i = 0;
  for (std::size_t blocks = 1; i + 16 <= text.size(); i += 16, ++blocks) {
    __m128i words;
    __m128i blanks;
    classify_lanes(text.data() + i, words, blanks);
    // The byte before each: the one before it here, or the last one of the
    // block before.
    add(words, blanks, _mm_or_si128(_mm_slli_si128(words, 1), _mm_srli_si128(previous, 15)), all);
    previous = words;
    if (blocks % 200 == 0) add_lanes();
  }
  if (i < text.size()) {
    // The last bytes as the last 16 of the text, of which the first were
    // counted with the block before; the byte before each is in this block.
    alignas(16) static constexpr std::array<char, 32> lead = [] {
      std::array<char, 32> bytes{};
      for (std::size_t k = 16; k < 32; ++k) bytes[k] = static_cast<char>(-1);
      return bytes;
    }();
    const std::size_t fresh = text.size() - i;
    __m128i words;
    __m128i blanks;
    classify_lanes(text.data() + text.size() - 16, words, blanks);
    add(words, blanks, _mm_slli_si128(words, 1),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(lead.data() + fresh)));
  }
  add_lanes();
  return tokens;
#else
  std::int64_t tokens = 0;
  bool in_word = false;
  for (char c : text) {
    const byte_kind kind = kind_of_byte(c);
    if (kind == byte_kind::word) {
      if (!in_word) ++tokens;
    } else if (kind == byte_kind::mark) {
      ++tokens;
    }
    in_word = kind == byte_kind::word;
  }
  return tokens;
#endif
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
