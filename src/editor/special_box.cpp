// The special box selection and the user-defined box editor.
#include <string_view>

#include "charset/box_styles.h"
#include "charset/keyboard_map_rows.h"
#include "charset/page_text.h"
#include "editor/editor.h"

namespace glyph {

namespace {
// The column of each style's sample; its digit stands one column right of it.
constexpr int kSampleCols[8] = {10, 19, 28, 36, 44, 52, 60, 68};

std::string one(unsigned char code) {
    return std::string(1, static_cast<char>(code));
}

// The 21 rows of the selection screen, 79 code page 437 characters each.
std::array<std::string, 21> selectionPage() {
    std::array<std::string, 21> rows;
    rows.fill(std::string(79, ' '));
    placeText(rows[1], 29, "┌─────────────────────┐");
    placeText(rows[2], 29, "│Special Box Selection│");
    placeText(rows[3], 29, "└─────────────────────┘");
    for (size_t i = 0; i < 8; ++i) {
        const BoxSet& s = PredefinedBoxStyles()[i];
        size_t at = static_cast<size_t>(kSampleCols[i] - 1);
        rows[8].replace(at, 3, s.UL + s.HS + s.UR);
        rows[9].replace(at, 3, s.VS + " " + s.VS);
        rows[10].replace(at, 3, s.LL + s.HS + s.LR);
        rows[12][at + 1] = static_cast<char>('1' + i);
    }
    placeText(rows[15], 11, "╔≡≡≡≡≡≡≡≡≡≡≡≡≡≡╗");
    placeText(rows[15], 52, "╔≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡╗");
    placeText(rows[16], 11, "║ User Defined ║");
    placeText(rows[16], 52, "║ Return to Main ║");
    placeText(rows[17], 11, "╚≡≡≡≡≡≡≡≡≡≡≡≡≡≡╝");
    placeText(rows[17], 52, "╚≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡╝");
    placeText(rows[19], 19, "9");
    placeText(rows[19], 61, "X");
    return rows;
}

// The box editor's panel beside the key map.
const MapPanelTail kBoxEditorPanel = {
    " Draw Your Box Here. Press <ENTER>  ",
    " When Done with EACH Choice.        ",
};

// The prompts and the legend below them, at column 44.
struct PromptText {
    int row;
    std::string_view text;
};
constexpr PromptText kBoxEditorPrompts[] = {
    {13, "UL: "},
    {14, "UR: "},
    {15, "LL: "},
    {16, "LR: "},
    {17, "VS: "},
    {18, "HS: "},
    {20, "UL,UR = Upper Corners"},
    {21, "LL,LR = Lower Corners"},
    {22, "VS = Vertical Side"},
    {23, "HS = Horizontal Side"},
};
constexpr int kAnswerCol = 47;
}  // namespace

void Editor::SelectSpecialBox() {
    con.ClearScreen();
    con.Locate(1, 1, false);
    for (const std::string& row : selectionPage()) con.PrintText(row, true);
    const std::string key = HoldPage({"x", "X", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    if (key == "x" || key == "X") {
        LeaveCharacterMenu();
        return;
    }
    if (key == "9") {
        EditUserBox();
    } else {
        boxes.UserBoxChars = PredefinedBoxStyles()[static_cast<size_t>(key[0] - '1')];
    }
    FinishBoxSelection();
}

void Editor::EditUserBox() {
    con.ClearScreen();
    con.Locate(1, 1);
    for (const std::string& row : keyboardMapPage(kBoxEditorPanel)) con.PrintText(row, true);
    for (const PromptText& p : kBoxEditorPrompts) {
        con.Locate(p.row, 44);
        con.PrintText(p.text, true);
    }
    boxes.UserBoxChars.UL = ReadBoxChar(13);
    boxes.UserBoxChars.UR = ReadBoxChar(14);
    boxes.UserBoxChars.LL = ReadBoxChar(15);
    boxes.UserBoxChars.LR = ReadBoxChar(16);
    boxes.UserBoxChars.VS = ReadBoxChar(17);
    boxes.UserBoxChars.HS = ReadBoxChar(18);
}

std::string Editor::ReadBoxChar(int row) {
    con.Locate(row, kAnswerCol);
    while (true) {
        std::string key = con.WaitKey();
        auto code = static_cast<unsigned char>(key[0]);
        if (code == 13) return boxes.LastBoxChar;
        // A key types the character 128 places higher, as in graphics mode; one that is
        // already in the upper half has no such character and is taken as it is.
        boxes.LastBoxChar = one(code < 128 ? static_cast<unsigned char>(code + 128) : code);
        con.Locate(row, kAnswerCol);
        con.PrintText(boxes.LastBoxChar, false);
    }
}

void Editor::FinishBoxSelection() {
    ReturnToEditor();
    // The soft-key line stays hidden until the idle loop reinstalls the editor's keys.
    con.SwitchAllTraps(true);
}

}  // namespace glyph
