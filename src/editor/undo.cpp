// Undo and redo, and the changed-design marker in the terminal's title.
#include "editor/editor.h"

namespace glyph {

void Editor::AfterCommand(Place at, bool typed) {
    doc.record(at, typed);
    ShowBlock();
    con.backend().setTitle(TitleText());  // the terminal is written only when it changes
}

void Editor::MarkSaved() {
    doc.markSaved();
}

std::string Editor::TitleText() const {
    std::string title = doc.modified() ? "* " : "";
    if (!doc.CurrentFile.empty()) title += doc.CurrentFile + " - ";
    return title + "Glyphoramascope";
}

namespace {
// Puts a step of the history in force: its design, the cursor where it was made.
void restore(Editor& ed, const History::Step& step) {
    ed.doc.ScreenLines = step.design;
    ed.doc.LastDesign = step.design;
    ed.CursorRow = step.at.row;
    ed.CursorCol = step.at.col;
    ed.ShowChangedCells();
}
}  // namespace

void Editor::Undo() {
    if (auto step = doc.Changes.undo(doc.ScreenLines)) {
        restore(*this, *step);
    } else {
        con.Bell();
    }
}

void Editor::Redo() {
    if (auto step = doc.Changes.redo(doc.ScreenLines)) {
        restore(*this, *step);
    } else {
        con.Bell();
    }
}

}  // namespace glyph
