// Writing a file whole or not at all: the bytes go to a new file beside it,
// which then takes the file's name in one step. A failure halfway, or a
// reader at any time, sees the earlier file or the new one, never a part.
#pragma once

#include <string>
#include <string_view>

namespace virlo {

// Writes `bytes` (as they are, no line ends changed) as the file `path`:
// into a new file in the same folder, flushed to the disk, then renamed to
// `path`. Where `path` is a link, the file it leads to is replaced. A file
// that is replaced keeps its permissions; a new one gets those the umask
// leaves. Gives 0, or the errno of the step that failed, and then `path` is
// as it was and no new file is left behind.
int write_whole_file(const std::string& path, std::string_view bytes);

}  // namespace virlo
