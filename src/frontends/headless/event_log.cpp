#include "frontends/headless/event_log.h"

#include <string>

namespace frontends {

EventLog::~EventLog() {
  if (file_) std::fclose(file_);
}

bool EventLog::open(const std::filesystem::path& file) {
  // Close-on-exec: a program the station starts must not write into the log.
  file_ = std::fopen(file.c_str(), "wbe");
  return file_ != nullptr;
}

JsonObject EventLog::event(pc::Nanos t, std::string_view ev) {
  const long long micros = (t + 500) / 1000;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%lld.%06lld", micros / 1000000, micros % 1000000);
  JsonObject line;
  line.raw("t", seconds).string("ev", ev);
  return line;
}

bool EventLog::write(const JsonObject& line) {
  if (!file_) return true;
  const std::string text = line.str() + "\n";
  // Each line reaches the file at once, so a run that is killed keeps its log.
  const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  return std::fflush(file_) == 0 && written;
}

}  // namespace frontends
