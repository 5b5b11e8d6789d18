#pragma once
// Keys for soak and fuzz runs: every key the editor and its sub-screens know, chosen by
// a byte, and the invariants that must hold whenever the editor waits for a key.
#include <cstdint>
#include <string>
#include <vector>

#include "console/key.h"
#include "editor/editor.h"

namespace glyph::test {

// The key alphabet: a byte picks one; printable text is the most common.
inline Key keyFromByte(uint8_t b) {
    static const std::vector<Key> special = [] {
        std::vector<Key> k;
        for (int f = 1; f <= 10; ++f) k.push_back(keys::F(f));
        for (auto make :
             {keys::up,       keys::down,     keys::left,      keys::right,  keys::home,
              keys::end,      keys::pgUp,     keys::pgDn,      keys::ins,    keys::del,
              keys::ctrlHome, keys::altHome,  keys::altIns,    keys::altDel, keys::enter,
              keys::tab,      keys::shiftTab, keys::backspace, keys::esc,    keys::space}) {
            k.push_back(make());
        }
        for (char c : std::string("wzascq")) k.push_back(Key::ctrl(c));
        for (char c : std::string("rcv")) k.push_back(Key::alt(c));
        return k;
    }();
    if (b < 128) {
        uint8_t c = static_cast<uint8_t>(32 + b % 95);  // printable ASCII
        return Key::character(c);
    }
    if (b < 128 + special.size()) return special[b - 128];
    if (b < 250) return special[(b - 128) % special.size()];
    return Key::character(b);  // a few codes above 127, as typed with Alt on the keypad
}

// Returns a description of the first broken invariant, or "" when all hold.
inline std::string brokenInvariant(const Editor& ed) {
    if (ed.CursorRow < 1 || ed.CursorRow > 24 || ed.CursorCol < 1 || ed.CursorCol > 80) {
        return "cursor out of range: " + std::to_string(ed.CursorRow) + "," +
               std::to_string(ed.CursorCol);
    }
    if (ed.PendingChar.size() > 2) return "PendingChar too long";
    if (ed.boxes.BoxStyle < 0 || ed.boxes.BoxStyle > 3) return "bad BoxStyle";
    if (ed.F8Label() != "GRPH" && ed.F8Label() != "TEXT") return "bad F8Label";
    return "";
}

}  // namespace glyph::test
