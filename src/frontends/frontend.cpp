/*
 * Keeps front-end factories in a map by name, so a front end is made, or listed, by the name it
 * was registered under.
 */
#include "frontends/frontend.h"

#include <map>

namespace frontends {

namespace {
std::map<std::string, FrontendFactory>& registry() {
  // A function-local map is built on its first use, so a registration made from a static
  // initializer finds it ready.
  static std::map<std::string, FrontendFactory> r;
  return r;
}
}  // namespace

void register_frontend(const std::string& name, FrontendFactory factory) { registry()[name] = std::move(factory); }

std::unique_ptr<Frontend> make_frontend(const std::string& name, const FrontendOptions& options, std::string& error) {
  auto it = registry().find(name);
  if (it == registry().end()) {
    error = "unknown front end '" + name + "'";
    return nullptr;
  }
  return it->second(options, error);
}

std::vector<std::string> frontend_names() {
  std::vector<std::string> names;
  for (const auto& [name, f] : registry()) names.push_back(name);
  return names;
}

}  // namespace frontends
