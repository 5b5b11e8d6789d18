// The character menu: its soft keys, its wait, its help page and its way back.
#include "editor/editor.h"
#include "editor/pages.h"

namespace glyph {

void Editor::OpenCharacterMenu() {
    InstallKeys(characterMenuKeys(), true);
    LeaveSubScreen = 0;
    // The menu reads no key itself: other keys stay queued for whoever polls next.
    // Nor does it take mouse reports: they are dropped, not left for the editor.
    while (LeaveSubScreen != 1) {
        con.DropMouseReports();
        con.Idle();
    }
}

void Editor::ShowCharacterHelp() {
    ShowPage({pageRows(characterHelpRows()), true, 24, 24, "<SPACE> to continue ...."});
    con.ShowSoftKeys(true);
    enableTraps(con, characterMenuKeys());
}

void Editor::LeaveCharacterMenu() {
    ReturnToEditor();
}

}  // namespace glyph
