/*
 * Builds Key values for characters, extended codes, Ctrl and Alt letters, function and named keys,
 * and mouse reports. parseKeys reads a notation in which plain text becomes character keys and
 * <name> stands for one key. keyName writes a key back in that notation. The kNamed table and
 * kMouseKinds serve both directions, so a name that parses is the name that is written.
 */
#include "console/key.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "console/cp437.h"

namespace glyph {

namespace {
// Scan codes of the letter keys, 'A' to 'Z'.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace

// Letters go through the table whatever their case; digits 1 to 9 give 2 to 10, so '5' gives 5 - 1
// + 2 = 6. Any character not listed gives 0.
uint8_t scanCodeOf(char c) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
        return kLetterScan[std::toupper(static_cast<unsigned char>(c)) - 'A'];
    }
    if (c >= '1' && c <= '9') return static_cast<uint8_t>(c - '1' + 2);
    switch (c) {
        case '0': return 11;
        case ' ': return 57;
        case '\r': return 28;
        case '\t': return 15;
        case '\b': return 14;
        case 27: return 1;
        default: return 0;
    }
}

Key Key::character(uint8_t code) {
    Key k;
    k.text = std::string(1, static_cast<char>(code));
    // Codes from 128 up have no scan code and get 0.
    k.scan = code < 128 ? scanCodeOf(static_cast<char>(code)) : 0;
    return k;
}

Key Key::extended(uint8_t code, uint8_t shift, uint8_t scan) {
    Key k;
    // An extended key's text is two bytes: a NUL and then the code.
    k.text = std::string(1, '\0');
    k.text.push_back(static_cast<char>(code));
    k.shift = shift;
    k.scan = scan;
    return k;
}

Key Key::ctrl(char letter) {
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    Key k;
    // The code is the letter's place in the alphabet, so 'c' and 'C' both give 3. The scan code is
    // the letter key's.
    k.text = std::string(1, static_cast<char>(up - 'A' + 1));
    k.shift = CtrlShift;
    k.scan = scanCodeOf(up);
    return k;
}

Key Key::alt(char letter) {
    uint8_t scan = scanCodeOf(letter);
    // The extended code and the scan code are both the letter's scan code, so 'x' gives 45 for
    // each.
    return extended(scan, AltShift, scan);
}

Key Key::mouseReport(const Mouse& report) {
    Key k;
    k.mouse = report;
    return k;
}

namespace keys {
Key F(int n) {
    if (n >= 1 && n <= 10) {
        // F1 to F10 have consecutive codes from ext::F1, with the scan code equal to the code. F11
        // and F12 take scan codes 87 and 88. Any other number throws.
        auto code = static_cast<uint8_t>(ext::F1 + n - 1);
        return Key::extended(code, NoShift, code);
    }
    if (n == 11) return Key::extended(ext::F11, NoShift, 87);
    if (n == 12) return Key::extended(ext::F12, NoShift, 88);
    throw std::invalid_argument("no such function key");
}
Key up() {
    return Key::extended(ext::Up, NoShift, ext::Up);
}
Key down() {
    return Key::extended(ext::Down, NoShift, ext::Down);
}
Key left() {
    return Key::extended(ext::Left, NoShift, ext::Left);
}
Key right() {
    return Key::extended(ext::Right, NoShift, ext::Right);
}
Key home() {
    return Key::extended(ext::Home, NoShift, ext::Home);
}
Key end() {
    return Key::extended(ext::End, NoShift, ext::End);
}
Key pgUp() {
    return Key::extended(ext::PgUp, NoShift, ext::PgUp);
}
Key pgDn() {
    return Key::extended(ext::PgDn, NoShift, ext::PgDn);
}
Key ins() {
    return Key::extended(ext::Ins, NoShift, ext::Ins);
}
Key del() {
    return Key::extended(ext::Del, NoShift, ext::Del);
}
Key ctrlHome() {
    // The Ctrl and Alt variants keep the plain key's scan code with their own extended code and
    // shift.
    return Key::extended(ext::CtrlHome, CtrlShift, ext::Home);
}
Key altHome() {
    return Key::extended(ext::AltHome, AltShift, ext::Home);
}
Key altIns() {
    return Key::extended(ext::AltIns, AltShift, ext::Ins);
}
Key altDel() {
    return Key::extended(ext::AltDel, AltShift, ext::Del);
}
Key enter() {
    return Key::character(13);
}
Key tab() {
    return Key::character(9);
}
Key shiftTab() {
    return Key::extended(ext::ShiftTab, NoShift, 15);
}
Key backspace() {
    return Key::character(8);
}
Key esc() {
    return Key::character(27);
}
Key space() {
    return Key::character(32);
}
}  // namespace keys

namespace {
struct NamedKey {
    const char* name;
    Key (*make)();
};
// namedKey matches these names exactly, and keyName returns the first entry whose key equals the
// one given.
const NamedKey kNamed[] = {
    {"Up", keys::up},
    {"Down", keys::down},
    {"Left", keys::left},
    {"Right", keys::right},
    {"Home", keys::home},
    {"End", keys::end},
    {"PgUp", keys::pgUp},
    {"PgDn", keys::pgDn},
    {"Ins", keys::ins},
    {"Del", keys::del},
    {"Enter", keys::enter},
    {"Tab", keys::tab},
    {"S-Tab", keys::shiftTab},
    {"BS", keys::backspace},
    {"Esc", keys::esc},
    {"Space", keys::space},
    {"C-Home", keys::ctrlHome},
    {"A-Home", keys::altHome},
    {"A-Ins", keys::altIns},
    {"A-Del", keys::altDel},
    {"A-BS", [] { return Key::extended(14, AltShift, 14); }},
};

// The names of the three kinds of mouse report, in the order of Mouse::Kind.
constexpr std::string_view kMouseKinds[] = {"Click", "Drag", "Release"};

// A decimal number of 1 to 6 digits, or nothing.
std::optional<int> decimal(std::string_view text) {
    // Six digits at most keep n within 999999, well inside an int.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A mouse report named KIND:ROW,COL[,BUTTON[,MODIFIERS]], or nothing when `name` has no
// mouse kind before its colon.
std::optional<Key> mouseKey(std::string_view name) {
    size_t colon = name.find(':');
    // Without a known kind before a colon the name is not a mouse report, and namedKey goes on to
    // its other names. Once the kind matches, bad fields throw instead.
    if (colon == std::string_view::npos) return std::nullopt;
    auto kind = std::find(std::begin(kMouseKinds), std::end(kMouseKinds), name.substr(0, colon));
    if (kind == std::end(kMouseKinds)) return std::nullopt;
    std::vector<int> fields;
    std::string_view rest = name.substr(colon + 1);
    while (true) {
        // Fields are split at commas, and each must be a decimal number. A trailing comma leaves
        // an empty field, so "Click:3," throws.
        size_t comma = rest.find(',');
        auto n = decimal(rest.substr(0, comma));
        if (!n) throw std::invalid_argument("bad mouse report <" + std::string(name) + ">");
        fields.push_back(*n);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    constexpr int kModifierBits = Mouse::kShift | Mouse::kAlt | Mouse::kCtrl;
    // Two to four fields are allowed. Row and column must be at least 1. The button must be at
    // most 255 and hold none of the modifier bits nor bit 32. The modifiers may hold only the
    // modifier bits.
    if (fields.size() < 2 || fields.size() > 4 || fields[0] < 1 || fields[1] < 1 ||
        (fields.size() > 2 && (fields[2] > 255 || (fields[2] & (kModifierBits | 32)))) ||
        (fields.size() > 3 && (fields[3] & ~kModifierBits))) {
        throw std::invalid_argument("bad mouse report <" + std::string(name) + ">");
    }
    Mouse m;
    m.kind = static_cast<Mouse::Kind>(kind - std::begin(kMouseKinds));
    m.row = fields[0];
    m.col = fields[1];
    if (fields.size() > 2) m.button = static_cast<uint8_t>(fields[2]);
    if (fields.size() > 3) m.modifiers = static_cast<uint8_t>(fields[3]);
    return Key::mouseReport(m);
}

// The notation of a mouse report, the inverse of mouseKey.
std::string mouseName(const Mouse& m) {
    std::string name = "<" + std::string(kMouseKinds[static_cast<size_t>(m.kind)]) + ":" +
                       std::to_string(m.row) + "," + std::to_string(m.col);
    // The button is written only when it is not the left one or when modifiers follow. A left
    // click at row 3, column 5 becomes "<Click:3,5>".
    if (m.button != Mouse::kLeft || m.modifiers != 0) name += "," + std::to_string(m.button);
    if (m.modifiers != 0) name += "," + std::to_string(m.modifiers);
    return name + ">";
}

Key namedKey(std::string_view name) {
    if (auto mouse = mouseKey(name)) return *mouse;
    for (const auto& n : kNamed) {
        if (name == n.name) return n.make();
    }
    if (name == "lt") return Key::character('<');
    // "F" followed by digits; keys::F throws for a number outside 1..12, such as F13.
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                throw std::invalid_argument("bad key");
            n = n * 10 + (c - '0');
        }
        return keys::F(n);
    }
    // "C-x" or "A-x" for a letter x; any other prefix falls through to the error.
    if (name.size() == 3 && name[1] == '-' && std::isalpha(static_cast<unsigned char>(name[2]))) {
        if (name[0] == 'C') return Key::ctrl(name[2]);
        if (name[0] == 'A') return Key::alt(name[2]);
    }
    if (name.size() >= 2 && name[0] == '#') {
        int n = 0;
        for (char c : name.substr(1)) {
            // Stopping once n passes 255 keeps a long digit run from overflowing. The code must
            // then lie in 1..255.
            if (!std::isdigit(static_cast<unsigned char>(c)) || n > 255)
                throw std::invalid_argument("bad key");
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 255) throw std::invalid_argument("bad key code");
        return Key::character(static_cast<uint8_t>(n));
    }
    throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
}
}  // namespace

// Plain characters are gathered and turned from UTF-8 into code page 437 before they become keys,
// so one multibyte character gives one key. Gathered text is flushed before each named key to keep
// the order, so "a<Enter>" gives 'a' and then Enter. A literal '<' must be written "<lt>".
std::vector<Key> parseKeys(std::string_view notation) {
    std::vector<Key> out;
    std::string plain;
    auto flushPlain = [&] {
        for (unsigned char c : cp437::fromUtf8(plain)) out.push_back(Key::character(c));
        plain.clear();
    };
    for (size_t i = 0; i < notation.size(); ++i) {
        if (notation[i] != '<') {
            plain.push_back(notation[i]);
            continue;
        }
        size_t close = notation.find('>', i + 1);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed <");
        flushPlain();
        out.push_back(namedKey(notation.substr(i + 1, close - i - 1)));
        // The loop's increment then steps past the '>'.
        i = close;
    }
    flushPlain();
    return out;
}

// The checks run in order: mouse reports, the named table, then extended keys (F keys, then Alt
// letters found by trying a to z, else <extN>). After those come Ctrl letters, '<' as <lt>,
// printable ASCII, and finally <#n>.
std::string keyName(const Key& key) {
    if (key.mouse) return mouseName(*key.mouse);
    for (const auto& n : kNamed) {
        if (n.make() == key) return std::string("<") + n.name + ">";
    }
    if (key.isExtended()) {
        uint8_t e = key.extendedCode();
        if (e >= ext::F1 && e < ext::F1 + 10) return "<F" + std::to_string(e - ext::F1 + 1) + ">";
        if (e == ext::F11) return "<F11>";
        if (e == ext::F12) return "<F12>";
        if (key.shift == AltShift) {
            for (char c = 'a'; c <= 'z'; ++c) {
                if (Key::alt(c) == key) return std::string("<A-") + c + ">";
            }
        }
        return "<ext" + std::to_string(e) + ">";
    }
    uint8_t c = key.charCode();
    // Only a key carrying CtrlShift is written as <C-x>; code 3 without it becomes <#3>.
    if (key.shift == CtrlShift && c >= 1 && c <= 26)
        return std::string("<C-") + char('a' + c - 1) + ">";
    if (c == '<') return "<lt>";
    if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
    return "<#" + std::to_string(c) + ">";
}

}  // namespace glyph
