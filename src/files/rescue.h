#pragma once
// The emergency save: when the terminal goes away or the program must end unexpectedly,
// the design is written to a new file that never replaces anything.
#include <optional>
#include <string>

#include "design/design.h"

namespace glyph {

// Writes the design to "glyphoramascope.save" in `dir`, or .save.1, .save.2, ... when that
// name exists; falls back to the home directory when `dir` cannot be written. A design a
// screen file cannot hold exactly (colours, or a code it cannot keep where it stands) goes
// to "glyphoramascope.save.bin" (.save.1.bin, ...) as a BIN file instead, which reads back
// as the same design. Returns the path written, or nothing when the design is blank or no
// place could be written.
std::optional<std::string> writeRescueFile(const Design& design, const std::string& dir = ".");

// Writes `bytes` to a new file under the first free rescue name in `dir` as above, with
// `ending` after it, or in the home directory when `dir` cannot be written. Returns the
// path written.
std::optional<std::string> writeRescueBytes(const std::string& bytes, const std::string& dir = ".",
                                            const std::string& ending = "");

// Keeps a design the user left unsaved at exit as "left-at-exit.bin" in the state directory
// `stateDir` (one such design; the next one replaces it). Returns the path, or nothing
// when the directory is not the user's own or cannot be written.
std::optional<std::string> keepDesignLeftAtExit(const Design& design, const std::string& stateDir);

}  // namespace glyph
