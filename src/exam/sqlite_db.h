// A thin owner of one SQLite connection and its prepared statements. SQL text is fixed in
// the code; every value goes in as a bound parameter, never into the text. Every failure
// of SQLite throws SqliteError with SQLite's own message, so that a caller handles a
// failed statement in one place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vfs {

struct SqliteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);

  // Parameters from 1, as SQLite numbers them; nothing binds NULL.
  SqliteStatement& bind(int index, const std::optional<std::string>& text);
  SqliteStatement& bind(int index, const std::optional<int64_t>& number);
  SqliteStatement& bind(int index, const std::optional<double>& number);
  // True while there is a row to read; false when the statement is done.
  bool step();
  // Runs a statement that returns no rows, then makes it ready to run again.
  void run();
  void reset();

  std::optional<std::string> text(int column) const;
  std::optional<int64_t> integer(int column) const;
  std::optional<double> real(int column) const;

 private:
  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
};

class SqliteDb {
 public:
  // Opens the file, creating it when `create` (and it is missing).
  SqliteDb(const std::string& file, bool create);

  void exec(const char* sql);
  SqliteStatement prepare(const char* sql) { return SqliteStatement(db_.get(), sql); }
  sqlite3* handle() const { return db_.get(); }

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
};

// A transaction that rolls back unless committed.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDb& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void commit();

 private:
  SqliteDb& db_;
  bool open_ = true;
};

}  // namespace vfs
