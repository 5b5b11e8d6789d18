#pragma once
// Writing a screen file or program-code file from the file-name box, and what the user
// sees when the file system refuses it.
#include <span>
#include <string>

#include "console/console.h"

namespace glyph {

// The short text shown in the file-name box for a refused file ("Cannot save: disk
// full" for the action "Cannot save"); it fits the 27 columns inside the box.
std::string fileFailureText(const std::string& action, const FileFailure& failure);

// Columns 31 to 57: the inside of the file-name box after its left frame.
constexpr size_t kFileBoxInside = 27;

// Writes `lines` to the file `name` (as typed, in code page 437) through the console's
// output file, which replaces an existing file only once everything was written. On a
// refusal of the file system nothing is replaced: the reason is shown on row 22 of the
// file-name box with the bell, for 4 seconds. Returns true when the file was written.
bool writeLinesOrReport(Console& con, const std::string& name, std::span<const std::string> lines);

// The same for a name as the file system knows it (UTF-8, any length).
bool writeFileOrReport(Console& con, const std::string& systemName,
                       std::span<const std::string> lines);

// The name the file system is given for a name typed in code page 437.
std::string systemFileName(const std::string& typed);

// Shows `message` from column 31 of row 22, inside the file-name box, with the bell, and
// keeps it up for 4 seconds.
void showFileMessage(Console& con, const std::string& message);

}  // namespace glyph
