#pragma once
// A key as the editor sees it: the text a keyboard poll returns (one code page 437
// character, or a zero byte followed by an extended code), plus the shift state and
// the PC scan code that user-defined trap keys are matched against.
//
// A key can also be a mouse report (isMouse()): its text is empty, its shift state and
// scan code 0, and the report is in `mouse`. The console never matches a mouse report
// against a trap key, PollKey and the prompts pass over it, and only Console::PollInput
// hands it out, so a mouse report can never type into a design or act as a key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

enum Shift : uint8_t { NoShift = 0, CtrlShift = 4, AltShift = 8 };

// A mouse report of the terminal: a button pressed, moved while held, or released, at a
// cell of the terminal (row and column from 1), with the modifier keys held.
struct Mouse {
    enum class Kind : uint8_t { Press, Drag, Release };
    // Buttons as the terminal numbers them: 3 is a move with no button held, 64 and 65
    // the wheel turned up and down (reported as presses), 128 and up the extra buttons.
    static constexpr uint8_t kLeft = 0, kMiddle = 1, kRight = 2, kNoButton = 3, kWheelUp = 64,
                             kWheelDown = 65;
    // Modifier bits, as the terminal sends them.
    static constexpr uint8_t kShift = 4, kAlt = 8, kCtrl = 16;

    uint8_t button = kLeft;
    Kind kind = Kind::Press;
    uint8_t modifiers = 0;
    int row = 1, col = 1;
    bool operator==(const Mouse&) const = default;
};

struct Key {
    std::string text;  // what PollKey returns for this key
    uint8_t shift = NoShift;
    uint8_t scan = 0;
    std::optional<Mouse> mouse = std::nullopt;  // a mouse report: then `text` is empty

    bool isMouse() const { return mouse.has_value(); }
    bool isExtended() const { return text.size() == 2 && text[0] == '\0'; }
    uint8_t extendedCode() const { return isExtended() ? static_cast<uint8_t>(text[1]) : 0; }
    uint8_t charCode() const { return text.size() == 1 ? static_cast<uint8_t>(text[0]) : 0; }
    bool operator==(const Key&) const = default;

    // A one-character key with the given code page 437 code (1 to 255).
    static Key character(uint8_t code);
    // An extended key: code 0 followed by `code`.
    static Key extended(uint8_t code, uint8_t shift, uint8_t scan);
    static Key ctrl(char letter);  // Ctrl+letter: codes 1 to 26
    static Key alt(char letter);   // Alt+letter: extended code = scan code
    // A mouse report.
    static Key mouseReport(const Mouse& report);
};

// Extended codes of the PC keyboard that the editor and its sub-screens care about.
namespace ext {
constexpr uint8_t F1 = 59;  // F1..F10 are 59..68
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                  PgDn = 81, Ins = 82, Del = 83;
constexpr uint8_t ShiftTab = 15, AltR = 19, AltC = 46, AltV = 47;
constexpr uint8_t CtrlHome = 119, AltHome = 151, AltIns = 162, AltDel = 163;
constexpr uint8_t F11 = 133, F12 = 134;
constexpr uint8_t Alt1 = 120;  // Alt+1..Alt+0 are 120..129
}  // namespace ext

namespace keys {
Key F(int n);  // F1..F12
Key up();
Key down();
Key left();
Key right();
Key home();
Key end();
Key pgUp();
Key pgDn();
Key ins();
Key del();
Key ctrlHome();
Key altHome();
Key altIns();
Key altDel();
Key enter();
Key tab();
Key shiftTab();
Key backspace();
Key esc();
Key space();
}  // namespace keys

// The PC scan code of the key that types this ASCII character (0 when unknown).
uint8_t scanCodeOf(char c);

// Parses a readable key notation used by tests and tools: plain text is typed as it
// stands (UTF-8 mapped to code page 437); <F1>..<F12>, <Up>, <Down>, <Left>, <Right>,
// <Home>, <End>, <PgUp>, <PgDn>, <Ins>, <Del>, <Enter>, <Tab>, <S-Tab>, <BS>, <Esc>,
// <Space>, <lt> (a literal '<'), <C-x> (Ctrl+letter), <A-x> (Alt+letter),
// <C-Home>, <A-Home>, <A-Ins>, <A-Del>, and <#n> (the character with code n) name keys.
// Mouse reports are <Click:ROW,COL>, <Drag:ROW,COL> and <Release:ROW,COL> (press, move
// while held, release; of the left button), optionally followed by the button and the
// modifier bits as Mouse numbers them: <Click:5,10,2> is a right click, <Click:5,10,64>
// the wheel turned up, <Drag:5,10,0,16> a drag with Ctrl held. ROW and COL count from 1.
// Throws std::invalid_argument on a malformed or unknown name.
std::vector<Key> parseKeys(std::string_view notation);

// The notation of one key, the inverse of parseKeys for a single key.
std::string keyName(const Key& key);

}  // namespace glyph
