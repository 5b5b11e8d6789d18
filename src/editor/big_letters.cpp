// Big letters (Alt+T): a line of text asked for in the question box, shown in every font
// found on a page of fonts, and placed in the font chosen with its top-left corner at the
// cursor, like a paste.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bigtext/big_text.h"
#include "bigtext/font_folders.h"
#include "console/cp437.h"
#include "editor/editor.h"
#include "editor/pages.h"

namespace glyph {

namespace {

// A font's name and the text drawn in it, code page 437 rows of one width.
struct FontSample {
    std::string name;
    std::vector<std::string> rows;
};

// The page of fonts uses rows 1 to 23 for the fonts and row 24 for the keys it answers.
constexpr int kFontRows = 23;
constexpr int kKeysRow = 24;
constexpr uint8_t kChosenMarker = 16;  // ►, before the chosen font's name

// The keys the page answers, as WaitKey returns them with every trap key off.
const std::string kUp{'\0', static_cast<char>(ext::Up)};
const std::string kDown{'\0', static_cast<char>(ext::Down)};
const std::string kPageUp{'\0', static_cast<char>(ext::PgUp)};
const std::string kPageDown{'\0', static_cast<char>(ext::PgDn)};
const std::string kF10{'\0', static_cast<char>(ext::F1 + 9)};
const std::string kEnter{"\r"};
constexpr std::string_view kKeysText =
    " ↑ ↓ PgUp PgDn: choose a font   Enter: place it   F10: none";

// The page of fonts: one screen after another, each holding as many fonts (a name row,
// then the text's rows) as fit in rows 1 to 23; a font taller than that shows its top.
class FontPage {
  public:
    FontPage(Editor& ed, const std::vector<FontSample>& samples) : ed_(ed), samples_(samples) {
        int row = kFontRows + 1;
        for (size_t i = 0; i < samples_.size(); ++i) {
            const int height = rowsOf(i);
            if (row + height - 1 > kFontRows) {
                firstOfScreen_.push_back(i);
                row = 1;
            }
            rowOf_.push_back(row);
            row += height;
        }
    }

    // Shows the page until Enter, which gives the font chosen, or F10, which gives none.
    std::optional<size_t> choose() {
        size_t chosen = 0;
        draw(chosen);
        while (true) {
            const std::string key = ed_.HoldPage({kUp, kDown, kPageUp, kPageDown, kEnter, kF10});
            if (key == kEnter) return chosen;
            if (key == kF10) return std::nullopt;
            const size_t screen = screenOf(chosen);
            size_t next = chosen;
            if (key == kUp && chosen > 0) next = chosen - 1;
            if (key == kDown && chosen + 1 < samples_.size()) next = chosen + 1;
            if (key == kPageUp) next = screen > 0 ? firstOfScreen_[screen - 1] : 0;
            if (key == kPageDown && screen + 1 < firstOfScreen_.size())
                next = firstOfScreen_[screen + 1];
            if (next == chosen) continue;
            if (screenOf(next) == screen) {
                // The same screen: only the marker and the highlight move.
                showChosen(chosen, false);
                showChosen(next, true);
            } else {
                draw(next);
            }
            chosen = next;
        }
    }

  private:
    // Rows the font at `i` takes on its screen: its name, then the text's rows that fit.
    int rowsOf(size_t i) const {
        return 1 + std::min(static_cast<int>(samples_[i].rows.size()), kFontRows - 1);
    }

    size_t screenOf(size_t i) const {
        return static_cast<size_t>(
            std::upper_bound(firstOfScreen_.begin(), firstOfScreen_.end(), i) -
            firstOfScreen_.begin() - 1);
    }

    // Draws the screen that holds the font at `chosen`, with that font marked.
    void draw(size_t chosen) {
        Console& con = ed_.con;
        con.ClearHighlight();
        con.ClearScreen();
        const size_t screen = screenOf(chosen);
        const size_t end =
            screen + 1 < firstOfScreen_.size() ? firstOfScreen_[screen + 1] : samples_.size();
        for (size_t i = firstOfScreen_[screen]; i < end; ++i) {
            con.Locate(rowOf_[i], 2, false);
            con.PrintText(samples_[i].name.substr(0, Design::kCols - 1), false, true);
            for (int r = 1; r < rowsOf(i); ++r) {
                con.Locate(rowOf_[i] + r, 1, false);
                con.PrintText(samples_[i].rows[static_cast<size_t>(r - 1)].substr(0, Design::kCols),
                              false, true);
            }
        }
        showChosen(chosen, true);
    }

    // Marks the font at `i` as chosen (a marker and its name row reversed), or unmarks it.
    void showChosen(size_t i, bool on) {
        Console& con = ed_.con;
        con.Locate(rowOf_[i], 1, false);
        con.PrintText(std::string(1, static_cast<char>(on ? kChosenMarker : ' ')), false, true);
        if (!on) return;
        con.SetHighlight(rowOf_[i], 1, rowOf_[i], Design::kCols);
        con.Locate(kKeysRow, 1, false);
        con.PrintText(keysRow(i), false);
    }

    // Row 24: the keys the page answers, and which font of how many is chosen.
    std::string keysRow(size_t chosen) const {
        const std::string count =
            std::to_string(chosen + 1) + " of " + std::to_string(samples_.size()) + " ";
        return fitWidth(cp437::fromUtf8(kKeysText), Design::kCols - 1 - count.size()) + count;
    }

    Editor& ed_;
    const std::vector<FontSample>& samples_;
    std::vector<size_t> firstOfScreen_;  // the first font of each screen
    std::vector<int> rowOf_;             // the row of each font's name on its screen
};

// The big text's rows as a block in `colour`: what is placed and what Alt+P places again.
CellBlock bigTextBlock(const std::vector<std::string>& rows, uint8_t colour) {
    CellBlock cells{rows, {}};
    for (const std::string& row : rows)
        cells.colours.push_back(std::string(row.size(), static_cast<char>(colour)));
    return cells;
}

// What the message box says of a big text `height` rows by `width` columns placed at
// (row, col): where it was cut, or nothing when all of it fits.
std::string cutMessage(int row, int col, int height, int width) {
    const bool rowsCut = row + height - 1 > Design::kRows;
    const bool colsCut = col + width - 1 > Design::kCols;
    if (rowsCut && colsCut) return "Cut at row 24 and column 80";
    if (rowsCut) return "Cut at row 24";
    if (colsCut) return "Cut at column 80";
    return "";
}

}  // namespace

void Editor::PlaceBigText() {
    // Every trap key is off while the text is asked for and the fonts are shown, so that
    // no key acts on the design before the big text is placed or cancelled.
    con.SwitchAllTraps(false);
    drawQuestionBox(con);
    con.Locate(kQuestionBoxRow + 1, kQuestionBoxCol + 1, true, 6, 7);
    const std::string text = con.PromptLine("Text:");
    std::vector<FontSample> samples;
    if (!text.empty()) {
        const bigtext::FontList fonts =
            bigtext::loadFonts(FontFolders.empty() ? bigtext::fontFolders() : FontFolders);
        samples.reserve(fonts.fonts.size());
        for (const bigtext::LoadedFont& font : fonts.fonts) {
            samples.push_back(
                {cp437::fromUtf8(font.file.name), bigtext::renderText(font.font, text)});
        }
        if (samples.empty()) {
            ShowFileMessage("No fonts found");
        }
    }
    if (samples.empty()) {
        ShowChangedCells();
        con.SwitchAllTraps(true);
        return;
    }

    const std::optional<size_t> chosen = FontPage(*this, samples).choose();
    const std::vector<std::string>* rows = chosen ? &samples[*chosen].rows : nullptr;
    const bool drawn = rows && !rows->empty() && !rows->front().empty();
    if (drawn) {
        block.Clipboard = bigTextBlock(*rows, CurrentColour);
        doc.ScreenLines.putBlock(CursorRow, CursorCol, block.Clipboard);
    }
    con.ClearHighlight();
    RedrawScreen();
    con.ShowSoftKeys(true);
    if (chosen && !drawn) con.Bell();  // the font draws none of the text's characters
    if (drawn) {
        const std::string cut = cutMessage(CursorRow, CursorCol, static_cast<int>(rows->size()),
                                           static_cast<int>(rows->front().size()));
        if (!cut.empty()) {
            drawQuestionBox(con);
            ShowFileMessage(cut);
            ShowChangedCells();
        }
    }
    con.SwitchAllTraps(true);
}

}  // namespace glyph
