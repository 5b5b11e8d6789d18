#pragma once
// The emergency save: when the terminal goes away or the program must end unexpectedly,
// the design is written to a new file that never replaces anything.
#include <optional>
#include <string>

namespace glyph {

class Editor;

// The screen file bytes of rows 1..24 of the design: 24 lines of 80 bytes, CR LF each.
std::string screenFileBytes(const Editor& editor);

// True when rows 1..24 of the design are all blank: there is nothing to rescue.
bool designBlank(const Editor& editor);

// Writes the design to "glyphoramascope.save" in `dir`, or .save.1, .save.2, ... when that
// name exists; falls back to the home directory when `dir` cannot be written. Returns the
// path written, or nothing when the design is blank or no place could be written.
std::optional<std::string> writeRescueFile(const Editor& editor, const std::string& dir = ".");

}  // namespace glyph
