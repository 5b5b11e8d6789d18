// What terminals send, decoded into the keys of the PC keyboard.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "harness.h"

namespace glyph::test {
namespace {

struct DecodeCase {
    const char* bytes;
    std::vector<Key> keys;
};

std::vector<Key> k(std::string_view notation) {
    return parseKeys(notation);
}
std::vector<Key> ext(uint8_t code, uint8_t shift, uint8_t scan) {
    return {Key::extended(code, shift, scan)};
}

std::string names(const std::vector<Key>& keys) {
    std::string out;
    for (const auto& key : keys) out += keyName(key) + "(s" + std::to_string(key.shift) + ")";
    return out;
}

std::string shown(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            out += "ESC";
        } else if (c < 32 || c >= 127) {
            out += "\\x" + std::to_string(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Decodes `bytes` all at once and one byte at a time: both must give `want`.
void expectDecodes(std::string_view bytes, const std::vector<Key>& want) {
    EXPECT_EQ(names(decodeKeys(bytes)), names(want)) << "bytes " << shown(bytes);
    KeyDecoder decoder;
    std::vector<Key> got;
    for (char c : bytes) {
        decoder.feed(std::string_view(&c, 1));
        while (auto key = decoder.next()) got.push_back(*key);
    }
    decoder.flush();
    while (auto key = decoder.next()) got.push_back(*key);
    EXPECT_EQ(names(got), names(want)) << "byte by byte: " << shown(bytes);
}

TEST(KeyDecoder, FunctionKeysInEverySpelling) {
    const DecodeCase cases[] = {
        {"\x1bOP", k("<F1>")},
        {"\x1bOQ", k("<F2>")},
        {"\x1bOR", k("<F3>")},
        {"\x1bOS", k("<F4>")},
        {"\x1b[11~", k("<F1>")},
        {"\x1b[14~", k("<F4>")},
        {"\x1b[15~", k("<F5>")},
        {"\x1b[17~", k("<F6>")},
        {"\x1b[18~", k("<F7>")},
        {"\x1b[19~", k("<F8>")},
        {"\x1b[20~", k("<F9>")},
        {"\x1b[21~", k("<F10>")},
        {"\x1b[23~", k("<F11>")},
        {"\x1b[24~", k("<F12>")},
        {"\x1b[[A", k("<F1>")},
        {"\x1b[[E", k("<F5>")},
        {"\x1b[P", k("<F1>")},
        // Alt+1..Alt+0 stand for F1..F10 where the desktop keeps the function keys.
        {"\x1b"
         "1",
         k("<F1>")},
        {"\x1b"
         "5",
         k("<F5>")},
        {"\x1b"
         "9",
         k("<F9>")},
        {"\x1b"
         "0",
         k("<F10>")},
    };
    for (const auto& c : cases) expectDecodes(c.bytes, c.keys);
}

TEST(KeyDecoder, CursorAndEditingKeys) {
    const DecodeCase cases[] = {
        {"\x1b[A", k("<Up>")},    {"\x1b[B", k("<Down>")}, {"\x1b[C", k("<Right>")},
        {"\x1b[D", k("<Left>")},  {"\x1bOA", k("<Up>")},   {"\x1bOD", k("<Left>")},
        {"\x1b[H", k("<Home>")},  {"\x1bOH", k("<Home>")}, {"\x1b[1~", k("<Home>")},
        {"\x1b[7~", k("<Home>")}, {"\x1b[F", k("<End>")},  {"\x1bOF", k("<End>")},
        {"\x1b[4~", k("<End>")},  {"\x1b[8~", k("<End>")}, {"\x1b[5~", k("<PgUp>")},
        {"\x1b[6~", k("<PgDn>")}, {"\x1b[2~", k("<Ins>")}, {"\x1b[3~", k("<Del>")},
        {"\x1b[Z", k("<S-Tab>")},
    };
    for (const auto& c : cases) expectDecodes(c.bytes, c.keys);
}

TEST(KeyDecoder, ModifiedKeysBecomeTheirPcExtendedCodes) {
    const DecodeCase cases[] = {
        {"\x1b[1;5H", k("<C-Home>")},  // xterm, tmux
        {"\x1b[7^", k("<C-Home>")},    // rxvt
        {"\x1b[1;3H", k("<A-Home>")},
        {"\x1b[1;3~", k("<A-Home>")},
        {"\x1b[1;9H", k("<A-Home>")},  // Meta counts as Alt
        {"\x1b[2;3~", k("<A-Ins>")},
        {"\x1b[3;3~", k("<A-Del>")},
        {"\x1b[1;2A", k("<Up>")},  // Shift+arrow moves like the arrow, as on a PC
        {"\x1b[a", k("<Up>")},     // rxvt Shift+Up
        {"\x1b[1;5A", ext(141, CtrlShift, 72)},
        {"\x1bOa", ext(141, CtrlShift, 72)},  // rxvt Ctrl+Up
        {"\x1b[1;3B", ext(160, AltShift, 80)},
        {"\x1b[1;5D", ext(115, CtrlShift, 75)},
        {"\x1b[1;5F", ext(117, CtrlShift, 79)},
        {"\x1b[6;5~", ext(118, CtrlShift, 81)},
        {"\x1b[5;3~", ext(153, AltShift, 73)},
        {"\x1b[1;2P", ext(84, NoShift, 59)},  // Shift+F1
        {"\x1bO5P", ext(94, CtrlShift, 59)},  // old xterm Ctrl+F1
        {"\x1b[15;5~", ext(98, CtrlShift, 63)},
        {"\x1b[21;3~", ext(113, AltShift, 68)},
        {"\x1b[24;3~", ext(140, AltShift, 88)},
        {"\x1b[25~", ext(86, NoShift, 61)},  // rxvt Shift+F3
        {"\x1b[2$", k("<Ins>")},             // rxvt Shift+Ins
    };
    for (const auto& c : cases) expectDecodes(c.bytes, c.keys);
}

TEST(KeyDecoder, ControlBytesAndAltLetters) {
    const DecodeCase cases[] = {
        {"\x17", k("<C-w>")},
        {"\x1a", k("<C-z>")},
        {"\x01", k("<C-a>")},
        {"\x13", k("<C-s>")},
        {"\x03", k("<C-c>")},
        {"\x02", k("<C-b>")},
        {"\x7f", k("<BS>")},
        {"\x08", k("<BS>")},
        {"\t", k("<Tab>")},
        {"\r", k("<Enter>")},
        {"\n", k("<Enter>")},
        {"\x1br", k("<A-r>")},
        {"\x1bR", k("<A-r>")},
        {"\x1b"
         "c",
         k("<A-c>")},
        {"\x1bv", k("<A-v>")},
        {"\x1b", k("<Esc>")},
        {"\x1b\x1b", k("<Esc><Esc>")},
        {"\x1b\x1b[A", k("<Esc><Up>")},
        {"\x1b\x7f", ext(14, AltShift, 14)},  // Alt+Backspace
        {"\x1b[", ext(26, AltShift, 26)},     // Alt+[ when nothing follows
        {"\x1b#", {}},                        // Alt with a key that has no PC code
    };
    for (const auto& c : cases) expectDecodes(c.bytes, c.keys);
}

TEST(KeyDecoder, TextAndUtf8MappedToCodePage437) {
    const DecodeCase cases[] = {
        {"Hi \"x\"", k("Hi \"x\"")},
        {"\xc3\xa9", k("<#130>")},      // é
        {"\xe2\x95\x94", k("<#201>")},  // ╔
        {"\xe2\x96\x91", k("<#176>")},  // ░
        {"\xe2\x98\xba", k("<#1>")},    // ☺ types code 1, not Ctrl+A
        {"\xe2\x8c\x82", k("<#127>")},  // ⌂
        {"\xc2\xa0", k("<#255>")},      // no-break space
        {"\xc3\xb2", k("<#149>")},      // ò: what 8-bit meta sends for Alt+r
        {"a\xe2\x82\xac"
         "b",
         k("ab")},  // € has no code page 437 code: dropped
        {"\xf0\x9f\x98\x80"
         "c",
         k("c")},  // nor has an emoji
        {"\xff"
         "a\x80"
         "b",
         k("ab")},  // impossible bytes are dropped
        {"\xc3"
         "a",
         k("a")},          // a cut-off character is dropped
        {"\xe2\x95", {}},  // ... also at the end of input
        {"\xc0\xaf"
         "d",
         k("d")},  // overlong encodings are refused
        {"\x1b\xc3\xa9"
         "e",
         k("e")},  // Alt with a non-ASCII character
    };
    for (const auto& c : cases) expectDecodes(c.bytes, c.keys);
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreSwallowedWhole) {
    const std::string longParams = "\x1b[" + std::string(200, '9') + "~x";
    const DecodeCase cases[] = {
        {"\x1b[200~paste\x1b[201~", k("paste")},  // bracketed paste marks
        {"\x1b[?1;2cx", k("x")},                  // a device attributes report
        {"\x1b[Ix\x1b[O", k("x")},                // focus in and out
        {"\x1b[<0;10;20Mx", k("x")},              // an SGR mouse report
        {"\x1b[1;5Ex", k("x")},                   // Ctrl+keypad 5
        {"\x1b[99~x", k("x")},                    // an unknown key number
        {"\x1b[3;7~x", k("x")},                   // Ctrl+Alt+Del has no PC code
        {"\x1b[27;5;13~x", k("x")},               // modifyOtherKeys
        {"\x1bOxy", k("<#56>y")},                 // application keypad 8
        {"\x1bOM", k("<Enter>")},                 // keypad Enter
        {longParams.c_str(), k("x")},
        {"\x1b[1;\x1bOP", k("<F1>")},  // ESC starts over
        {"\x1b[12\x03", k("<C-c>")},   // a control byte breaks off
        {"\x1b[1;5", {}},              // cut off at the end: dropped
        {"\x1bO5", {}},
    };
    for (const auto& c : cases) expectDecodes(c.bytes, c.keys);
}

TEST(KeyDecoder, MixedBurstKeepsOrder) {
    expectDecodes("a\x1b[Ab\x1bOQ\xc3\xa9\x1b[1;5H\x7f\r",
                  k("a<Up>b<F2><#130><C-Home><BS><Enter>"));
}

// Trap keys are matched by shift state and scan code: the decoded keys must carry the
// values of the PC keyboard.
TEST(KeyDecoder, TrapKeysCarryThePcShiftStateAndScanCode) {
    struct TrapCase {
        const char* bytes;
        uint8_t shift, scan;
    };
    const TrapCase cases[] = {
        {"\x17", 4, 17},
        {"\x1a", 4, 44},
        {"\x01", 4, 30},
        {"\x13", 4, 31},
        {"\x1b[1;5H", 4, 71},
        {"\x1b[1;3H", 8, 71},
        {"\x03", 4, 46},
        {"\x1b"
         "c",
         8, 46},
        {"\x1b[3;3~", 8, 83},
        {"\x1b[2;3~", 8, 82},
        {"\x1bv", 8, 47},
        {"\x1br", 8, 19},
        {"\x1b[2~", 0, 82},
        {"\x1b[3~", 0, 83},
        {"\x1b[H", 0, 71},
        {"\x1b[6~", 0, 81},
    };
    for (const auto& c : cases) {
        auto got = decodeKeys(c.bytes);
        ASSERT_EQ(got.size(), 1u) << shown(c.bytes);
        EXPECT_EQ(got[0].shift, c.shift) << shown(c.bytes);
        EXPECT_EQ(got[0].scan, c.scan) << shown(c.bytes);
    }
}

TEST(KeyDecoder, EscWaitsForTheRestOfASequenceUntilFlushed) {
    KeyDecoder d;
    d.feed("\x1b");
    EXPECT_TRUE(d.pending());
    EXPECT_FALSE(d.next());
    d.feed("[");
    EXPECT_TRUE(d.pending());
    d.feed("B");
    EXPECT_FALSE(d.pending());
    EXPECT_EQ(d.next(), keys::down());

    d.feed("x\x1b");
    EXPECT_EQ(d.next(), Key::character('x'));
    EXPECT_FALSE(d.next());
    d.flush();  // the escape delay passed: a lone Esc
    EXPECT_FALSE(d.pending());
    EXPECT_EQ(d.next(), keys::esc());
    d.feed("[A");  // after the flush these are ordinary characters
    EXPECT_EQ(d.next(), Key::character('['));
    EXPECT_EQ(d.next(), Key::character('A'));

    d.feed("\xe2\x95");  // half a character waits too
    EXPECT_TRUE(d.pending());
    d.feed("\x9d");
    EXPECT_EQ(d.next(), Key::character(188));  // ╝
}

// However the terminal's bytes are split across reads, the keys are the same; and every
// key is a real one: one character 1..255 or an extended code.
TEST(KeyDecoder, SplittingTheInputNeverChangesTheKeys) {
    std::mt19937 rng(437);
    const std::string alphabet =
        "\x1b\x1b\x1b[[O;;0123456789~ABCDHFPQRSZabcdu$^@ \x7f\r\t\x03\xc3\xa9\xe2\x95\x94\x80\xff";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        size_t length = rng() % 40;
        for (size_t i = 0; i < length; ++i) bytes.push_back(alphabet[rng() % alphabet.size()]);
        std::vector<Key> whole = decodeKeys(bytes);
        for (const Key& key : whole) {
            ASSERT_TRUE(key.text.size() == 1 ? key.charCode() != 0 : key.isExtended())
                << shown(bytes);
        }
        KeyDecoder decoder;
        std::vector<Key> pieces;
        for (size_t at = 0; at < bytes.size();) {
            size_t n = std::min<size_t>(1 + rng() % 5, bytes.size() - at);
            decoder.feed(std::string_view(bytes).substr(at, n));
            at += n;
            while (auto key = decoder.next()) pieces.push_back(*key);
        }
        decoder.flush();
        while (auto key = decoder.next()) pieces.push_back(*key);
        ASSERT_EQ(names(pieces), names(whole)) << shown(bytes);
    }
}

// Decoded keys drive the editor the way the keyboard's own keys do.
TEST(KeyDecoder, DecodedKeysDriveTheEditor) {
    Rig rig;
    rig.backend.type(decodeKeys("ab\x1b[D\x1b[D\x1b[BX\r\x1b[A\x1b[AZ\x1b[18~"));
    rig.drive();
    EXPECT_EQ(rig.row(1), "Zb");
    EXPECT_EQ(rig.row(2), "X");
    EXPECT_EQ(rig.cursor(), std::make_pair(1, 2));
    EXPECT_TRUE(rig.displayMatchesDesign());
}

}  // namespace
}  // namespace glyph::test
