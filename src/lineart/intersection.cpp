// Junction characters placed with F5 and the w/a/s/z/x diamond: lower case for single
// lines, upper case for double lines.
#include <string_view>

#include "editor/editor.h"

namespace glyph {

namespace {
struct Junction {
    std::string_view key;
    std::string_view ch;
};
constexpr Junction kJunctions[10] = {
    {"w", "\xC2"}, {"W", "\xCB"},  // open side up: the junction on a top edge
    {"a", "\xC3"}, {"A", "\xCC"},  // on a left edge
    {"s", "\xB4"}, {"S", "\xB9"},  // on a right edge
    {"z", "\xC1"}, {"Z", "\xCA"},  // on a bottom edge
    {"x", "\xC5"}, {"X", "\xCE"},  // the four-way cross
};
}  // namespace

void Editor::IntersectionMode() {
    // The wait lets trap keys run, so the arrows can still move the cursor before the
    // junction key arrives.
    const std::string key = con.WaitKey();
    for (const auto& j : kJunctions) {
        if (key == j.key) {
            PendingChar = std::string(j.ch);
            PutCharAtCursor();
            con.Locate(CursorRow, CursorCol);
            return;
        }
    }
    // Any other key is used up and does nothing.
}

}  // namespace glyph
