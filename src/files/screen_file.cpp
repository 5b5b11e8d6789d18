#include "files/screen_file.h"

namespace glyph {

bool openScreenFile(Console& con, const std::string& path) {
    // The console refuses anything but a plain file, without waiting on a pipe.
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
