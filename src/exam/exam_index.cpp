/*
 * Keeps the index of exams in a SQLite file. The constructor first creates a missing file with
 * owner-only mode when asked, then opens it, and set_up applies the busy time-out, WAL mode and
 * full sync before creating the tables once per layout number. put writes a subject row and then
 * an exam row; upsert and upsert_all wrap put in one transaction, so all rows of a call land or
 * none do. exams, subjects and subject read rows back, ordering exams by the sort_key that put
 * derives from each row's start.
 */
#include "exam/exam_index.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vfs {

namespace {

// The subjects table holds one row per id; its names are replaced only by an exam whose sort_key
// is not older than `seen`. The two indexes serve the subject filter and the newest-first ordering
// in exams() and subjects().
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS subjects (
  id TEXT PRIMARY KEY,
  family_name TEXT,
  given_name TEXT,
  birth_date TEXT,
  note TEXT,
  seen TEXT NOT NULL  -- when the exam these names came from began; the newest wins
);
CREATE TABLE IF NOT EXISTS exams (
  record TEXT PRIMARY KEY,
  journal TEXT NOT NULL,
  subject_id TEXT REFERENCES subjects(id),
  eye TEXT,
  age_years INTEGER,
  preset INTEGER,
  test_mode INTEGER,
  levels INTEGER,
  points INTEGER,
  started TEXT NOT NULL,
  started_utc TEXT NOT NULL,
  duration_s REAL,
  presentations INTEGER,
  trials INTEGER NOT NULL,
  value_count INTEGER,
  ended TEXT,
  station_version TEXT NOT NULL,
  false_positives INTEGER,
  false_negatives INTEGER,
  fixation_losses INTEGER,
  sort_key TEXT NOT NULL  -- the start in UTC where known, else as written
);
CREATE INDEX IF NOT EXISTS exams_by_subject ON exams (subject_id, sort_key);
CREATE INDEX IF NOT EXISTS exams_by_start ON exams (sort_key);
)";

// The order here is shared by three places: bind positions 1 to 20 in put, column numbers 0 to 19
// in row_of, and the SELECT in exams(), which appends the subject's four columns as 20 to 23. A
// column moved here must move in all three.
constexpr const char* kExamColumns =
    "record, journal, subject_id, eye, age_years, preset, test_mode, levels, points, started, started_utc, "
    "duration_s, presentations, trials, value_count, ended, station_version, false_positives, false_negatives, "
    "fixation_losses";

// The key is compared as text, so ISO 8601 strings sort by time only among rows written in the
// same form; a row from an older journal with no UTC start falls back to its local `started`.
std::string sort_key(const ExamRow& row) { return row.started_utc.empty() ? row.started : row.started_utc; }

// SQLite gives a new file the process's default mode; an index holds personal data, so it
// is made first, for its owner only (SQLite gives its log files the same mode).
void create_private(const std::filesystem::path& file) {
  // O_EXCL makes the call fail with EEXIST on a file that is already there, which is then left as
  // it is; the 0600 mode, less the umask, applies only to a file made here.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    // Any error other than an existing file is raised as SqliteError, so callers catch a single
    // type for every index failure.
    throw SqliteError("cannot create " + file.filename().string() + ": " + std::strerror(errno));
  }
}

// Runs inside the member initializer of ExamIndex, so the file exists with its mode before
// SqliteDb opens it.
std::string opened_path(const std::filesystem::path& file, bool create) {
  if (create) create_private(file);
  return file.string();
}

void set_up(SqliteDb& db) {
  // busy_timeout takes milliseconds; kBusyWait's count gives 5000.
  db.exec(("PRAGMA busy_timeout = " + std::to_string(kBusyWait.count())).c_str());
  db.exec("PRAGMA journal_mode = WAL");
  db.exec("PRAGMA synchronous = FULL");
  SqliteStatement version = db.prepare("PRAGMA user_version");
  // A new, empty file has user_version 0, and no row or a null also reads as 0, so the schema is
  // applied.
  const int64_t layout = version.step() ? version.integer(0).value_or(0) : 0;
  if (layout > kExamIndexLayout) throw SqliteError("an index of a newer layout (" + std::to_string(layout) + ")");
  if (layout == kExamIndexLayout) return;
  // The schema and the version number are committed together: a crash between them leaves version
  // 0, and the next open reruns the IF NOT EXISTS script without harm.
  SqliteTransaction t(db);
  db.exec(kSchema);
  db.exec(("PRAGMA user_version = " + std::to_string(kExamIndexLayout)).c_str());
  t.commit();
}

// Column numbers follow kExamColumns, then the joined subject columns 20 to 23 from exams().
ExamRow row_of(const SqliteStatement& s) {
  ExamRow row;
  row.record = s.text(0).value_or("");
  row.journal = s.text(1).value_or("");
  // A subject is set only when subject_id is not null; a missing subjects row leaves its four
  // names null through the LEFT JOIN.
  if (auto id = s.text(2)) row.subject = SubjectRow{*id, s.text(20), s.text(21), s.text(22), s.text(23)};
  row.eye = s.text(3);
  row.age_years = s.integer(4);
  row.preset = s.integer(5);
  row.test_mode = s.integer(6);
  row.levels = s.integer(7);
  row.points = s.integer(8);
  row.started = s.text(9).value_or("");
  row.started_utc = s.text(10).value_or("");
  row.duration_s = s.real(11);
  row.presentations = s.integer(12);
  // trials is NOT NULL in the table, so value_or(0) only covers a null read.
  row.trials = s.integer(13).value_or(0);
  row.values = s.integer(14);
  row.end = s.text(15);
  row.station_version = s.text(16).value_or("");
  row.false_positives = s.integer(17);
  row.false_negatives = s.integer(18);
  row.fixation_losses = s.integer(19);
  return row;
}

}  // namespace

// set_up runs on every open, so an existing file of an older layout is brought up to
// kExamIndexLayout here, and one of a newer layout throws before any use.
ExamIndex::ExamIndex(const std::filesystem::path& file, bool create) : db_(opened_path(file, create), create) {
  set_up(db_);
}

void ExamIndex::put(const ExamRow& row) {
  const std::string key = sort_key(row);
  if (row.subject) {
    const SubjectRow& s = *row.subject;
    // The WHERE on the update keeps the newest exam's names: if a subject was last seen with key
    // "B" and a row with key "A" arrives, "A" >= "B" is false and the names stay. With equal keys
    // the later write wins.
    db_.prepare(
           "INSERT INTO subjects (id, family_name, given_name, birth_date, note, seen) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
           "ON CONFLICT (id) DO UPDATE SET family_name = excluded.family_name, given_name = excluded.given_name, "
           "birth_date = excluded.birth_date, note = excluded.note, seen = excluded.seen "
           "WHERE excluded.seen >= subjects.seen")
        .bind(1, std::optional(s.id))
        .bind(2, s.family_name)
        .bind(3, s.given_name)
        .bind(4, s.birth_date)
        .bind(5, s.note)
        .bind(6, std::optional(key))
        .run();
  }
  // INSERT OR REPLACE keys on the record column, so writing the same exam again replaces its row
  // instead of adding one.
  db_.prepare((std::string("INSERT OR REPLACE INTO exams (") + kExamColumns +
               ", sort_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
               "?19, ?20, ?21)")
                  .c_str())
      .bind(1, std::optional(row.record))
      .bind(2, std::optional(row.journal))
      .bind(3, row.subject ? std::optional(row.subject->id) : std::nullopt)
      .bind(4, row.eye)
      .bind(5, row.age_years)
      .bind(6, row.preset)
      .bind(7, row.test_mode)
      .bind(8, row.levels)
      .bind(9, row.points)
      .bind(10, std::optional(row.started))
      .bind(11, std::optional(row.started_utc))
      .bind(12, row.duration_s)
      .bind(13, row.presentations)
      .bind(14, std::optional(row.trials))
      .bind(15, row.values)
      .bind(16, row.end)
      .bind(17, std::optional(row.station_version))
      .bind(18, row.false_positives)
      .bind(19, row.false_negatives)
      .bind(20, row.fixation_losses)
      .bind(21, std::optional(key))
      .run();
}

// put writes two statements; the transaction makes the subject and its exam land together.
void ExamIndex::upsert(const ExamRow& row) {
  SqliteTransaction t(db_);
  put(row);
  t.commit();
}

// One transaction for all rows: a failure in any row leaves none of them in the index.
void ExamIndex::upsert_all(const std::vector<ExamRow>& rows) {
  SqliteTransaction t(db_);
  for (const ExamRow& row : rows) put(row);
  t.commit();
}

// Each filter member left empty binds NULL, and "?1 IS NULL OR …" then passes every row. record
// DESC breaks ties between exams with the same sort_key so the order is stable.
std::vector<ExamRow> ExamIndex::exams(const ExamFilter& filter) {
  SqliteStatement s = db_.prepare(
      (std::string("SELECT ") + kExamColumns +
       ", s.family_name, s.given_name, s.birth_date, s.note FROM exams LEFT JOIN subjects s ON s.id = subject_id "
       "WHERE (?1 IS NULL OR subject_id = ?1) AND (?2 IS NULL OR eye = ?2) ORDER BY sort_key DESC, record DESC")
          .c_str());
  s.bind(1, filter.subject).bind(2, filter.eye);
  std::vector<ExamRow> rows;
  while (s.step()) rows.push_back(row_of(s));
  return rows;
}

// A subject with no exams gets a count of 0, and its null newest start becomes an empty string.
std::vector<SubjectSummary> ExamIndex::subjects() {
  SqliteStatement s = db_.prepare(
      "SELECT id, family_name, given_name, birth_date, note, "
      "(SELECT COUNT(*) FROM exams WHERE subject_id = subjects.id), "
      "(SELECT started FROM exams WHERE subject_id = subjects.id ORDER BY sort_key DESC, record DESC LIMIT 1) "
      "FROM subjects ORDER BY id");
  std::vector<SubjectSummary> out;
  while (s.step()) {
    out.push_back({SubjectRow{s.text(0).value_or(""), s.text(1), s.text(2), s.text(3), s.text(4)},
                   s.integer(5).value_or(0), s.text(6).value_or("")});
  }
  return out;
}

// Looks up one id exactly; no row gives nothing, and the names come back as stored, nulls
// included.
std::optional<SubjectRow> ExamIndex::subject(std::string_view id) {
  SqliteStatement s = db_.prepare("SELECT id, family_name, given_name, birth_date, note FROM subjects WHERE id = ?1");
  s.bind(1, std::optional<std::string>(id));
  if (!s.step()) return std::nullopt;
  return SubjectRow{s.text(0).value_or(""), s.text(1), s.text(2), s.text(3), s.text(4)};
}

}  // namespace vfs
