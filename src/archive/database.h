// A thin layer over SQLite: the connection and its prepared statements as
// objects that close themselves, and transactions that roll back unless
// committed. SQL text is fixed at compile time (sql_text): every value from
// outside reaches a statement as a bound parameter, never as SQL.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace virlo {

// SQL written in the program: a string literal, by construction.
struct sql_text {
  consteval sql_text(const char* text) : text(text) {}  // NOLINT: implicit on purpose
  const char* text;
};

class database {
 public:
  enum class access { read_only, read_write };

  // Opens (read_write: creates) the database at `path`. Fails with an
  // archive_error that names `path`.
  database(const std::string& path, access mode);
  database(database&&) = default;
  database& operator=(database&&) = default;

  sqlite3* handle() const { return handle_.get(); }
  const std::string& path() const { return path_; }

  // Runs one or more fixed statements that give no rows.
  void execute(sql_text sql);

  // From now on a statement that runs longer than `limit` is interrupted and
  // fails with a timed_out archive_error; nothing: no limit.
  void limit_time(std::optional<std::chrono::milliseconds> limit);
  // Starts the clock of limit_time for the next statements.
  void start_clock();
  bool interrupted() const { return deadline_passed_; }

  // The failure of the last call: `what` and SQLite's message.
  [[noreturn]] void fail(std::string_view what) const;

 private:
  static int on_progress(void* self);

  struct closer {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
  };
  std::unique_ptr<sqlite3, closer> handle_;
  std::string path_;
  std::optional<std::chrono::milliseconds> limit_;
  std::chrono::steady_clock::time_point deadline_;
  bool deadline_passed_ = false;
};

// A statement that ran past the time limit of its database.
class query_timed_out : public std::runtime_error {
 public:
  query_timed_out() : std::runtime_error("the search took too long") {}
};

class statement {
 public:
  statement(database& db, sql_text sql);
  statement(statement&&) = default;

  // Parameters from 1. Texts and blobs are copied.
  void bind(int index, std::int64_t value);
  void bind(int index, std::string_view text);
  void bind_blob(int index, std::string_view bytes);
  // Not copied: `bytes` must stay as they are until the statement is reset.
  void bind_blob_in_place(int index, std::string_view bytes);
  void bind_in_place(int index, std::string_view text);
  void bind_null(int index);
  void bind(int index, const std::optional<std::int64_t>& value);
  void bind(int index, const std::optional<std::string>& text);

  // The next row: true while there is one. Fails with an archive_error, or
  // query_timed_out.
  bool step();
  // Runs a statement that gives no row.
  void run() {
    step();
    reset();
  }
  // Ready to run again, with its parameters cleared.
  void reset();

  std::int64_t integer(int column) const { return sqlite3_column_int64(handle_.get(), column); }
  bool is_null(int column) const {
    return sqlite3_column_type(handle_.get(), column) == SQLITE_NULL;
  }
  std::optional<std::int64_t> optional_integer(int column) const;
  // Valid until the next step or reset.
  std::string_view text(int column) const;
  std::optional<std::string_view> optional_text(int column) const;
  std::string_view blob(int column) const;

 private:
  struct finalizer {
    void operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }
  };
  database* db_;
  std::unique_ptr<sqlite3_stmt, finalizer> handle_;
};

// A write transaction (BEGIN IMMEDIATE), rolled back unless committed.
class transaction {
 public:
  explicit transaction(database& db);
  ~transaction();
  transaction(const transaction&) = delete;
  transaction& operator=(const transaction&) = delete;

  void commit();

 private:
  database& db_;
  bool open_ = true;
};

}  // namespace virlo
