#pragma once
// The parts of the editor's state, each a plain record a command can be handed on its own:
// the document, the boxes, the line draw mode, the program-code settings, the block and
// clipboard, and the mouse.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "design/design.h"
#include "design/history.h"
#include "files/design_file.h"
#include "files/sauce.h"

namespace glyph {

// The file a design belongs to at one moment: its name, what it holds as far as the
// editor knows, and its stamp on disk.
struct FileSide {
    std::string name;
    Design saved;
    std::optional<FileStamp> stamp;
    bool operator==(const FileSide&) const = default;
};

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
    // The current file as it was on disk when it was loaded or saved here: a save over a
    // file that changed since (another editor saved it) asks first.
    std::optional<FileStamp> DiskStamp;

    // Whether the design differs from its last save or load.
    bool modified() const { return Changes.modified(ScreenLines); }
    // Remembers the design as saved or loaded.
    void markSaved() { Changes.markSaved(ScreenLines); }
    // Records what changed since the last call as one change made at `at`. A change that
    // also changed the file (a load, F9) keeps both sides of the file with it.
    void record(Place at, bool typed);
    // After an undo (or redo) of the change recorded with `note`: the file as it was
    // before (or after) that change is the current file again.
    void restoreFile(int note, bool undone);

    // The file as it is now.
    FileSide fileSide() const { return {CurrentFile, Changes.savedDesign(), DiskStamp}; }
    FileSide lastFile;  // the file as the last record saw it
    // The two sides of each change that changed the file, by note number.
    std::map<int, std::pair<FileSide, FileSide>> fileChanges;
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
    bool active = false;  // the mode is in force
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
