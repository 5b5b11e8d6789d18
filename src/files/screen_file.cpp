#include "files/screen_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace glyph {

bool screenFileMissing(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool openScreenFile(Console& con, const std::string& path) {
    // The console refuses anything but a plain file, without waiting on a pipe.
    try {
        con.FileOpenInput(path);
    } catch (const FileFailure&) {
        return false;
    }
    return true;
}

Design readScreenFile(Console& con) {
    std::vector<std::string> lines;
    while (lines.size() < Design::kRows && !con.FileAtEnd()) lines.push_back(con.FileReadLine());
    con.FileClose();
    return Design::fromLines(lines);
}

}  // namespace glyph
