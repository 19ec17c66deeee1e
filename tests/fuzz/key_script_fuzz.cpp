// Fuzz target: any bytes as a key script of the headless harness. Parsing ends with
// entries or a one-line reason that quotes nothing raw: no control byte reaches the
// terminal, and the reason stays short whatever the line.
#include <cstdlib>

#include "frontends/headless/key_script.h"
#include "require.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = frontends::parse_key_script(text, error);
  if (!script) {
    require(error.rfind("line ", 0) == 0);
    require(error.size() < 300);
    for (char c : error) require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    return 0;
  }
  for (const auto& e : *script) {
    require(e.delay >= 0 && e.line >= 1);
    if (e.kind == frontends::ScriptEntry::Kind::key) require(e.key.code != 0);
  }
  return 0;
}
