// Undo and redo, and the changed-design marker in the terminal's title.
#include "editor/editor.h"

namespace glyph {

void Editor::AfterCommand(Place at, bool typed) {
    Changes.record(LastDesign, ScreenLines, at, typed);
    LastDesign = ScreenLines;
    ShowBlock();
    con.backend().setTitle(TitleText());  // the terminal is written only when it changes
}

void Editor::MarkSaved() {
    Changes.markSaved(ScreenLines);
}

std::string Editor::TitleText() const {
    std::string title = Changes.modified(ScreenLines) ? "* " : "";
    if (!CurrentFile.empty()) title += CurrentFile + " - ";
    return title + "Glyphoramascope";
}

namespace {
// Puts a step of the history in force: its design, the cursor where it was made.
void restore(Editor& ed, const History::Step& step) {
    ed.ScreenLines = step.design;
    ed.LastDesign = step.design;
    ed.CursorRow = step.at.row;
    ed.CursorCol = step.at.col;
    ed.RedrawScreen();
}
}  // namespace

void Editor::Undo() {
    if (auto step = Changes.undo(ScreenLines)) {
        restore(*this, *step);
    } else {
        con.PrintText("\x07", false);
    }
}

void Editor::Redo() {
    if (auto step = Changes.redo(ScreenLines)) {
        restore(*this, *step);
    } else {
        con.PrintText("\x07", false);
    }
}

}  // namespace glyph
