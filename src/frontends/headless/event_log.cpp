#include "frontends/headless/event_log.h"

namespace frontends {

EventLog::~EventLog() {
  if (file_) std::fclose(file_);
}

bool EventLog::open(const std::filesystem::path& file) {
  file_ = std::fopen(file.c_str(), "wb");
  return file_ != nullptr;
}

void EventLog::write(pc::Nanos t, std::string_view ev, std::string_view fields) {
  if (!file_) return;
  long long micros = (t + 500) / 1000;
  std::fprintf(file_, "{\"t\":%lld.%06lld,\"ev\":\"%.*s\"%.*s}\n", micros / 1000000, micros % 1000000,
               static_cast<int>(ev.size()), ev.data(), static_cast<int>(fields.size()), fields.data());
  // Each line reaches the file at once, so a run that is killed keeps its log.
  std::fflush(file_);
}

std::string EventLog::quote(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace frontends
