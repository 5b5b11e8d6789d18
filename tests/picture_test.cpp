// Pictures of designs: PSF console fonts read (and refused when damaged), the PNG decoded
// again and compared with the font's glyphs, the SVG parsed back to the same pixels, and
// the checked-in example pictures compared with what the program draws now.
#include "picture/picture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>

#include "cli/command_line.h"
#include "design/colour.h"
#include "editor_screen.h"
#include "picture/psf_font.h"
#include "picture/svg.h"
#include "support/command_line_run.h"

namespace glyph::picture {
namespace {

namespace fs = std::filesystem;
using cli_test::run;
using cli_test::slurp;
using cli_test::spill;
using cli_test::TempDir;

// The pixels of a PNG file, or an image of size 0 when it cannot be decoded.
Image decodePng(const std::string& bytes) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    Image image;
    if (!png_image_begin_read_from_memory(&info, bytes.data(), bytes.size())) return image;
    info.format = PNG_FORMAT_RGB;
    std::vector<Rgb> pixels(PNG_IMAGE_SIZE(info) / 3);
    if (!png_image_finish_read(&info, nullptr, pixels.data(), 0, nullptr)) return image;
    image.width = static_cast<int>(info.width);
    image.height = static_cast<int>(info.height);
    image.pixels = std::move(pixels);
    return image;
}

// The attributes of one element of an SVG file.
std::map<std::string, std::string> attributesOf(const std::string& element) {
    static const std::regex kAttribute(R"re(([a-zA-Z:-]+)="([^"]*)")re");
    std::map<std::string, std::string> found;
    for (std::sregex_iterator it(element.begin(), element.end(), kAttribute), end; it != end; ++it) {
        found[(*it)[1]] = (*it)[2];
    }
    return found;
}

// Rectangles "M x y h w v h h-w z" of a path's data, moved by (dx, dy), painted on `image`.
bool paintBoxes(Image& image, const std::string& d, int dx, int dy, Rgb color) {
    for (size_t at = 0; at < d.size();) {
        int x, y, w, h, back, used = 0;
        if (std::sscanf(d.c_str() + at, "M%d %dh%dv%dh-%dz%n", &x, &y, &w, &h, &back, &used) != 5 ||
            used == 0 || w != back || w < 1 || h < 1 || x + dx < 0 || y + dy < 0 ||
            x + dx + w > image.width || y + dy + h > image.height) {
            ADD_FAILURE() << "not a rectangle inside the picture: " << d.substr(at, 24);
            return false;
        }
        for (int py = y + dy; py < y + dy + h; ++py) {
            for (int px = x + dx; px < x + dx + w; ++px) {
                image.pixels[static_cast<size_t>(py * image.width + px)] = color;
            }
        }
        at += static_cast<size_t>(used);
    }
    return true;
}

// The pixels a pixel-exact SVG picture sets, painted in the order of its elements: glyph
// paths defined once (<path id>), background rectangles, and groups of one fill colour
// placing the glyphs (<use href x y>), in the coordinates of its view box.
Image parseSvg(const std::string& svg, int& shownWidth, int* shownHeight = nullptr) {
    static const std::regex kElement(R"re(<(/?)([a-z]+)([^>]*)>)re");
    Image image;
    std::map<std::string, std::string> glyphs;
    std::optional<Rgb> groupFill;
    for (std::sregex_iterator it(svg.begin(), svg.end(), kElement), end; it != end; ++it) {
        const std::string closing = (*it)[1], name = (*it)[2];
        auto a = attributesOf((*it)[3]);
        if (name == "svg" && closing.empty()) {
            shownWidth = std::atoi(a["width"].c_str());
            if (shownHeight) *shownHeight = std::atoi(a["height"].c_str());
            if (std::sscanf(a["viewBox"].c_str(), "0 0 %d %d", &image.width, &image.height) != 2) {
                ADD_FAILURE() << "no view box in the SVG";
                return Image{};
            }
            image.pixels.assign(static_cast<size_t>(image.width * image.height), Rgb{1, 2, 3});
        } else if (name == "path" && a.count("id")) {
            glyphs[a["id"]] = a["d"];
        } else if (name == "rect") {
            auto fill = parseColor(a["fill"]);
            if (!fill) {
                ADD_FAILURE() << "a rectangle without a colour";
                return Image{};
            }
            int x = std::atoi(a["x"].c_str()), y = std::atoi(a["y"].c_str());
            std::string d = "M0 0h" + a["width"] + "v" + a["height"] + "h-" + a["width"] + "z";
            if (!paintBoxes(image, d, x, y, *fill)) return Image{};
        } else if (name == "g") {
            groupFill = closing.empty() ? parseColor(a["fill"]) : std::nullopt;
        } else if (name == "use") {
            auto glyph = glyphs.find(a["href"].substr(1));
            if (!groupFill || glyph == glyphs.end()) {
                ADD_FAILURE() << "a glyph placed without a colour, or never defined";
                return Image{};
            }
            if (!paintBoxes(image, glyph->second, std::atoi(a["x"].c_str()),
                            std::atoi(a["y"].c_str()), *groupFill)) {
                return Image{};
            }
        }
    }
    return image;
}

// --- Fonts made up for the tests ---

// A version 1 font of 256 glyphs 8 x 2 whose first row is the glyph's number in binary.
std::string numberedPsf1(std::string table = "") {
    std::string bytes = {0x36, 0x04, static_cast<char>(table.empty() ? 0 : 2), 2};
    for (int g = 0; g < 256; ++g) bytes += {static_cast<char>(g), 0};
    return bytes + table;
}

std::string little32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

// A version 2 font of `glyphs` glyphs `width` x `height` (first row: the glyph's number).
std::string numberedPsf2(uint32_t glyphs, uint32_t width, std::string table = "",
                         uint32_t height = 2) {
    uint32_t rowBytes = (width + 7) / 8;
    std::string bytes = little32(0x864AB572) + little32(0) + little32(32) +
                        little32(table.empty() ? 0 : 1) + little32(glyphs) +
                        little32(height * rowBytes) + little32(height) + little32(width);
    for (uint32_t g = 0; g < glyphs; ++g) {
        std::string glyph(height * rowBytes, '\0');
        glyph[0] = static_cast<char>(g);
        bytes += glyph;
    }
    return bytes + table;
}

std::string gzipped(const std::string& bytes) {
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, bytes.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The number a glyph shows in its first row, read back through the font.
int firstRow(const PsfFont& font, uint8_t code) {
    int value = 0;
    for (int x = 0; x < 8; ++x) value |= font.pixel(code, x, 0) ? 0x80 >> x : 0;
    return value;
}

TEST(PsfFont, FontsWithoutATableAreInCodePageOrder) {
    const std::pair<const char*, std::string> fonts[] = {
        {"version 1", numberedPsf1()},
        {"version 2", numberedPsf2(256, 8)},
        {"version 1, gzip", gzipped(numberedPsf1())},
        {"version 2, gzip", gzipped(numberedPsf2(256, 8))},
    };
    for (const auto& [name, bytes] : fonts) {
        auto font = PsfFont::fromBytes(bytes);
        EXPECT_EQ(font.width(), 8) << name;
        EXPECT_EQ(font.height(), 2) << name;
        for (int code : {0, 1, 65, 179, 219, 255}) {
            EXPECT_EQ(firstRow(font, static_cast<uint8_t>(code)), code) << name;
        }
        EXPECT_FALSE(font.pixel(255, 0, 1)) << name;
    }
    // Fewer glyphs than codes: the missing ones show the first glyph.
    EXPECT_EQ(firstRow(PsfFont::fromBytes(numberedPsf2(100, 8)), 200), 0);
}

TEST(PsfFont, AUnicodeTableChoosesTheGlyphOfEachCode) {
    // Glyph 0: '?'; glyph 1: █ and 'X'; glyph 2: 'A' only inside a sequence (not a
    // character of its own); glyph 3: ─ and '-'.
    std::string psf2Table =
        "?\xFF\xE2\x96\x88X\xFF\xFE"
        "A\xCC\x81\xFF\xE2\x94\x80-\xFF";
    std::string psf1Table;
    auto u16 = [&](uint16_t v) { psf1Table += {static_cast<char>(v), static_cast<char>(v >> 8)}; };
    for (unsigned v : {0x3Fu, 0xFFFFu, 0x2588u, 0x58u, 0xFFFFu, 0xFFFEu, 0x41u, 0x301u, 0xFFFFu,
                       0x2500u, 0x2Du, 0xFFFFu}) {
        u16(static_cast<uint16_t>(v));
    }
    for (const auto& bytes : {numberedPsf2(4, 8, psf2Table), numberedPsf1(psf1Table)}) {
        auto font = PsfFont::fromBytes(bytes);
        EXPECT_EQ(firstRow(font, 219), 1);  // █
        EXPECT_EQ(firstRow(font, 'X'), 1);
        EXPECT_EQ(firstRow(font, 196), 3);  // ─
        EXPECT_EQ(firstRow(font, 'A'), 0);  // only in a sequence: the question mark
        EXPECT_EQ(firstRow(font, 'z'), 0);
    }
}

TEST(PsfFont, DamagedFontsAreRefusedWithAReason) {
    std::string good1 = numberedPsf1(), good2 = numberedPsf2(256, 8);
    auto with32 = [](std::string bytes, size_t at, uint32_t v) {
        return bytes.replace(at, 4, little32(v));
    };
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a PSF console font"},
        {"hello, world", "not a PSF console font"},
        {good1.substr(0, 3), "not a PSF console font"},
        {good1.substr(0, 4), "cut short"},
        {good1.substr(0, good1.size() - 1), "cut short"},
        {std::string("\x36\x04\x00\x00", 4) + good1.substr(4), "0 pixels high"},
        {good2.substr(0, 31), "not a PSF console font"},
        {good2.substr(0, good2.size() - 1), "cut short"},
        {with32(good2, 28, 0), "are not supported"},
        {with32(good2, 28, 65), "are not supported"},
        {with32(good2, 24, 0x7FFFFFFF), "are not supported"},
        {with32(good2, 20, 3), "does not match"},
        {with32(good2, 8, 100000), "damaged header"},
        {with32(good2, 8, 4), "damaged header"},
        {with32(good2, 16, 0), "glyph count"},
        {with32(good2, 16, 0xFFFFFFFF), "glyph count"},
        {"\x1F\x8B garbage", "gzip"},
        {gzipped(good2).substr(0, 40), "gzip"},
    };
    for (const auto& [bytes, says] : cases) {
        try {
            PsfFont::fromBytes(bytes);
            ADD_FAILURE() << "accepted a damaged font that should say '" << says << "'";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

TEST(PsfFont, AFontOfSeveralGzipMembersIsReadWholeAndABombIsTooLarge) {
    const std::string whole = numberedPsf2(256, 8);
    // gzip -c a >f; gzip -c b >>f: one file whose members hold the font in pieces.
    for (size_t cut : {size_t{1}, size_t{32}, whole.size() / 2, whole.size() - 1}) {
        std::string pieces = gzipped(whole.substr(0, cut)) + gzipped(whole.substr(cut, 100)) +
                             gzipped(whole.substr(std::min(cut + 100, whole.size())));
        auto font = PsfFont::fromBytes(pieces);
        for (int code : {0, 1, 65, 179, 255}) {
            EXPECT_EQ(firstRow(font, static_cast<uint8_t>(code)), code) << cut;
        }
    }
    // Bytes after the last member that start no member are ignored, as before.
    EXPECT_EQ(firstRow(PsfFont::fromBytes(gzipped(whole) + std::string(8, '\0')), 65), 65);
    // A few kilobytes that inflate to far more than any font, in one member or many.
    const std::string bomb = gzipped(std::string(size_t{64} << 20, '\0'));
    ASSERT_LT(bomb.size(), size_t{100} << 10);
    for (const std::string& bytes : {bomb, gzipped(whole) + bomb, [&] {
                                         std::string many;
                                         for (int i = 0; i < 600; ++i)
                                             many += gzipped(std::string(10000, 'x'));
                                         return many;
                                     }()}) {
        try {
            PsfFont::fromBytes(bytes);
            ADD_FAILURE() << "a bomb was read";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find("too large for a font"), std::string::npos)
                << e.what();
        }
    }
}

TEST(PsfFont, EveryCutOfAFontIsReadOrRefusedWithoutHarm) {
    std::string table =
        "?\xFF\xE2\x96\x88\xFF\xFE"
        "A\xFF";
    for (const auto& whole : {numberedPsf1(std::string("\x3F\x00\xFF\xFF", 4)),
                              numberedPsf2(3, 12, table), gzipped(numberedPsf2(3, 12, table))}) {
        for (size_t n = 0; n <= whole.size(); ++n) {
            try {
                auto font = PsfFont::fromBytes(whole.substr(0, n));
                for (int code = 0; code < 256; ++code) font.pixel(static_cast<uint8_t>(code), 7, 1);
            } catch (const FontError&) {
            }
        }
    }
}

TEST(Png, DecodesToTheSamePixelsWithFewOrManyColours) {
    // A few colours are written with a colour map, more than 256 as RGB.
    for (int colours : {2, 16, 256, 300}) {
        Image image;
        image.width = 40;
        image.height = 30;
        for (int i = 0; i < image.width * image.height; ++i) {
            int c = (i * 7) % colours;
            image.pixels.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), 0x55});
        }
        Image back = decodePng(encodePng(image));
        EXPECT_EQ(back.width, 40) << colours;
        EXPECT_EQ(back.height, 30) << colours;
        EXPECT_TRUE(back.pixels == image.pixels) << colours << " colours";
    }
}

// --- Pictures through the command line, with the font pictures use by default ---

struct Looks {
    Rgb fg{0xFF, 0x80, 0x00}, bg{0x10, 0x20, 0x30};
};

// A design with a letter, a line character in column 80, a full block, a shading that
// does not join, and blanks everywhere else.
Design sampleDesign() {
    Design design;
    design.set(1, 1, 'A');
    design.set(2, 80, 0xC4);  // ─
    design.set(3, 40, 0xDB);  // █
    design.set(4, 2, 0xB2);   // ▓
    return design;
}

// Checks the cell at row, col (1-based) of a picture drawn with an 8 x 16 font: the glyph in
// the first eight columns, and the ninth column as expected.
void expectCell(const Image& image, const PsfFont& font, int row, int col, uint8_t code,
                bool ninthRepeatsEighth) {
    Looks looks;
    for (int y = 0; y < 16; ++y) {
        int py = (row - 1) * 16 + y, left = (col - 1) * 9;
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(image.at(left + x, py), font.pixel(code, x, y) ? looks.fg : looks.bg)
                << "code " << int(code) << " at pixel " << x << "," << y;
        }
        bool ninth = ninthRepeatsEighth && font.pixel(code, 7, y);
        EXPECT_EQ(image.at(left + 8, py), ninth ? looks.fg : looks.bg)
            << "code " << int(code) << ", ninth column, row " << y;
    }
}

class Pictures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kDefaultFontPath))
            << "no " << kDefaultFontPath << " (scripts/setup.sh installs " << kDefaultFontPackage
            << ")";
        spill(design, sampleDesign().screenFileBytes());
    }
    // The picture of the sample design in the test colours, with extra options.
    std::string render(const std::string& format, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--render", design, "--format", format,
                                         "-o",       "-",    "--colors", "ff8000,102030"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto o = run(args);
        EXPECT_EQ(o.status(), cli::kExitDone) << o.err;
        return o.out;
    }
    TempDir dir;
    std::string design = dir.file("sample.scr");
    PsfFont font = PsfFont::load(kDefaultFontPath);
};

TEST_F(Pictures, PngShowsTheFontsGlyphsInNineDotCells) {
    Image image = decodePng(render("png"));
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 400);
    Looks looks;
    expectCell(image, font, 1, 1, 'A', false);
    expectCell(image, font, 2, 80, 0xC4, true);
    expectCell(image, font, 3, 40, 0xDB, true);
    expectCell(image, font, 4, 2, 0xB2, false);
    // The test is only worth something if these glyphs have what it looks for.
    EXPECT_TRUE(font.pixel(0xC4, 7, 8) || font.pixel(0xC4, 7, 7));
    bool shadingReachesRight = false;
    for (int y = 0; y < 16; ++y)
        shadingReachesRight = shadingReachesRight || font.pixel(0xB2, 7, y);
    EXPECT_TRUE(shadingReachesRight);
    // The full block fills its nine-dot cell; blanks and row 25 are background.
    for (int y = 32; y < 48; ++y) {
        for (int x = 39 * 9; x < 40 * 9; ++x) EXPECT_EQ(image.at(x, y), looks.fg);
    }
    for (int y = 64; y < 400; ++y) {
        for (int x = 0; x < 720; x += 7) ASSERT_EQ(image.at(x, y), looks.bg) << x << "," << y;
    }
}

TEST_F(Pictures, ScaleMakesEveryPixelASquare) {
    Image small = decodePng(render("png"));
    Image big = decodePng(render("png", {"--scale", "3"}));
    ASSERT_EQ(big.width, 3 * 720);
    ASSERT_EQ(big.height, 3 * 400);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) ASSERT_EQ(big.at(x, y), small.at(x / 3, y / 3));
    }
}

TEST_F(Pictures, SvgHoldsTheSamePixelsAsThePng) {
    Image png = decodePng(render("png"));
    for (int scale : {1, 2}) {
        int shownWidth = 0;
        Image svg = parseSvg(render("svg", {"--scale", std::to_string(scale)}), shownWidth);
        EXPECT_EQ(shownWidth, 720 * scale);
        ASSERT_EQ(svg.width, png.width);
        ASSERT_EQ(svg.height, png.height);
        EXPECT_TRUE(svg.pixels == png.pixels);
    }
}

TEST_F(Pictures, AspectFourThreeRepeatsPixelRowsToTheShapeOfAVgaMonitor) {
    Image plain = decodePng(render("png"));
    Image tall = decodePng(render("png", {"--aspect", "4:3"}));
    ASSERT_EQ(tall.width, 720);
    ASSERT_EQ(tall.height, 540);
    EXPECT_TRUE(tall.pixels == withRows(plain, repeatedRows(400, 540)).pixels);
    Image big = decodePng(render("png", {"--aspect", "4:3", "--scale", "2"}));
    EXPECT_EQ(big.width, 1440);
    EXPECT_EQ(big.height, 1080);
    EXPECT_TRUE(big.pixels == enlarged(tall, 2).pixels);
    // The SVG repeats the same rows.
    int shownWidth = 0, shownHeight = 0;
    Image svg = parseSvg(render("svg", {"--aspect", "4:3"}), shownWidth, &shownHeight);
    EXPECT_EQ(shownWidth, 720);
    EXPECT_EQ(shownHeight, 540);
    EXPECT_TRUE(svg.width == 720 && svg.height == 540 && svg.pixels == tall.pixels);
}

TEST(RepeatedRows, KeepEveryRowWholeAndRepeatTheNearest) {
    struct Case {
        int height, stretched;
    };
    for (Case c : {Case{400, 540}, Case{200, 540}, Case{75, 780}, Case{16, 16}}) {
        auto rows = repeatedRows(c.height, c.stretched);
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.stretched));
        std::vector<int> times(static_cast<size_t>(c.height));
        for (int y = 0; y < c.stretched; ++y) {
            int row = rows[static_cast<size_t>(y)];
            ASSERT_TRUE(row >= 0 && row < c.height);
            ++times[static_cast<size_t>(row)];
            if (y > 0) {
                EXPECT_LE(rows[static_cast<size_t>(y) - 1], row) << "rows in order";
            }
            // The middle of the new row lies in the row it repeats.
            double middle = (y + 0.5) * c.height / c.stretched;
            EXPECT_TRUE(middle >= row && middle < row + 1) << y;
        }
        int least = *std::min_element(times.begin(), times.end());
        int most = *std::max_element(times.begin(), times.end());
        EXPECT_GE(least, 1) << "a row left out";
        EXPECT_LE(most - least, 1) << "rows repeated unevenly";
    }
    // 400 to 540 rows: 7 of every 20 rows twice, the same rows in each 20.
    auto rows = repeatedRows(400, 540);
    std::vector<int> times(400);
    for (int row : rows) ++times[static_cast<size_t>(row)];
    for (int block = 0; block < 400; block += 20) {
        EXPECT_EQ(std::count(times.begin() + block, times.begin() + block + 20, 2), 7) << block;
        EXPECT_TRUE(std::equal(times.begin(), times.begin() + 20, times.begin() + block));
    }
}

// A design in colours: each foreground 0..15 on each background 0..15 (backgrounds 8..15
// with bit 7, blinking unless the backgrounds are bright), shown by the left-half block
// whose cell has both colours, and a row of cells in the default colour.
Design colourChart(bool bright) {
    Design design;
    design.brightBackgrounds = bright;
    for (int bg = 0; bg < 16; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            design.set(bg + 1, fg + 1, 0xDD);  // ▌
            design.setColour(bg + 1, fg + 1, glyph::attributeOf(fg, bg));
        }
    }
    design.setRow(20, "default colour \xDD\xB1");
    return design;
}

TEST_F(Pictures, EveryCellShowsItsOwnColoursAndTheSvgTheSamePixels) {
    const Looks looks;
    for (bool bright : {false, true}) {
        auto cells = designCells(colourChart(bright), looks.fg, looks.bg);
        Image image = drawCells(cells, Design::kCols, font);
        for (int bg = 0; bg < 16; ++bg) {
            for (int fg = 0; fg < 16; ++fg) {
                const int x = fg * 9, y = bg * 16 + 8;
                // Without bright backgrounds, 8..15 blink on 0..7: drawn as they look visible.
                // Light grey on black is the default colour: it takes --colors.
                const bool plain = fg == 7 && bg == 0;
                EXPECT_EQ(image.at(x + 1, y), plain ? looks.fg : pcColor(fg)) << fg << " on " << bg;
                EXPECT_EQ(image.at(x + 6, y), plain ? looks.bg : pcColor(bright ? bg : bg & 7))
                    << fg << " on " << bg;
            }
        }
        // Cells of the default colour (row 20), the blanks and row 25 take --colors.
        EXPECT_EQ(image.at(15 * 9 + 1, 19 * 16 + 8), looks.fg);
        EXPECT_EQ(image.at(15 * 9 + 6, 19 * 16 + 8), looks.bg);
        EXPECT_EQ(image.at(700, 20 * 16), looks.bg);
        EXPECT_EQ(image.at(700, 24 * 16 + 3), looks.bg);
        int shownWidth = 0;
        Image svg = parseSvg(encodeSvg(cells, Design::kCols, font, {}, 1), shownWidth);
        EXPECT_TRUE(svg.width == image.width && svg.height == image.height &&
                    svg.pixels == image.pixels)
            << "bright " << bright;
    }
}

// The text of the <text> elements of an SVG, in order, with the x of every character.
std::vector<std::pair<std::string, std::string>> svgTexts(const std::string& svg) {
    static const std::regex kText(R"re(<text([^>]*)>([^<]*)</text>)re");
    std::vector<std::pair<std::string, std::string>> texts;
    for (std::sregex_iterator it(svg.begin(), svg.end(), kText), end; it != end; ++it) {
        texts.push_back({(*it)[2], attributesOf((*it)[1])["x"]});
    }
    return texts;
}

TEST_F(Pictures, SvgsOfAFullScreenStayCompactAndKeepTheirText) {
    // Every row full: a sentence, a run of each shade and a block, and line characters.
    Design full;
    for (int r = 1; r <= Design::kRows; ++r) {
        std::string row = "Row " + std::to_string(r) + ": the quick brown fox & <dog>";
        row.resize(50, '.');
        row += std::string(9, '\xB0') + std::string(9, '\xB1') + std::string(9, '\xB2') + "\xC4\xC5\xBA";
        full.setRow(r, row);
    }
    std::string fullFile = dir.file("full.scr");
    spill(fullFile, full.screenFileBytes());
    auto pixels = run({"--render", fullFile, "--format", "svg"});
    auto text = run({"--render", fullFile, "--format", "svg", "--svg-text"});
    ASSERT_EQ(pixels.status(), cli::kExitDone) << pixels.err;
    ASSERT_EQ(text.status(), cli::kExitDone) << text.err;
    EXPECT_LT(pixels.out.size(), 150000u);
    EXPECT_LT(text.out.size(), 60000u);
    int shownWidth = 0;
    Image fromSvg = parseSvg(pixels.out, shownWidth);
    Image png = decodePng(run({"--render", fullFile, "--format", "png", "-o", "-"}).out);
    EXPECT_TRUE(fromSvg.pixels == png.pixels);

    // Each row's text reads back, XML-escaped, one x for each character in its cell.
    auto texts = svgTexts(text.out);
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts[0].first, "Row 1: the quick brown fox &amp; &lt;dog&gt;" + std::string(16, '.'));
    std::string xs;
    for (int c = 0; c < 50; ++c) xs += (c ? " " : "") + std::to_string(c * 9 + 4) + ".5";
    EXPECT_EQ(texts[0].second, xs);
    EXPECT_EQ(text.out.find("\xE2\x96\x91"), std::string::npos) << "a shade written as text";
}

TEST_F(Pictures, FontAndOutputTroublesEndWithTheirStatus) {
    std::string notFont = dir.file("not.psf"), out = dir.file("out.png");
    spill(notFont, "just text\n");
    spill(out, "old picture");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"--font", dir.file("missing.psf")}, cli::kExitBadUsage, "No such file or directory"},
        {{"--font", notFont}, cli::kExitBadUsage, "not a PSF console font"},
        {{"--font", dir.path.string()}, cli::kExitBadUsage, "not a regular file"},
        {{"--font", "/dev/zero"}, cli::kExitBadUsage, "not a regular file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--render", design, "--format", "png", "-o", out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto o = run(args);
        EXPECT_EQ(o.status(), c.status) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_EQ(slurp(out), "old picture");
    }
    // Any glyph size: cells one pixel wider than the glyphs; a picture too large is refused.
    std::string wide = dir.file("wide.psf");
    spill(wide, numberedPsf2(256, 12, "", 3));
    Image image = decodePng(render("png", {"--font", wide, "--scale", "2"}));
    EXPECT_EQ(image.width, 80 * 13 * 2);
    EXPECT_EQ(image.height, 25 * 3 * 2);
    spill(wide, numberedPsf2(256, 64, "", 64));
    for (const char* format : {"png", "svg"}) {
        auto tooLarge = run(
            {"--render", design, "--format", format, "-o", out, "--font", wide, "--scale", "8"});
        EXPECT_EQ(tooLarge.status(), cli::kExitRefused);
        EXPECT_NE(tooLarge.err.find("41600 x 12800 pixels is too large"), std::string::npos)
            << tooLarge.err;
        EXPECT_EQ(slurp(out), "old picture");
    }
    auto o = run({"--render", design, "--format", "png", "-o", dir.file("no/such/dir.png")});
    EXPECT_EQ(o.status(), cli::kExitRefused);
    EXPECT_NE(o.err.find("Cannot save"), std::string::npos) << o.err;
    o = run({"--render", design, "--format", "png", "-o", out});
    EXPECT_EQ(o.status(), cli::kExitDone);
    EXPECT_EQ(decodePng(slurp(out)).width, 720);
}

// --- The examples beside the sources ---

TEST(Examples, CheckedInPicturesAreWhatTheProgramDrawsNow) {
    fs::path examples = fs::path(GLYPH_SOURCE_DIR) / "examples";
    std::vector<fs::path> designs;
    for (const auto& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() == ".scr") designs.push_back(entry.path());
    }
    EXPECT_GE(designs.size(), 4u);
    for (const auto& design : designs) {
        EXPECT_EQ(fs::file_size(design), Design::kScreenFileBytes) << design;
        // Every junction of an example is the one its lines call for.
        auto repaired = run({"--repair", design.string(), "-o", "-"});
        ASSERT_EQ(repaired.status(), cli::kExitDone) << repaired.err;
        EXPECT_TRUE(repaired.out == slurp(design.string()))
            << design << " changes under --repair: its junctions do not match its lines";
        auto o = run({"--render", design.string(), "--format", "png", "-o", "-"});
        ASSERT_EQ(o.status(), cli::kExitDone) << o.err;
        fs::path png = fs::path(design).replace_extension(".png");
        Image drawn = decodePng(o.out), kept = decodePng(slurp(png.string()));
        EXPECT_EQ(kept.width, 720) << png;
        EXPECT_TRUE(kept.width == drawn.width && kept.pixels == drawn.pixels)
            << png << " is out of date: make pictures";
    }
    // The editor at work, showing the design named in the Makefile's pictures target.
    PsfFont font = PsfFont::load(kDefaultFontPath);
    Image editor = drawCells(screenCells(editorScreenShowing((examples / "menu.scr").string())),
                             Screen::kCols, font);
    Image kept = decodePng(slurp((examples / "editor.png").string()));
    EXPECT_TRUE(kept.width == editor.width && kept.pixels == editor.pixels)
        << "examples/editor.png is out of date: make pictures";
}

}  // namespace
}  // namespace glyph::picture
