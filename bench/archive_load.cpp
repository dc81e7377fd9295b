// virlo_archive_load: measures searches of an archive of virlo-archive.
//
//   virlo_archive_load ARCHIVE [--queries N] [--seed S] [--port P] [--clients C]
//                      [--requests R]
//
// Draws N queries of one or two words from the descriptions of the
// archive's entries (reproducibly, by the seed), then
//   - times each search in process (parse, search, the first 20 hits), and
//   - with --port, each search through the server on 127.0.0.1:P over one
//     connection (/api/search), and then C clients at once, each sending R
//     searches, counting every answer that is not 200 as an error.
// Prints the median, the 95th percentile and the slowest time of each.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "archive/archive_schema.h"
#include "archive/database.h"
#include "archive/query.h"
#include "archive/search.h"

namespace {

using clock_type = std::chrono::steady_clock;

// The conversion to a double keeps fractions of a millisecond: 1500 microseconds give 1.5, not 1.
double milliseconds(clock_type::duration time) {
  return std::chrono::duration<double, std::milli>(time).count();
}

// Takes its own copy of the times, so sorting leaves the caller's order alone. An empty list
// prints nothing, which also keeps the size() - 1 below from wrapping around.
void print_times(const char* what, std::vector<double> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  // Picks the nearest rank in the sorted times. With 200 times the median is index 199 * 0.5 + 0.5
  // = 100, and the 95th percentile is 199 * 0.95 + 0.5 = 189.55, cut to 189.
  const auto at = [&](double share) {
    return times[std::min(times.size() - 1,
                          static_cast<std::size_t>(share * (times.size() - 1) + 0.5))];
  };
  std::printf("%s: %zu, median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms\n", what,
              times.size(), at(0.5), at(0.95), times.back());
}

// The words of `text` of three letters or more.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // Runs one step past the end, where a made-up blank closes a word that reaches the end of the
  // text.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    // Only ASCII letters count, so digits, signs and bytes of other characters split words: "OS/2
    // viewer" gives just "viewer".
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      word += c;
    } else {
      if (word.size() >= 3) words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The engine's sequence is fixed by the standard, so the same seed on an unchanged archive draws
// the same queries, provided the number and order of the draws stay as they are. Queries may
// repeat.
std::vector<std::string> draw_queries(virlo::database& db, std::size_t count, std::uint64_t seed) {
  virlo::statement range(db, "SELECT min(id), max(id) FROM files");
  range.step();
  const std::int64_t low = range.integer(0);
  const std::int64_t high = range.integer(1);
  // Ids may have gaps, so a drawn id stands for the next entry at or above it: with ids 1 and 5,
  // drawing 3 gives entry 5.
  virlo::statement one(db, "SELECT description FROM files WHERE id >= ?1 ORDER BY id LIMIT 1");
  std::mt19937_64 random(seed);
  std::vector<std::string> queries;
  // Counts queries, not draws: an entry without a usable word is passed over and another is drawn.
  while (queries.size() < count && high >= low) {
    // The + 1 makes the highest id reachable: for ids 10 to 14 the remainder is 0 to 4.
    one.bind(1, static_cast<std::int64_t>(
                    low + static_cast<std::int64_t>(random() %
                                                    static_cast<std::uint64_t>(high - low + 1))));
    if (one.step()) {
      const std::vector<std::string> words = words_of(one.text(0));
      if (!words.empty()) {
        std::string query = words[random() % words.size()];
        // The second word is drawn independently and may equal the first.
        if (random() % 2 == 1 && words.size() > 1) query += " " + words[random() % words.size()];
        queries.push_back(query);
      }
    }
    one.reset();
  }
  return queries;
}

// Blanks are the only characters escaped. That is enough because draw_queries joins words of plain
// ASCII letters; other characters would need more escaping here.
std::string address_of(const std::string& query) {
  std::string address = "/api/search?q=";
  for (char c : query) {
    if (c == ' ') {
      address += "%20";
    } else {
      address += c;
    }
  }
  return address;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: virlo_archive_load ARCHIVE [--queries N] [--seed S] [--port P] [--clients C] "
        "[--requests R]\n");
    return 2;
  }
  const std::string archive = argv[1];
  std::size_t count = 200;
  std::uint64_t seed = 1;
  int port = 0;
  int clients = 50;
  int requests = 20;
  // Options are read in pairs. An option at the end without a value is ignored, and so is an
  // unknown name, though its value must still be a number for stol.
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const long value = std::stol(argv[i + 1]);
    if (option == "--queries") count = static_cast<std::size_t>(value);
    if (option == "--seed") seed = static_cast<std::uint64_t>(value);
    if (option == "--port") port = static_cast<int>(value);
    if (option == "--clients") clients = static_cast<int>(value);
    if (option == "--requests") requests = static_cast<int>(value);
  }
  virlo::database db = virlo::open_archive_for_reading(archive);
  const std::vector<std::string> queries = draw_queries(db, count, seed);

  virlo::archive_search search(db);
  std::vector<double> in_process;
  std::size_t hits = 0;
  for (const std::string& query : queries) {
    const auto start = clock_type::now();
    const virlo::search_page page = search.find(virlo::parse_query(query), 20, 0);
    // The clock stops before the hits are counted, so only parsing and searching are measured.
    in_process.push_back(milliseconds(clock_type::now() - start));
    hits += page.hits.size();
  }
  print_times("searches in process", in_process);
  std::printf(
      "hits shown: %zu in all, %.1f a search\n", hits,
      queries.empty() ? 0.0 : static_cast<double>(hits) / static_cast<double>(queries.size()));
  if (port == 0) return 0;

  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(30, 0);
  std::vector<double> served;
  int errors = 0;
  for (const std::string& query : queries) {
    const auto start = clock_type::now();
    const httplib::Result answer = client.Get(address_of(query).c_str());
    // The time is kept before the answer is checked, so failed requests count in the figures too.
    served.push_back(milliseconds(clock_type::now() - start));
    if (!answer || answer->status != 200) ++errors;
  }
  print_times("searches through the server", served);
  std::printf("errors: %d\n", errors);

  // Many clients at once, each its own connection.
  std::atomic<int> load_errors = 0;
  // One list per client, all made before the threads start: each thread appends only to its own,
  // so no lock is needed. The error count is shared and therefore atomic.
  std::vector<std::vector<double>> times(static_cast<std::size_t>(clients));
  const auto start = clock_type::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    // The number c is captured by value because the loop changes it while threads run; the rest is
    // by reference and outlives them through the joins below.
    threads.emplace_back([&, c] {
      httplib::Client own("127.0.0.1", port);
      own.set_read_timeout(60, 0);
      for (int r = 0; r < requests; ++r) {
        // Clients start at different places and wrap around: with 200 queries and 20 requests,
        // client 3 sends queries 60 to 79 and client 10 begins again at 0.
        const std::string& query =
            queries[static_cast<std::size_t>(c * requests + r) % queries.size()];
        const auto asked = clock_type::now();
        const httplib::Result answer = own.Get(address_of(query).c_str());
        times[static_cast<std::size_t>(c)].push_back(milliseconds(clock_type::now() - asked));
        if (!answer || answer->status != 200) ++load_errors;
      }
    });
  }
  // The lists may be read only after every thread has ended, and the elapsed time thus runs until
  // the last client is done.
  for (std::thread& thread : threads) thread.join();
  const double elapsed = milliseconds(clock_type::now() - start) / 1000.0;
  std::vector<double> all;
  for (const auto& own : times) all.insert(all.end(), own.begin(), own.end());
  char what[128];
  std::snprintf(what, sizeof what, "%d clients at once, %d searches each", clients, requests);
  print_times(what, all);
  std::printf("load: %zu answers in %.2f s (%.0f a second), %d errors\n", all.size(), elapsed,
              static_cast<double>(all.size()) / elapsed, load_errors.load());
  return load_errors == 0 && errors == 0 ? 0 : 1;
}
