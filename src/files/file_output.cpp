/*
 * Turns file-system failures into the file-name box's short words, converts typed names to UTF-8,
 * writes bytes to a file and joins lines for writing.
 */
#include "files/file_output.h"

#include <cerrno>

#include "console/cp437.h"
#include "console/text_file.h"

namespace glyph {

namespace {
// The few words the file-name box gives for the system's error number `err`.
std::string reasonOf(int err) {
    struct Reason {
        int err;
        const char* words;
    };
    // ENOSPC, EDQUOT and EFBIG all read "disk full"; a number not listed reads "file error".
    static const Reason kReasons[] = {
        {ENOSPC, "disk full"},      {EDQUOT, "disk full"},      {EFBIG, "disk full"},
        {EACCES, "no permission"},  {EPERM, "no permission"},   {EROFS, "read-only disk"},
        {ENOENT, "bad directory"},  {ENOTDIR, "bad directory"}, {EISDIR, "is a directory"},
        {ENAMETOOLONG, "bad name"}, {EINVAL, "bad name"},       {EILSEQ, "bad name"},
        {EIO, "disk error"},
    };
    for (const Reason& r : kReasons) {
        if (err == r.err) return r.words;
    }
    return "file error";
}
}  // namespace

std::string fileFailureText(const std::string& action, const FileFailure& failure) {
    // An action "Cannot save" with ENOSPC gives "Cannot save: disk full".
    return action + ": " + reasonOf(failure.error);
}

std::string systemFileName(const std::string& typed) {
    return cp437::toUtf8(typed);
}

std::optional<FileFailure> writeFileBytes(const std::string& systemName, std::string_view bytes) {
    // A FileFailure from opening, writing or closing is returned, not thrown; nothing means the
    // bytes were written and closed.
    try {
        auto file = TextFile::openOutput(systemName);
        file->writeBytes(bytes);
        file->close();
        return std::nullopt;
    } catch (const FileFailure& failure) {
        return failure;
    }
}

std::string fileLines(std::span<const std::string> lines) {
    std::string bytes;
    // Every line, the last included, ends in CR LF; no lines give an empty string.
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

}  // namespace glyph
