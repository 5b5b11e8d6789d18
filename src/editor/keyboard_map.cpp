// The keyboard map screen: which key types which graphics character.
#include "charset/keyboard_map_rows.h"
#include "editor/editor.h"
#include "editor/pages.h"

namespace glyph {

namespace {
MapPanelTail mapPanel() {
    MapPanelTail tail{};
    tail[3] = "     Press <SPACE> to return        ";  // row 13
    return tail;
}
}  // namespace

void Editor::ShowKeyboardMap() {
    const auto rows = keyboardMapPage(mapPanel());
    ShowPage({{rows.begin(), rows.end()}, true, 0, 0, ""});
    con.SwitchAllTraps(true);
    con.ShowSoftKeys(true);
    // The map always ends the character menu: back to the editor, not to the menu.
    ReturnToEditor(false);
}

}  // namespace glyph
