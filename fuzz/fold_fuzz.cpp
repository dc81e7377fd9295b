// Escapes arbitrary text for IPF within a limit taken from the first two
// bytes, folds it into definition pieces on a scratch file, and checks what
// was written: no piece over 253 characters, no symbol cut between pieces,
// and nothing lost but the leading blanks of each piece.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/text.h"
#include "fuzz_support.h"
#include "ipf/fold_description.h"
#include "ipf/ipf_escape.h"

namespace {

std::string read_whole(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) __builtin_trap();
  char block[65536];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
  std::fclose(file);
  return bytes;
}

std::string without_blanks(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (!virlo::is_blank_or_control(c)) kept += c;
  }
  return kept;
}

// Every "&" of the piece opens a whole symbol inside the piece.
bool symbols_whole(std::string_view piece) {
  for (std::size_t at = piece.find('&'); at != std::string_view::npos;
       at = piece.find('&', at + 1)) {
    std::string_view from = piece.substr(at);
    if (!from.starts_with("&amp.") && !from.starts_with("&colon.") && !from.starts_with("&per.")) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace virlo;
  if (size < 2) return 0;
  const int limit = 1 + ((data[0] << 8) | data[1]) % 8192;
  // A description is made of lines without their line ends.
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }

  try {
    ipf_escape(text, limit);
  } catch (const run_error& error) {
    if (error.code != code_number(error_code::too_many_symbols) &&
        error.code != code_number(error_code::no_memory_to_escape)) {
      __builtin_trap();
    }
    return 0;
  }
  if (!text.empty() && text.size() >= static_cast<std::size_t>(limit)) __builtin_trap();
  if (!symbols_whole(text)) __builtin_trap();

  const std::string path = fuzzing::work_dir() + "/fold.ipf";
  std::int32_t line_count = 0;
  {
    output_file document;
    if (!document.create(path)) __builtin_trap();
    fold_description(text, document, line_count);
    document.close();
  }
  std::string written = read_whole(path);

  // "\r\n:dd." piece, with "\r\n:dt." between two pieces.
  const std::string_view opening = "\r\n:dd.";
  const std::string_view between = "\r\n:dt.";
  std::string joined;
  std::int32_t expected_count = 0;
  std::string_view rest = written;
  for (;;) {
    if (!rest.starts_with(opening)) __builtin_trap();
    rest.remove_prefix(opening.size());
    std::size_t end = rest.find(between);
    std::string_view piece = rest.substr(0, end);
    if (piece.size() > piece_max || !symbols_whole(piece)) __builtin_trap();
    joined.append(piece);
    if (end == std::string_view::npos) {
      expected_count += 1;
      break;
    }
    expected_count += 2;
    rest.remove_prefix(end + between.size());
  }
  if (line_count != expected_count) __builtin_trap();
  if (without_blanks(joined) != without_blanks(text)) __builtin_trap();
  return 0;
}
