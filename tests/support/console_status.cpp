#include "support/console_status.h"

namespace testing_support {

std::string last_console_status(const StationRun& r) {
  std::string status;
  for (const std::string& name : r.snapshots()) {
    auto snap = r.text_snapshot(name);
    if (!snap || (*snap)["text"][21].str().find("F3/Enter: test") == std::string::npos) continue;
    std::string row = (*snap)["text"][22].str();
    row = row.substr(row.find(' ') + 1);             // after the left frame and its blank
    row = row.substr(0, row.rfind("\xe2\x95\x91"));  // before the right frame
    while (!row.empty() && row.back() == ' ') row.pop_back();
    status = row;
  }
  return status;
}

}  // namespace testing_support
