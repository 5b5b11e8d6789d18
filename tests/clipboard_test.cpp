// The terminal's clipboard: design rows as clipboard text, base64, the OSC 52 control
// string, and the console handing rows to the backend.
#include "console/clipboard.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/cp437.h"
#include "console/virtual_backend.h"

namespace glyph {
namespace {

TEST(Clipboard, Base64OfTheStandardsTestVectors) {
    struct Case {
        std::string bytes, encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {std::string("\0\0\0\0", 4), "AAAAAA=="},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& c : cases) EXPECT_EQ(base64(c.bytes), c.encoded) << c.encoded;
}

TEST(Clipboard, RowsBecomeLinesOfUtf8WithoutTrailingBlanks) {
    struct Case {
        std::vector<std::string> utf8Rows;  // turned into code page 437 first
        std::string text;
    };
    const Case cases[] = {
        {{"╔═╗   ", "║x║", "╚═╝"}, "╔═╗\n║x║\n╚═╝"},
        {{"  a  b  "}, "  a  b"},
        {{"top", "    ", "", "end"}, "top\n\n\nend"},
        {{"   ", "  "}, "\n"},
        {{}, ""},
        {{"☺♥ ░▒▓"}, "☺♥ ░▒▓"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rows;
        for (const auto& r : c.utf8Rows) rows.push_back(cp437::fromUtf8(r));
        EXPECT_EQ(clipboardText(rows), c.text) << c.text;
    }
    // Code 0 shows as a blank, so it is dropped at the end of a row as well; code 255
    // (a no-break space) is kept.
    EXPECT_EQ(clipboardText({std::string("a\0 \0", 4), "b\xff"}), "a\nb\xc2\xa0");
}

TEST(Clipboard, Osc52CarriesTheTextInBase64) {
    EXPECT_EQ(osc52("hi"), "\x1b]52;c;aGk=\a");
    EXPECT_EQ(osc52("╔═╗ x\nab"), "\x1b]52;c;4pWU4pWQ4pWXIHgKYWI=\a");
    EXPECT_EQ(osc52(""), "\x1b]52;c;\a");
}

TEST(Clipboard, TheConsoleHandsTheRowsToTheBackend) {
    VirtualBackend backend;
    Console con(backend);
    con.SetClipboard({cp437::fromUtf8("┌─┐  "), cp437::fromUtf8("└─┘")});
    EXPECT_EQ(backend.clipboard, "┌─┐\n└─┘");
    EXPECT_EQ(backend.bells, 0);
}

}  // namespace
}  // namespace glyph
