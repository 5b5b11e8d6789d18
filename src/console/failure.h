#pragma once
// Failures the editor's idle loop absorbs: the running command and every handler it
// ran inside are abandoned, and the next key is read.
#include <stdexcept>

namespace glyph {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file the file system refused (missing, unwritable, disk full, ...).
struct FileFailure : Failure {
    using Failure::Failure;
};

}  // namespace glyph
