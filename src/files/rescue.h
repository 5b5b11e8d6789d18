#pragma once
// The emergency save: when the terminal goes away or the program must end unexpectedly,
// the design is written to a new file that never replaces anything.
#include <optional>
#include <string>

#include "design/design.h"

namespace glyph {

// Writes the design to "glyphoramascope.save" in `dir`, or .save.1, .save.2, ... when that
// name exists; falls back to the home directory when `dir` cannot be written. Returns the
// path written, or nothing when the design is blank or no place could be written.
std::optional<std::string> writeRescueFile(const Design& design, const std::string& dir = ".");

// Writes `bytes` to a new file under the first free rescue name in `dir` as above, or in
// the home directory when `dir` cannot be written. Returns the path written.
std::optional<std::string> writeRescueBytes(const std::string& bytes, const std::string& dir = ".");

}  // namespace glyph
