// The character menu: its soft keys, its wait, its help page and its way back.
#include "editor/editor.h"
#include "editor/pages.h"

namespace glyph {

void Editor::OpenCharacterMenu() {
    InstallKeys(characterMenuKeys(), true);
    LeaveSubScreen = 0;
    // The menu reads no key itself: other keys stay queued for whoever polls next.
    while (LeaveSubScreen != 1) con.Idle();
}

void Editor::ShowCharacterHelp() {
    ShowPage({pageRows(characterHelpRows()), true, 24, 24, "<SPACE> to continue ...."});
    con.ShowSoftKeys(true);
    for (const KeyTrapRow& row : characterMenuKeys()) con.EnableTrap(row.trap);
}

void Editor::LeaveCharacterMenu() {
    ReturnToEditor();
}

}  // namespace glyph
