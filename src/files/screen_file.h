#pragma once
// Reading a screen file into the 24 design rows, as leniently as the file menu's load.
#include <string>

#include "console/console.h"
#include "design/design.h"

namespace glyph {

// True when nothing at all is at `path` yet: a new design is saved there, not read.
bool screenFileMissing(const std::string& path);

// Opens the screen file `path` (a file-system name) as the console's input file. False
// when it cannot be opened or is no plain file (a device or a pipe might never end).
bool openScreenFile(Console& con, const std::string& path);

// Reads the open screen file into rows 1 to 24 and closes it: each line padded with
// blanks or cut to 80 characters, rows after the last line blank, lines after the 24th
// not read. Throws FileFailure when the file system refuses a read.
Design readScreenFile(Console& con);

}  // namespace glyph
