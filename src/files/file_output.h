#pragma once
// Writing a design or program-code file, and the words the file-name box gives for a
// refusal of the file system. Values only: the editor says them on the screen.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/failure.h"

namespace glyph {

// The short text shown in the file-name box for a refused file ("Cannot save: disk
// full" for the action "Cannot save"); it fits the 27 columns inside the box.
std::string fileFailureText(const std::string& action, const FileFailure& failure);

// Columns 31 to 57: the inside of the file-name box after its left frame.
constexpr size_t kFileBoxInside = 27;

// Writes `bytes` to the file `systemName` (as the file system names it), replacing an
// existing file only once everything was written. Returns the file system's refusal, or
// nothing when the file was written; on a refusal nothing is replaced.
std::optional<FileFailure> writeFileBytes(const std::string& systemName, std::string_view bytes);

// The bytes of a file of `lines`, each ended by CR LF.
std::string fileLines(std::span<const std::string> lines);

// The name the file system is given for a name typed in code page 437.
std::string systemFileName(const std::string& typed);

}  // namespace glyph
