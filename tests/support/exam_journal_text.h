// A small operator's trial journal as text, for the index's tests: the first line with
// the fields an index row takes (subject and eye as JSON given), one trial and the end
// (2.5 s). The subjects are made up.
#pragma once

#include <string>

namespace testing_support {

// `subject` and `eye` are JSON ("null", R"("left")", an object); the exam started at noon
// (+01:00) on December 10 + `day`, 2025.
inline std::string exam_journal_text(const std::string& base, const std::string& subject, const std::string& eye,
                                     int day) {
  const std::string date = "2025-12-1" + std::to_string(day);
  return R"({"journal":"vfstation trials","format":1,"version":"0.1.0","record":"RECORDS\\)" + base +
         R"(.OP4","preset":6,"test_mode":1,"levels":1,"points":56,"calendar_time":")" + date +
         R"(T12:00:00+0100","utc_time":")" + date + R"(T11:00:00.000000Z","presentations":1,"subject":)" + subject +
         R"(,"eye":)" + eye +
         "}\n"
         R"({"trial":1,"point":45,"level":0,"key":32,"value":0.21,"ended":"key"})"
         "\n"
         R"({"end":"complete","values":3,"entries":1,"record":"RECORDS\\)" +
         base +
         R"(.OP4","duration_ns":2500000000})"
         "\n";
}

}  // namespace testing_support
