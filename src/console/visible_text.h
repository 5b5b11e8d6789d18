#pragma once
// Text from outside the program (file names, paths, command-line arguments) as a message
// shows it: a terminal must never take part of a name for a command of its own.
#include <string>
#include <string_view>

namespace glyph {

// `text` (UTF-8) with every control character made visible: C0 controls, DEL and the C1
// controls as "\x1b", "\x7f", "\u009b"; a byte that is no part of valid UTF-8 as "\xff".
// Everything else, backslashes included, stays as it is, so text without control
// characters comes back unchanged and applying it twice changes nothing more.
std::string visibleText(std::string_view text);

}  // namespace glyph
