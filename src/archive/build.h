// "virlo-archive build DIR [-o ARCHIVE]": every list under a folder read
// into the archive, again only where its bytes or its configuration changed.
//
// Each list is replaced in a transaction of its own: its old rows out, its
// new ones in, or the reason it is skipped. A build stopped at any point
// leaves the archive as it was before the list being read then, and a reader
// sees one whole version of every list. A list whose size, modification time
// and configuration are as recorded is not read again; one whose time alone
// changed is hashed, and read only if its bytes changed.
#pragma once

#include <cstdio>
#include <string>

namespace virlo {

struct build_request {
  std::string folder;
  std::string archive_path;
  bool progress = false;  // lists done and files so far on `errors` as the build goes
};

// Builds the archive and prints a line per list skipped and a summary on
// `output`. Fails (archive_error) when the folder cannot be read or the
// archive cannot be written.
void build_archive(const build_request& request, std::FILE* output, std::FILE* errors);

}  // namespace virlo
