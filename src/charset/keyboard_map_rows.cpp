// The key map and its panel.
#include "charset/keyboard_map_rows.h"

#include <cassert>

#include "charset/page_text.h"

namespace glyph {

namespace {
// The keys of each cell column, from key row 1 down to key row 12; a blank is a cell
// without a key (the space itself types nothing special and is not shown).
constexpr std::string_view kKeyColumns[8] = {
    "ABCDEFGHIJKL", "MNOPQRSTUVWX", "YZabcdefghij",  "klmnopqrstuv",
    "wxyz01234567", "89!@#$%^&*()", "-_+=~`{[}]|\\", ":; '<,>.?/  ",
};
constexpr char kBar = '\xb3';  // the single vertical line

// Rows 1 to 9 of the panel, the same on both screens.
constexpr std::string_view kPanelHead[9] = {
    "",
    "╔══════════════════════════════════╗",
    "║ DIRECT KEYBOARD ENTRY GRAPHICS   ║",
    "╠══════════════════════════════════╣",
    "║This shows the graphics characters║",
    "║available from the keyboard when  ║",
    "║you are in graphics mode.         ║",
    "╚══════════════════════════════════╝",
    "",
};

std::array<std::string, 23> buildMapRows() {
    std::array<std::string, 23> rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string row(1, kBar);
        for (std::string_view column : kKeyColumns) {
            char key = r % 2 == 0 ? column[r / 2] : ' ';
            if (key == ' ') {
                row += "    ";
            } else {
                // The character graphics mode types for this key: its code plus 128.
                row += {' ', key, static_cast<char>(static_cast<unsigned char>(key) + 128), ' '};
            }
            row += kBar;
        }
        assert(row.size() == 41);
        rows[r] = row;
    }
    return rows;
}
}  // namespace

const std::array<std::string, 23>& KeyboardMapRows() {
    static const std::array<std::string, 23> kRows = buildMapRows();
    return kRows;
}

std::array<std::string, 23> keyboardMapPage(const MapPanelTail& tail) {
    std::array<std::string, 23> page;
    for (size_t r = 0; r < page.size(); ++r) {
        std::string_view panel = r < 9 ? kPanelHead[r] : tail[r - 9];
        std::string row = KeyboardMapRows()[r];
        row.resize(77, ' ');
        placeText(row, 42, panel);
        row.resize(77, ' ');  // a panel text never reaches past column 77
        page[r] = row;
    }
    return page;
}

}  // namespace glyph
