#include "files/file_output.h"

#include <cerrno>
#include <cstring>

#include "console/cp437.h"

namespace glyph {

namespace {
constexpr int kMessageMs = 4000;

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The console's file failures end with the system's own wording of the error; this
// finds which error it was and gives it in a few words.
std::string reasonOf(const std::string& what) {
    struct Reason {
        int err;
        const char* words;
    };
    static const Reason reasons[] = {
        {ENOSPC, "disk full"},      {EDQUOT, "disk full"},      {EFBIG, "disk full"},
        {EACCES, "no permission"},  {EPERM, "no permission"},   {EROFS, "read-only disk"},
        {ENOENT, "bad directory"},  {ENOTDIR, "bad directory"}, {EISDIR, "is a directory"},
        {ENAMETOOLONG, "bad name"}, {EINVAL, "bad name"},       {EILSEQ, "bad name"},
        {EIO, "disk error"},
    };
    if (endsWith(what, "it is a directory")) return "is a directory";
    for (const Reason& r : reasons) {
        if (endsWith(what, std::string(": ") + std::strerror(r.err))) return r.words;
    }
    return "file error";
}
}  // namespace

std::string fileFailureText(const std::string& action, const FileFailure& failure) {
    return action + ": " + reasonOf(failure.what());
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
