#pragma once
// Failures the editor's idle loop absorbs: the running command and every handler it
// ran inside are abandoned, and the next key is read.
#include <stdexcept>
#include <string>

namespace glyph {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file the file system refused (missing, unwritable, disk full, ...). `error` is the
// system's error number for the refusal, or 0 when the refusal is the program's own.
struct FileFailure : Failure {
    explicit FileFailure(const std::string& what, int err = 0) : Failure(what), error(err) {}
    int error;
};

}  // namespace glyph
