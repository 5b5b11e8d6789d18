#include "files/screen_file.h"

#include <sys/stat.h>

namespace glyph {

bool openScreenFile(Console& con, const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    try {
        con.FileOpenInput(path);
    } catch (const FileFailure&) {
        return false;
    }
    return true;
}

ScreenRows readScreenFile(Console& con) {
    const std::string blanks(80, ' ');
    ScreenRows rows;
    for (std::string& row : rows) {
        row = con.FileAtEnd() ? blanks : (con.FileReadLine() + blanks).substr(0, 80);
    }
    con.FileClose();
    return rows;
}

}  // namespace glyph
