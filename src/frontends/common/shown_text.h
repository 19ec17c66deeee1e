// Text from outside (a key script's token, a command-line word) made safe to quote in a
// message on a terminal: control bytes, C1 controls and bytes that are not UTF-8 become
// \xNN escapes, and a long text is cut with "..." so one line stays one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frontends {

std::string shown_text(std::string_view text, std::size_t max_chars = 40);

}  // namespace frontends
