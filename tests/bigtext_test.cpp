// Reading FIGlet and TOIlet fonts (plain, gzip, zip; broken ones refused), finding them in
// their folders, and the code page 437 forms of what they draw. How letters are laid out
// is judged against figlet and toilet by tests/e2e/big_letters.sh.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "bigtext/big_text.h"
#include "bigtext/code_page_forms.h"
#include "bigtext/figfont.h"
#include "bigtext/font_folders.h"
#include "console/cp437.h"
#include "design/storable.h"
#include "support/temp_dir.h"

namespace glyph::bigtext {
namespace {

// A font whose letters are all `other` except those given, each `height` rows; rows
// carry the end mark '@' ("@@" on a letter's last row).
std::string fontText(const std::string& header, int height,
                     const std::vector<std::pair<char32_t, std::vector<std::string>>>& letters,
                     const std::string& other = "x", const std::string& tagged = "") {
    // The one line after the header matches the comment count of 1 that the fifth number of every
    // header in these tests gives, so the letters start right after it.
    std::string text = header + "\ncomment line\n";
    // Returns a copy of the rows given for `c`, or `height` rows of `other`; given rows are kept
    // as they are even when fewer or uneven, since the tests rely on that.
    auto rowsOf = [&](char32_t c) {
        for (const auto& [code, rows] : letters) {
            if (code == c) return rows;
        }
        return std::vector<std::string>(static_cast<size_t>(height), other);
    };
    auto add = [&](char32_t c) {
        auto rows = rowsOf(c);
        // Every row but the last ends in one '@' and the last in "@@", e.g. rows {"ab", "cd"}
        // become "ab@\ncd@@\n".
        for (size_t r = 0; r < rows.size(); ++r)
            text += rows[r] + (r + 1 == rows.size() ? "@@\n" : "@\n");
    };
    // The 95 printable ASCII letters in order, then the seven German letters Ä Ö Ü ä ö ü ß, the
    // required set in FIGlet order; code-tagged letters in `tagged` can only follow them.
    for (char32_t c = ' '; c <= '~'; ++c) add(c);
    for (char32_t c : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF}) add(c);
    return text + tagged;
}

// Each row encoded with cp437::appendUtf8 and ended by "\n", so rows compare as one string; no
// rows give "".
std::string utf8Rows(const std::vector<std::u32string>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (char32_t c : row) cp437::appendUtf8(out, c);
        out += "\n";
    }
    return out;
}

// Old layout -1 is full width (0), 0 is fitting, and 15 is smushing (128) with rules 1 to 4; a
// full layout given as the seventh number replaces the old one, and 24463 is 128 + 15 plus bits 8
// to 14, of which only the low ones survive.
TEST(FigFontHeader, OldLayoutsTranslateAndTheFullLayoutWins) {
    const struct {
        const char* numbers;
        int layout;
        bool rightToLeft;
    } cases[] = {
        {"1 1 4 -1 1", 0, false},
        {"1 1 4 0 1", layout_bits::kFitting, false},
        {"1 1 4 15 1", 128 + 15, false},
        {"1 1 4 47 1 0", 128 + 15, false},  // bit 5 of the old layout is not a rule
        {"1 1 4 15 1 1 64", layout_bits::kFitting, true},
        {"1 1 4 -1 1 0 24463", 128 + 15, false},  // vertical bits are not kept
    };
    // Each header heads a one-row font of plain letters; the hardblank is the character right
    // after the signature.
    for (const auto& c : cases) {
        const FigFont font =
            FigFont::fromBytes(fontText(std::string("flf2a$ ") + c.numbers, 1, {}));
        EXPECT_EQ(font.layout(), c.layout) << c.numbers;
        EXPECT_EQ(font.rightToLeft(), c.rightToLeft) << c.numbers;
        EXPECT_EQ(font.hardblank(), U'$');
        EXPECT_EQ(font.height(), 1);
    }
}

TEST(FigFontLetters, EndMarksBlanksTagsAndTheMissingLetter) {
    // Tags are read as hex (0x263A), octal (0101 is 65, 'A') or decimal (9829 is U+2665, 9731 is
    // U+2603); the last letter uses '#' as its end mark and ends with spaces and a CRLF.
    const std::string tagged =
        "0x263A  smiley, hexadecimal\nab@\ncd@@\n"
        "0101 octal A, replacing the first A\nAA@\nAA@@\n"
        "-5 negative, read and dropped\nzz@\nzz@@\n"
        "9829 a heart\n##@\n##@@\n"
        "9731 a snowman, a character code page 437 lacks\n**@\n**@@\n"
        "0x2666 end marks of its own, blanks after them\nsun#  \nSUN##\r\n";
    // 'A' is given uneven rows here but the octal tag later replaces it, and Ä is given as the
    // UTF-8 bytes of U+00C4.
    const FigFont font = FigFont::fromBytes(fontText(
        "flf2a$ 2 1 6 -1 1", 2,
        {{'A', {"A ", "A  "}}, {'B', {"b##", "b#"}}, {0xC4, {"\xC3\x84", "a"}}}, "x", tagged));
    // Blanks after the end marks go, then the run of end marks; rows of a letter are
    // padded to one width.
    EXPECT_EQ(utf8Rows(layoutLine(font, U"B")), "b##\nb# \n");
    // The trailing spaces, the CR and the run of '#' all go, leaving "sun" and "SUN".
    EXPECT_EQ(utf8Rows(layoutLine(font, U"\u2666")), "sun\nSUN\n");
    EXPECT_EQ(utf8Rows(layoutLine(font, U"A")), "AA\nAA\n");
    // Two letters join side by side row for row: "ab" + "Ä" and "cd" + "a".
    EXPECT_EQ(utf8Rows(layoutLine(font, U"\u263A\u00C4")), "abÄ\ncda\n");
    EXPECT_EQ(utf8Rows(layoutLine(font, U"\u2665")), "##\n##\n");
    // The snowman's letter is not kept, as code page 437 has no form for it, and the negative tag
    // is read past but never added.
    EXPECT_FALSE(font.has(U'\u2603'));
    EXPECT_FALSE(font.has(static_cast<char32_t>(-5)));
    // A character without a letter draws nothing.
    EXPECT_EQ(utf8Rows(layoutLine(font, U"B\u2601B")), "b##b##\nb# b# \n");
    EXPECT_TRUE(font.usable());
}

TEST(FigFontLetters, TheFontsLetterZeroStandsInForMissingOnes) {
    // The tag "0" defines letter zero, drawn for U+2663, which has no letter of its own.
    const FigFont font = FigFont::fromBytes(fontText("flf2a$ 1 1 4 -1 1", 1, {}, "x", "0\n?!@@\n"));
    EXPECT_EQ(utf8Rows(layoutLine(font, U"\u2663")), "?!\n");
}

TEST(FigFontLetters, ToiletFontsInUtf8MapToCodePage437OrAreNotUsable) {
    // Heavy box lines become double ones, quadrants become the nearest half or full block, and the
    // hardblank '$' becomes a space in the rendered rows.
    const std::string heavy = fontText("tlf2a$ 2 2 8 -1 1 0 0", 2,
                                       {{'T', {"\u250F\u2501\u2513", "\u2517\u2501\u251B"}},
                                        {'q', {"\u2598\u2597", "\u2599\u259A"}},
                                        {'H', {"$\u2588", "\u2584$"}}});
    const FigFont font = FigFont::fromBytes(heavy);
    EXPECT_TRUE(font.usable());
    // renderText gives rows of code page 437 bytes, hence the expected rows go through
    // cp437::fromUtf8.
    EXPECT_EQ(renderText(font, "TqH"),
              (std::vector<std::string>{cp437::fromUtf8("╔═╗▀▄ █"), cp437::fromUtf8("╚═╝█▒▄ ")}));
    const FigFont braille =
        FigFont::fromBytes(fontText("tlf2a$ 1 1 8 -1 1", 1, {{'o', {"\u2801\u2802"}}}));
    EXPECT_FALSE(braille.usable());
    // Braille has no code page 437 form, so the font is unusable and the characters it cannot show
    // are listed in the order they appear.
    EXPECT_EQ(braille.unshownCharacters(), U"\u2801\u2802");
}

TEST(CodePageForms, HeavyLinesDoubleBlocksToHalvesAndNothingUnsaveable) {
    const std::pair<const char*, const char*> cases[] = {
        {"━", "═"}, {"┃", "║"}, {"┏", "╔"}, {"┛", "╝"}, {"╋", "╬"}, {"┝", "╞"}, {"┠", "╟"},
        {"┿", "╪"}, {"╂", "╫"}, {"╭", "┌"}, {"╯", "┘"}, {"┄", "─"}, {"╏", "║"}, {"╸", "═"},
        {"╷", "│"}, {"╱", "/"}, {"╳", "X"}, {"▁", "▄"}, {"▆", "█"}, {"▎", "▌"}, {"▔", "▀"},
        {"▕", "▐"}, {"▘", "▀"}, {"▗", "▄"}, {"▛", "█"}, {"▞", "▒"}, {"◙", "◘"}, {"♪", "♫"},
        {"→", ">"}, {"█", "█"}, {"░", "░"}, {"A", "A"}, {"é", "é"}};
    // Each case decodes its UTF-8 and checks the form's own UTF-8 against the expected character;
    // characters already in code page 437 map to themselves.
    for (const auto& [from, to] : cases) {
        const auto decoded = cp437::decodeUtf8(from);
        ASSERT_TRUE(decoded);
        const auto form = codePageForm(decoded->cp);
        ASSERT_TRUE(form) << from;
        EXPECT_EQ(cp437::toUtf8(std::string(1, static_cast<char>(*form))), to) << from;
    }
    // Tab, DEL, braille, a circled letter and a fullwidth letter have no form.
    for (char32_t none : {U'\t', U'\x7F', U'\u2801', U'\u24D0', U'\uFF21'}) {
        EXPECT_FALSE(codePageForm(none)) << static_cast<uint32_t>(none);
    }
    // Every box drawing and block character has a form, and no form anywhere is one a
    // screen file cannot keep in every cell.
    for (char32_t cp = 0x2500; cp < 0x25A0; ++cp)
        EXPECT_TRUE(codePageForm(cp)) << std::hex << uint32_t{cp};
    // Every character up to U+2FFFF that has a form must give a form unstorableReason accepts.
    for (char32_t cp = 0; cp < 0x30000; ++cp) {
        if (auto form = codePageForm(cp)) {
            ASSERT_FALSE(unstorableReason(*form, 23, 80)) << std::hex << uint32_t{cp};
        }
    }
}

// Deflate-compressed `bytes` in the given zlib window (31: gzip, -15: raw).
std::string packed(const std::string& bytes, int windowBits) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer is deflateBound plus spare room, so the single Z_FINISH call can end the stream;
    // the string is then cut to total_out.
    std::string out(deflateBound(&zs, bytes.size()) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string little(uint32_t value, int bytes) {
    std::string out;
    // Low byte first, e.g. little(20, 2) is "\x14\x00"; the 64-bit shift keeps every shift in
    // range for up to 8 bytes.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((uint64_t{value} >> (8 * i)) & 0xFF);
    return out;
}

// A zip archive holding `member` deflated, as toilet-fonts ships its larger fonts.
std::string zipOf(const std::string& member) {
    // The member is stored raw-deflated (window -15) under method 8, with a zero CRC and zero time
    // and date.
    const std::string data = packed(member, -15);
    const std::string name = "font.tlf";
    const std::string sizes = little(0, 4) + little(static_cast<uint32_t>(data.size()), 4) +
                              little(static_cast<uint32_t>(member.size()), 4);
    const std::string local = "PK\x03\x04" + little(20, 2) + little(0, 2) + little(8, 2) +
                              little(0, 4) + sizes + little(static_cast<uint32_t>(name.size()), 2) +
                              little(0, 2) + name;
    // The six zero bytes after the name length are the extra-field length, comment length and disk
    // number; then come the internal and external attributes and the local header's offset, 0.
    const std::string central = "PK\x01\x02" + little(20, 2) + little(20, 2) + little(0, 2) +
                                little(8, 2) + little(0, 4) + sizes +
                                little(static_cast<uint32_t>(name.size()), 2) + little(0, 6) +
                                little(0, 2) + little(0, 4) + little(0, 4) + name;
    // One entry on this disk and in all; the central directory starts right after the local header
    // and the data.
    const std::string end = "PK\x05\x06" + little(0, 4) + little(1, 2) + little(1, 2) +
                            little(static_cast<uint32_t>(central.size()), 4) +
                            little(static_cast<uint32_t>(local.size() + data.size()), 4) +
                            little(0, 2);
    return local + data + central + end;
}

// The same font plain, gzip-wrapped (window 31) and zipped must render "AA" the same.
TEST(FigFontFiles, GzipAndZipReadLikeThePlainFont) {
    const std::string plain = fontText("flf2a$ 2 1 6 -1 1", 2, {{'A', {"/\\", "||"}}});
    const auto rows = [](const FigFont& f) { return renderText(f, "AA"); };
    const auto expected = rows(FigFont::fromBytes(plain));
    EXPECT_EQ(expected, (std::vector<std::string>{"/\\/\\", "||||"}));
    EXPECT_EQ(rows(FigFont::fromBytes(packed(plain, 31))), expected);
    EXPECT_EQ(rows(FigFont::fromBytes(zipOf(plain))), expected);
}

TEST(FigFontFiles, BrokenAndHostileFilesAreRefusedWithAReason) {
    const std::string good = fontText("flf2a$ 2 1 6 -1 1", 2, {});
    std::string wide = fontText("flf2a$ 1 1 6 -1 1", 1, {{'A', {std::string(1200, 'w')}}});
    // Each damaged input must throw FontError whose message holds the given words; the large case
    // unpacks to 9 MiB (9 << 20 bytes) of spaces.
    const std::pair<std::string, const char*> cases[] = {
        {"", "no flf2a or tlf2a signature"},
        {"flf2a", "no hardblank"},
        {"flf2a$ 2 1", "lacks numbers"},
        {"flf2a$ 100 1 6 -1 1", "rows high"},
        {wide, "wider than 1000"},
        {packed(std::string(9u << 20, ' '), 31), "too large"},
        {packed(good, 31).substr(0, 40), "damaged gzip"},
        {zipOf(good).substr(0, 60), "damaged zip"},
        {"PK\x03\x04" + std::string(100, '\0'), "damaged zip"},
    };
    for (const auto& [bytes, reason] : cases) {
        try {
            FigFont::fromBytes(bytes);
            ADD_FAILURE() << "accepted: " << reason;
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
    // Cut short anywhere, a font still reads: the missing rows are blank.
    for (size_t cut = 30; cut < good.size(); cut += 97) {
        const FigFont font = FigFont::fromBytes(good.substr(0, cut));
        EXPECT_EQ(renderText(font, "~").size(), 2u);
    }
}

TEST(FontFolders, TheUsersFontsHideTheSystemsAndOnlyFontFilesCount) {
    test::TempDir dir;
    const auto user = dir.path / "user", system = dir.path / "system";
    std::filesystem::create_directories(user);
    std::filesystem::create_directories(system);
    const std::string font = fontText("flf2a$ 1 1 6 -1 1", 1, {});
    // Only .flf, .tlf and .flf.gz names count; .txt, .flc and a folder named folder.flf do not,
    // and broken.flf counts by name though its contents are no font.
    for (const auto& path :
         {user / "mine.flf", user / "shared.tlf", system / "shared.flf", system / "packed.flf.gz",
          system / "zzz.tlf", system / "notes.txt", system / "646-de.flc", system / "broken.flf"}) {
        std::ofstream(path) << (path.filename() == "broken.flf" ? "nothing" : font);
    }
    std::filesystem::create_directories(system / "folder.flf");
    // A folder that does not exist adds nothing; names come out sorted, each once.
    const auto found = findFonts({user.string(), system.string(), (dir.path / "none").string()});
    std::vector<std::string> names;
    for (const auto& f : found) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"broken", "mine", "packed", "shared", "zzz"}));
    // The first folder listed wins a shared name, even with a different extension.
    EXPECT_EQ(findFont("shared", {user.string(), system.string()})->path,
              (user / "shared.tlf").string());
    EXPECT_FALSE(findFont("notes", {user.string(), system.string()}));

    // Loading reads each found font; broken.flf is the only one skipped, with a reason, leaving
    // the other four.
    const FontList list = loadFonts({user.string(), system.string()});
    // packed.flf.gz holds a plain font, which reads as one; broken.flf is no font.
    ASSERT_EQ(list.skipped.size(), 1u);
    EXPECT_EQ(list.skipped[0].file.name, "broken");
    EXPECT_NE(list.skipped[0].reason.find("not a FIGlet or TOIlet font"), std::string::npos);
    EXPECT_EQ(list.fonts.size(), 4u);
}

TEST(FontFolders, TheUsersFolderFollowsXdgDataHomeThenHome) {
    const std::string savedData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/someone", 1);
    // An absolute XDG_DATA_HOME is used; a relative one is ignored in favour of HOME/.local/share.
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(userFontFolder(), "/data/glyphoramascope/fonts");
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(userFontFolder(), "/home/someone/.local/share/glyphoramascope/fonts");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(fontFolders(),
              (std::vector<std::string>{"/home/someone/.local/share/glyphoramascope/fonts",
                                        "/usr/share/figlet"}));
    // The saved environment is put back so later tests see it.
    savedData.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(BigText, AnOverlongLineKeepsTheLettersThatFit) {
    const FigFont font = FigFont::fromBytes(fontText("flf2a$ 1 1 6 -1 1", 1, {{'m', {"mmm"}}}));
    // Letters that would pass kMaxLineWidth are dropped whole, so the row is the largest multiple
    // of 3 within it: for a limit of 1000 that is 999, 333 letters.
    const auto rows = layoutLine(font, std::u32string(3000, U'm'));
    EXPECT_EQ(rows[0].size(), kMaxLineWidth - kMaxLineWidth % 3);
}

}  // namespace
}  // namespace glyph::bigtext
