/*
 * Runs the command line of virlo-archive: the first argument picks build, search, export or serve,
 * and the rest goes to that command's function. Each function sorts its arguments with one shared
 * splitter, checks how many plain ones there are, and then hands the real work to the archive,
 * query, search or server code. Faults in the command line, the query or the work travel as
 * exceptions up to the entry point, which prints them and turns them into an exit status.
 */
#include "archive/archive_main.h"

#include <unistd.h>

#include <charconv>
#include <optional>

#include "archive/archive_error.h"
#include "archive/archive_schema.h"
#include "archive/build.h"
#include "archive/entry_json.h"
#include "archive/query.h"
#include "archive/search.h"
#include "archive/server.h"
#include "base/text.h"
#include "base/version.h"

namespace virlo {
namespace {

constexpr std::int64_t default_limit = 20;
// The highest value --limit accepts; a larger one is refused, not cut down to it.
constexpr std::int64_t limit_max = 10000;

// The default limit is put in from its constant, so the help stays right when that number changes.
std::string help_text() {
  return concat(
      "usage: virlo-archive build DIR [-o ARCHIVE]\n"
      "       virlo-archive search ARCHIVE QUERY... [--limit N] [--json]\n"
      "       virlo-archive serve ARCHIVE [--bind ADDR] [--port N]\n"
      "       virlo-archive export ARCHIVE\n"
      "\n"
      "Reads every file list under DIR with its configuration (NAME.cfg beside it,\n"
      "else virlo.cfg in its folder, else a suggested one) into one archive, by\n"
      "default archive.db, and searches it.\n"
      "\n"
      "  build   reads the lists; into an existing archive only those whose bytes\n"
      "          or configuration changed; takes out those that are gone\n"
      "  search  prints the best matches (",
      default_limit,
      " unless --limit says), with --json as one\n"
      "          JSON object a line. A query is words, \"phrases\", prefix*, -word,\n"
      "          a OR b, name:W area:W list:W description:W, after:YYYY-MM-DD,\n"
      "          before:YYYY-MM-DD, size>1M, size<=100K\n"
      "  serve   a web page of the lists with a search box, and /api/search?q=,\n"
      "          on 127.0.0.1 port 8080 unless --bind and --port say other\n"
      "  export  every entry as a line of JSON\n"
      "\n"
      "Exit status: 0 done (a search found something), 1 a search found nothing,\n"
      "2 a bad command line or query, or an archive that cannot be used.\n");
}

// Writes by length, so the text needs no terminating NUL.
void write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// A command line that cannot be followed.
class usage_error : public archive_error {
 public:
  using archive_error::archive_error;
};

// Reads a whole decimal number from low to high, both included, or throws a usage_error that names
// the option and the range.
std::int64_t number_option(const std::string& option, const std::string& value, std::int64_t low,
                           std::int64_t high) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The end check refuses trailing text: "20x" parses as 20 but stops before the x. An empty value
  // or one too large for 64 bits sets the error instead.
  if (error != std::errc() || end != value.data() + value.size() || number < low || number > high) {
    throw usage_error(
        concat(option, " takes a number from ", low, " to ", high, ", not \"", value, "\""));
  }
  return number;
}

// The arguments of a command: its options with their values, the rest in
// order.
struct command_arguments {
  std::vector<std::string> plain;
  // Kept in the order given, repeats included.
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> flags;

  // The last one given wins: "--limit 5 --limit 9" yields 9. Empty when the option was not given.
  std::optional<std::string> option(const std::string& name) const {
    std::optional<std::string> value;
    for (const auto& [given, text] : options) {
      if (given == name) value = text;
    }
    return value;
  }
  bool flag(const std::string& name) const {
    for (const std::string& given : flags) {
      if (given == name) return true;
    }
    return false;
  }
};

// Sorts the arguments by the two lists of names the command accepts. An option may stand before,
// between or after the plain arguments.
command_arguments split_arguments(const std::vector<std::string>& args,
                                  const std::vector<std::string>& with_value,
                                  const std::vector<std::string>& without_value) {
  command_arguments split;
  // Starts at 1 because args[0] is the command itself.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto is = [&](const std::vector<std::string>& names) {
      for (const std::string& name : names) {
        if (arg == name) return true;
      }
      return false;
    };
    if (is(with_value)) {
      if (i + 1 == args.size()) throw usage_error(concat(arg, " needs a value after it"));
      // The next argument is taken as the value whatever it looks like, even if it starts with a
      // dash, and the loop then skips it.
      split.options.emplace_back(arg, args[++i]);
    } else if (is(without_value)) {
      split.flags.push_back(arg);
    } else if (arg.size() > 1 && arg.starts_with("-") && arg != "--" && split.plain.empty()) {
      // A single dash is refused only before the first plain argument. In "search a.db zip -beta"
      // the archive name comes first, so -beta passes as a query word that excludes.
      throw usage_error(concat("unknown option ", arg));
    } else if (arg.starts_with("--") && arg.size() > 2) {
      // Two dashes are refused in every position, so a mistyped option never turns into part of a
      // query.
      throw usage_error(concat("unknown option ", arg));
    } else {
      // A lone "-" or "--" also lands here; "--" does not end the options.
      split.plain.push_back(arg);
    }
  }
  return split;
}

int build_command(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors) {
  const command_arguments given = split_arguments(args, {"-o", "--output"}, {});
  if (given.plain.size() != 1) throw usage_error("build takes one folder: build DIR [-o ARCHIVE]");
  build_request request;
  request.folder = given.plain[0];
  // -o takes precedence over --output, whichever comes first.
  request.archive_path =
      given.option("-o").value_or(given.option("--output").value_or("archive.db"));
  // Progress is asked for only when the error stream is a terminal, which keeps it out of logs and
  // pipes.
  request.progress = ::isatty(::fileno(errors)) == 1;
  build_archive(request, output, errors);
  return archive_done;
}

std::string joined_path(const std::string& folder, const std::string& relative) {
  // An empty folder leaves the path relative, and a folder ending in "/" gets no second one.
  if (folder.empty()) return relative;
  return folder.back() == '/' ? folder + relative : concat(folder, "/", relative);
}

// A hit as text: "PATH:LINE: NAME  SIZE  DATE  [AREA] TITLE" and its
// description, indented, on the next line.
std::string hit_text(const search_hit& hit, const std::string& folder) {
  std::string text = concat(joined_path(folder, hit.path), ":", hit.line, ": ", hit.name);
  // Size and date are optional; a missing one is left out with its two spaces.
  if (hit.size) text += concat("  ", with_commas(*hit.size));
  if (hit.date) text += concat("  ", *hit.date);
  text += concat("  [", hit.area, "] ", hit.title, "\n");
  if (!hit.description.empty()) text += concat("    ", hit.description, "\n");
  return text;
}

int search_command(const std::vector<std::string>& args, std::FILE* output) {
  const command_arguments given = split_arguments(args, {"--limit"}, {"--json"});
  if (given.plain.size() < 2)
    throw usage_error("search takes an archive and a query: search ARCHIVE QUERY...");
  std::string text;
  // Starts at 1 since plain[0] is the archive. The words become one query text, so quotes around a
  // phrase count only if the shell passed them on.
  for (std::size_t i = 1; i < given.plain.size(); ++i) {
    if (i > 1) text += ' ';
    text += given.plain[i];
  }
  const std::int64_t limit = given.option("--limit")
                                 ? number_option("--limit", *given.option("--limit"), 1, limit_max)
                                 : default_limit;
  // Parsed before the archive is opened, so a bad query is reported first even if the archive is
  // unusable too.
  const search_query query = parse_query(text);
  database db = open_archive_for_reading(given.plain[0]);
  archive_search search(db);
  const search_page page = search.find(query, limit, 0);
  // Only the text form joins the folder to a hit's path; the JSON line is made from the hit alone.
  const std::string folder = archive_folder(db);
  const bool json = given.flag("--json");
  for (const search_hit& hit : page.hits)
    write(output, json ? entry_json_line(hit) : hit_text(hit, folder));
  return page.hits.empty() ? archive_nothing_found : archive_done;
}

int export_command(const std::vector<std::string>& args, std::FILE* output) {
  const command_arguments given = split_arguments(args, {}, {});
  if (given.plain.size() != 1) throw usage_error("export takes one archive: export ARCHIVE");
  database db = open_archive_for_reading(given.plain[0]);
  db.execute("BEGIN");  // one version of the archive from the first line to the last
  for_each_entry(db, [&](const search_hit& hit) { write(output, entry_json_line(hit)); });
  db.execute("COMMIT");
  // Output is buffered, so a failed write may show only at this flush; throwing makes the command
  // end with 2 instead of 0.
  if (std::fflush(output) != 0) throw archive_error("cannot write the export");
  return archive_done;
}

int serve_command(const std::vector<std::string>& args, std::FILE* output) {
  const command_arguments given = split_arguments(args, {"--bind", "--port"}, {});
  if (given.plain.size() != 1)
    throw usage_error("serve takes one archive: serve ARCHIVE [--bind ADDR] [--port N]");
  server_request request;
  request.archive_path = given.plain[0];
  request.address = given.option("--bind").value_or("127.0.0.1");
  if (given.option("--port"))
    request.port = static_cast<int>(number_option("--port", *given.option("--port"), 0, 65535));
  return serve_archive(request, output);
}

}  // namespace

int archive_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors) {
  if (args.empty()) {
    // With no command the help is an error report, on the error stream with status 2; when asked
    // for, it goes to the output with status 0.
    write(errors, help_text());
    return archive_failed;
  }
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    write(output, help_text());
    return archive_done;
  }
  if (command == "--version") {
    write(output, concat("virlo-archive ", version_text, "\n"));
    return archive_done;
  }
  try {
    if (command == "build") return build_command(args, output, errors);
    if (command == "search") return search_command(args, output);
    if (command == "export") return export_command(args, output);
    if (command == "serve") return serve_command(args, output);
    throw usage_error(
        concat("unknown command \"", command, "\"; virlo-archive --help tells the commands"));
  } catch (const query_error& bad) {
    // Flushed first so that results already printed come before the message when both streams go
    // to the same place.
    std::fflush(output);
    write(errors, concat("virlo-archive: bad query: ", bad.what(), "\n"));
  } catch (const std::exception& failure) {
    std::fflush(output);
    write(errors, concat("virlo-archive: ", failure.what(), "\n"));
  }
  // Reached only after one of the handlers above, since every path through the try block returns
  // or throws.
  return archive_failed;
}

}  // namespace virlo
