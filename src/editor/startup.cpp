// Start-up, re-initialisation and exit.
#include "editor/editor.h"

namespace glyph {

void Editor::Run() {
    if (DisplayKind == "COLOR") {
        con.SetTextMode();
        con.SetColor(3, 0, 12);
    }
    RunEditor();
}

void Editor::RunEditor() {
    try {
        while (true) {
            try {
                InitEditorState();
                InstallKeyTable();
                EditorLoop();
            } catch (const Restart&) {
                // F9: start again with an empty design.
            }
        }
    } catch (const ExitProgram&) {
    }
}

void Editor::InitEditorState() {
    con.Locate(1, 1, true, 0, 7);
    CursorRow = 1;
    CursorCol = 1;
    LeaveSubScreen = 0;
    ReinstallKeyTable = 0;
    RestartFileMenu = 0;
    RulerLine = "01--|----10---|----20---|----30---|----40---|----50---|----60---|----70---|---79";
    F8Label = "GRPH";
    BoxStyle = 0;
    ScreenLines.fill(blankRow());
    con.ClearScreen();
}

void Editor::RestartEditor() { throw Restart{}; }

void Editor::ExitEditor() { throw ExitProgram{}; }

}  // namespace glyph
