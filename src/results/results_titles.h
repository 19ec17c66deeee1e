// The titles of the results view, written in text cells over the chart frame.
#pragma once

#include "results/results_choice.h"

namespace vfs {

struct Station;

// The record's file name and the texts for reaction times or for thresholds; rows of the
// lower titles move down by the ParamBlock's row shift. Nothing for ResultsTitles::none.
void write_results_titles(Station& s, ResultsTitles titles);

}  // namespace vfs
