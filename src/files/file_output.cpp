#include "files/file_output.h"

#include <cerrno>

#include "console/cp437.h"

namespace glyph {

namespace {
constexpr int kMessageMs = 4000;

// The few words the file-name box gives for the system's error number `err`.
std::string reasonOf(int err) {
    struct Reason {
        int err;
        const char* words;
    };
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
    return action + ": " + reasonOf(failure.error);
}

std::string systemFileName(const std::string& typed) {
    return cp437::toUtf8(typed);
}

void showFileMessage(Console& con, const std::string& message) {
    con.Locate(22, 31, false);
    con.PrintText(message + "\a", true);
    con.Pause(kMessageMs);
}

bool writeLinesOrReport(Console& con, const std::string& name, std::span<const std::string> lines) {
    return writeFileOrReport(con, systemFileName(name), lines);
}

bool writeFileOrReport(Console& con, const std::string& systemName,
                       std::span<const std::string> lines) {
    try {
        con.FileOpenOutput(systemName);
        for (const std::string& line : lines) con.FileWriteLine(line);
        con.FileClose();
        return true;
    } catch (const FileFailure& failure) {
        con.FileAbandon();
        std::string text = fileFailureText("Cannot save", failure).substr(0, kFileBoxInside);
        text.resize(kFileBoxInside, ' ');  // covers the prompt and the typed name
        showFileMessage(con, text);
        return false;
    }
}

}  // namespace glyph
