// events.jsonl: one JSON object per line, each with the virtual time in seconds
// (6 decimals) and the kind of event, then the event's own fields.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "pc/clock.h"
#include "pc/json_text.h"

namespace frontends {

using pc::json_quote;
using pc::JsonArray;
using pc::JsonObject;

class EventLog {
 public:
  EventLog() = default;
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  bool open(const std::filesystem::path& file);
  // The start of an event's line: "t" and "ev"; the caller adds the event's fields.
  static JsonObject event(pc::Nanos t, std::string_view ev);
  // Writes the line and flushes it. False when the file refused it; true without a file.
  bool write(const JsonObject& line);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace frontends
