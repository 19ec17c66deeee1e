// The index's rows as vfrecord exams and subjects show them: a table for people to
// read, CSV and JSON for programs. An exam names its subject by id only; the subjects'
// names are in the subjects listing. A value the index lacks is "-" in a table, an empty
// CSV field and null in JSON.
#pragma once

#include <string>
#include <vector>

#include "exam/exam_index.h"

namespace vfrecord {

std::string exams_table(const std::vector<vfs::ExamRow>& rows);
std::string exams_csv(const std::vector<vfs::ExamRow>& rows);
// An array of one object per exam: record, journal, subject, eye, age_years, started,
// started_utc, preset, test_mode, levels, points, duration_s, presentations, trials,
// values, end, station_version.
std::string exams_json(const std::vector<vfs::ExamRow>& rows);

std::string subjects_table(const std::vector<vfs::SubjectSummary>& subjects);

}  // namespace vfrecord
