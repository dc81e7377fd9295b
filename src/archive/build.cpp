/*
 * Brings an archive in line with a folder by comparing what is stored with what is found. The
 * stored rows are loaded into a map once, lists no longer found are removed, and then each found
 * list goes through take(), which either keeps it or hands it to replace(). One database
 * connection, one set of prepared statements and one content buffer serve the whole build, so the
 * steps run strictly one after another. The counters gathered on the way feed the progress line
 * and the closing summary.
 */
#include "archive/build.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "archive/archive_error.h"
#include "archive/archive_schema.h"
#include "archive/catalogue_rows.h"
#include "archive/list_finder.h"
#include "archive/list_reading.h"
#include "archive/list_text.h"
#include "archive/sha256.h"
#include "archive/temp_folder.h"
#include "base/text.h"
#include "base/version.h"
#include "io/file_list.h"
#include "run/run.h"
#include "suggest/suggest.h"

namespace virlo {
namespace {

// What reads the lists: a list read by another version is read again.
std::string reader_version() { return concat("virlo ", version_text); }

// A list as the archive holds it, as far as the build compares it.
struct stored_list {
  std::int64_t id = 0;
  std::int64_t size = 0;
  std::int64_t modified = 0;
  std::string hash;
  std::string config_source;
  // Empty for a suggested configuration, which has no file of its own.
  std::optional<std::string> config_path;
  // Empty when the configuration file could not be read or no suggestion was made; an empty file
  // gives an empty string instead.
  std::optional<std::string> config_text;
  std::string reader;
  std::int64_t files = 0;
};

// Prepared once and bound anew for each list. The two unindex statements use FTS5's 'delete'
// command, which must be given exactly the text that was indexed; they fetch it from the rows
// themselves, so those rows must still be unchanged when they run.
struct build_statements {
  explicit build_statements(database& db)
      : insert_list(db,
                    "INSERT INTO lists (path, size, modified, hash, config_source, config_path,"
                    " config_text, reader, name) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
        finish_list(db,
                    "UPDATE lists SET title = ?2, doubts = ?3, warnings = ?4, notes = ?5,"
                    " findings = ?6, areas = ?7, files = ?8, bytes = ?9, first_date = ?10,"
                    " last_date = ?11, content = ?12 WHERE id = ?1"),
        skip_list(db, "UPDATE lists SET reason = ?2, doubts = ?3 WHERE id = ?1"),
        unindex_list(db,
                     "INSERT INTO file_index (file_index, rowid, name, description, area, list)"
                     " SELECT 'delete', id, name, description, area, list FROM file_text"
                     " WHERE list_id = ?1"),
        unindex_names(db,
                      "INSERT INTO name_index (name_index, rowid, name)"
                      " SELECT 'delete', id, name FROM files WHERE list_id = ?1"),
        delete_files(db, "DELETE FROM files WHERE list_id = ?1"),
        delete_areas(db, "DELETE FROM areas WHERE list_id = ?1"),
        delete_list(db, "DELETE FROM lists WHERE id = ?1"),
        touch_list(db, "UPDATE lists SET modified = ?2 WHERE id = ?1"),
        rows(db) {}

  statement insert_list;
  statement finish_list;
  statement skip_list;
  statement unindex_list;
  statement unindex_names;
  statement delete_files;
  statement delete_areas;
  statement delete_list;
  statement touch_list;
  catalogue_statements rows;
};

// Keyed by relative path, the same key find_lists gives. Skipped lists are here too, with 0 files
// through coalesce. The query ends with this function, so no read stays open while the build
// writes.
std::map<std::string, stored_list> stored_lists(database& db) {
  std::map<std::string, stored_list> lists;
  statement query(db,
                  "SELECT path, id, size, modified, hash, config_source, config_path, config_text,"
                  " reader, coalesce(files, 0) FROM lists");
  while (query.step()) {
    stored_list list;
    list.id = query.integer(1);
    list.size = query.integer(2);
    list.modified = query.integer(3);
    list.hash = query.text(4);
    list.config_source = query.text(5);
    if (auto path = query.optional_text(6)) list.config_path = std::string(*path);
    // The null test keeps a missing text apart from an empty configuration file;
    // same_configuration depends on that difference.
    if (!query.is_null(7)) list.config_text = std::string(query.blob(7));
    list.reader = query.text(8);
    list.files = query.integer(9);
    lists.emplace(std::string(query.text(0)), std::move(list));
  }
  return lists;
}

// Takes the list `id` out of the archive, its index entries first (they are
// made of its rows).
void remove_list(build_statements& sql, std::int64_t id) {
  // The order matters: file_text joins files with areas and lists, so deleting any of those rows
  // first would leave unindex_list with nothing to select and stale entries in the index.
  for (statement* step : {&sql.unindex_list, &sql.unindex_names, &sql.delete_files,
                          &sql.delete_areas, &sql.delete_list}) {
    step->bind(1, id);
    step->run();
  }
}

// What this run did, as opposed to the totals of the archive, which summarize() asks the database
// for.
struct build_counts {
  std::int64_t read = 0;
  std::int64_t skipped = 0;
  std::int64_t unchanged = 0;
  std::int64_t removed = 0;
  std::int64_t files = 0;  // in the lists done so far
};

// The configuration of a list as it is now, to compare with the archive's.
struct configuration_now {
  configuration_choice choice;
  std::optional<std::string> text;     // of a configuration file
  std::optional<std::string> failure;  // why it cannot be read
};

configuration_now configuration_now_of(const std::string& folder, const found_list& list,
                                       std::string& buffer) {
  configuration_now now;
  now.choice = configuration_of(folder, list);
  // Neither text nor failure is set here: the suggestion is made later, in suggest(), and only if
  // the list has to be read.
  if (now.choice.source == configuration_source::suggested) return now;
  std::optional<file_state> state = read_whole_file(now.choice.path, buffer);
  if (!state || !state->regular) {
    now.failure = concat("cannot read the configuration ", now.choice.path, ": ",
                         state ? "not a regular file" : std::strerror(errno));
  } else {
    now.text = buffer;
  }
  return now;
}

// A suggested configuration is not compared by text, since it is derived from the list, whose own
// bytes take() compares. For a file, both path and text must match. Two missing texts count as
// equal, so a list skipped for an unreadable configuration is not tried again while that stays
// unreadable and the list itself is unchanged.
bool same_configuration(const stored_list& stored, const configuration_now& now) {
  if (stored.config_source != source_name(now.choice.source)) return false;
  if (now.choice.source == configuration_source::suggested) return true;
  return stored.config_path == now.choice.relative && stored.config_text == now.text;
}

class archive_builder {
 public:
  archive_builder(const build_request& request, std::FILE* output, std::FILE* errors)
      : request_(request),
        output_(output),
        errors_(errors),
        db_(open_archive_for_build(request.archive_path)),
        sql_(db_) {}

  // The stored lists are loaded before anything is removed, and remove_gone() is the last to erase
  // from the map, so the pointers handed to take() stay valid through the loop.
  void build() {
    const std::vector<found_list> lists = find_lists(request_.folder, request_.archive_path);
    std::map<std::string, stored_list> stored = stored_lists(db_);
    remove_gone(lists, stored);
    record_folder();
    for (std::size_t i = 0; i < lists.size(); ++i) {
      auto known = stored.find(lists[i].relative);
      take(lists[i], known == stored.end() ? nullptr : &known->second);
      show_progress(i + 1, lists.size());
    }
    if (request_.progress && !lists.empty()) std::fputs("\n", errors_);
    summarize();
  }

 private:
  // Needs `lists` sorted by relative path, as the binary search relies on it. With a and c found
  // and a, b and c stored, b is erased from the map and its rows are deleted. All such lists go in
  // one transaction, and they are counted only once it is committed.
  void remove_gone(const std::vector<found_list>& lists,
                   std::map<std::string, stored_list>& stored) {
    std::vector<std::int64_t> gone;
    for (auto it = stored.begin(); it != stored.end();) {
      // The search compares a found_list with a plain path, in either order; the two relative_of
      // overloads let one comparison serve both.
      const bool found = std::binary_search(
          lists.begin(), lists.end(), it->first,
          [](const auto& a, const auto& b) { return relative_of(a) < relative_of(b); });
      if (found) {
        ++it;
      } else {
        gone.push_back(it->second.id);
        it = stored.erase(it);
      }
    }
    if (gone.empty()) return;
    transaction removal(db_);
    for (std::int64_t id : gone) remove_list(sql_, id);
    removal.commit();
    counts_.removed = static_cast<std::int64_t>(gone.size());
  }

  static const std::string& relative_of(const found_list& list) { return list.relative; }
  static const std::string& relative_of(const std::string& relative) { return relative; }

  // The key is the table's primary key, so each build overwrites the folder of the one before.
  void record_folder() {
    statement folder(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('folder', ?1)");
    folder.bind(1, std::string_view(request_.folder));
    folder.run();
  }

  // Reads `list` into the archive unless the archive holds it as it is.
  void take(const found_list& list, const stored_list* stored) {
    configuration_now config = configuration_now_of(request_.folder, list, config_buffer_);
    std::optional<file_state> state = state_of(list.path);
    // A new reader version counts as a changed configuration: it rules out both shortcuts below,
    // and the list is read again even if its bytes are the same.
    const bool same_config = stored != nullptr && same_configuration(*stored, config) &&
                             stored->reader == reader_version();
    // The quick way out, without opening the list. Size and time must both match: 500 bytes stored
    // and 500 found with a later time still goes on to the hash.
    if (same_config && state && stored->size == state->size &&
        stored->modified == state->modified) {
      keep(*stored);
      return;
    }
    // The state from the read replaces the earlier one, so the size and time recorded come from
    // the read that filled content_.
    state = read_whole_file(list.path, content_);
    // Saved at once, because later library calls may overwrite errno.
    const int read_error = errno;
    std::string hash;
    std::optional<std::string> reason;
    if (!state) {
      reason = concat("cannot read the list: ", std::strerror(read_error));
      // An unreadable list still gets a row, and replace() needs a state to record in it. Its hash
      // stays empty, which no SHA-256 in hex can equal, so it is never mistaken for unchanged
      // content later.
      state = file_state{};
    } else if (!state->regular) {
      reason = "not a regular file";
    } else {
      hash = sha256_hex(content_);
      if (same_config && stored->hash == hash) {
        // Touched, not changed.
        sql_.touch_list.bind(1, stored->id);
        // With the new time recorded, the next build takes the quick way out again. The size needs
        // no update, since equal bytes have equal length.
        sql_.touch_list.bind(2, state->modified);
        sql_.touch_list.run();
        keep(*stored);
        return;
      }
      // Asked only after the hash comparison, so a list already skipped for this same failure is
      // kept rather than skipped and reported anew.
      if (config.failure) {
        reason = config.failure;
      } else {
        reason = why_not_text(content_);
      }
    }
    replace(list, stored, *state, hash, config, reason);
  }

  void keep(const stored_list& stored) {
    ++counts_.unchanged;
    counts_.files += stored.files;
  }

  // The list's old version out and its new one in, in one transaction.
  void replace(const found_list& list, const stored_list* stored, const file_state& state,
               const std::string& hash, configuration_now& config,
               std::optional<std::string> reason) {
    // `config` is not const because suggest() puts its text there, for insert_list() to store. A
    // reason given by the caller skips both the suggestion and the reading and goes straight to
    // the second transaction.
    std::vector<std::string> doubts;
    // Declared out here so that the folder outlives the block that fills it: read_list() further
    // down still needs the file in it.
    std::optional<temp_folder> suggested_folder;
    list_run run{list.path, system_name_of(list.relative), config.choice.path, config.choice.path};
    // Done before a transaction is opened, so the archive is not held for writing while a
    // suggestion is worked out.
    if (!reason && config.choice.source == configuration_source::suggested) {
      reason = suggest(list, doubts, config);
      if (!reason) {
        suggested_folder.emplace();
        run.config_path = suggested_folder->write("suggested.cfg", *config.text);
        run.config_shown = "suggested.cfg";
      }
    }
    const std::string doubt_text = join_lines(doubts);
    if (!reason) {
      transaction change(db_);
      if (stored != nullptr) remove_list(sql_, stored->id);
      const std::int64_t id = insert_list(list, state, hash, config);
      const list_reading reading = read_list(db_, sql_.rows, id, run);
      if (!reading.skipped) {
        finish(id, reading, doubt_text);
        change.commit();
        counts_.files += reading.summary.files;
        ++counts_.read;
        return;
      }
      // Whatever the run wrote goes with the transaction.
      reason = reading.skipped;
    }
    // The first transaction, if there was one, was left without a commit, so the old rows are back
    // and have to be removed again. The new row carries a reason, which is what marks a list as
    // skipped in summarize().
    transaction change(db_);
    if (stored != nullptr) remove_list(sql_, stored->id);
    const std::int64_t id = insert_list(list, state, hash, config);
    sql_.skip_list.bind(1, id);
    sql_.skip_list.bind(2, std::string_view(*reason));
    sql_.skip_list.bind(3, std::string_view(doubt_text));
    sql_.skip_list.run();
    change.commit();
    ++counts_.skipped;
    const std::string line = concat(list.path, ": skipped: ", *reason, "\n");
    std::fwrite(line.data(), 1, line.size(), output_);
  }

  // The row of the list, without what its reading gives; its id.
  std::int64_t insert_list(const found_list& list, const file_state& state, const std::string& hash,
                           const configuration_now& config) {
    statement& insert = sql_.insert_list;
    insert.bind(1, std::string_view(list.relative));
    insert.bind(2, state.size);
    insert.bind(3, state.modified);
    insert.bind(4, std::string_view(hash));
    insert.bind(5, std::string_view(source_name(config.choice.source)));
    // Stored as NULL, matching the empty config_path that stored_lists() reads back.
    if (config.choice.source == configuration_source::suggested) {
      insert.bind_null(6);
    } else {
      insert.bind(6, std::string_view(config.choice.relative));
    }
    if (config.text) {
      insert.bind_blob(7, *config.text);
    } else {
      insert.bind_null(7);
    }
    insert.bind(8, std::string_view(reader_version()));
    insert.bind(9, std::string_view(system_name_of(list.relative)));
    insert.run();
    // Has to be read before any other insert on this connection, which would replace the value.
    return sqlite3_last_insert_rowid(db_.handle());
  }

  // A configuration suggested for the list into `config`, with its doubts;
  // or why none can be.
  std::optional<std::string> suggest(const found_list& list, std::vector<std::string>& doubts,
                                     configuration_now& config) {
    // There are two ways to fail: a run_error thrown inside and caught by failure_of, or a problem
    // noted by the lambda, whose return leaves only the lambda. The thrown one is reported first.
    // Doubts are added only after a configuration was found.
    std::optional<std::string> problem;
    std::optional<run_error> failure = failure_of([&] {
      file_list file;
      if (!file.open(list.path)) {
        problem = concat("cannot read the list: ", std::strerror(errno));
        return;
      }
      suggestion found = suggest_configuration(file);
      if (!found.found) {
        problem = concat("no configuration can be suggested: ", one_line_report(found.problem));
        return;
      }
      config.text = std::move(found.configuration);
      for (const doubt& sign : found.doubts) {
        doubts.push_back(concat(list.path, ":", sign.line, ": warning: ", sign.message));
      }
    });
    if (failure) return one_line_report(error_report(*failure));
    return problem;
  }

  // Each line ends with a newline, the last one too; no lines give an empty text.
  static std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  void finish(std::int64_t id, const list_reading& reading, const std::string& doubts) {
    statement& finish = sql_.finish_list;
    const catalogue_summary& summary = reading.summary;
    finish.bind(1, id);
    finish.bind(2, std::string_view(summary.title));
    finish.bind(3, std::string_view(doubts));
    finish.bind(4, reading.warnings);
    finish.bind(5, reading.notes);
    finish.bind(6, std::string_view(reading.findings));
    finish.bind(7, summary.areas);
    finish.bind(8, summary.files);
    finish.bind(9, summary.bytes);
    finish.bind(10, summary.first_date);
    finish.bind(11, summary.last_date);
    // Bound without a copy, so content_ must stay untouched until the statement has run. It still
    // holds this list's bytes from take(), since the suggestion and the reading are given the path
    // and not this buffer.
    finish.bind_blob_in_place(12, content_);
    finish.run();
  }

  // Rewrites one terminal line: the carriage return goes back to its start and the escape sequence
  // clears what a longer text left behind. There is no newline, hence the flush; build() ends the
  // line after the last list.
  void show_progress(std::size_t done, std::size_t all) {
    if (!request_.progress) return;
    const std::string line =
        concat("\r", done, " of ", all, all == 1 ? " list, " : " lists, ",
               with_commas(counts_.files), counts_.files == 1 ? " file" : " files", "\x1b[K");
    std::fputs(line.c_str(), errors_);
    std::fflush(errors_);
  }

  // The totals count only lists without a reason, and the subquery counts those with one. An
  // aggregate gives one row even for an empty table, so step() is not tested, while coalesce turns
  // the NULL sum of no rows into 0. The columns are lists, files, areas, skipped, but areas are
  // printed before files.
  void summarize() {
    statement totals(db_,
                     "SELECT count(*), coalesce(sum(files), 0), coalesce(sum(areas), 0),"
                     " (SELECT count(*) FROM lists WHERE reason IS NOT NULL)"
                     " FROM lists WHERE reason IS NULL");
    totals.step();
    const std::string line =
        concat(request_.archive_path, ": ", counts_.read, " read, ", counts_.unchanged,
               " unchanged, ", counts_.skipped, " skipped, ", counts_.removed, " removed; ",
               with_commas(totals.integer(0)), totals.integer(0) == 1 ? " list, " : " lists, ",
               with_commas(totals.integer(2)), totals.integer(2) == 1 ? " area, " : " areas, ",
               with_commas(totals.integer(1)), totals.integer(1) == 1 ? " file" : " files",
               " in the archive (", with_commas(totals.integer(3)), " skipped)\n");
    std::fwrite(line.data(), 1, line.size(), output_);
  }

  // Held by reference, so the request must outlive the builder.
  const build_request& request_;
  std::FILE* output_;
  std::FILE* errors_;
  // Must stay declared before sql_: members are built in this order and destroyed in reverse, so
  // the statements are prepared on an open database and gone before it closes.
  database db_;
  build_statements sql_;
  build_counts counts_;
  std::string content_;        // the list being read, its room kept
  std::string config_buffer_;  // its configuration
};

}  // namespace

void build_archive(const build_request& request, std::FILE* output, std::FILE* errors) {
  // A folder that is not there makes no archive either.
  std::error_code error;
  // With the error argument a failed lookup gives false instead of throwing, so it ends in the
  // same message. The builder's constructor would already create the archive file.
  if (!std::filesystem::is_directory(request.folder, error)) {
    throw archive_error(concat(request.folder, ": no folder of lists"));
  }
  archive_builder builder(request, output, errors);
  builder.build();
}

}  // namespace virlo
