// events.jsonl: one JSON object per line, each with the virtual time in seconds
// (6 decimals) and the kind of event.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace frontends {

class EventLog {
 public:
  EventLog() = default;
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  bool open(const std::filesystem::path& file);
  // fields: the rest of the object after "ev", e.g. ,"key":13 (already JSON).
  void write(pc::Nanos t, std::string_view ev, std::string_view fields = {});
  static std::string quote(std::string_view utf8);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace frontends
