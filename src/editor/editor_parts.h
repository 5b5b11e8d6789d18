#pragma once
// The parts of the editor's state, each a plain record a command can be handed on its own:
// the document, the boxes, the line draw mode, the program-code settings, the block and
// clipboard, and the mouse.
#include <array>
#include <string>
#include <vector>

#include "design/design.h"
#include "design/history.h"
#include "files/sauce.h"

namespace glyph {

// The design being edited, its history and the file it belongs to.
struct Document {
    Design ScreenLines;
    History Changes;    // every change of the run; survives F9
    Design LastDesign;  // the design as Changes last saw it
    // Where Alt+S saves, as the file system names it: the file named on the command line,
    // else the last one loaded or saved through the file menu; empty after F9.
    std::string CurrentFile;
    // The title, author, group and date a loaded file's SAUCE record gave, kept when saved.
    SauceText Sauce;

    // Whether the design differs from its last save or load.
    bool modified() const { return Changes.modified(ScreenLines); }
    // Remembers the design as saved or loaded.
    void markSaved() { Changes.markSaved(ScreenLines); }
    // Records what changed since the last call as one change made at `at`.
    void record(Place at, bool typed) {
        Changes.record(LastDesign, ScreenLines, at, typed);
        LastDesign = ScreenLines;
    }
};

// A box between two corners: the marked corner's style and the characters drawn.
struct BoxState {
    int BoxStyle = 0;  // 0 none, 1 single, 2 double, 3 user-defined
    int BoxStartRow = 0, BoxStartCol = 0, BoxEndRow = 0, BoxEndCol = 0;
    BoxSet BoxChars;
    BoxSet UserBoxChars;  // empty until a special box is chosen; survives F9
    std::string LastBoxChar;
};

// The line draw mode: the pen, the line style and the direction of the last step.
struct LineDrawState {
    bool penDown = false;
    bool doubleLines = false;
    BoxSet LineChars;
    int DrawDirection = 0;  // 0 none, 1 up, 2 left, 3 right, 4 down

    // F3's label names what it does next: "P-Dn" while the pen is up, "P-Up" while down.
    const char* penLabel() const;
    // F2's label names the lines drawn now.
    const char* styleLabel() const;
};

// The settings F4 asks for, kept from one F4 to the next.
struct ProgramCodeSettings {
    int NumberLines = 0;
    float LineNumber = 0, LineIncrement = 0;
    std::string LineBegin, LineEnd;
    int QuoteRows = 0;
    std::array<std::string, 24> CodeLines;
};

// The marked block and the last block copied.
struct BlockState {
    bool BlockMarked = false;
    int BlockMarkRow = 0, BlockMarkCol = 0;  // the corner Alt+B marked
    CellBlock Clipboard;  // the last block copied, with its colours; survives F9
};

// The left button as the mouse reports it.
struct MouseState {
    int MousePressRow = 0, MousePressCol = 0;  // where the left button went down; 0: up
    bool MouseDragging = false;                // it moved while down: a block is marked
};

}  // namespace glyph
