// Text and graphics keyboard modes and the typing path.
#include "design/storable.h"
#include "editor/editor.h"

namespace glyph {

void Editor::ToggleGraphicsKeyboard() {
    graphics = !graphics;
    con.SetSoftKeyLabel(8, F8Label());
}

void Editor::TypeCharacter() {
    if (graphics) {
        auto code = static_cast<uint8_t>(PendingChar[0]);
        // A code of 128 or more has no graphics counterpart: nothing is placed.
        if (code >= 128) throw Failure("Illegal function call");
        PendingChar = std::string(1, static_cast<char>(code + 128));
    }
    // A character a screen file cannot keep in this cell is refused with the bell, so that
    // a save never reads back different.
    if (!PendingChar.empty() &&
        unstorableReason(static_cast<uint8_t>(PendingChar[0]), CursorRow, CursorCol)) {
        PendingChar.clear();
        con.Bell();
        return;
    }
    PutCharAtCursor();
    if (++CursorCol > 80) {
        CursorCol = 1;
        if (++CursorRow > 24) CursorRow = 1;
    }
}

}  // namespace glyph
