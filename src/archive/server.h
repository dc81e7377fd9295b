// "virlo-archive serve ARCHIVE": the archive as web pages, over HTTP.
//
//   /              the lists (title, areas, files, bytes, dates, where the
//                  configuration came from, doubts and warnings), and the
//                  files skipped, with why
//   /search?q=&page=   the results of a search, a page at a time
//   /list/ID       the web page of a list as virlo's /html writes it, made
//                  on request from the archive's copies of the list and its
//                  configuration, each file entry's row anchored by its line
//                  ("#f" and the line number)
//   /api/search?q=&page=   the results as JSON
//
// Every page carries the search bar, whose script shows results as one
// types. The archive is opened read-only, a connection to each thread that
// serves (the only threads of the programs): a build into it shows at the
// next request. A query is at most query_bytes_max bytes (a longer address
// is refused whole), and a search is stopped after search_time_limit.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace virlo {

inline constexpr std::chrono::milliseconds search_time_limit{2000};

struct server_request {
  std::string archive_path;
  std::string address = "127.0.0.1";
  int port = 8080;  // 0: any free port
};

// Serves until SIGINT or SIGTERM, printing "serving ARCHIVE on
// http://ADDRESS:PORT/" on `output` once it listens. Gives the exit status;
// fails (archive_error) when the archive cannot be opened or the address
// cannot be bound.
int serve_archive(const server_request& request, std::FILE* output);

}  // namespace virlo
