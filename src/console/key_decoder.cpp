#include "console/key_decoder.h"

#include <charconv>

#include "console/cp437.h"

namespace glyph {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr size_t kMaxParams = 32;  // longer parameter strings are read to their end and dropped

// The PC extended codes of a cursor, editing or function key: plain, with Shift, with
// Ctrl, with Alt; and the scan code of the physical key.
struct PcKey {
    uint8_t plain, shifted, ctrl, alt, scan;
};

constexpr PcKey kUp{72, 72, 141, 152, 72};
constexpr PcKey kDown{80, 80, 145, 160, 80};
constexpr PcKey kLeft{75, 75, 115, 155, 75};
constexpr PcKey kRight{77, 77, 116, 157, 77};
constexpr PcKey kHome{71, 71, 119, 151, 71};
constexpr PcKey kEnd{79, 79, 117, 159, 79};
constexpr PcKey kPgUp{73, 73, 132, 153, 73};
constexpr PcKey kPgDn{81, 81, 118, 161, 81};
constexpr PcKey kIns{82, 82, 146, 162, 82};
constexpr PcKey kDel{83, 83, 147, 163, 83};

PcKey functionKey(int n) {  // F1..F12
    if (n == 11) return {133, 135, 137, 139, 87};
    if (n == 12) return {134, 136, 138, 140, 88};
    auto i = static_cast<uint8_t>(n - 1);
    return {static_cast<uint8_t>(59 + i), static_cast<uint8_t>(84 + i),
            static_cast<uint8_t>(94 + i), static_cast<uint8_t>(104 + i),
            static_cast<uint8_t>(59 + i)};
}

enum class Mod { None, Shift, Ctrl, Alt, Unsupported };

// The modifier parameter of xterm-style sequences: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
Mod modifier(int param) {
    if (param <= 1) return Mod::None;
    int bits = param - 1;
    bool shift = bits & 1, alt = (bits & 2) || (bits & 8), ctrl = bits & 4;
    if (ctrl && alt) return Mod::Unsupported;  // no PC code for Ctrl+Alt keys
    if (ctrl) return Mod::Ctrl;
    if (alt) return Mod::Alt;
    return shift ? Mod::Shift : Mod::None;
}

std::optional<Key> pcKey(const PcKey& k, Mod mod) {
    switch (mod) {
        case Mod::None: return Key::extended(k.plain, NoShift, k.scan);
        case Mod::Shift: return Key::extended(k.shifted, NoShift, k.scan);
        case Mod::Ctrl: return Key::extended(k.ctrl, CtrlShift, k.scan);
        case Mod::Alt: return Key::extended(k.alt, AltShift, k.scan);
        case Mod::Unsupported: break;
    }
    return std::nullopt;
}

// Splits "a;b;c" into numbers; an empty field is 0. Nothing when any other byte occurs
// (private markers, sub-parameters, intermediates: not keys this program knows).
std::optional<std::vector<int>> numbers(std::string_view s) {
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        size_t end = s.find(';', start);
        std::string_view field =
            s.substr(start, end == std::string_view::npos ? s.npos : end - start);
        int value = 0;
        if (!field.empty()) {
            if (field.size() > 6) return std::nullopt;
            for (char c : field) {
                if (c < '0' || c > '9') return std::nullopt;
            }
            std::from_chars(field.data(), field.data() + field.size(), value);
        }
        out.push_back(value);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// The key of a final letter shared by CSI and SS3 sequences (A..D, H, F, P..S).
const PcKey* letterKey(unsigned char final) {
    switch (final) {
        case 'A': return &kUp;
        case 'B': return &kDown;
        case 'C': return &kRight;
        case 'D': return &kLeft;
        case 'H': return &kHome;
        case 'F': return &kEnd;
        default: return nullptr;
    }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    for (char c : bytes) byte(static_cast<unsigned char>(c));
}

std::optional<Key> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    Key k = std::move(keys_.front());
    keys_.pop_front();
    return k;
}

void KeyDecoder::flush() {
    switch (state_) {
        case State::Escape: emit(keys::esc()); break;
        case State::Csi:
            // ESC [ alone is Alt+[ typed; anything longer was cut off and is dropped.
            if (params_.empty()) emit(Key::extended(26, AltShift, 26));
            break;
        case State::Ss3:
            if (params_.empty()) emit(Key::alt('o'));
            break;
        default: break;
    }
    state_ = State::Ground;
    params_.clear();
    paramsOverflow_ = false;
    utf8_.clear();
}

void KeyDecoder::byte(unsigned char b) {
    switch (state_) {
        case State::Ground: ground(b); return;
        case State::Escape: escape(b); return;
        case State::Csi:
            if (b == '[' && params_.empty()) {
                state_ = State::LinuxFKey;  // Linux console F1..F5: ESC [ [ A..E
            } else if (b == '$' && !params_.empty() &&
                       params_.find_first_not_of("0123456789") == params_.npos) {
                finishCsi(b);  // rxvt Shift+key: ESC [ 2 $
            } else if (b >= 0x20 && b <= 0x3F) {
                if (params_.size() < kMaxParams) {
                    params_.push_back(static_cast<char>(b));
                } else {
                    paramsOverflow_ = true;
                }
            } else if (b >= 0x40 && b <= 0x7E) {
                finishCsi(b);
            } else {
                // A control byte or a non-ASCII byte breaks the sequence off: drop what was
                // read and take the byte afresh.
                params_.clear();
                paramsOverflow_ = false;
                state_ = State::Ground;
                byte(b);
            }
            return;
        case State::Ss3:
            if (b >= 0x30 && b <= 0x3F) {
                if (params_.size() < kMaxParams) params_.push_back(static_cast<char>(b));
            } else if (b >= 0x40 && b <= 0x7E) {
                finishSs3(b);
            } else {
                params_.clear();  // broken off: dropped
                state_ = State::Ground;
                byte(b);
            }
            return;
        case State::LinuxFKey:
            state_ = State::Ground;
            if (b >= 'A' && b <= 'E') {
                emit(keys::F(b - 'A' + 1));
            } else if (b < 0x40 || b > 0x7E) {
                byte(b);
            }
            return;
        case State::LegacyMouse:
            // Button, column and row, each a byte from 32 up; a control byte breaks off.
            if (b < 0x20) {
                state_ = State::Ground;
                byte(b);
            } else if (--legacyMouseLeft_ == 0) {
                state_ = State::Ground;
            }
            return;
        case State::Utf8:
        case State::AltUtf8:
            if ((b & 0xC0) == 0x80) {
                utf8_.push_back(static_cast<char>(b));
                if (utf8_.size() == utf8Length_) finishUtf8();
            } else {
                utf8_.clear();  // an incomplete character is dropped
                state_ = State::Ground;
                byte(b);
            }
            return;
    }
}

void KeyDecoder::ground(unsigned char b) {
    if (b == kEsc) {
        state_ = State::Escape;
    } else if (b == 0x7F || b == 0x08) {
        emit(keys::backspace());
    } else if (b == '\r' || b == '\n') {
        emit(keys::enter());
    } else if (b == '\t') {
        emit(keys::tab());
    } else if (b >= 1 && b <= 26) {
        emit(Key::ctrl(static_cast<char>('a' + b - 1)));
    } else if (b == 0) {
        emit(Key::extended(3, CtrlShift, 3));  // Ctrl+2 / Ctrl+@: the PC's NUL key
    } else if (b >= 28 && b <= 31) {
        Key k = Key::character(b);  // Ctrl+\ ] ^ _
        k.shift = CtrlShift;
        emit(k);
    } else if (b < 0x80) {
        emit(Key::character(b));
    } else if (b >= 0xC2 && b <= 0xF4) {
        utf8_.assign(1, static_cast<char>(b));
        utf8Length_ = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        state_ = State::Utf8;
    }
    // Any other byte (a stray continuation byte or an impossible lead byte) is dropped.
}

void KeyDecoder::escape(unsigned char b) {
    state_ = State::Ground;
    params_.clear();
    paramsOverflow_ = false;
    if (b == '[') {
        state_ = State::Csi;
    } else if (b == 'O') {
        state_ = State::Ss3;
    } else if (b == kEsc) {
        emit(keys::esc());  // Esc pressed twice: the first one is complete
        state_ = State::Escape;
    } else if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
        emit(Key::alt(static_cast<char>(b)));
    } else if (b >= '1' && b <= '9') {
        emit(keys::F(b - '0'));  // Alt+1..Alt+9 stand for F1..F9
    } else if (b == '0') {
        emit(keys::F(10));
    } else if (b == 0x7F || b == 0x08) {
        emit(Key::extended(14, AltShift, 14));  // Alt+Backspace
    } else if (b == '\r' || b == '\n') {
        emit(Key::extended(28, AltShift, 28));  // Alt+Enter
    } else if (b == '\t') {
        emit(Key::extended(165, AltShift, 15));  // Alt+Tab
    } else if (b == '-') {
        emit(Key::extended(130, AltShift, 12));
    } else if (b == '=') {
        emit(Key::extended(131, AltShift, 13));
    } else if (b >= 0xC2 && b <= 0xF4) {
        utf8_.assign(1, static_cast<char>(b));  // Alt with a non-ASCII character: dropped
        utf8Length_ = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        state_ = State::AltUtf8;
    }
    // Alt with any other character or a control key has no PC code: dropped.
}

void KeyDecoder::finishCsi(unsigned char final) {
    state_ = State::Ground;
    std::string params = std::move(params_);
    params_.clear();
    bool overflow = paramsOverflow_;
    paramsOverflow_ = false;
    if (overflow) return;
    if (final == 'M' && params.empty()) {
        state_ = State::LegacyMouse;  // ESC [ M and three raw bytes
        legacyMouseLeft_ = 3;
        return;
    }
    if (!params.empty() && params[0] == '<') {
        if (final == 'M' || final == 'm') finishMouse(std::string_view(params).substr(1), final);
        return;
    }
    auto nums = numbers(params);
    if (!nums) return;
    int first = params.empty() || (*nums)[0] == 0 ? 1 : (*nums)[0];
    int mod = nums->size() > 1 ? (*nums)[1] : 1;

    std::optional<Key> key;
    if (const PcKey* letter = letterKey(final)) {
        key = pcKey(*letter, modifier(mod));
    } else if (final >= 'P' && final <= 'S') {
        key = pcKey(functionKey(final - 'P' + 1), modifier(mod));  // xterm: ESC [1;2P
    } else if (final == 'Z') {
        key = keys::shiftTab();
    } else if (final >= 'a' && final <= 'd') {
        const PcKey* arrows[] = {&kUp, &kDown, &kRight, &kLeft};  // rxvt Shift+arrow
        key = pcKey(*arrows[final - 'a'], Mod::Shift);
    } else if (final == '~' || final == '^' || final == '$' || final == '@') {
        Mod m = final == '~' ? modifier(mod) : final == '$' ? Mod::Shift : Mod::Ctrl;
        const PcKey* k = nullptr;
        PcKey fkey{};
        switch (first) {
            case 1:
            case 7: k = &kHome; break;
            case 2: k = &kIns; break;
            case 3: k = &kDel; break;
            case 4:
            case 8: k = &kEnd; break;
            case 5: k = &kPgUp; break;
            case 6: k = &kPgDn; break;
            default: {
                // 11..15 F1..F5, 17..21 F6..F10, 23 F11, 24 F12; 25..34 Shift+F3..F10.
                static constexpr int kFunction[35] = {0,  0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 1,
                                                      2,  3, 4, 5, 0, 6, 7, 8, 9, 10, 0, 11,
                                                      12, 3, 4, 0, 5, 6, 0, 7, 8, 9,  10};
                if (first < 35 && kFunction[first] != 0) {
                    fkey = functionKey(kFunction[first]);
                    k = &fkey;
                    if (first >= 25) m = Mod::Shift;
                }
            }
        }
        if (k) key = pcKey(*k, m);
    }
    // Anything else (keypad Begin, bracketed paste marks, focus reports, ...) is dropped.
    if (key) emit(*key);
}

void KeyDecoder::finishMouse(std::string_view params, unsigned char final) {
    if (mouse_ == MouseReports::Off) return;
    auto nums = numbers(params);
    if (!nums || nums->size() != 3) return;
    const int code = (*nums)[0], col = (*nums)[1], row = (*nums)[2];
    if (code > 255 || col < 1 || row < 1) return;
    constexpr int kMotion = 32;
    Mouse m;
    m.button = static_cast<uint8_t>(code & ~(kMotion | Mouse::kShift | Mouse::kAlt | Mouse::kCtrl));
    m.modifiers = static_cast<uint8_t>(code & (Mouse::kShift | Mouse::kAlt | Mouse::kCtrl));
    m.kind = final == 'm'            ? Mouse::Kind::Release
             : (code & kMotion) != 0 ? Mouse::Kind::Drag
                                     : Mouse::Kind::Press;
    m.row = row;
    m.col = col;
    emit(Key::mouseReport(m));
}

void KeyDecoder::finishSs3(unsigned char final) {
    state_ = State::Ground;
    std::string params = std::move(params_);
    params_.clear();
    auto nums = numbers(params);
    Mod mod = Mod::None;
    if (!params.empty()) {
        if (!nums) return;
        mod = modifier(nums->back());  // ESC O 5 P and ESC O 1;5 P both mean Ctrl
    }
    std::optional<Key> key;
    if (const PcKey* letter = letterKey(final)) {
        key = pcKey(*letter, mod);
    } else if (final >= 'P' && final <= 'S') {
        key = pcKey(functionKey(final - 'P' + 1), mod);
    } else if (final >= 'a' && final <= 'd') {
        const PcKey* arrows[] = {&kUp, &kDown, &kRight, &kLeft};  // rxvt Ctrl+arrow
        key = pcKey(*arrows[final - 'a'], Mod::Ctrl);
    } else if (final == 'M') {
        key = keys::enter();  // keypad Enter in application mode
    } else if (final >= 'j' && final <= 'y') {
        static constexpr char kKeypad[] = "*+,-./0123456789";  // application keypad
        key = Key::character(static_cast<uint8_t>(kKeypad[final - 'j']));
    } else if (final == 'X') {
        key = Key::character('=');
    }
    if (key) emit(*key);
}

void KeyDecoder::finishUtf8() {
    bool alt = state_ == State::AltUtf8;
    state_ = State::Ground;
    auto decoded = cp437::decodeUtf8(utf8_);
    utf8_.clear();
    if (alt || !decoded) return;
    auto code = cp437::fromUnicode(decoded->cp);
    if (code && *code != 0) emit(Key::character(*code));
}

std::vector<Key> decodeKeys(std::string_view bytes, MouseReports mouse) {
    KeyDecoder decoder(mouse);
    decoder.feed(bytes);
    decoder.flush();
    std::vector<Key> out;
    while (auto k = decoder.next()) out.push_back(std::move(*k));
    return out;
}

}  // namespace glyph
