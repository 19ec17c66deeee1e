// The subject form of the operator console: a framed window in the station's text style
// with an edit field for each of the subject's fields and the eye (the catalog's editor),
// a message line and a line of its keys. Tab, Down, Up and Shift+Tab move between the
// fields; Enter accepts when every field is right, else names the first wrong one on the
// message line and goes to it; Esc cancels. Typing the ID of a subject `known` finds
// fills in the rest (instrument/subject_fields.h); typing another, unknown ID empties the
// names and the birth date, which were another person's. The console redraws its screen after.
#pragma once

#include <chrono>
#include <optional>

#include "exam/subject.h"
#include "exam/subject_directory.h"

namespace vfs {

struct Station;

// The subject and eye accepted, or nothing when the operator cancelled. The form shows
// `subject` and `eye` to begin with; a birth date must not be after `today`.
std::optional<SubjectAndEye> run_subject_form(Station& s, const std::optional<Subject>& subject,
                                              const std::optional<Eye>& eye, SubjectDirectory& known,
                                              std::chrono::year_month_day today);

}  // namespace vfs
