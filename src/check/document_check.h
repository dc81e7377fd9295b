// Findings about the IPF document as it would be written: what IPF compilers
// cannot take or cut. The document writer writes into an observer in place
// of files; this reads the text it gets, file by file.
//
// The limits: more than 64,000 distinct words in one document, or 65,535
// headings, stop an IPF compiler; a title is cut after 47 characters; and a
// page (the text under one heading) compiles to one or two bytes for each
// word or punctuation mark, so a page of more than 32,000 of them is likely
// too large for the compiler and the viewer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "check/findings.h"
#include "io/output_file.h"

namespace virlo {

inline constexpr std::int64_t distinct_words_max = 64000;
inline constexpr std::int64_t headings_max = 65535;
inline constexpr std::size_t title_characters_max = 47;
inline constexpr std::int64_t page_tokens_max = 32000;

class document_checker final : public output_observer {
 public:
  // Findings are made about `list_path`, at the header lines of the areas
  // (`area_lines`, in the order of the document's area headings).
  document_checker(const std::string& list_path, const std::vector<std::int64_t>& area_lines,
                   findings& found);
  ~document_checker();

  void file_begun(const std::string& path) override;
  void written(std::string_view bytes) override;
  void file_ended() override;

 private:
  enum class state { line_start, text, comment, tag, symbol, word };

  void take(char c);
  const unsigned char* count_fast(const unsigned char* p, const unsigned char* end);
  void end_word();
  void end_tag();
  void end_title();
  void end_page();
  std::int64_t area_line(std::int64_t area_heading) const;
  void add_word_hash(std::uint64_t hash);

  const std::string list_path_;
  const std::vector<std::int64_t>& area_lines_;
  findings& found_;

  std::string file_;
  state state_ = state::line_start;
  // The name of the tag being read: its first bytes, enough to tell the
  // headings and the title from the other tags.
  std::array<char, 6> tag_{};
  std::size_t tag_length_ = 0;
  bool tag_named_ = false;  // its name is over; attributes follow
  bool in_title_ = false;   // reading the text of ":title."
  std::size_t title_length_ = 0;
  std::string title_;  // its first characters, for the finding
  std::uint64_t word_hash_ = 0;
  std::int64_t headings_ = 0;
  std::int64_t area_headings_ = 0;  // of the whole document, to name areas
  std::int64_t file_area_headings_ = 0;
  std::int64_t page_tokens_ = 0;
  std::int64_t page_heading_ = 0;  // 0: not an area's page
  std::string page_name_;          // the heading text of a page that is no area's
  bool reading_heading_text_ = false;
  std::int64_t distinct_words_ = 0;
  bool words_reported_ = false;
  // Distinct words by 32 bits of their hash, in the slot that the other
  // bits choose (open addressing; 0 is an empty slot).
  std::vector<std::uint32_t> word_table_;
};

}  // namespace virlo
