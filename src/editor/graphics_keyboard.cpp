// Text and graphics keyboard modes and the typing path.
#include "editor/editor.h"

namespace glyph {

void Editor::ToggleGraphicsKeyboard() {
    F8Label = F8Label == kGraphicsOffLabel ? kGraphicsOnLabel : kGraphicsOffLabel;
    con.SetSoftKeyLabel(8, F8Label);
}

void Editor::TypeCharacter() {
    if (F8Label == kGraphicsOnLabel) {
        auto code = static_cast<uint8_t>(PendingChar[0]);
        // A code of 128 or more has no graphics counterpart: nothing is placed.
        if (code >= 128) throw Failure("Illegal function call");
        PendingChar = std::string(1, static_cast<char>(code + 128));
    }
    PutCharAtCursor();
    if (++CursorCol > 80) {
        CursorCol = 1;
        if (++CursorRow > 24) CursorRow = 1;
    }
}

}  // namespace glyph
