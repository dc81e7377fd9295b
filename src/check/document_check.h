// Findings about the IPF document as it would be written: what IPF compilers
// cannot take or cut.
//
// The limits: more than 64,000 distinct words in one document, or 65,535
// headings, stop an IPF compiler; a title is cut after 47 characters; and a
// page (the text under one heading) compiles to one or two bytes for each
// word or punctuation mark, so a page of more than 32,000 of them is likely
// too large for the compiler and the viewer.
//
// The checker counts the words and punctuation marks of the lines the
// document writer reads, as it reads them, and learns from the writer's
// output where each file begins and what its title is. A word is a run of
// letters, digits and bytes from 0x80 up; every other byte that is no blank
// or control character is a punctuation mark (an escaped ":" or "&" is one
// character of the document too). The few words the writer adds of its own
// ("Group", "Name", the credit page) are left out of the count of distinct
// words.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "check/findings.h"
#include "io/output_file.h"
#include "model/document_plan.h"
#include "model/list_layout.h"
#include "reading/content_reader.h"

namespace virlo {

inline constexpr std::int64_t distinct_words_max = 64000;
inline constexpr std::int64_t headings_max = 65535;
inline constexpr std::size_t title_characters_max = 47;
inline constexpr std::int64_t page_tokens_max = 32000;

// The words and punctuation marks of `text`.
std::int64_t tokens_in(std::string_view text);

class document_checker final : public content_observer, public output_observer {
 public:
  // Checks the document of `plan`, whose areas the writer reads in its order.
  document_checker(const list_layout& layout, const document_plan& plan,
                   const std::string& list_path, findings& found);
  ~document_checker();

  // As the list is read.
  void area_started(const area_entry& area) override;
  void line_read(line_kind kind, std::string_view line, std::int64_t line_number,
                 std::size_t skip_pattern) override;

  // As the document is written.
  void file_begun(const std::string& path) override;
  void written(std::string_view bytes) override;
  void file_ended() override;

 private:
  void count(std::string_view text);
  void add_word(std::uint64_t hash);
  void end_page();
  void end_title();

  const list_layout& layout_;
  const document_plan& plan_;
  const std::string list_path_;
  findings& found_;

  std::string file_;
  std::int64_t headings_ = 0;
  std::int64_t page_tokens_ = 0;
  std::int64_t page_line_ = 0;    // the header line of the area of the page; 0: no area
  std::string page_name_;         // the page that is no area's
  std::int64_t area_line_ = 0;    // of the area being read
  std::size_t next_section_ = 0;  // the section of the plan read next
  bool after_area_ = false;       // an area has been read since the file began
  bool in_trailer_ = false;
  std::int64_t distinct_words_ = 0;
  bool words_reported_ = false;
  // Distinct words by 32 bits of their hash, in the slot that the other
  // bits choose (open addressing; 0 is an empty slot).
  std::vector<std::uint32_t> word_table_;

  // The title of the file being written, as its first bytes come.
  bool title_pending_ = false;
  std::string title_line_;
};

}  // namespace virlo
