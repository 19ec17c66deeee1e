// vfrecord and the trial journal beside a record: of a test kept through the unit
// fixture, show and export add the test's start and end and each entry's onset, key and
// reaction time; the journal's values are the export's text; CSV rows keep every byte
// they had before the journal's columns; a journal that is damaged or does not agree with
// the record is named, noted on standard error and not used; a record file longer than
// any record, or the journal itself named as a record, is not taken for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "instrument/kept_test.h"
#include "record_check.h"
#include "stimulus/presets.h"
#include "stimulus/stimulus_fixture.h"
#include "support/json.h"
#include "tool_run.h"

namespace {

using namespace vfrecord_test;
using testing_support::parse_json;

constexpr int64_t kCalendar = 1765627200;  // noon of 13 December 2025
constexpr pc::Nanos kMs = 1'000'000;

// A full-length test of preset 6 (reaction trials, 56 points, once each) kept in
// RECORDS: gone on from its ready screen, the first trial answered after 237 ms, the
// second not at all, the third after 412.500001 ms; the rest time out.
struct KeptExam : stimulus_testing::StimulusStation {
  KeptExam() {
    frontend.clock_ = pc::VirtualClock(kCalendar);
    station.stimulus.preset_number = 6;
    station.stimulus.active_preset = 6;
    vfs::apply_preset(station);
    station.stimulus.length = {1, false};
    frontend.press(' ');  // the ready screen
    frontend.press(' ', 237 * kMs);
    frontend.skip_wait();
    frontend.press(' ', 412 * kMs + 500'001);
    vfs::KeptTest kept;
    vfs::run_and_keep_test(station, kept);
  }
  fs::path records() const { return dir() / "RECORDS"; }
  fs::path journal() const { return records() / "12130001.jsonl"; }
  // vfrecord run in RECORDS, so that file names are as given.
  ToolRun vfrecord(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"-c", "cd \"$1\" && shift && \"$@\"", "sh", records().string(), VFRECORD_BIN};
    all.insert(all.end(), args.begin(), args.end());
    return run_program("sh", all);
  }
  // The journal's lines but the key and ready lines of the operator's test, which
  // vfrecord skips: the tests find and edit trials by their place.
  std::vector<std::string> journal_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(read_file(journal()));
    for (std::string line; std::getline(in, line);)
      if (line.rfind("{\"key_event\":", 0) != 0 && line.rfind("{\"ready\":", 0) != 0) lines.push_back(line);
    return lines;
  }
  void write_journal(const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::ofstream(journal(), std::ios::binary | std::ios::trunc) << text;
  }
};

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RecordJournal, JsonExportCarriesEachEntrysReactionTime) {
  const KeptExam exam;
  // The two answers are journaled as keys too: the export reads past them.
  EXPECT_NE(read_file(exam.journal()).find("\"did\":\"answered\""), std::string::npos);
  const ToolRun r = exam.vfrecord({"export", "--format", "json", "12130001.OP4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto doc = parse_json(r.out);
  ASSERT_TRUE(doc);
  const auto record = (*doc)[0];
  EXPECT_EQ(record["journal"].str(), "12130001.jsonl");
  EXPECT_EQ(record["ended"].str(), "complete");
  const auto head = parse_json(exam.journal_lines().front());
  ASSERT_TRUE(head);
  EXPECT_EQ(record["started"].str(), (*head)["calendar_time"].str());

  const auto entries = record["entries"];
  ASSERT_EQ(entries.size(), 56u);
  EXPECT_EQ(entries[0]["reaction_ms"].number(), 237);
  EXPECT_EQ(entries[0]["key"].number(), ' ');
  EXPECT_TRUE(entries[1]["reaction_ms"].is_null());
  EXPECT_EQ(entries[1]["key"].number(), 0);
  EXPECT_NE(r.out.find("\"reaction_ms\": 412.500001}"), std::string::npos);
  // Every entry's onset is its trial's (one trial an entry here).
  const auto lines = exam.journal_lines();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const auto trial = parse_json(lines[k + 1]);
    ASSERT_TRUE(trial);
    EXPECT_EQ(entries[k]["onset_ns"].number(), (*trial)["onset_ns"].number()) << k;
  }
}

// A journal that names the subject and eye adds them to the export, after every column
// it had; --pseudonymize KEY replaces the ID by its HMAC-SHA256 under KEY (hex, as
// `openssl dgst -sha256 -hmac` gives it), drops names, birth date and note, and keeps the
// age. An anonymous journal exports as it always did.
TEST(RecordJournal, TheSubjectIsExportedAndPseudonymizedOnRequest) {
  const KeptExam exam;
  const ToolRun anonymous = exam.vfrecord({"export", "12130001.OP4"});
  auto lines = exam.journal_lines();
  ASSERT_EQ(lines.front().back(), '}');
  lines.front().pop_back();
  lines.front() += R"(,"subject":{"id":"T-0001","family_name":"Test","given_name":"Ann","birth_date":"1960-05-01",)"
                   R"("age_years":65,"note":"a note"},"eye":"left"})";
  exam.write_journal(lines);

  const ToolRun json = exam.vfrecord({"export", "--format", "json", "12130001.OP4"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto doc = parse_json(json.out);
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)[0]["subject"]["id"].str(), "T-0001");
  EXPECT_EQ((*doc)[0]["subject"]["family_name"].str(), "Test");
  EXPECT_EQ((*doc)[0]["subject"]["age_years"].number(), 65);
  EXPECT_EQ((*doc)[0]["eye"].str(), "left");

  const ToolRun csv = exam.vfrecord({"export", "12130001.OP4"});
  const auto csv_lines = split_lines(csv.out);
  const auto before = split_lines(anonymous.out);
  ASSERT_EQ(csv_lines.size(), before.size());
  EXPECT_EQ(csv_lines[0], before[0] + ",subject,family_name,given_name,birth_date,age_years,note,eye");
  for (std::size_t k = 1; k < before.size(); ++k)
    EXPECT_EQ(csv_lines[k], before[k] + ",T-0001,Test,Ann,1960-05-01,65,a note,left") << k;

  const std::string pseudonym = "a4b0e9c9bfb7cc43db16e4ad03e6b2f8ffff4b7a05b0448b22aeb7953760f8d3";
  const ToolRun shared = exam.vfrecord({"export", "--format", "json", "--pseudonymize", "secret", "12130001.OP4"});
  ASSERT_EQ(shared.status, 0) << shared.err;
  EXPECT_EQ(shared.out.find("Test"), std::string::npos);
  EXPECT_EQ(shared.out.find("1960"), std::string::npos);
  EXPECT_EQ(shared.out.find("a note"), std::string::npos);
  EXPECT_EQ(shared.out.find("T-0001"), std::string::npos);
  const auto shared_doc = parse_json(shared.out);
  ASSERT_TRUE(shared_doc);
  EXPECT_EQ((*shared_doc)[0]["subject"]["id"].str(), pseudonym);
  EXPECT_TRUE((*shared_doc)[0]["subject"]["family_name"].is_null());
  EXPECT_TRUE((*shared_doc)[0]["subject"]["birth_date"].is_null());
  EXPECT_EQ((*shared_doc)[0]["subject"]["age_years"].number(), 65);
  const ToolRun shared_csv = exam.vfrecord({"export", "--pseudonymize", "secret", "12130001.OP4"});
  EXPECT_EQ(split_lines(shared_csv.out).at(1), before[1] + "," + pseudonym + ",,,,65,,left");
  EXPECT_EQ(exam.vfrecord({"export", "--pseudonymize", "", "12130001.OP4"}).status, 2);
}

// The journal writes each entry's value and time as the export does, so that the two
// join on equal text: each entry's time_s and value cells of the CSV export are its
// trial line's members, character for character.
TEST(RecordJournal, AJournalsValuesAndTheExportOfItsRecordAreTheSameText) {
  const KeptExam exam;
  const ToolRun r = exam.vfrecord({"export", "12130001.OP4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = split_lines(r.out);
  ASSERT_EQ(rows.size(), 57u);
  auto cells_of = [](const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
  };
  const auto header = cells_of(rows[0]);
  const auto column = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  // The member's text as written, up to the comma after it.
  auto member_text = [](const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return std::string("(none)");
    const std::size_t start = at + key.size() + 3;
    return line.substr(start, line.find(',', start) - start);
  };
  const auto lines = exam.journal_lines();
  std::size_t short_forms = 0;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const auto cells = cells_of(rows[k]);
    ASSERT_LT(column("value"), cells.size());
    EXPECT_EQ(member_text(lines[k], "value"), cells[column("value")]) << lines[k];
    EXPECT_EQ(member_text(lines[k], "time_s"), cells[column("time_s")]) << lines[k];
    // Where nine digits would have written more than the shortest form.
    char nine[32];
    std::snprintf(nine, sizeof nine, "%.9g", static_cast<double>(std::stof(cells[column("time_s")])));
    if (nine != cells[column("time_s")]) ++short_forms;
  }
  EXPECT_GT(short_forms, 0u);
}

// A journal written before floats took their shortest form and before its first and
// last lines carried the clocks and the tables is used as today's: the same export.
TEST(RecordJournal, AnOlderJournalIsUsedAsTodays) {
  const KeptExam exam;
  const ToolRun today = exam.vfrecord({"export", "12130001.OP4"});
  ASSERT_EQ(today.status, 0) << today.err;
  auto lines = exam.journal_lines();
  // The first and the last line as they were: without the members from "clock_ns" on.
  for (std::string* line : {&lines.front(), &lines.back()}) *line = line->substr(0, line->find(",\"clock_ns\":")) + "}";
  // Nine significant digits, as floats were written.
  std::size_t rewritten = 0;
  for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
    for (const std::string key : {"\"value\":", "\"time_s\":"}) {
      const std::size_t start = lines[k].find(key) + key.size();
      const std::size_t stop = lines[k].find(',', start);
      char nine[32];
      std::snprintf(nine, sizeof nine, "%.9g", static_cast<double>(std::stof(lines[k].substr(start, stop - start))));
      if (lines[k].substr(start, stop - start) != nine) ++rewritten;
      lines[k].replace(start, stop - start, nine);
    }
  }
  ASSERT_GT(rewritten, 0u);
  ASSERT_EQ(lines.front().find("luminance"), std::string::npos);
  exam.write_journal(lines);
  const ToolRun older = exam.vfrecord({"export", "12130001.OP4"});
  EXPECT_EQ(older.status, 0);
  EXPECT_EQ(older.err, "");
  EXPECT_EQ(older.out, today.out);
}

TEST(RecordJournal, ShowPrintsTheJournalsLinesAndColumns) {
  const KeptExam exam;
  const ToolRun r = exam.vfrecord({"show", "12130001.OP4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = split_lines(r.out);
  auto line_starting = [&](const std::string& start) {
    for (const std::string& line : lines)
      if (line.rfind(start, 0) == 0) return line;
    return std::string();
  };
  EXPECT_EQ(line_starting("  journal "), "  journal         12130001.jsonl");
  EXPECT_EQ(line_starting("  ended "), "  ended           complete");
  EXPECT_NE(line_starting("  started "), "");
  const std::string columns = line_starting("entry ");
  EXPECT_NE(columns.find("  onset_ns  key  reaction_ms"), std::string::npos) << columns;
  auto ends_with = [](const std::string& line, const std::string& end) {
    return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
  };
  EXPECT_TRUE(ends_with(line_starting("    1 "), "  32          237")) << line_starting("    1 ");
  EXPECT_TRUE(ends_with(line_starting("    2 "), "   0            -")) << line_starting("    2 ");
  EXPECT_TRUE(ends_with(line_starting("    3 "), "  32   412.500001")) << line_starting("    3 ");
}

// With the journal, each row is the row without it and the journal's columns; the
// header too. A record without a journal exported alongside has them empty.
TEST(RecordJournal, CsvRowsGainColumnsAtTheirEndOnly) {
  const KeptExam exam;
  fs::copy_file(fs::path(VFS_SOURCE_DIR) / "station" / "LN1D01CC.OP4", exam.records() / "LN1D01CC.OP4");
  const ToolRun with = exam.vfrecord({"export", "12130001.OP4", "LN1D01CC.OP4"});
  ASSERT_EQ(with.status, 0) << with.err;
  fs::rename(exam.journal(), exam.records() / "kept.txt");
  const ToolRun without = exam.vfrecord({"export", "12130001.OP4", "LN1D01CC.OP4"});
  ASSERT_EQ(without.status, 0) << without.err;

  const auto rows = split_lines(with.out);
  const auto plain = split_lines(without.out);
  ASSERT_EQ(rows.size(), plain.size());
  EXPECT_EQ(rows[0], plain[0] + ",journal,started,ended,onset_ns,key,reaction_ms");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].rfind(plain[i] + ",", 0), 0u) << rows[i];
    const std::string added = rows[i].substr(plain[i].size());
    if (plain[i].rfind("12130001.OP4,", 0) == 0) {
      EXPECT_EQ(added.rfind(",12130001.jsonl,", 0), 0u) << added;
      EXPECT_EQ(std::count(added.begin(), added.end(), ','), 6) << added;
    } else {
      EXPECT_EQ(added, ",,,,,,");
    }
  }
  EXPECT_NE(rows[1].find(",complete,"), std::string::npos) << rows[1];
  EXPECT_EQ(rows[1].substr(rows[1].size() - 7), ",32,237");
}

// A journal that cannot be used leaves its columns empty and says why, the exit status
// untouched; one without its last line is used, its end unknown.
TEST(RecordJournal, AJournalThatDoesNotAgreeIsNamedButNotUsed) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> edit;
    std::string note;  // empty: used
  };
  auto replace = [](std::string& line, const std::string& from, const std::string& to) {
    line.replace(line.find(from), from.size(), to);
  };
  const Case cases[] = {
      {"another point", [&](auto& l) { replace(l[1], "\"point\":", "\"point\":9"); },
       "does not agree with the record: entry 1 is point "},
      {"a trial missing", [&](auto& l) { l.erase(l.begin() + 2); }, "line 3: trial 3 where 2 was due"},
      {"a stored trial fewer", [&](auto& l) { l.erase(l.end() - 2); },
       "does not agree with the record: its trials stored 55 entries, the record holds 56"},
      {"a damaged line", [&](auto& l) { l[5] = "{"; }, "line 6: not JSON"},
      {"no last line", [&](auto& l) { l.pop_back(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeptExam exam;
    auto lines = exam.journal_lines();
    c.edit(lines);
    exam.write_journal(lines);
    const ToolRun csv = exam.vfrecord({"export", "12130001.OP4"});
    const ToolRun json = exam.vfrecord({"export", "--format", "json", "12130001.OP4"});
    const ToolRun show = exam.vfrecord({"show", "12130001.OP4"});
    for (const ToolRun* r : {&csv, &json, &show}) EXPECT_EQ(r->status, 0) << r->err;
    const auto rows = split_lines(csv.out);
    ASSERT_EQ(rows.size(), 57u);
    const auto doc = parse_json(json.out);
    ASSERT_TRUE(doc);
    const auto record = (*doc)[0];
    EXPECT_EQ(record["journal"].str(), "12130001.jsonl");
    if (c.note.empty()) {
      EXPECT_EQ(csv.err, "");
      EXPECT_TRUE(record["ended"].is_null());
      EXPECT_EQ(record["entries"][0]["reaction_ms"].number(), 237);
      EXPECT_EQ(rows[1].substr(rows[1].size() - 7), ",32,237");
      EXPECT_NE(show.out.find("  ended           (no last line)\n"), std::string::npos);
      continue;
    }
    const std::string said = "vfrecord export: 12130001.OP4: journal 12130001.jsonl: " + c.note;
    EXPECT_EQ(csv.err.rfind(said, 0), 0u) << csv.err;
    EXPECT_EQ(csv.err.substr(csv.err.size() - 11), "; not used\n") << csv.err;
    EXPECT_EQ(std::count(csv.err.begin(), csv.err.end(), '\n'), 1);
    EXPECT_EQ(show.err.rfind("vfrecord show: 12130001.OP4: journal 12130001.jsonl: " + c.note, 0), 0u) << show.err;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].substr(rows[i].size() - 20), ",12130001.jsonl,,,,,") << rows[i];
    }
    EXPECT_TRUE(record["started"].is_null());
    EXPECT_TRUE(record["entries"][0]["reaction_ms"].is_null());
    EXPECT_TRUE(record["entries"][0]["onset_ns"].is_null());
    EXPECT_NE(show.out.find("  journal         12130001.jsonl (not used)\n"), std::string::npos);
  }
}

// Words a journal brings into the CSV are text cells: a start and an end that a
// spreadsheet would take for formulas get a leading quote.
TEST(RecordJournal, CsvCellsFromTheJournalNeverBeginAFormula) {
  const KeptExam exam;
  auto lines = exam.journal_lines();
  auto set_text = [](std::string& line, const std::string& key, const std::string& text) {
    const auto start = line.find("\"" + key + "\":\"") + key.size() + 4;
    line.replace(start, line.find('"', start) - start, text);
  };
  set_text(lines.front(), "calendar_time", "=1+2");
  set_text(lines.back(), "end", "@SUM(1)");
  exam.write_journal(lines);
  const ToolRun r = exam.vfrecord({"export", "12130001.OP4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = split_lines(r.out);
  ASSERT_EQ(rows.size(), 57u);
  EXPECT_NE(rows[1].find(",12130001.jsonl,'=1+2,'@SUM(1),"), std::string::npos) << rows[1];
}

// RECORDS/* as a shell expands it names the journal beside the record: every command
// that reads records refuses it with one line, still does the record exactly as when
// it is named alone, and ends with status 1; check calls it damaged; a walk of the
// folder takes the record only.
TEST(RecordJournal, AJournalNamedAmongTheRecordsIsRefusedByEveryCommand) {
  const KeptExam exam;
  const std::string why = "not a record: " + *vfrecord::record_fault(read_file(exam.journal()));
  EXPECT_NE(why.find("is no cell count"), std::string::npos) << why;
  const fs::path pictures = exam.dir() / "pictures";
  const std::vector<std::string> render = {"-o", pictures.string(), "--station", VFS_STATION_DIR};
  const std::vector<std::vector<std::string>> commands = {
      {"show"}, {"export"}, {"export", "--format", "json"}, {"render"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.back());
    auto run = [&](const std::vector<std::string>& files) {
      fs::remove_all(pictures);
      fs::create_directory(pictures);  // a folder: a picture of each record named is put in it
      std::vector<std::string> args = command;
      args.insert(args.end(), files.begin(), files.end());
      if (command[0] == "render") args.insert(args.end(), render.begin(), render.end());
      ToolRun r = exam.vfrecord(args);
      if (command[0] == "render") r.out = read_file(pictures / "12130001.OP4.png");
      return r;
    };
    const ToolRun alone = run({"12130001.OP4"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_NE(alone.out, "");

    const ToolRun both = run({"12130001.OP4", "12130001.jsonl"});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.err, "vfrecord " + command[0] + ": 12130001.jsonl: " + why + "\n");
    EXPECT_TRUE(both.out == alone.out);
    if (command[0] == "render") {
      EXPECT_EQ(entries(pictures), std::vector<std::string>{"12130001.OP4.png"});
    }

    const ToolRun walked = run({"."});
    EXPECT_EQ(walked.status, 0) << walked.err;
    EXPECT_EQ(walked.err, "");
  }
  const ToolRun check = exam.vfrecord({"check", "12130001.OP4", "12130001.jsonl"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "12130001.OP4: ok\n12130001.jsonl: damaged: " + why.substr(why.find(": ") + 2) + "\n");
}

TEST(RecordJournal, AFileLongerThanAnyRecordIsNoRecord) {
  Scratch dir;
  std::string bytes = read_file(fs::path(VFS_SOURCE_DIR) / "station" / "LN1D01CC.OP4");
  const fs::path huge = dir.write("HUGE.OP4", bytes + std::string(4096, '\0'));
  for (const char* command : {"show", "export"}) {
    const ToolRun r = run_vfrecord({command, huge.string()});
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_EQ(r.err,
              std::string("vfrecord ") + command + ": " + huge.string() +
                  ": not a record: longer than its count: 288 cells make 1176 bytes, the file has more than 2048\n");
  }
}

}  // namespace
