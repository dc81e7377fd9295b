/*
 * Wraps a SQLite connection, its prepared statements and a write transaction, and turns error
 * codes into exceptions. A statement is prepared once, then bound, stepped, read and reset, in
 * that order, as often as needed. Failures on an open connection go through database::fail, which
 * asks the connection for its last message, so no other call may come between that replaces the
 * message. The time limit needs three parts: limit_time installs a handler, start_clock sets the
 * deadline, and step turns the interrupt into query_timed_out.
 */
#include "archive/database.h"

#include "archive/archive_error.h"
#include "base/text.h"

namespace virlo {
namespace {

// How long a connection waits for another one that writes (a second build).
constexpr int busy_wait_ms = 10000;
// The progress handler is called every so many steps of the virtual machine.
constexpr int progress_steps = 10000;

}  // namespace

database::database(const std::string& path, access mode) : path_(path) {
  const int flags =
      mode == access::read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* handle = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  // Owned before the status is looked at: SQLite can give a handle even when opening fails, and
  // that one must be closed too. Without a handle there is no message to ask for, hence the
  // separate throw.
  handle_.reset(handle);
  if (status != SQLITE_OK) {
    if (handle == nullptr) throw archive_error(concat("cannot open the archive ", path));
    fail("cannot open the archive");
  }
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, busy_wait_ms);
}

void database::execute(sql_text sql) {
  if (sqlite3_exec(handle(), sql.text, nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail("cannot use the archive");
  }
}

void database::limit_time(std::optional<std::chrono::milliseconds> limit) {
  limit_ = limit;
  if (limit) {
    // SQLite keeps this pointer, so the database must stay at the same address while a limit is
    // set.
    sqlite3_progress_handler(handle(), progress_steps, &database::on_progress, this);
  } else {
    sqlite3_progress_handler(handle(), 0, nullptr, nullptr);
  }
}

// With a limit set, call this before each query: the deadline is a fixed point in time, and one
// left from before would stop the next query at its first progress call.
void database::start_clock() {
  deadline_passed_ = false;
  if (limit_) deadline_ = std::chrono::steady_clock::now() + *limit_;
}

int database::on_progress(void* self) {
  auto* db = static_cast<database*>(self);
  if (std::chrono::steady_clock::now() < db->deadline_) return 0;
  db->deadline_passed_ = true;
  // Anything but 0 makes SQLite end the running step with SQLITE_INTERRUPT.
  return 1;
}

void database::fail(std::string_view what) const {
  throw archive_error(concat(what, " ", path_, ": ", sqlite3_errmsg(handle())));
}

statement::statement(database& db, sql_text sql) : db_(&db) {
  sqlite3_stmt* handle = nullptr;
  if (sqlite3_prepare_v3(db.handle(), sql.text, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr) !=
      SQLITE_OK) {
    db.fail("cannot use the archive");
  }
  handle_.reset(handle);
}

void statement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(handle_.get(), index, value);
}

void statement::bind(int index, std::string_view text) {
  sqlite3_bind_text64(handle_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
}

void statement::bind_blob(int index, std::string_view bytes) {
  sqlite3_bind_blob64(handle_.get(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

void statement::bind_blob_in_place(int index, std::string_view bytes) {
  sqlite3_bind_blob64(handle_.get(), index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

void statement::bind_in_place(int index, std::string_view text) {
  sqlite3_bind_text64(handle_.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void statement::bind_null(int index) { sqlite3_bind_null(handle_.get(), index); }

void statement::bind(int index, const std::optional<std::int64_t>& value) {
  if (value) {
    bind(index, *value);
  } else {
    bind_null(index);
  }
}

void statement::bind(int index, const std::optional<std::string>& text) {
  if (text) {
    bind(index, std::string_view(*text));
  } else {
    bind_null(index);
  }
}

bool statement::step() {
  const int status = sqlite3_step(handle_.get());
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  // Extended codes carry detail above the low byte, so only that byte is compared. The flag tells
  // a passed deadline from an interrupt of another cause.
  const bool timed_out = (status & 0xFF) == SQLITE_INTERRUPT && db_->interrupted();
  sqlite3_reset(handle_.get());
  if (timed_out) throw query_timed_out();
  db_->fail("cannot use the archive");
}

void statement::reset() {
  sqlite3_reset(handle_.get());
  sqlite3_clear_bindings(handle_.get());
}

std::optional<std::int64_t> statement::optional_integer(int column) const {
  if (is_null(column)) return std::nullopt;
  return integer(column);
}

std::string_view statement::text(int column) const {
  // The text is asked for before its length: the call may convert the value, and the length must
  // be that of the converted bytes.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
  if (bytes == nullptr) return {};
  return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), column))};
}

std::string_view statement::blob(int column) const {
  const void* bytes = sqlite3_column_blob(handle_.get(), column);
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes),
          static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), column))};
}

std::optional<std::string_view> statement::optional_text(int column) const {
  // text() gives an empty view for NULL as well, so NULL is told apart here first.
  if (is_null(column)) return std::nullopt;
  return text(column);
}

// IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not at
// the first write.
transaction::transaction(database& db) : db_(db) { db.execute("BEGIN IMMEDIATE"); }

transaction::~transaction() {
  // Not execute(), which throws: a destructor may run while another exception is under way.
  if (open_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void transaction::commit() {
  db_.execute("COMMIT");
  // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
  open_ = false;
}

}  // namespace virlo
