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
void expectDecodes(std::string_view bytes, const std::vector<Key>& want,
                   MouseReports mouse = MouseReports::Off) {
    EXPECT_EQ(names(decodeKeys(bytes, mouse)), names(want)) << "bytes " << shown(bytes);
    KeyDecoder decoder(mouse);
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

// However the terminal's bytes (random runs of `pieces`) are split across reads, the keys
// are the same; and every key is a real one: one character 1..255, an extended code or a
// mouse report on a cell. Counts the mouse reports decoded in `reports`.
void expectSplittingNeverChangesTheKeys(const std::vector<std::string>& pieces, MouseReports mouse,
                                        int& reports) {
    std::mt19937 rng(437);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        size_t length = rng() % 40;
        for (size_t i = 0; i < length; ++i) bytes += pieces[rng() % pieces.size()];
        std::vector<Key> whole = decodeKeys(bytes, mouse);
        for (const Key& key : whole) {
            if (key.isMouse()) {
                ++reports;
                ASSERT_EQ(mouse, MouseReports::On) << shown(bytes);
                ASSERT_TRUE(key.text.empty() && key.mouse->row >= 1 && key.mouse->col >= 1)
                    << shown(bytes);
                continue;
            }
            ASSERT_TRUE(key.text.size() == 1 ? key.charCode() != 0 : key.isExtended())
                << shown(bytes);
        }
        KeyDecoder decoder(mouse);
        std::vector<Key> split;
        for (size_t at = 0; at < bytes.size();) {
            size_t n = std::min<size_t>(1 + rng() % 5, bytes.size() - at);
            decoder.feed(std::string_view(bytes).substr(at, n));
            at += n;
            while (auto key = decoder.next()) split.push_back(*key);
        }
        decoder.flush();
        while (auto key = decoder.next()) split.push_back(*key);
        ASSERT_EQ(names(split), names(whole)) << shown(bytes);
    }
}

TEST(KeyDecoder, SplittingTheInputNeverChangesTheKeys) {
    const std::string alphabet =
        "\x1b\x1b\x1b[[O;;0123456789~ABCDHFPQRSZabcdu$^@ \x7f\r\t\x03\xc3\xa9\xe2\x95\x94\x80\xff";
    std::vector<std::string> pieces;
    for (char c : alphabet) pieces.emplace_back(1, c);
    int reports = 0;
    expectSplittingNeverChangesTheKeys(pieces, MouseReports::Off, reports);
}

TEST(KeyDecoder, SplittingMouseReportsNeverChangesTheKeys) {
    const std::vector<std::string> pieces = {"\x1b[<0;5;7M",
                                             "\x1b[<32;80;24M",
                                             "\x1b[<0;1;1m",
                                             "\x1b[<",
                                             "\x1b[<",
                                             "\x1b[<0;",
                                             "\x1b[<32;",
                                             "\x1b[M",
                                             "0",
                                             "1",
                                             "24",
                                             "80",
                                             "64",
                                             ";",
                                             ";",
                                             ";",
                                             "M",
                                             "m",
                                             "\x1b",
                                             "[",
                                             "<",
                                             "A",
                                             " ",
                                             "\x03",
                                             "\xff",
                                             "\xc3\xa9"};
    int reports = 0;
    expectSplittingNeverChangesTheKeys(pieces, MouseReports::On, reports);
    EXPECT_GT(reports, 100) << "the pieces make whole reports";
    reports = 0;
    expectSplittingNeverChangesTheKeys(pieces, MouseReports::Off, reports);
    EXPECT_EQ(reports, 0);
}

// SGR mouse reports: ESC [ < button ; column ; row, then M for a press or move, m for a
// release; the button carries 4 Shift, 8 Alt, 16 Ctrl and 32 for a move.
TEST(KeyDecoder, MouseReportsBecomeMouseKeysWhenAskedFor) {
    const DecodeCase cases[] = {
        {"\x1b[<0;10;5M", k("<Click:5,10>")},
        {"\x1b[<0;10;5m", k("<Release:5,10>")},
        {"\x1b[<32;11;6M", k("<Drag:6,11>")},
        {"\x1b[<1;3;4M", k("<Click:4,3,1>")},
        {"\x1b[<2;3;4m", k("<Release:4,3,2>")},
        {"\x1b[<34;3;4M", k("<Drag:4,3,2>")},
        {"\x1b[<35;3;4M", k("<Drag:4,3,3>")},  // a move with no button held
        {"\x1b[<64;7;8M", k("<Click:8,7,64>")},
        {"\x1b[<65;7;8M", k("<Click:8,7,65>")},
        {"\x1b[<128;1;1M", k("<Click:1,1,128>")},
        {"\x1b[<4;2;3M", k("<Click:3,2,0,4>")},
        {"\x1b[<16;2;3m", k("<Release:3,2,0,16>")},
        {"\x1b[<60;2;3M", k("<Drag:3,2,0,28>")},
        {"\x1b[<81;2;3M", k("<Click:3,2,65,16>")},
        {"\x1b[<0;300;120M", k("<Click:120,300>")},  // beyond any legacy report
        {"a\x1b[<0;1;1Mb\x1b[<0;1;1m\x1b[A", k("a<Click:1,1>b<Release:1,1><Up>")},
        // Malformed reports are consumed whole and give nothing.
        {"\x1b[<0;0;5Mx", k("x")},
        {"\x1b[<0;5;0Mx", k("x")},
        {"\x1b[<0;5Mx", k("x")},
        {"\x1b[<0;1;1;1Mx", k("x")},
        {"\x1b[<256;1;1Mx", k("x")},
        {"\x1b[<0;1;1Hx", k("x")},
        {"\x1b[<0;1;;Mx", k("x")},
        {"\x1b[<0;1;1234567Mx", k("x")},
        {"\x1b[<0;1\x03", k("<C-c>")},  // broken off
        {"\x1b[<0;1;1", {}},            // cut off at the end
    };
    for (const auto& c : cases) {
        expectDecodes(c.bytes, c.keys, MouseReports::On);
        // Not asked for, the same bytes leave only the keys.
        std::vector<Key> keysOnly;
        for (const Key& key : c.keys) {
            if (!key.isMouse()) keysOnly.push_back(key);
        }
        expectDecodes(c.bytes, keysOnly, MouseReports::Off);
    }
}

// The legacy report, ESC [ M and three raw bytes, never types, whether asked for or not.
TEST(KeyDecoder, LegacyMouseReportsAreSwallowedWhole) {
    const DecodeCase cases[] = {
        {"\x1b[M !!x", k("x")},
        {"\x1b[M#**\x1b[A", k("<Up>")},
        {"\x1b[M\xff\xff\xffy", k("y")},
        {"\x1b[M \x03z", k("<C-c>z")},  // a control byte breaks it off
        {"\x1b[M \x1b[B", k("<Down>")},
        {"\x1b[M  ", {}},  // cut off at the end
        {"\x1b[1Mx", k("x")},
    };
    for (const auto& c : cases) {
        expectDecodes(c.bytes, c.keys, MouseReports::Off);
        expectDecodes(c.bytes, c.keys, MouseReports::On);
    }
}

TEST(KeyNotation, MouseReportsReadAndWrittenBack) {
    struct Case {
        const char* notation;
        Mouse report;
    };
    const Case cases[] = {
        {"<Click:5,10>", {Mouse::kLeft, Mouse::Kind::Press, 0, 5, 10}},
        {"<Drag:24,80>", {Mouse::kLeft, Mouse::Kind::Drag, 0, 24, 80}},
        {"<Release:1,1>", {Mouse::kLeft, Mouse::Kind::Release, 0, 1, 1}},
        {"<Click:3,4,2>", {Mouse::kRight, Mouse::Kind::Press, 0, 3, 4}},
        {"<Click:3,4,64>", {Mouse::kWheelUp, Mouse::Kind::Press, 0, 3, 4}},
        {"<Drag:3,4,0,16>", {Mouse::kLeft, Mouse::Kind::Drag, Mouse::kCtrl, 3, 4}},
        {"<Release:3,4,1,12>",
         {Mouse::kMiddle, Mouse::Kind::Release, Mouse::kAlt | Mouse::kShift, 3, 4}},
    };
    for (const auto& c : cases) {
        auto keys = parseKeys(c.notation);
        ASSERT_EQ(keys.size(), 1u) << c.notation;
        EXPECT_EQ(keys[0], Key::mouseReport(c.report)) << c.notation;
        EXPECT_TRUE(keys[0].text.empty()) << c.notation;
        EXPECT_EQ(keyName(keys[0]), c.notation);
    }
    EXPECT_EQ(names(parseKeys("a<Click:1,2>b")), "a(s0)<Click:1,2>(s0)b(s0)");
    for (const char* bad : {"<Click:0,5>", "<Click:5>", "<Click:5,5,4>", "<Click:5,5,32>",
                            "<Click:5,5,256>", "<Click:5,5,0,1>", "<Click:a,b>", "<Click:5,>",
                            "<Tap:1,1>", "<Click:1,1,0,0,0>", "<Click:1234567,1>"}) {
        EXPECT_THROW(parseKeys(bad), std::invalid_argument) << bad;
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
