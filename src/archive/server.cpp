/*
 * Serves an archive over HTTP: the table of lists, searches as a page or as JSON, and single lists
 * converted afresh for each request. serve_archive() opens the archive, sets up the signals, binds
 * the port and then blocks until the server stops. A request borrows an archive_reader through a
 * reader_lease while it reads, and page_maker makes the answer from what was read. search() turns
 * a bad query or a timeout into an answer of its own; other exceptions reach the handler set in
 * route(), which answers 500.
 */
#include "archive/server.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "archive/archive_error.h"
#include "archive/archive_schema.h"
#include "archive/list_finder.h"
#include "archive/query.h"
#include "archive/search.h"
#include "archive/server_pages.h"
#include "archive/temp_folder.h"
#include "base/console.h"
#include "base/text.h"
#include "check/list_check_run.h"
#include "run/command_line.h"
#include "run/run.h"

namespace virlo {
namespace {

// Threads that serve requests: more than the 50 clients a busy archive has
// at once need not be, since a request is short.
constexpr std::size_t serving_threads = 16;

// One connection to the archive, with its search, for one thread at a time.
struct archive_reader {
  explicit archive_reader(const std::string& path)
      : db(open_archive_for_reading(path)), search(db) {
    db.limit_time(search_time_limit);
  }
  // Must be declared before the search, which keeps a reference to it: members are built in this
  // order and destroyed in reverse.
  database db;
  archive_search search;
};

// The readers not in use; a thread takes one and gives it back.
class reader_pool {
 public:
  explicit reader_pool(std::string path) : path_(std::move(path)) {}

  // A new reader is opened outside the lock, so a slow opening does not hold up other threads. The
  // pool sets no limit; it grows to as many readers as were in use at once.
  std::unique_ptr<archive_reader> take() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!idle_.empty()) {
        std::unique_ptr<archive_reader> reader = std::move(idle_.back());
        idle_.pop_back();
        return reader;
      }
    }
    return std::make_unique<archive_reader>(path_);
  }

  void give_back(std::unique_ptr<archive_reader> reader) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(reader));
  }

 private:
  std::string path_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<archive_reader>> idle_;
};

// A reader for the length of a request.
class reader_lease {
 public:
  explicit reader_lease(reader_pool& pool) : pool_(pool), reader_(pool.take()) {}
  ~reader_lease() {
    // Runs after an exception too, so a reader whose search failed goes back to the pool; find()
    // has reset its statements by then.
    if (reader_) pool_.give_back(std::move(reader_));
  }
  reader_lease(const reader_lease&) = delete;
  reader_lease& operator=(const reader_lease&) = delete;
  archive_reader* operator->() { return reader_.get(); }

 private:
  reader_pool& pool_;
  std::unique_ptr<archive_reader> reader_;
};

// Takes the web page of a run; its lists go nowhere.
class page_taker final : public run_observer, public output_observer {
 public:
  void configuration_read(const configuration&, const options&) override {}
  void list_opened(const list_info&, std::int64_t, const config_texts&) override {}
  void list_scanned(const scan_result&, const list_info&) override {}
  content_observer* document_reader(const document_plan&) override { return nullptr; }
  // Files of lists are discarded, while files of documents come to written() below, which joins
  // their pieces in page_.
  output_observer* list_files() override { return &nowhere_; }
  output_observer* document_files() override { return this; }
  void document_written() override {}

  void file_begun(const std::string&) override {}
  void written(std::string_view bytes) override { page_.append(bytes); }
  void file_ended() override {}

  std::string& page() { return page_; }

 private:
  nothing_written nowhere_;
  std::string page_;
};

// Gives -1 for any other character, by which parameter() knows that a % begins no byte.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A parameter of the address's query as a form sends it: "+" a blank, "%XX"
// a byte. The library's own reading keeps the "+".
std::string parameter(const httplib::Request& request, std::string_view name) {
  // Reads the raw target and takes the first parameter of that name, names being compared
  // undecoded. A missing parameter and an empty one both give an empty string.
  const std::string& target = request.target;
  const std::size_t question = target.find('?');
  if (question == std::string::npos) return {};
  std::string_view query = std::string_view(target).substr(question + 1);
  while (!query.empty()) {
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    // The last pair has no & after it; min() then keeps the cut within the text.
    query.remove_prefix(std::min(end + 1, query.size()));
    const std::size_t equals = pair.find('=');
    // Without an = this substr() is the whole pair, so a bare name matches and has an empty value.
    if (pair.substr(0, equals) != name) continue;
    const std::string_view raw =
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      // doom%2Bii+zip gives "doom+ii zip". A % without two hex digits after it is kept as it is.
      if (raw[i] == '+') {
        value += ' ';
      } else if (raw[i] == '%' && i + 2 < raw.size() && hex_value(raw[i + 1]) >= 0 &&
                 hex_value(raw[i + 2]) >= 0) {
        value += static_cast<char>(hex_value(raw[i + 1]) * 16 + hex_value(raw[i + 2]));
        i += 2;
      } else {
        value += raw[i];
      }
    }
    return value;
  }
  return {};
}

std::optional<std::int64_t> whole_number(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number from 1 up: an empty text, 0, -3, 12a and a number too large
  // for 64 bits give nothing.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

class archive_server {
 public:
  // The trial leaves its reader idle for the first request. If opening throws, it does so here,
  // before a port is bound.
  archive_server(const server_request& request, const code_page& page)
      : pool_(request.archive_path), pages_(page) {
    // The archive is tried once before the first request.
    pool_.give_back(pool_.take());
  }

  // The handlers keep a pointer to this object, so it must outlive the server; serve_archive()
  // declares it first.
  void route(httplib::Server& server) {
    server.Get("/",
               [this](const httplib::Request&, httplib::Response& response) { lists(response); });
    server.Get("/search", [this](const httplib::Request& request, httplib::Response& response) {
      search_html(request, response);
    });
    server.Get("/api/search", [this](const httplib::Request& request, httplib::Response& response) {
      search_api(request, response);
    });
    // With 18 digits at most, whatever number matches fits in 64 bits.
    server.Get(R"(/list/([0-9]{1,18}))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 list(request, response);
               });
    // Only a 404 gets its body replaced; the 400, 500 and 503 answers of the handlers keep the one
    // they set.
    server.set_error_handler([this](const httplib::Request&, httplib::Response& response) {
      if (response.status == 404) html(response, pages_.missing_page());
    });
    server.set_exception_handler(
        [this](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
          std::string what = "the archive cannot be read";
          try {
            // Rethrowing gives access to the message behind an exception_ptr. Whatever is no
            // std::exception keeps the text above.
            std::rethrow_exception(failure);
          } catch (const std::exception& error) {
            what = error.what();
          } catch (...) {
          }
          response.status = 500;
          response.set_content(pages_.error_json(what), "application/json");
        });
  }

 private:
  void html(httplib::Response& response, const std::string& page) {
    response.set_content(page, "text/html; charset=utf-8");
  }

  void lists(httplib::Response& response) {
    reader_lease reader(pool_);
    std::vector<list_row> rows;
    // Declared after the lease, so the statement is gone before the reader returns to the pool.
    // The columns are read by position below; coalesce() turns NULL into an empty text or 0, while
    // reason, bytes and the dates stay optional.
    statement all(reader->db,
                  "SELECT id, path, coalesce(title, ''), config_source, reason, coalesce(areas, 0),"
                  " coalesce(files, 0), bytes, first_date, last_date, coalesce(warnings, 0),"
                  " coalesce(findings, ''), coalesce(doubts, '') FROM lists ORDER BY path");
    while (all.step()) {
      list_row row;
      row.id = all.integer(0);
      row.path = all.text(1);
      row.title = all.text(2);
      row.config_source = all.text(3);
      if (auto reason = all.optional_text(4)) row.reason = std::string(*reason);
      row.areas = all.integer(5);
      row.files = all.integer(6);
      row.bytes = all.optional_integer(7);
      if (auto first = all.optional_text(8)) row.first_date = std::string(*first);
      if (auto last = all.optional_text(9)) row.last_date = std::string(*last);
      row.warnings = all.integer(10);
      row.findings = all.text(11);
      row.doubts = all.text(12);
      rows.push_back(std::move(row));
    }
    html(response, pages_.lists_page(rows, archive_folder(reader->db)));
  }

  // The page asked for (from 1), and the query.
  static std::int64_t page_of(const httplib::Request& request) {
    return whole_number(parameter(request, "page")).value_or(1);
  }

  // A search as a request asks it: the query, the page asked for (from 1),
  // and the results or what keeps them from being found, with the status
  // of the answer.
  struct search_answer {
    std::string text;
    std::int64_t page = 1;
    // Set when the search ran through; otherwise the problem and the status tell why not.
    std::optional<search_page> found;
    std::string problem;
    int status = 200;
  };

  search_answer search(const httplib::Request& request) {
    search_answer answer;
    answer.text = parameter(request, "q");
    answer.page = page_of(request);
    try {
      // Parsed before a reader is taken, so a malformed query ties up no connection.
      const search_query query = parse_query(answer.text);
      reader_lease reader(pool_);
      // Keeps the product below small; whole_number() alone lets through numbers near 2^63. Page 3
      // passes over 2 * hits_per_page hits.
      if (answer.page > 1000000) throw query_error("no such page of results");
      answer.found = reader->search.find(query, hits_per_page, (answer.page - 1) * hits_per_page);
    } catch (const query_error& bad) {
      answer.problem = bad.what();
      answer.status = 400;
    } catch (const query_timed_out&) {
      answer.problem = "the search took too long; add words to narrow it";
      answer.status = 503;
    }
    return answer;
  }

  void search_html(const httplib::Request& request, httplib::Response& response) {
    const search_answer answer = search(request);
    response.status = answer.status;
    html(response, pages_.results_page(answer.text, answer.page,
                                       answer.found ? &*answer.found : nullptr, answer.problem));
  }

  void search_api(const httplib::Request& request, httplib::Response& response) {
    const search_answer answer = search(request);
    response.status = answer.status;
    response.set_content(answer.found ? pages_.search_json(answer.text, answer.page, *answer.found)
                                      : pages_.error_json(answer.problem),
                         "application/json");
  }

  void list(const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::int64_t> id = whole_number(request.matches[1]);
    std::string path;
    std::string config;
    std::string content;
    {
      // The block ends before the conversion, so the reader is back in the pool while the page is
      // made. The strings above carry the row out of it.
      reader_lease reader(pool_);
      statement one(
          reader->db,
          "SELECT path, config_text, content FROM lists WHERE id = ?1 AND reason IS NULL");
      one.bind(1, id.value_or(0));
      // An id of 0 fails whole_number() and is answered without running the statement. The 404 is
      // left without a body, which the error handler fills in; a list with a reason ends here too.
      if (!id || !one.step()) {
        response.status = 404;
        return;
      }
      path = one.text(0);
      config = one.blob(1);
      content = one.blob(2);
    }
    // virlo reads the copies as it reads any list: from files.
    temp_folder copies;
    const std::string list_path = copies.write("list", content);
    const std::string config_path = copies.write("virlo.cfg", config);
    page_taker taker;
    console quiet(nullptr);
    // Covers the parsing of the options as well as the run, so a failure reported from either ends
    // in the page below.
    const std::optional<run_error> failure = failure_of([&] {
      options opts =
          parse_command_line({list_path, system_name_of(path), "/c", config_path, "/html"}, quiet);
      opts.entry_anchors = true;
      run_conversion(list_path, opts, quiet, &taker);
    });
    if (failure) {
      response.status = 500;
      html(response, pages_.results_page(
                         "", 1, nullptr,
                         concat("The page of this list cannot be made: ", error_report(*failure))));
      return;
    }
    html(response, pages_.list_page(std::move(taker.page())));
  }

  reader_pool pool_;
  page_maker pages_;
};

}  // namespace

int serve_archive(const server_request& request, std::FILE* output) {
  const std::optional<code_page> page = code_page::load(default_code_page);
  if (!page) throw archive_error("the code page 437 cannot be had for texts of other code pages");
  archive_server archive(request, *page);

  // A client that goes away while its answer is sent must not end the
  // server (the library sends without MSG_NOSIGNAL).
  struct sigaction ignore {};
  // A write to a closed connection then fails with EPIPE instead of raising a signal that by
  // default ends the process.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
  // SIGINT and SIGTERM are taken by a thread of their own, which stops the
  // server; the threads that serve never see them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // Threads inherit the mask of the one that starts them, so this must come before the stopper and
  // the serving threads exist. sigwait() needs the signals blocked as well.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  httplib::Server server;
  server.new_task_queue = [] { return new httplib::ThreadPool(serving_threads); };
  // default-src 'none' refuses each kind of source not listed here, so a page that comes to load a
  // font, say, needs an entry of its own.
  server.set_default_headers({
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"Content-Security-Policy",
       "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
       "connect-src 'self'; img-src 'self'; form-action 'self'; frame-ancestors 'none'"},
  });
  archive.route(server);
  int port = request.port;
  // Port 0 asks for any free port. Afterwards port holds the real number, for the line printed
  // below, or -1 when binding failed.
  if (port == 0) {
    port = server.bind_to_any_port(request.address);
  } else if (!server.bind_to_port(request.address, port)) {
    port = -1;
  }
  if (port < 0) {
    throw archive_error(concat("cannot listen on ", request.address, " port ", request.port));
  }
  const std::string listening =
      concat("serving ", request.archive_path, " on http://", request.address, ":", port, "/\n");
  std::fwrite(listening.data(), 1, listening.size(), output);
  // Without this, a line sent to a pipe could stay in the buffer for as long as the server runs.
  std::fflush(output);

  std::atomic<bool> signalled = false;
  std::thread stopper([&] {
    int signal = 0;
    // Sleeps until SIGINT or SIGTERM arrives; stop() then makes listen_after_bind() return.
    sigwait(&stop_signals, &signal);
    signalled = true;
    server.stop();
  });
  const bool listened = server.listen_after_bind();
  // Stopped some other way: the stopper is woken too.
  if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return listened || signalled ? archive_done : archive_failed;
}

}  // namespace virlo
