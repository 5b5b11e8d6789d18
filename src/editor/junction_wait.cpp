// F5: the junction key wait.
#include "editor/editor.h"
#include "lineart/junction_keys.h"

namespace glyph {

void Editor::IntersectionMode() {
    // The wait lets trap keys run, so the arrows can still move the cursor before the
    // junction key arrives.
    const std::string key = WaitKeyFor("a junction key", false);
    // Any other key is used up and does nothing.
    if (auto ch = junctionForKey(key)) {
        PendingChar = std::string(1, *ch);
        PutCharAtCursor();
        con.Locate(CursorRow, CursorCol);
    }
}

}  // namespace glyph
