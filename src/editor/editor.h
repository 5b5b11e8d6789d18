#pragma once
// The editor: the design, the cursor, the flags of the keyboard hand-over, and every
// command. Commands take no arguments and read and change this shared state; each key
// reaches its command through the trap table or the idle loop's poll.
#include <array>
#include <span>
#include <string>

#include "console/console.h"
#include "design/design.h"
#include "design/direction.h"

namespace glyph {

// One of a menu's trap keys and its soft-key label.
struct MenuKey {
    int n;
    const char* label;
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

    // --- The design and the cursor ---
    Design ScreenLines;
    int CursorRow = 1;        // 1..24
    int CursorCol = 1;        // 1..80
    std::string PendingChar;  // the character PutCharAtCursor places

    // --- Keyboard hand-over ---
    int LeaveSubScreen = 0;
    int ReinstallKeyTable = 0;
    int RestartFileMenu = 0;

    // --- Modes and styles ---
    std::string DisplayKind = "COLOR";
    std::string RulerLine;
    std::string F8Label = "GRPH";  // "GRPH": text keyboard mode; "TEXT": graphics mode
    int BoxStyle = 0;              // 0 none, 1 single, 2 double, 3 user-defined
    int BoxStartRow = 0, BoxStartCol = 0, BoxEndRow = 0, BoxEndCol = 0;
    BoxSet BoxChars;
    BoxSet UserBoxChars;  // empty until a special box is chosen; survives F9
    std::string LastBoxChar;

    // --- Line draw mode ---
    std::string PenLabel = "P-Dn";  // "P-Dn": pen up; "P-Up": pen down
    std::string LineStyleLabel = "Sngl";
    BoxSet LineChars;
    int DrawDirection = 0;  // 0 none, 1 up, 2 left, 3 right, 4 down

    // --- Program-code output ---
    int NumberLines = 0;
    float LineNumber = 0, LineIncrement = 0;
    std::string LineBegin, LineEnd;
    int QuoteRows = 0;
    std::array<std::string, 24> CodeLines;

    // --- Screen buffer, cursor movement and redraw ---
    void PutCharAtCursor();
    void RedrawScreen();
    void CursorUp();
    void CursorLeft();
    void CursorRight();
    void CursorDown();
    void NewLine();
    void TabForward();
    // Moves the editor cursor one cell with the wraps of the arrows, without placing.
    void StepCursor(Direction direction);

    // --- Key dispatch and main loop ---
    void InstallKeyTable();
    [[noreturn]] void EditorLoop();
    void EditorLoopPass();  // one pass of the idle loop

    // --- Start-up, re-initialisation and exit ---
    void InitEditorState();
    void RestartEditor();
    void ExitEditor();
    void loadStartupFile();  // StartupFile into the design, at the first start only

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

    // --- Help ---
    void ShowMainHelp();

    // Puts up a menu's soft-key line and keys: every label blank and every trap key off
    // but the menu's own.
    void showMenuKeys(std::span<const MenuKey> keys);
    // Holds a page on the display with every trap key off and the soft-key line hidden
    // until the space bar is pressed, then shows the design again. The caller switches
    // back on the keys of whatever it returns to.
    void closePageOnSpace();
    // Sets PendingChar and places it at (row, col), moving the editor cursor there.
    void placeAt(int row, int col, const std::string& ch);
    // The soft-key labels and trap bindings of the editor, for InstallKeyTable.
    static const char* const kEditorLabels[10];
};

}  // namespace glyph
