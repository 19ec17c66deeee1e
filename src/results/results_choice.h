// What the results view shows for the current record: the diagram, the value scale it
// maps onto, and the titles that go with it.
#pragma once

#include <cstdint>

namespace vfs {

struct Configuration;
struct RecordSlot;

enum class ResultsDiagram { grid_fields, eye_fields, bar_charts };
enum class ResultsTitles { none, reaction_times, thresholds };

struct ResultsChoice {
  ResultsDiagram diagram = ResultsDiagram::eye_fields;
  ResultsTitles titles = ResultsTitles::none;
  float scale_low = 0.0f;
  float scale_high = 0.0f;
};

// Decided from the record's header, the ParamBlock and the LuminanceTable.
ResultsChoice choose_results_view(const RecordSlot& record, const Configuration& config);

}  // namespace vfs
