// The colour file formats: the SAUCE record, BIN, XBin and ANSI art written and read, the
// ANSI reader on small files of one kind of sequence each, and loading and saving by the
// file name's extension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/colour.h"
#include "design/design.h"
#include "files/ansi_art.h"
#include "files/binary_text.h"
#include "files/design_file.h"
#include "files/sauce.h"
#include "files/xbin.h"

namespace glyph {
namespace {

using namespace std::string_literals;

// Reads with at() so an index past the end throws instead of reading outside the string, and casts
// to uint8_t so bytes above 0x7F compare as 128 to 255 rather than as negative chars.
uint8_t byteAt(const std::string& bytes, size_t i) {
    return static_cast<uint8_t>(bytes.at(i));
}

// A design using every attribute, and every code an ANSI file can hold, in every row.
Design everyColourDesign(bool bright) {
    Design design;
    design.brightBackgrounds = bright;
    // Codes 9, 10, 13, 26 and 27 are skipped each time they come up, including after the wrap from
    // 255 to 0; the reader fixtures below treat them as tab, line feed, carriage return, end of
    // file and escape. For example, 8 is followed by 11. Attributes step by 7, which shares no
    // factor with 256, so all 256 values appear before any repeats.
    int code = 0, attribute = 0;
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) {
            while (code == 9 || code == 10 || code == 13 || code == 26 || code == 27) ++code;
            design.set(r, c, static_cast<uint8_t>(code));
            design.setColour(r, c, static_cast<uint8_t>(attribute));
            code = (code + 1) % 256;
            attribute = (attribute + 7) % 256;
        }
    }
    // Rows that end in default blanks, and a row of nothing but, for the ANSI writer.
    for (int c = 40; c <= Design::kCols; ++c) {
        design.set(5, c, ' ');
        design.setColour(5, c, Design::kDefaultColour);
    }
    design.setRow(6, "");
    // Colours are reset on their own, so row 6 is default in both characters and attributes
    // whatever setRow does to colour.
    for (int c = 1; c <= Design::kCols; ++c) design.setColour(6, c, Design::kDefaultColour);
    return design;
}

// The loaded design of `bytes` under `name`; fails the test when nothing loads.
LoadedDesign mustLoad(const std::string& name, const std::string& bytes) {
    // EXPECT rather than ASSERT lets the calling test go on. value_or hands back an empty
    // LoadedDesign on failure, so later checks fail instead of dereferencing an empty optional.
    DesignLoad load = loadDesign(name, bytes);
    EXPECT_TRUE(load.ok()) << load.error;
    return load.loaded.value_or(LoadedDesign{});
}

// Each field is checked at its byte offset. The text fields are padded with spaces to 35, 20, 20
// and 8 bytes. The numbers are little-endian, so fileSize 0x04030201 becomes 01 02 03 04 and
// tInfo1 0x1234 becomes 34 12. tInfoS is padded with NULs to 22 bytes, so the last field ends at
// 106 + 22 = 128.
TEST(SauceRecord, EveryFieldSitsAtItsOffset) {
    Sauce sauce;
    sauce.text = {"Setup", "Ann", "Group", "20240131"};
    sauce.fileSize = 0x04030201;
    sauce.dataType = 5;
    sauce.fileType = 40;
    sauce.tInfo1 = 0x1234;
    sauce.tInfo2 = 0x5678;
    sauce.tInfo3 = 0x9ABC;
    sauce.tInfo4 = 0xDEF0;
    sauce.comments = 3;
    sauce.flags = 0x11;
    sauce.tInfoS = "IBM VGA";
    const std::string record = sauceRecord(sauce);
    ASSERT_EQ(record.size(), kSauceBytes);
    struct Field {
        size_t offset;
        std::string bytes;
    };
    const std::vector<Field> fields = {
        {0, "SAUCE00"},
        {7, "Setup" + std::string(30, ' ')},
        {42, "Ann" + std::string(17, ' ')},
        {62, "Group" + std::string(15, ' ')},
        {82, "20240131"},
        {90, "\x01\x02\x03\x04"},
        {94, "\x05"},
        {95, "\x28"},
        {96, "\x34\x12\x78\x56\xBC\x9A\xF0\xDE"},
        {104, "\x03"},
        {105, "\x11"},
        {106, "IBM VGA" + std::string(15, '\0')},
    };
    for (const auto& field : fields) {
        EXPECT_EQ(record.substr(field.offset, field.bytes.size()), field.bytes)
            << "at offset " << field.offset;
    }
    // Parsing the record gives back a Sauce equal to the one written, so every field survives the
    // round trip.
    EXPECT_EQ(parseSauceRecord(record), sauce);
}

TEST(SauceRecord, SplitsOffTheRecordItsCommentsAndTheEndOfFileByte) {
    Sauce sauce;
    sauce.dataType = kSauceCharacter;
    // The content already ends in 0x1A, so the splitter must strip only the one end-of-file byte
    // that withSauce adds, not every trailing 0x1A.
    const std::string content = "art\x1a";  // an end-of-file byte of the content's own
    EXPECT_EQ(splitSauce(withSauce(content, sauce)).content, content);
    // withSauce puts its end-of-file byte directly after the content.
    EXPECT_EQ(byteAt(withSauce(content, sauce), content.size()), 0x1A);
    // fileSize counts the content, including its own 0x1A, but not the appended end-of-file byte
    // or the record: 4 here.
    EXPECT_EQ(parseSauceRecord(withSauce(content, sauce))->fileSize, content.size());

    // A comment block of two lines between the end-of-file byte and the record.
    Sauce commented = sauce;
    commented.comments = 2;
    // The block is "COMNT" followed by 2 x 64 = 128 bytes, one 64-byte line per comment counted in
    // the record.
    const std::string file =
        "art\x1a"
        "COMNT" +
        std::string(128, 'c') + sauceRecord(commented);
    const SaucedFile split = splitSauce(file);
    // The comment block and the end-of-file byte in front of it are both removed, leaving only
    // "art".
    EXPECT_EQ(split.content, "art");
    ASSERT_TRUE(split.sauce);
    EXPECT_EQ(split.sauce->comments, 2);

    // No record: everything is content.
    for (const std::string& plain : {"short"s, std::string(200, 'x'),
                                     std::string(10, 'x') + "SAUCE01" + std::string(121, ' ')}) {
        // None of these holds a record. The first is shorter than a record. The second has no
        // SAUCE tag. In the third, 10 + 7 + 121 = 138 bytes, the last 128 start with "SAUCE01",
        // which is not the "SAUCE00" the writer emits. In each case the whole input must come back
        // as content.
        EXPECT_FALSE(splitSauce(plain).sauce);
        EXPECT_EQ(splitSauce(plain).content, plain);
    }
}

TEST(ColourFileLayout, CellsSitWhereThePcTextBufferHasThem) {
    Design design;
    struct Cell {
        int row, col;
        uint8_t code, attribute;
    };
    const std::vector<Cell> cells = {{1, 1, 'A', 0x1E},
                                     {1, 80, 0xC9, 0x4F},
                                     {2, 1, 0, 0x00},
                                     {12, 40, 0xDB, 0x8C},
                                     {24, 80, 'z', 0xFF}};
    for (const auto& cell : cells) {
        design.set(cell.row, cell.col, cell.code);
        design.setColour(cell.row, cell.col, cell.attribute);
    }
    const std::string bin = binaryTextBytes(design);
    const std::string xb = xbinBytes(design);
    for (const auto& cell : cells) {
        // Each row is 80 cells of a character byte and an attribute byte, 160 bytes in all. For
        // example, row 12, column 40 is at 11 x 160 + 39 x 2 = 1838.
        const size_t at = static_cast<size_t>((cell.row - 1) * 160 + (cell.col - 1) * 2);
        EXPECT_EQ(byteAt(bin, at), cell.code) << cell.row << "," << cell.col;
        EXPECT_EQ(byteAt(bin, at + 1), cell.attribute) << cell.row << "," << cell.col;
        // XBin stores the same cell layout, shifted by its header.
        EXPECT_EQ(byteAt(xb, kXBinHeaderBytes + at), cell.code);
        EXPECT_EQ(byteAt(xb, kXBinHeaderBytes + at + 1), cell.attribute);
    }
    // Default cells between them: a blank in light grey on black.
    EXPECT_EQ(bin.substr(2, 2), " \x07");
    // The header is the magic "XBIN" and 0x1A, then width 80 and height 24 as little-endian 16-bit
    // values, font height 16, and a flags byte of 0, in the order xbinHeader below builds.
    EXPECT_EQ(xb.substr(0, kXBinHeaderBytes), "XBIN\x1a\x50\x00\x18\x00\x10\x00"s);
}

TEST(ColourFileLayout, SauceFieldsOfEachFormat) {
    struct Expected {
        const char* name;
        size_t contentBytes;  // 0: whatever the ANSI text takes
        uint8_t dataType, fileType;
        uint16_t tInfo1, tInfo2;
        const char* font;
    };
    // BIN content is 80 x 24 x 2 = 3840 bytes. XBin adds its 11-byte header, giving 3851. BIN's
    // fileType of 40 is half its width of 80, while ANSI records the width and height in tInfo1
    // and tInfo2. XBin carries no font name.
    const std::vector<Expected> formats = {
        {"a.bin", 3840, kSauceBinaryText, 40, 0, 0, "IBM VGA"},
        {"a.xb", 3851, kSauceXBin, 0, 0, 0, ""},
        {"a.ans", 0, kSauceCharacter, kSauceAnsi, 80, 24, "IBM VGA"},
    };
    for (bool bright : {false, true}) {
        Design design = everyColourDesign(bright);
        for (const auto& format : formats) {
            SCOPED_TRACE(format.name + std::string(bright ? " bright" : ""));
            const DesignBytes out =
                designFileBytes(design, format.name, {"T", "A", "G", "20250101"});
            ASSERT_TRUE(out.ok());
            const SaucedFile file = splitSauce(out.bytes);
            ASSERT_TRUE(file.sauce);
            const Sauce& sauce = *file.sauce;
            if (format.contentBytes) {
                EXPECT_EQ(file.content.size(), format.contentBytes);
            }
            // The writers add one end-of-file byte and a bare 128-byte record, with no comment
            // block.
            EXPECT_EQ(out.bytes.size(), file.content.size() + 1 + kSauceBytes);
            EXPECT_EQ(sauce.fileSize, file.content.size());
            EXPECT_EQ(sauce.dataType, format.dataType);
            EXPECT_EQ(sauce.fileType, format.fileType);
            EXPECT_EQ(sauce.tInfo1, format.tInfo1);
            EXPECT_EQ(sauce.tInfo2, format.tInfo2);
            EXPECT_EQ(sauce.tInfoS, format.font);
            EXPECT_EQ(sauce.comments, 0);
            const bool xbin = format.dataType == kSauceXBin;
            // XBin says it in its header instead.
            EXPECT_EQ(sauce.flags, bright && !xbin ? 1 : 0);
            if (xbin) {
                EXPECT_EQ(byteAt(out.bytes, 10), bright ? 0x08 : 0x00);
            }
            // The SauceText handed to designFileBytes lands unchanged in the record.
            EXPECT_EQ(sauce.text, (SauceText{"T", "A", "G", "20250101"}));
        }
    }
}

TEST(ColourFiles, TheThreeFormatsOfOneDesignLoadToTheSameCells) {
    for (bool bright : {false, true}) {
        const Design design = everyColourDesign(bright);
        // The upper-case and mixed-case names check that the extension picks the format whatever
        // its case.
        for (const char* name : {"x.ans", "x.bin", "x.xb", "X.ANS", "X.Bin", "x.XB"}) {
            SCOPED_TRACE(name);
            const DesignBytes out = designFileBytes(design, name);
            // gtest streams the message only when the assertion fails, so refusal is dereferenced
            // only when a refusal is present.
            ASSERT_TRUE(out.ok()) << out.refusal->message;
            const LoadedDesign loaded = mustLoad(name, out.bytes);
            EXPECT_EQ(loaded.design, design);
            EXPECT_TRUE(loaded.notices.empty());
            EXPECT_TRUE(loaded.keepAsCurrentFile);
            // Every round trip must reproduce the design exactly, with no notices and a width of
            // 80, so the loader may keep the file as the current one.
            EXPECT_EQ(loaded.fileColumns, 80);
        }
    }
}

TEST(ColourFiles, FormatFollowsTheExtensionInAnyCase) {
    const std::vector<std::pair<std::string, DesignFormat>> names = {
        {"a.ans", DesignFormat::Ansi},       {"DIR/A.ANS", DesignFormat::Ansi},
        {"a.Bin", DesignFormat::BinaryText}, {"a.xb", DesignFormat::XBin},
        {"a.XB", DesignFormat::XBin},        {"a.scr", DesignFormat::Screen},
        {"ans", DesignFormat::Screen},       {"a.ans.txt", DesignFormat::Screen},
        {"a.xbin", DesignFormat::Screen},    {"", DesignFormat::Screen},
    };
    // Only the last extension counts, compared without regard to case. A name with no dot, an
    // unknown extension such as ".xbin" or ".txt", or an empty name all fall back to the screen
    // format.
    for (const auto& [name, format] : names) EXPECT_EQ(designFormatOf(name), format) << name;
}

TEST(ColourFiles, ScreenFilesLoadAndSaveAsEver) {
    // The s suffix keeps the embedded NUL; a plain C string literal would end at it. The CR LF,
    // NUL and 0x1A give the screen loader its own cases to handle.
    const std::string file = "Menu\r\nline\ntwo\x00\x1a ignored"s;
    const LoadedDesign loaded = mustLoad("menu.scr", file);
    // Loading a .scr file must give exactly what Design::fromScreenFile gives, and saving must
    // give exactly screenFileBytes.
    EXPECT_EQ(loaded.design, Design::fromScreenFile(file));
    EXPECT_TRUE(loaded.keepAsCurrentFile);
    EXPECT_TRUE(loaded.notices.empty());
    const DesignBytes out = designFileBytes(loaded.design, "menu.scr");
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.bytes, loaded.design.screenFileBytes());
}

TEST(ColourFiles, RefusesWhatAFormatCannotHold) {
    Design coloured;
    coloured.setColour(3, 5, 0x1F);
    Design brightOnly;
    brightOnly.brightBackgrounds = true;
    Design escape;
    escape.set(3, 7, 27);
    escape.set(9, 1, 9);
    Design returnCode;
    returnCode.set(2, 80, 13);
    struct Case {
        const char* what;
        Design design;
        const char* name;
        SaveRefusal::Reason reason;
        int row, col;
        const char* says;
    };
    // Colour refusals apply to the whole design, so row and column are 0. Character refusals name
    // a cell: of the escape at 3,7 and the tab at 9,1, the refusal reports 3,7. The message names
    // the formats that could hold the design.
    const std::vector<Case> cases = {
        {"colour", coloured, "a.scr", SaveRefusal::Reason::Colour, 0, 0, ".ans, .bin or .xb"},
        {"bright backgrounds", brightOnly, "a.txt", SaveRefusal::Reason::Colour, 0, 0, ".xb"},
        {"escape in ANSI", escape, "a.ans", SaveRefusal::Reason::Character, 3, 7, "code 27"},
        {"CR in a screen file", returnCode, "a.scr", SaveRefusal::Reason::Character, 2, 80,
         "code 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DesignBytes out = designFileBytes(c.design, c.name);
        ASSERT_FALSE(out.ok());
        // A refused save yields no bytes at all.
        EXPECT_TRUE(out.bytes.empty());
        EXPECT_EQ(out.refusal->reason, c.reason);
        EXPECT_EQ(out.refusal->row, c.row);
        EXPECT_EQ(out.refusal->col, c.col);
        EXPECT_NE(out.refusal->message.find(c.says), std::string::npos) << out.refusal->message;
        // boxText stays within 27 characters. The next line shows a shorter text padded to exactly
        // that: 25 characters plus two spaces.
        EXPECT_LE(out.refusal->boxText.size(), 27u);
    }
    EXPECT_EQ(designFileBytes(returnCode, "a.scr").refusal->boxText, "Cannot save: row 2 col 80  ");
    // BIN and XBin hold every code; a colour file holds what a screen file cannot.
    for (const char* name : {"a.bin", "a.xb"}) EXPECT_TRUE(designFileBytes(escape, name).ok());
    // A carriage return a screen file refuses goes into BIN.
    EXPECT_TRUE(designFileBytes(returnCode, "a.bin").ok());
    // Once withoutColours strips the colours, the screen format accepts the design.
    EXPECT_TRUE(designFileBytes(withoutColours(coloured), "a.scr").ok());
}

TEST(AnsiArtWriter, ChangesColourOnlyWhereItChangesAndEndsRowsAsViewersWrap) {
    Design design;
    design.setRow(1, "Hi");
    design.setColour(1, 1, 0x1F);  // white on blue
    design.setColour(1, 2, 0x1F);
    design.setRow(2, std::string(80, '#'));  // a full row in the default colour
    design.setRow(3, "x");
    design.setColour(3, 1, 0xCE);  // blinking yellow on red
    design.setRow(4, "y");
    design.setColour(4, 3, 0x70);  // a coloured blank after "y": the row goes on to it
    const std::string bytes = ansiArtBytes(design);
    const std::string text(splitSauce(bytes).content);
    // 0x1F gives 0;1;44: reset, bright, blue background, with white implied by the reset. The full
    // row 2 gets no CR LF, because a viewer wraps after column 80 by itself. 0xCE adds 5 for bit 7
    // and 33;41 for yellow on red. In row 4 the default blank at column 2 is written plainly, then
    // 0x70 becomes 30;47.
    std::string expected = "\x1b[0;1;44mHi\r\n\x1b[0m" + std::string(80, '#') +
                           "\x1b[0;1;5;33;41mx\r\n\x1b[0my \x1b[0;30;47m \r\n";
    // Blank rows 5 to 23 each get a bare CR LF. Row 24 gets none, and trailing default blanks are
    // never written.
    for (int r = 5; r < 24; ++r) expected += "\r\n";  // none after the last row
    expected += "\x1b[0m";                            // the terminal's colours back
    EXPECT_EQ(text, expected);
    // Reading the writer's output back must reproduce the design, with bright backgrounds off.
    EXPECT_EQ(readAnsiArt(bytes).canvas.design(false), design);
}

// What a fixture of ANSI art must give: cells with their codes and attributes.
struct CellIs {
    // Rows and columns are 1-based, matching the canvas accessors.
    int row, col;
    uint8_t code, attribute;
};

struct AnsiFixture {
    const char* what;
    // The raw file bytes the reader gets; std::string so fixtures can hold NULs and high bytes.
    std::string bytes;
    std::vector<CellIs> cells;
};

TEST(AnsiArtReader, OneFixtureForEachKindOfSequence) {
    // Attributes follow the PC layout: bit 7 blink, bits 4 to 6 background, bit 3 bright, bits 0
    // to 2 foreground. ANSI colour order is mapped to PC order, so 31 gives 4. For "1;5;31;44",
    // the result is 0x80 + 0x10 + 0x08 + 0x04 = 0x9C. Under 7, the colours swap but bright stays
    // on the foreground: green-bright on blue 0x1A becomes 0x29.
    const std::vector<AnsiFixture> fixtures = {
        {"plain text", "ab", {{1, 1, 'a', 0x07}, {1, 2, 'b', 0x07}, {1, 3, ' ', 0x07}}},
        {"foregrounds 30-37 in PC order",
         "\x1b[30ma\x1b[31mb\x1b[32mc\x1b[33md\x1b[34me\x1b[35mf\x1b[36mg\x1b[37mh",
         {{1, 1, 'a', 0x00},
          {1, 2, 'b', 0x04},
          {1, 3, 'c', 0x02},
          {1, 4, 'd', 0x06},
          {1, 5, 'e', 0x01},
          {1, 6, 'f', 0x05},
          {1, 7, 'g', 0x03},
          {1, 8, 'h', 0x07}}},
        {"backgrounds 40-47",
         "\x1b[41ma\x1b[44mb\x1b[47mc",
         {{1, 1, 'a', 0x47}, {1, 2, 'b', 0x17}, {1, 3, 'c', 0x77}}},
        {"1 brightens the foreground, 22 ends it",
         "\x1b[1;34ma\x1b[22mb\x1b[1mc",
         {{1, 1, 'a', 0x09}, {1, 2, 'b', 0x01}, {1, 3, 'c', 0x09}}},
        {"5 sets bit 7, 25 ends it",
         "\x1b[5;42ma\x1b[25mb",
         {{1, 1, 'a', 0xA7}, {1, 2, 'b', 0x27}}},
        {"0 and an empty list reset",
         "\x1b[1;5;31;44ma\x1b[0mb\x1b[33;45mc\x1b[md",
         {{1, 1, 'a', 0x9C}, {1, 2, 'b', 0x07}, {1, 3, 'c', 0x56}, {1, 4, 'd', 0x07}}},
        {"7 swaps the colours, 27 ends it",
         "\x1b[1;32;44;7ma\x1b[27mb",
         {{1, 1, 'a', 0x29}, {1, 2, 'b', 0x1A}}},
        {"39 and 49 give the default colours",
         "\x1b[31;41ma\x1b[39mb\x1b[49mc",
         {{1, 1, 'a', 0x44}, {1, 2, 'b', 0x47}, {1, 3, 'c', 0x07}}},
        {"90-97 bright foregrounds",
         "\x1b[91ma\x1b[94mb\x1b[97mc",
         {{1, 1, 'a', 0x0C}, {1, 2, 'b', 0x09}, {1, 3, 'c', 0x0F}}},
        {"100-107 bright backgrounds",
         "\x1b[101ma\x1b[104mb",
         {{1, 1, 'a', 0xC7}, {1, 2, 'b', 0x97}}},
        {"256 and true colours skipped with their values",
         "\x1b[38;5;31;48;2;1;2;3;32ma",
         {{1, 1, 'a', 0x02}}},
        {"cursor up",
         "\n\n\x1b[2Aa\x1b[Ab\x1b[9Ac",
         {{1, 1, 'a', 7}, {1, 2, 'b', 7}, {1, 3, 'c', 7}}},
        {"cursor down", "\x1b[Ba\x1b[3Bb", {{2, 1, 'a', 7}, {5, 2, 'b', 7}}},
        {"cursor forward",
         "\x1b[Ca\x1b[3Cb\x1b[200Cc",
         {{1, 2, 'a', 7}, {1, 6, 'b', 7}, {2, 1, 'c', 7}}},
        {"cursor back",
         "abcd\x1b[2DX\x1b[Db\x1b[99DZ",
         {{1, 1, 'Z', 7}, {1, 3, 'b', 7}, {1, 4, 'd', 7}}},
        {"cursor position",
         "\x1b[5;10Ha\x1b[Hb\x1b[3fc\x1b[;7fd\x1b[0;0He",
         {{5, 10, 'a', 7}, {1, 1, 'e', 7}, {3, 1, 'c', 7}, {1, 7, 'd', 7}}},
        {"save and restore",
         "ab\x1b[s\x1b[5;5Hx\x1b[uc\x1b"
         "7\x1b[9;9Hy\x1b"
         "8d",
         {{1, 3, 'c', 7}, {1, 4, 'd', 7}, {5, 5, 'x', 7}, {9, 9, 'y', 7}}},
        {"clear the screen",
         "ab\n\x1b[44mcd\x1b[2Je",
         {{1, 1, 'e', 0x17}, {1, 2, ' ', 7}, {2, 1, ' ', 7}, {2, 2, ' ', 7}}},
        {"clear to the end and from the start",
         "abc\ndef\x1b[2;2H\x1b[Jg\x1b[1;2H\x1b[1J",
         {{1, 1, ' ', 7},
          {1, 2, ' ', 7},
          {1, 3, 'c', 7},
          {2, 1, 'd', 7},
          {2, 2, 'g', 7},
          {2, 3, ' ', 7}}},
        {"clear a line",
         "abcd\x1b[1;3H\x1b[K\nefgh\x1b[2;2H\x1b[1K\nijkl\x1b[2K",
         {{1, 2, 'b', 7},
          {1, 3, ' ', 7},
          {2, 2, ' ', 7},
          {2, 3, 'g', 7},
          {3, 1, ' ', 7},
          {3, 4, ' ', 7}}},
        {"CR returns, LF starts the next row",
         "abc\rX\nY\r\nZ",
         {{1, 1, 'X', 7}, {1, 2, 'b', 7}, {2, 1, 'Y', 7}, {3, 1, 'Z', 7}}},
        {"TAB to the next multiple of 8", "a\tb\t\tc", {{1, 9, 'b', 7}, {1, 25, 'c', 7}}},
        {"the end at byte 26",
         "ab\x1a"
         "cd",
         {{1, 2, 'b', 7}, {1, 3, ' ', 7}}},
        {"sequences it does not know",
         "\x1b[?25la\x1b]0;title\x07"
         "b\x1b(Bc\x1b[5!pd\x1b[12Se",
         {{1, 1, 'a', 7}, {1, 2, 'b', 7}, {1, 3, 'c', 7}, {1, 4, 'd', 7}, {1, 5, 'e', 7}}},
        {"bytes that mean nothing",
         "\x1b\x1b[31ma\x1b[3\x01"
         "b\x1b\xff"
         "c\x01\xdb",
         {{1, 1, 'a', 0x04},
          {1, 2, 0x01, 0x04},
          {1, 3, 'b', 0x04},
          {1, 4, 0xFF, 0x04},
          {1, 5, 'c', 0x04},
          {1, 6, 0x01, 0x04},
          {1, 7, 0xDB, 0x04}}},
        {"a sequence cut off by the end of the file",
         "ab\x1b[1;3",
         {{1, 2, 'b', 7}, {1, 3, ' ', 7}}},
        {"an escape cut off by the end of the file", "ab\x1b", {{1, 2, 'b', 7}}},
        {"a string cut off by the end of the file", "ab\x1b]0;title", {{1, 2, 'b', 7}}},
    };
    // Cursor moves are clamped at the top and left edges: 9A from row 1 stays in row 1, and 99D
    // lands in column 1. A row or column of 0 or omitted means 1. A forward move past the last
    // column puts the next character at the start of the next row. Tabs stop at columns 9, 17 and
    // 25.
    for (const auto& fixture : fixtures) {
        SCOPED_TRACE(fixture.what);
        // Clearing fills cells with a blank in 0x07 even when the current colour differs. 2J also
        // homes the cursor, which is why 'e' lands at 1,1 in 0x17. J and K without a number clear
        // from the cursor onward, 1 clears up to and including the cursor, and 2 clears
        // everything.
        const ArtRead read = readAnsiArt(fixture.bytes);
        for (const auto& cell : fixture.cells) {
            // A lone escape, or a sequence broken by a byte that cannot belong to it, is dropped
            // and that byte is printed as a character. Unknown sequences and strings ended by BEL
            // are skipped whole. Byte 26 ends reading. Anything cut off by the end of the input
            // prints nothing.
            EXPECT_EQ(read.canvas.code(cell.row, cell.col), cell.code)
                << "code at " << cell.row << "," << cell.col;
            EXPECT_EQ(read.canvas.attribute(cell.row, cell.col), cell.attribute)
                << "attribute at " << cell.row << "," << cell.col;
        }
    }
}

TEST(AnsiArtReader, WrapsAfterTheLastColumnAsViewersDo) {
    // A full row goes on in the next; a CR LF right after it adds an empty row.
    const std::string full(80, '#');
    // Row 1 fills with 80 '#', so 'a' wraps to 2,1 and row 2 fills as well. The CR LF right after
    // a full row then leaves row 3 empty, and 'b' lands at 4,1.
    ArtRead read = readAnsiArt(full + "a" + full.substr(1) + "\r\nb");
    EXPECT_EQ(read.canvas.code(1, 80), '#');
    EXPECT_EQ(read.canvas.code(2, 1), 'a');
    EXPECT_EQ(read.canvas.code(3, 1), ' ');
    EXPECT_EQ(read.canvas.code(4, 1), 'b');
    EXPECT_EQ(read.canvas.width(), 80);

    // A SAUCE record of 40 columns wraps there.
    Sauce sauce;
    sauce.dataType = kSauceCharacter;
    sauce.fileType = kSauceAnsi;
    sauce.tInfo1 = 40;
    // With 40 columns from the record, the 41st 'x' wraps to 2,1, and column 41 of row 1 stays
    // blank.
    read = readAnsiArt(withSauce(std::string(41, 'x'), sauce));
    EXPECT_EQ(read.canvas.code(1, 41), ' ');
    EXPECT_EQ(read.canvas.code(2, 1), 'x');
    EXPECT_FALSE(read.brightBackgrounds);

    // Its flag turns blink into bright backgrounds.
    sauce.flags = kSauceBrightBackgrounds;
    // With the flag set, blink bit 7 becomes background intensity: 0x80 for blink, 0x40 for red
    // and 0x07 for the default foreground give 0xC7.
    read = readAnsiArt(withSauce("\x1b[5;41mx", sauce));
    EXPECT_TRUE(read.brightBackgrounds);
    EXPECT_EQ(read.canvas.attribute(1, 1), 0xC7);
    // An explicit bright background from codes 100 to 107 turns the setting on with no record at
    // all.
    EXPECT_TRUE(readAnsiArt("\x1b[103mx").brightBackgrounds);
}

TEST(AnsiArtReader, AFileLargerThanTheDesignSaysWhatWasLeftOut) {
    // 120 columns wide by its SAUCE record, 30 rows high.
    Sauce sauce;
    sauce.dataType = kSauceCharacter;
    sauce.fileType = kSauceAnsi;
    sauce.tInfo1 = 120;
    std::string art;
    // Each row is 119 copies of 'A' + r % 26, so row 1 is 'B' and row 24 is 'A' + 24 = 'Y'.
    for (int r = 1; r <= 30; ++r) art += std::string(119, static_cast<char>('A' + r % 26)) + "\r\n";
    const LoadedDesign loaded = mustLoad("big.ans", withSauce(art, sauce));
    // The width comes from the widest written row (119), not from the record's 120. That leaves
    // out 119 - 80 = 39 columns and 30 - 24 = 6 rows.
    EXPECT_EQ(loaded.fileColumns, 119);
    EXPECT_EQ(loaded.fileRows, 30);
    EXPECT_EQ(loaded.columnsLeftOut, 39);
    EXPECT_EQ(loaded.rowsLeftOut, 6);
    // A load that lost cells is not kept as the current file, so a save cannot silently overwrite
    // the larger original.
    EXPECT_FALSE(loaded.keepAsCurrentFile);
    ASSERT_EQ(loaded.notices.size(), 1u);
    EXPECT_EQ(loaded.notices[0],
              "Left out columns 81 to 119 and rows 25 to 30: the file is 119 x 30, a design "
              "holds its top-left 80 x 24.");
    EXPECT_EQ(loaded.design.at(24, 80), 'A' + 24 % 26);
    EXPECT_EQ(loaded.design.at(1, 1), 'B');

    // Only taller: one row left out; a cursor that only moves further leaves nothing out.
    const LoadedDesign taller = mustLoad("t.ans", "\x1b[25;1Hx\x1b[99;99H\r\n");
    EXPECT_EQ(taller.rowsLeftOut, 1);
    EXPECT_EQ(taller.notices.at(0),
              "Left out row 25: the file is 1 x 25, a design holds its top-left 80 x 24.");
    EXPECT_TRUE(mustLoad("t.ans", "x\x1b[99;99H\r\n\r\n").keepAsCurrentFile);

    // A canvas keeps more when asked: the whole of a 1,000-row file.
    std::string tall;
    for (int r = 1; r <= 1000; ++r) tall += "\x1b[3" + std::to_string(r % 8) + "mrow\r\n";
    // The extra arguments widen the canvas to 80 x 1000, so nothing is cut off.
    const ArtRead whole = readAnsiArt(tall, 80, 1000);
    EXPECT_EQ(whole.canvas.height(), 1000);
    // Row r was coloured with 3(r % 8): 1000 % 8 = 0, 999 % 8 = 7.
    EXPECT_EQ(whole.canvas.attribute(1000, 1), ansiColourNumber(0));
    EXPECT_EQ(whole.canvas.attribute(999, 4), ansiColourNumber(7));
}

TEST(BinaryTextReader, TakesItsWidthFromTheSauceRecord) {
    // 160 columns, 2 rows: the right half and nothing below is left out.
    std::string pairs;
    // 320 pairs, each a letter and the attribute 0x1E.
    for (int i = 0; i < 320; ++i) pairs += std::string{static_cast<char>('a' + i % 26), '\x1e'};
    Sauce sauce;
    sauce.dataType = kSauceBinaryText;
    // The BIN fileType is half the width, so 80 gives 160 columns: 320 pairs make 2 rows, and 80
    // columns are left out.
    sauce.fileType = 80;
    sauce.flags = kSauceBrightBackgrounds;
    LoadedDesign loaded = mustLoad("w.bin", withSauce(pairs, sauce));
    EXPECT_EQ(loaded.columnsLeftOut, 80);
    EXPECT_EQ(loaded.rowsLeftOut, 0);
    EXPECT_FALSE(loaded.keepAsCurrentFile);
    EXPECT_TRUE(loaded.design.brightBackgrounds);
    // Row 2 starts at pair 160, so the letter is 'a' + 160 % 26 = 'e'.
    EXPECT_EQ(loaded.design.at(2, 1), 'a' + 160 % 26);
    EXPECT_EQ(loaded.design.colour(2, 1), 0x1E);

    // Without a record: 80 columns; a last row the pairs do not fill ends in blanks.
    loaded = mustLoad("n.bin", pairs.substr(0, 2 * 81) + "z");
    EXPECT_EQ(loaded.fileColumns, 80);
    EXPECT_EQ(loaded.fileRows, 2);
    EXPECT_EQ(loaded.design.at(2, 1), 'a' + 80 % 26);
    EXPECT_EQ(loaded.design.at(2, 2), ' ');
    EXPECT_EQ(loaded.design.colour(2, 2), Design::kDefaultColour);
    EXPECT_FALSE(loaded.design.brightBackgrounds);
    EXPECT_TRUE(loaded.keepAsCurrentFile);
    // 25 rows: the last is left out.
    EXPECT_EQ(mustLoad("t.BIN", std::string(2 * 80 * 25, '\x01')).rowsLeftOut, 1);
}

// The header of an XBin file of `width` x `height` with `flags`.
std::string xbinHeader(int width, int height, int fontHeight, uint8_t flags) {
    // Width and height are 16-bit little-endian. The s literal makes the first operand a
    // std::string, so each char appends as one byte.
    return "XBIN\x1a"s + static_cast<char>(width & 0xFF) + static_cast<char>(width >> 8) +
           static_cast<char>(height & 0xFF) + static_cast<char>(height >> 8) +
           static_cast<char>(fontHeight) + static_cast<char>(flags);
}

TEST(XBinReader, ReadsCompressedRunsOfEachKind) {
    // Row 1 of 8 cells: two plain pairs, a character with three attributes, an attribute
    // with two characters, then one pair repeated across row 2.
    const std::string data =
        "\x01"
        "a\x11"
        "b\x12"  // plain, 2
        "\x42"
        "c\x21\x22\x23"  // character, 3
        "\x81\x4f"
        "de"  // attribute, 2
        "\xc8"
        "f\x5e"s;  // both, 9 (1 in row 1, 8 in row 2)
    // A run byte's top two bits give its kind and its low six bits the count minus one. 0x42 means
    // character, 3; 0xC8 means both, 9. The runs fill 2 + 3 + 2 = 7 cells of row 1, and the last
    // one crosses into row 2.
    const std::string file = xbinHeader(8, 2, 16, kXBinCompressed) + data;
    const LoadedDesign loaded = mustLoad("c.xb", file);
    const std::vector<CellIs> cells = {{1, 1, 'a', 0x11}, {1, 2, 'b', 0x12}, {1, 3, 'c', 0x21},
                                       {1, 5, 'c', 0x23}, {1, 6, 'd', 0x4F}, {1, 7, 'e', 0x4F},
                                       {1, 8, 'f', 0x5E}, {2, 8, 'f', 0x5E}, {2, 9, ' ', 0x07},
                                       {3, 1, ' ', 0x07}};
    for (const auto& cell : cells) {
        // Cells beyond the file's 8 x 2, such as 2,9 and 3,1, stay default blanks.
        EXPECT_EQ(loaded.design.at(cell.row, cell.col), cell.code) << cell.row << "," << cell.col;
        EXPECT_EQ(loaded.design.colour(cell.row, cell.col), cell.attribute)
            << cell.row << "," << cell.col;
    }
    EXPECT_TRUE(loaded.notices.empty());
    EXPECT_TRUE(loaded.keepAsCurrentFile);
    // The same file cut short in its last run says so.
    const LoadedDesign cut = mustLoad("c.xb", file.substr(0, file.size() - 2));
    EXPECT_EQ(cut.notices, std::vector<std::string>{"The file ends after 0 of its 2 rows."});
    EXPECT_EQ(cut.design.at(1, 7), 'e');
    EXPECT_EQ(cut.design.at(1, 8), ' ');
}

TEST(XBinReader, AFileWithItsOwnPaletteOrFontLoadsWithoutThemAndIsNotKept) {
    // 48 bytes of palette and 8 x 256 bytes of font for font height 8. A 512-character font
    // doubles the font data, and the reader must skip all of it to find the cells.
    const std::string palette(48, '\x3f');
    const std::string font(8 * 256, '\x55');
    struct Case {
        uint8_t flags;
        std::string extra;
        bool palette, font;
    };
    const std::vector<Case> cases = {
        {kXBinPalette, palette, true, false},
        {kXBinFont, font, false, true},
        {kXBinPalette | kXBinFont | kXBinBrightBackgrounds, palette + font, true, true},
        {kXBinFont | kXBin512Characters, font + font, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        const LoadedDesign loaded = mustLoad("p.xb", xbinHeader(2, 1, 8, c.flags) + c.extra +
                                                         "A\x1c"
                                                         "B\x9d");
        EXPECT_EQ(loaded.design.at(1, 1), 'A');
        EXPECT_EQ(loaded.design.colour(1, 2), 0x9D);
        EXPECT_EQ(loaded.paletteDropped, c.palette);
        EXPECT_EQ(loaded.fontDropped, c.font);
        EXPECT_FALSE(loaded.keepAsCurrentFile);
        // One notice for each dropped palette or font.
        EXPECT_EQ(loaded.notices.size(), (c.palette ? 1u : 0u) + (c.font ? 1u : 0u));
        EXPECT_EQ(loaded.design.brightBackgrounds, (c.flags & kXBinBrightBackgrounds) != 0);
    }
    // A wrong magic word fails with a message. An empty input fails as well.
    const DesignLoad wrong = loadDesign("wrong.xb", "XBIM\x1a" + std::string(20, '\0'));
    EXPECT_FALSE(wrong.ok());
    EXPECT_NE(wrong.error.find("not an XBin file"), std::string::npos);
    EXPECT_FALSE(loadDesign("empty.xb", "").ok());
}

TEST(ColourFiles, KeepTheSauceTextOfTheFileLoaded) {
    Design design;
    design.setColour(1, 1, 0x1E);
    const SauceText text{"Setup screen", "A. Author", "Crew", "19940612"};
    for (const char* name : {"k.ans", "k.bin", "k.xb"}) {
        // Each format carries the SauceText it was saved with back out through loading.
        EXPECT_EQ(mustLoad(name, designFileBytes(design, name, text).bytes).sauceText, text)
            << name;
    }
}

}  // namespace
}  // namespace glyph
