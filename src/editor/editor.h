#pragma once
// The editor: the document, the cursor, the flags of the keyboard hand-over, the state of
// each mode in a record of its own (editor_parts.h), and every command. Each key reaches
// its command through the trap table or the idle loop's poll.
#include <array>
#include <functional>
#include <optional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "design/design.h"
#include "design/direction.h"
#include "design/history.h"
#include "editor/editor_parts.h"
#include "editor/key_table.h"
#include "editor/pages.h"
#include "files/recovery.h"

namespace glyph {

// The colours a design cell is shown in on the console: foreground 0..15, background
// 0..15.
struct ShownColours {
    int fg = 7, bg = 0;
    bool operator==(const ShownColours&) const = default;
};

// Thrown by F9's handler to start again from a fresh design; caught by Run().
struct Restart {};
// Thrown by F10's handler when the user confirms leaving; caught by Run().
struct ExitProgram {};

class Editor {
  public:
    explicit Editor(Console& console);

    // Starts the program: opening pages, then the editor until F10 ends it.
    void Run();
    // The editor from a fresh state onwards (no opening pages); returns when F10 ends
    // the program. Tests start here.
    void RunEditor();

    Console& con;
    // A screen file to load once the opening pages are passed (named on the command line).
    std::string StartupFile;
    // --- The document and the cursor ---
    Document doc;
    int CursorRow = 1;        // 1..24
    int CursorCol = 1;        // 1..80
    std::string PendingChar;  // the character PutCharAtCursor places
    // The colour (attribute byte) every command that writes a character writes it in:
    // light grey on black at the start and after F9.
    uint8_t CurrentColour = Design::kDefaultColour;

    // --- Keyboard hand-over ---
    // Set to 1 by a sub-screen's command that is done (ReturnToEditor, the menus' F10);
    // read by the waiting loop of the file menu, the character menu and the line draw
    // mode, which return when they see it. The editor's idle loop clears it every pass.
    int LeaveSubScreen = 0;
    // Set to 1 by whatever leaves a sub-screen for the editor (ReturnToEditor); read by the
    // editor's idle loop, which puts the editor's key table back at its next empty poll.
    int ReinstallKeyTable = 0;
    // Set to 1 by the directory listing, which ends in the file menu; read by the file
    // menu's loop, which puts its own keys up again.
    int RestartFileMenu = 0;

    // --- Modes and styles ---
    std::string DisplayKind = "COLOR";
    std::string RulerLine;
    bool graphics = false;  // F8: typed codes get 128 added
    // F8's label names the keyboard it switches to: "GRPH" in text mode, "TEXT" in graphics.
    std::string F8Label() const { return graphics ? kGraphicsOnLabel : kGraphicsOffLabel; }
    BoxState boxes;
    LineDrawState lineDraw;
    ProgramCodeSettings programCode;
    BlockState block;
    MouseState mouse;

    // --- Screen buffer, cursor movement and redraw ---
    // Places PendingChar in the current colour at the cursor.
    void PutCharAtCursor();
    void RedrawScreen();
    // Reprints only the cells of rows 1 to 24 whose display differs from the design (what
    // a command changed, or what a box or the ruler covers), then shows the cursor.
    void ShowChangedCells();
    void CursorUp();
    void CursorLeft();
    void CursorRight();
    void CursorDown();
    void NewLine();
    void TabForward();
    // Moves the editor cursor one cell with the wraps of the arrows, without placing.
    void StepCursor(Direction direction);

    // The colours a cell of colour `attribute` shows in: the default colour in the
    // console's own colours (so a design without colour looks as it always has), any
    // other in its own, its background as the design's bright-backgrounds setting says.
    ShownColours ShownColoursOf(uint8_t attribute) const;
    // Writes `codes` at the console cursor as design cells of colour `attribute`.
    void printInColour(std::string_view codes, uint8_t attribute);

    // --- Colour ---
    // Alt+A: the colour page; Enter or a click takes a colour, F10 leaves it as it was,
    // B switches the design's bright backgrounds.
    void ColourPage();
    // Alt+E: the colour of the cell under the cursor becomes the current colour.
    void TakeColourUnderCursor();
    // Alt+L: the current colour on the cell under the cursor, or on every cell of the
    // marked block (the mark goes); the characters stay.
    void LayColour();

    // --- Key tables and main loop ---
    // Puts the editor's key table in force.
    void InstallKeyTable();
    // Puts `table` in force: its soft-key labels, trap definitions, enabling and handlers.
    // With `clearFirst` every other trap key is switched off and every other label blanked.
    void InstallKeys(KeyTrapTable table, bool clearFirst);
    // Points the trap keys of `table` at their commands.
    void BindTrapHandlers(KeyTrapTable table);
    // Runs the command that `table` gives the polled key; false when it gives none.
    bool RunPolledKey(KeyTrapTable table, const std::string& key);
    // Ends a sub-screen: shows the design again (unless `redraw` is false) and hands the
    // keyboard back to the editor.
    void ReturnToEditor(bool redraw = true);
    [[noreturn]] void EditorLoop();
    void EditorLoopPass();  // one pass of the idle loop

    // --- Start-up, re-initialisation and exit ---
    void InitEditorState();
    void RestartEditor();
    void ExitEditor();
    void loadStartupFile();     // StartupFile into the design, at the first start only
    void ShowRecoveredFiles();  // names the rescue files made from killed editors' copies
    void openRescued();         // RescueToOpen into the design, at the first start only
    // After InitEditorState: the design opened at the first start is where undo starts
    // and counts as saved; a fresh start after F9 is a change that Alt+Z takes back.
    void NoteFreshStart(bool first);

    // --- Graphics keyboard mode ---
    void ToggleGraphicsKeyboard();
    void TypeCharacter();

    // --- Boxes ---
    void MarkBoxCorner(int style);
    void CompleteBox();
    void DrawBox();

    // --- Line draw mode ---
    void LineDrawMode();
    void DrawStep(int direction);
    void ToggleLineStyle();
    void TogglePen();
    void LineDrawHelp();
    void LeaveLineDraw();

    // --- Junctions ---
    void IntersectionMode();

    // --- File menu and screen files ---
    void OpenFileMenu();
    void ShowFileHelp();
    void SaveScreenFile();
    void LoadScreenFile();
    void ShowDirectory();
    void LeaveFileMenu();
    // Saves the design to `systemName` in the format of its name; a refusal (a cell the
    // format cannot keep, colour in a screen file, the file system's) is shown in the file
    // box and nothing is written. True when the file was written.
    bool SaveDesignAs(const std::string& systemName);
    // Writes `bytes` to `systemName`, or shows why the file system refused them.
    bool WriteFileOrReport(const std::string& systemName, std::string_view bytes);
    // Loads the design file at `path` in the format of its name into the design, or shows
    // why it cannot; true when a design was loaded.
    bool LoadDesignFrom(const std::string& path);
    // Shows `message` from column 31 of row 22, inside the file-name box, with the bell,
    // and keeps it up for 4 seconds.
    void ShowFileMessage(const std::string& message);
    // Alt+S: saves to the current file without a prompt, or asks for a name when there is
    // none.
    void SaveToCurrentFile();
    std::string FileNameBox();

    // --- Program-code output ---
    void WriteProgramCode();

    // --- Character menu, special boxes, keyboard map ---
    void OpenCharacterMenu();
    void ShowCharacterHelp();
    void SelectSpecialBox();
    void EditUserBox();
    std::string ReadBoxChar(int row);
    void FinishBoxSelection();
    void LeaveCharacterMenu();
    void ShowKeyboardMap();

    // --- Centring ---
    void CenterRowText(int row);
    void CenterLine();
    void CenterScreenHorizontally();
    void CenterScreenVertically();

    // --- Editing ---
    void EraseUp();
    void EraseDown();
    void EraseLeft();
    void EraseRight();
    void InsertChar();
    void DeleteChar();
    void InsertLine();
    void DeleteLine();
    void ShowRuler();

    // --- Blocks ---
    Rect BlockArea() const;                  // from the marked corner to the cursor
    void ShowBlock();                        // the marked block highlighted, or none
    void ToggleBlockMark();
    void CopyBlock();
    void CutBlock();
    void PasteBlock();
    void FillBlock();
    // Alt+J: joins the line characters around the cursor into the one character with
    // their arms; with a block marked, repairs every line character of the block.
    void JoinLines();

    // --- Mouse ---
    // A mouse report in the editor: a left click moves the cursor, a left drag marks a
    // block from the press to the cursor. Other buttons and the wheel do nothing.
    void TakeMouse(const Mouse& report);

    // --- Undo, the changed-design marker and the recovery copy ---
    // Rescue files made at start from the copies of editors that were killed; named on a
    // page of their own before the opening pages.
    std::vector<RescuedCopy> RecoveredFiles;
    // The rescue file Enter chose on that page, opened once the opening pages are passed.
    std::optional<RescuedCopy> RescueToOpen;
    // Why crash protection is off ("" while it works); told once, in the question box.
    std::function<std::string()> RecoveryTrouble;
    bool recoveryTroubleTold = false;
    void Undo();  // Alt+Z, Alt+Backspace
    void Redo();  // Alt+Y
    // Remembers the design as saved or loaded: the marker goes, the recovery copy too.
    void MarkSaved();
    // The terminal title for the current file, whether the design is changed, and the
    // mode and pending state in force.
    std::string TitleText() const;
    // Hands TitleText to the terminal.
    void ShowTitle();
    // What a command waits for while it waits for one key ("a junction key"), or nullptr.
    const char* waitingFor = nullptr;
    // Waits for one key (with every trap key off when `trapsOff`) while the title says
    // what is awaited.
    std::string WaitKeyFor(const char* what, bool trapsOff);

    // Runs after every command, with the cursor where the command started and whether it
    // typed a character: records the change for undo, shows the block as the cursor now
    // spans it, and brings the title up to date.
    void AfterCommand(Place at, bool typed = false);
    // Says once, in the question box, that no recovery copy can be kept and why.
    void TellRecoveryTrouble();

    // --- Help ---
    void ShowMainHelp();
    // Alt+H: the keys no help page lists, a page at a time (Page Down, Page Up), until
    // the space bar.
    void ShowKeysPage();
    // Holds a page on the screen with the soft-key line hidden and every trap key off
    // until one of `keys` is pressed, and returns it; other keys are read and dropped. The
    // caller switches back on the keys of whatever it returns to.
    std::string HoldPage(std::initializer_list<std::string_view> keys);
    // The same, returning the first key or mouse report of any kind: the one way a page
    // that answers more keys, or the mouse, waits.
    Key HoldPageInput();
    // Waits for one key with every trap key off, then switches them all on again.
    std::string WaitKeyTrapsOff();

    // Shows `page` and holds it with every trap key off and the soft-key line hidden until
    // the space bar is pressed, then shows the design again. The caller switches back on
    // the keys of whatever it returns to.
    void ShowPage(const Page& page);
    // Prints the design cells of `area` and puts the console cursor back on the editor's.
    void printCells(const Rect& area);
    // Sets PendingChar and places it at (row, col), moving the editor cursor there.
    void placeAt(int row, int col, const std::string& ch);
};

}  // namespace glyph
