#pragma once
// The map of keyboard keys to the graphics characters they type in graphics mode, with
// the panel beside it. Shown by the user-defined box editor and the keyboard map screen.
#include <array>
#include <string>
#include <string_view>

namespace glyph {

// The 23 rows of the key map, columns 1 to 41, in code page 437.
const std::array<std::string, 23>& KeyboardMapRows();

// The screen's own panel text for rows 10 to 23 (UTF-8, at most 36 characters each;
// an empty entry is a blank panel row).
using MapPanelTail = std::array<std::string_view, 14>;

// The 23 printed rows of a map screen: the key map, then the 36-column panel whose rows
// 1 to 9 are common to both screens and whose rows 10 to 23 are `tail`. Each row is 77
// code page 437 characters.
std::array<std::string, 23> keyboardMapPage(const MapPanelTail& tail);

}  // namespace glyph
