/*
 * Copies the head of a list into memory, packing the line texts end to end into blocks and noting
 * where each line lies in the list and in its block, while counting control bytes.
 */
#include "suggest/list_sample.h"

namespace virlo {
namespace {

bool is_odd_control_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 32 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && byte != 0x1a) ||
         byte == 127;
}

}  // namespace

list_sample read_sample(file_list& list, std::size_t bytes_max, std::size_t lines_max) {
  constexpr std::size_t block_size = std::size_t{1} << 18;
  list_sample sample;
  list.seek(0, 1, error_code::head_start_read_failed);
  std::int64_t offset = 0;
  std::size_t kept = 0;  // bytes of text in the blocks
  std::string_view line;
  for (;;) {
    // Tested before the read, so the last line may carry the text past bytes_max, and a list that
    // ends exactly at a limit leaves whole_list false.
    if (kept >= bytes_max || sample.lines.size() >= lines_max) break;
    if (!list.read(line, error_code::scan_read_failed)) {
      sample.whole_list = true;
      break;
    }
    const std::int64_t next = list.position(error_code::no_file_position);
    // No line is split over two blocks, as text() returns one view: with 100 bytes left, a line of
    // 120 opens a new block.
    if (sample.blocks.empty() || sample.blocks.back().size() + line.size() > block_size) {
      sample.blocks.emplace_back().reserve(block_size);
    }
    std::string& block = sample.blocks.back();
    sample_line& kept_line = sample.lines.emplace_back();
    kept_line.offset = offset;
    kept_line.line = list.line_number();
    kept_line.block = static_cast<std::uint32_t>(sample.blocks.size() - 1);
    // Must be taken before the append, while the block's size is still this line's start.
    kept_line.start = static_cast<std::uint32_t>(block.size());
    kept_line.length = static_cast<std::uint32_t>(line.size());
    block.append(line);
    kept += line.size();
    // A NUL byte hides the rest of its piece: those bytes count as control
    // bytes too.
    sample.control_bytes += next - offset - static_cast<std::int64_t>(line.size());
    for (char c : line) sample.control_bytes += is_odd_control_byte(c);
    offset = next;
  }
  sample.bytes_read = offset;
  return sample;
}

}  // namespace virlo
