/*
 * Wraps the SQLite C API so that every result other than the expected one becomes a SqliteError
 * carrying the connection's own message. SqliteDb owns the connection and closes it on
 * destruction. SqliteStatement keeps the raw connection pointer and owns one prepared statement,
 * finalized on destruction, so it must not outlive the SqliteDb that prepared it.
 * SqliteTransaction opens a write transaction in its constructor and rolls back in its destructor
 * unless commit succeeded.
 */
#include "exam/sqlite_db.h"

#include <sqlite3.h>

namespace vfs {

namespace {

// A null handle has no message to read, so a fixed text is used instead.
[[noreturn]] void fail(sqlite3* db) { throw SqliteError(db ? sqlite3_errmsg(db) : "out of memory"); }

void check(sqlite3* db, int code) {
  if (code != SQLITE_OK) fail(db);
}

sqlite3_stmt* prepared(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  // Length -1 makes SQLite read the SQL up to its terminating NUL; with no tail pointer, only the
  // first statement in the text is prepared.
  check(db, sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
  return statement;
}

sqlite3* opened(const std::string& file, bool create) {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file fails to open; NOMUTEX means one connection must not
  // be used by two threads at once.
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite may hand back a handle even when opening fails, so its message is read first and the
    // handle is then closed to release it.
    const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw SqliteError(why);
  }
  return db;
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql)
    : db_(db), statement_(prepared(db, sql), sqlite3_finalize) {}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<std::string>& text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string may go away
  // before step; the explicit size keeps any embedded NUL.
  check(db_, text ? sqlite3_bind_text(statement_.get(), index, text->data(), static_cast<int>(text->size()),
                                      SQLITE_TRANSIENT)
                  : sqlite3_bind_null(statement_.get(), index));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<int64_t>& number) {
  check(db_,
        number ? sqlite3_bind_int64(statement_.get(), index, *number) : sqlite3_bind_null(statement_.get(), index));
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<double>& number) {
  check(db_,
        number ? sqlite3_bind_double(statement_.get(), index, *number) : sqlite3_bind_null(statement_.get(), index));
  return *this;
}

bool SqliteStatement::step() {
  const int code = sqlite3_step(statement_.get());
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // Busy, constraint and every other error code end up here; fail never returns.
  fail(db_);
}

void SqliteStatement::run() {
  // Any rows are stepped over and discarded, so run suits statements whose rows are not wanted.
  while (step()) {
  }
  reset();
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_.get());
  // Clearing the bindings sets every parameter back to NULL, so a parameter left unbound on the
  // next run is NULL rather than the previous value.
  sqlite3_clear_bindings(statement_.get());
}

std::optional<std::string> SqliteStatement::text(int column) const {
  // The type is checked first so that a NULL column gives nothing rather than empty text; the byte
  // count is read after the text, the order SQLite needs for it to match the UTF-8 text.
  if (sqlite3_column_type(statement_.get(), column) == SQLITE_NULL) return std::nullopt;
  const unsigned char* bytes = sqlite3_column_text(statement_.get(), column);
  const int size = sqlite3_column_bytes(statement_.get(), column);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::optional<int64_t> SqliteStatement::integer(int column) const {
  if (sqlite3_column_type(statement_.get(), column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(statement_.get(), column);
}

std::optional<double> SqliteStatement::real(int column) const {
  if (sqlite3_column_type(statement_.get(), column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_double(statement_.get(), column);
}

SqliteDb::SqliteDb(const std::string& file, bool create) : db_(opened(file, create), sqlite3_close) {}

void SqliteDb::exec(const char* sql) { check(db_.get(), sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr)); }

// IMMEDIATE takes the write lock at once, so a busy database throws here in the constructor rather
// than at the first write.
SqliteTransaction::SqliteTransaction(SqliteDb& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
  // The result is ignored because a destructor must not throw; this runs when commit was never
  // reached, for example after a statement threw.
  if (open_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit() {
  db_.exec("COMMIT");
  // open_ is cleared only after COMMIT succeeds, so a failed COMMIT still leaves the destructor to
  // roll back.
  open_ = false;
}

}  // namespace vfs
