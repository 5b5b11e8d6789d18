// The character menu: its soft keys, its wait, its help page and its way back.
#include <array>

#include "charset/page_text.h"
#include "editor/editor.h"

namespace glyph {

namespace {
// The 23 rows of the help page, 78 code page 437 characters each.
std::array<std::string, 23> helpPage() {
    std::array<std::string, 23> rows;
    rows[0] = pageRow(78, {{1,
                            "╔═════════════════════════╗ Character Utilities Help "
                            "╔═══════════════════════╗"}});
    const Placed texts[] = {
        {27, "╚══════════════════════════╝"},
        {31, "┌─────────────────┐"},
        {31, "│ (1) This Screen │"},
        {31, "└─────────────────┘"},
        {28, "┌────────────────────────┐"},
        {28, "│ (2) Define Special Box │"},
        {28, "└────────────────────────┘"},
        {9, "This is how you select what the special box characters will be,"},
        {8, "Everything but the `user defined' box is fairly straightforward."},
        {6, "The user defined box displays the possible graphics characters, and"},
        {6, "prompts you for the corners and sides.  UL & UR are upper left and"},
        {8, "upper right, respectively.  LR & LR are the lower corners.  VS is"},
        {9, "vertical side and HS is horizontal side.  you can try different"},
        {16, "combinations.  Press <ENTER> after each choice."},
        {28, "┌──────────────────┐"},
        {28, "│ (3) Keyboard Map │"},
        {28, "└──────────────────┘"},
        {4, "This is a map of the graphics character set, and what keys produce them."},
        {30, "╒═══════════════╕"},
        {30, "│Glyphoramascope│"},
        {30, "╘═══════════════╛"},
    };
    for (size_t r = 1; r <= 21; ++r) {
        rows[r] = pageRow(78, {{1, "║"}, texts[r - 1], {78, "║"}});
    }
    placeText(rows[20], 4, "This screen drawn using");
    rows[22] = pageRow(78, {{1,
                             "╚════════════════════════════════════════════════════════════"
                             "════════════════╝"}});
    return rows;
}
}  // namespace

void Editor::OpenCharacterMenu() {
    InstallKeys(characterMenuKeys(), true);
    LeaveSubScreen = 0;
    // The menu reads no key itself: other keys stay queued for whoever polls next.
    while (LeaveSubScreen != 1) con.Idle();
}

void Editor::ShowCharacterHelp() {
    con.ClearScreen();
    con.Locate(1, 1, false);
    for (const std::string& row : helpPage()) con.PrintText(row, true);
    con.Locate(24, 24, false);
    con.PrintText("<SPACE> to continue ....", false);
    closePageOnSpace();
    con.ShowSoftKeys(true);
    for (const KeyTrapRow& row : characterMenuKeys()) con.EnableTrap(row.trap);
}

void Editor::LeaveCharacterMenu() {
    ReturnToEditor();
}

}  // namespace glyph
