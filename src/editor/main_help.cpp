// The editor's help page, and how every page is shown.
#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "editor/editor.h"
#include "editor/key_listing.h"
#include "editor/pages.h"

namespace glyph {

namespace {
// The page, 24 rows of 79 characters (UTF-8 here, code page 437 on screen). Column 80
// is never written, so the design's last column stays visible beside the page.
constexpr std::array<std::string_view, 24> kMainHelpPage = {
    "┌──────────────────────────┐╔══════════════════════╗┌──────────────────────┐   ",
    "│  « Function Keys »       │║    « Boxes »         ║│ « Cursor Movement »  │   ",
    "│                          │║                      ║│                      │   ",
    "│F1  - This Help screen    │║    HOME = UL, sb     ║│  Arrow Keys, Insert, │   ",
    "│F2  - File Menu           │║  CTRL+HOME = UL, db  ║│   Delete & Backspace │   ",
    "│F3  - Character & Box     │║   ALT+HOME = UL, ab  ║│  all work as marked. │   ",
    "│F4  - Programmer          │║  PAGE DOWN = LR, all ║│                      │   ",
    "│F5  - Intersection mode   │╠══════════════════════╣│  <Control> + A,S,W,Z │   ",
    "│F6  - Line Draw Mode      │║(UL=Up Left,LR=Low rt)║│  Erase Left,Right,up │   ",
    "│F7  - Redraw Screen       │║ (sb - single box)    ║│ and Down Respectively│   ",
    "│F8  - Graphics/Text Toggle│║ (db - Double box)    ║└──────────────────────┘   ",
    "│F9  - Clear Screen        │║ (ab - Defined box)   ║                           ",
    "│F10 - Exit Program        │╚══════════════════════╝                           ",
    "└──────────────────────────┘                                                   ",
    "ALT+C   = Screen Center Horiz.      All Toggle Keys Change Their Labels        ",
    "CTRL+C  = Line Center Horiz.        to Indicate Their Current Status.          ",
    "ALT+V   = Screen Center Vert.                                                  ",
    "ALT+INS = Insert Line               The Ruler line will go away when you       ",
    "ALT+DEL = Delete LIne               do a screen redraw.  It WILL NOT           ",
    "ALT+R   = Ruler Line                Destroy screen contents.  It will          ",
    "                                    appear on the current line.                ",
    "    Intersect Mode = Uses 'aswz' diamond, with 'x' for 4 way intersections,    ",
    "            Unshifted gives single line, shifted gives double line             ",
    "                                                                               ",
};
}  // namespace

// Writes the rows from row 1, column 1, then the footer at its own row and column. It then blocks
// until the space bar, clears and redraws the design. HoldPageInput leaves the soft keys hidden
// and the traps off, so each caller switches them back on after this returns.
void Editor::ShowPage(const Page& page) {
    con.ClearHighlight();
    if (page.clearFirst) con.ClearScreen();
    con.Locate(1, 1, false);
    for (size_t r = 0; r < page.rows.size(); ++r) {
        assert(page.rows[r].size() <= 79);
        con.Locate(static_cast<int>(r) + 1, 1);
        con.PrintText(page.rows[r], false);
    }
    if (!page.footer.empty()) {
        con.Locate(page.footerRow, page.footerCol, false);
        con.PrintText(page.footer, false);
    }
    con.Locate(1, 1, false);
    // Only the space bar closes the page; every other key is read and dropped.
    HoldPage({" "});
    // The page overwrote the design's cells, so the screen is cleared and the design drawn again.
    con.ClearScreen();
    RedrawScreen();
}

// Returns the text of the first non-mouse input that equals one of `keys`, so the caller can
// branch on it. Every other input is consumed and dropped, and there is no way out besides those
// keys.
std::string Editor::HoldPage(std::initializer_list<std::string_view> keys) {
    while (true) {
        const Key input = HoldPageInput();
        if (input.isMouse()) continue;
        if (std::find(keys.begin(), keys.end(), input.text) != keys.end()) return input.text;
    }
}

// Hides the soft keys and switches the traps off first, so function keys and arrows arrive as
// plain input instead of running their commands behind the page. It then polls, idling between
// empty polls.
Key Editor::HoldPageInput() {
    con.ShowSoftKeys(false);
    con.SwitchAllTraps(false);
    while (true) {
        if (std::optional<Key> input = con.PollInput()) return *input;
        con.Idle();
    }
}

// Traps are switched on again afterwards, whatever their state was before the call.
std::string Editor::WaitKeyTrapsOff() {
    con.SwitchAllTraps(false);
    std::string key = con.WaitKey();
    con.SwitchAllTraps(true);
    return key;
}

// clearFirst false writes over the design without clearing it first; the page leaves column 80
// blank, so the design's last column stays visible. The soft keys and traps that HoldPageInput
// switched off are restored here.
void Editor::ShowMainHelp() {
    ShowPage({pageRows(kMainHelpPage), false, 24, 29, " <SPACE> to continue. "});
    con.ShowSoftKeys(true);
    con.SwitchAllTraps(true);
}

void Editor::ShowKeysPage() {
    const auto pages = keysPages();
    // Page Down and Page Up as the two-byte extended strings that HoldPage compares input text
    // against.
    const std::string pageDown{'\0', static_cast<char>(ext::PgDn)};
    const std::string pageUp{'\0', static_cast<char>(ext::PgUp)};
    size_t shown = 0;
    bool draw = true;
    while (true) {
        if (draw) {
            con.ClearHighlight();
            con.ClearScreen();
            for (size_t r = 0; r < pages[shown].size(); ++r) {
                con.Locate(static_cast<int>(r) + 1, 1, false);
                con.PrintText(pages[shown][r], false);
            }
            con.Locate(1, 1, false);
        }
        const std::string key = HoldPage({" ", pageDown, pageUp});
        if (key == " ") break;
        // The page index stops at the first and last page. A key that changes nothing sets draw
        // false, so the page is not cleared and redrawn: with two pages, Page Down on index 1
        // leaves shown at 1.
        const size_t before = shown;
        if (key == pageDown && shown + 1 < pages.size()) ++shown;
        if (key == pageUp && shown > 0) --shown;
        draw = shown != before;
    }
    // The same restore as after ShowPage: the design comes back, then the soft keys and traps that
    // HoldPageInput switched off.
    con.ClearScreen();
    RedrawScreen();
    con.ShowSoftKeys(true);
    con.SwitchAllTraps(true);
}

}  // namespace glyph
