/*
 * Fuzz targets: each takes one arbitrary byte buffer, feeds it to one reader, parser or the whole
 * editor, and checks properties of the result. Most targets also feed the result back through the
 * matching writer and require it to read back unchanged. Any failed property goes through check,
 * which prints it on stderr and aborts, so a run stops at the first broken rule. runTarget
 * dispatches on a target name. Only the editor target touches the working directory, after moving
 * once per process into a scratch directory.
 */
#include "support/fuzz_targets.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "bigtext/big_text.h"
#include "bigtext/figfont.h"
#include "cli/design_text.h"
#include "console/answer.h"
#include "console/key_decoder.h"
#include "console/text_file.h"
#include "console/virtual_backend.h"
#include "editor/editor.h"
#include "files/design_file.h"
#include "files/number_text.h"
#include "picture/picture.h"
#include "picture/psf_font.h"
#include "support/random_keys.h"

namespace glyph::fuzz {

namespace {

// Aborting ends the process at once, so the message on stderr names the first property that
// failed.
void check(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}

// Runs in a scratch directory, since the editor may save files.
void enterScratchDirectory() {
    // Only the first call makes the directory and moves into it; later inputs in the same process
    // reuse it. If either step fails, the process aborts rather than letting the editor write into
    // the directory it started in.
    static bool done = false;
    if (done) return;
    done = true;
    std::string tmpl = (std::filesystem::temp_directory_path() / "glyph-fuzz-XXXXXX").string();
    if (mkdtemp(tmpl.data()) && chdir(tmpl.c_str()) == 0) return;
    std::abort();
}

}  // namespace

// An accepted text answer is never longer than what was typed, and it is accepted only when the
// typed text fits in kMaxAnswer.
void answerParser(const uint8_t* data, size_t size) {
    std::string_view typed(reinterpret_cast<const char*>(data), size);
    if (auto text = parseTextAnswer(typed)) {
        check(text->size() <= typed.size(), "text answer longer than typed");
        check(typed.size() <= kMaxAnswer, "accepted an answer that does not fit");
    }
    if (auto number = parseNumberAnswer(typed)) {
        // A value unequal to itself is NaN, the one result a number answer may not have.
        check(*number == *number, "number answer is not a number");
    }
}

// Split lines may not keep byte 0 or byte 26, and together they hold at most the input's bytes.
// Lines are then written back as the editor writes rows (first 80 bytes, padded with spaces, CR
// LF), and splitting that again must give the same number of lines.
void screenReader(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto lines = splitLines(bytes);
    size_t total = 0;
    for (const auto& line : lines) {
        check(line.find('\0') == std::string::npos, "byte 0 kept in a line");
        check(line.find('\x1a') == std::string::npos, "byte 26 inside a line");
        total += line.size();
    }
    check(total <= size, "lines hold more bytes than the file");
    // A file the editor wrote reads back as the same rows.
    std::string written;
    for (const auto& line : lines) {
        std::string row = line.substr(0, 80);
        // The length 4 is needed so that byte 0 is in the set; a plain literal would stop at it. A
        // row containing any of these bytes cannot be written as one line, so the round trip is
        // skipped.
        bool plain = row.find_first_of(std::string("\r\n\x1a\0", 4)) == std::string::npos;
        if (!plain) return;
        row.resize(80, ' ');
        written += row + "\r\n";
    }
    auto again = splitLines(written);
    check(again.size() == lines.size(), "round trip changed the number of lines");
}

// Every design read must write out as 1968 bytes. The exact round trips run only when no cell is 0
// or has an unstorableReason: back through a screen file, and through UTF-8 text with trimming off
// and then on.
void designText(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Design design = Design::fromScreenFile(bytes);
    bool storable = true;
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) {
            auto code = design.at(r, c);
            if (code == 0 ||
                cli::unstorableReason(code, static_cast<size_t>(r), static_cast<size_t>(c))) {
                storable = false;
            }
        }
    }
    std::string file = design.screenFileBytes();
    check(file.size() == 1968, "a screen file is not 1968 bytes");
    if (!storable) return;
    check(Design::fromScreenFile(file) == design, "a saved design reads back differently");
    // Shown as Unicode text and brought back, the design keeps every byte.
    for (bool trim : {false, true}) {
        cli::ImportResult back = cli::importText(cli::renderUtf8(design, trim), std::nullopt);
        check(back.ok(), "rendered text does not import");
        check(back.design == design, "render and import changed the design");
    }
}

// In both modes each key must be one of three things: a mouse report (only when asked for, with no
// text and a position of at least 1,1), a single non-NUL character, or an extended key.
void keyDecoder(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Both without and with mouse reports asked for.
    for (MouseReports mouse : {MouseReports::Off, MouseReports::On}) {
        for (const Key& key : decodeKeys(bytes, mouse)) {
            if (key.isMouse()) {
                check(mouse == MouseReports::On, "a mouse report nobody asked for");
                check(key.text.empty() && key.mouse->row >= 1 && key.mouse->col >= 1,
                      "a mouse report off the terminal");
                continue;
            }
            bool character = key.text.size() == 1 && key.text[0] != '\0';
            check(character || key.isExtended(), "a key that is neither a character nor extended");
        }
        // Fed a byte at a time, the decoder gives the same keys.
        KeyDecoder decoder(mouse);
        std::vector<Key> oneByOne;
        for (char b : bytes) {
            decoder.feed(std::string_view(&b, 1));
            while (auto key = decoder.next()) oneByOne.push_back(*key);
        }
        decoder.flush();
        while (auto key = decoder.next()) oneByOne.push_back(*key);
        check(oneByOne == decodeKeys(bytes, mouse), "byte-at-a-time decoding differs");
    }
}

// The first four bytes are taken as a float, so any bit pattern, NaN and infinities included,
// reaches formatNumber.
void numberText(const uint8_t* data, size_t size) {
    if (size < sizeof(float)) return;
    float value;
    std::memcpy(&value, data, sizeof value);
    std::string text = formatNumber(value);
    check(!text.empty() && (text[0] == ' ' || text[0] == '-'), "no sign position");
    check(text.size() <= 14, "number text too long: " + text);
    // Finite values must read back within a relative 6e-7. For 1000 that allows 0.0006; the 1e-45
    // term keeps the bound above 0 when the value is 0.
    if (!std::isfinite(value)) return;
    float back = std::strtof(text.c_str(), nullptr);
    double scale = std::fabs(static_cast<double>(value));
    check(std::fabs(static_cast<double>(back) - value) <= scale * 6e-7 + 1e-45,
          "number text is not the number: " + text);
}

// Each byte becomes one key, and the invariants are checked at every wait for a key.
void wholeEditor(const uint8_t* data, size_t size) {
    enterScratchDirectory();
    VirtualBackend backend;
    Console con(backend);
    Editor ed(con);
    std::vector<Key> keys;
    for (size_t i = 0; i < size; ++i) keys.push_back(test::keyFromByte(data[i]));
    backend.type(keys);
    backend.onWait = [&] {
        std::string broken = test::brokenInvariant(ed);
        check(broken.empty(), broken);
    };
    ed.InitEditorState();
    ed.InstallKeyTable();
    ed.NoteFreshStart(true);
    // A restart and an exit are both followed by reinitialising with NoteFreshStart(false), so the
    // remaining keys go on driving a fresh editor until the script is used up.
    while (!backend.scriptDone()) {
        try {
            ed.EditorLoop();
        } catch (const ScriptEnd&) {
        } catch (const Restart&) {
            ed.InitEditorState();
            ed.InstallKeyTable();
            ed.NoteFreshStart(false);
        } catch (const ExitProgram&) {
            ed.InitEditorState();
            ed.InstallKeyTable();
            ed.NoteFreshStart(false);
        }
    }
    // After all the keys, a redraw must make every cell of display rows 1 to 24 equal the design.
    ed.RedrawScreen();
    for (int r = 1; r <= 24; ++r) {
        for (int c = 1; c <= 80; ++c) {
            check(con.screen().at(r, c).ch == ed.doc.ScreenLines.at(r, c),
                  "display differs from the design after a redraw");
        }
    }
}

// fromBytes either throws FontError or returns a font whose sides are both between 1 and kMaxSide.
void psfFont(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<picture::PsfFont> font;
    try {
        font = picture::PsfFont::fromBytes(bytes);
    } catch (const picture::FontError&) {
        return;  // refused with a reason: what a damaged font should get
    }
    check(font->width() >= 1 && font->width() <= picture::PsfFont::kMaxSide &&
              font->height() >= 1 && font->height() <= picture::PsfFont::kMaxSide,
          "a font with glyphs of an unsupported size was accepted");
    // Every code drawn, 16 to a row, with each code's own colours.
    std::vector<picture::CellLook> cells;
    for (int code = 0; code < 256; ++code) {
        cells.push_back({static_cast<uint8_t>(code), {255, 255, 255}, {0, 0, 0}});
    }
    // The 256 cells are drawn 16 to a row, each cell one pixel column wider than a glyph. An 8 ×
    // 16 font gives 16 × 9 = 144 by 16 × 16 = 256 pixels.
    picture::Image image = picture::drawCells(cells, 16, *font);
    check(image.width == 16 * (font->width() + 1) && image.height == 16 * font->height() &&
              image.pixels.size() == static_cast<size_t>(image.width * image.height),
          "the picture of the font's glyphs has the wrong size");
}

// The file extension picks the format, so the same bytes are tried as ANSI, BIN and XBin.
void ansiArt(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes as each colour format: what loads tells the truth about what was
    // left out, and saves back in its format as the same cells.
    for (const char* name : {"f.ans", "f.bin", "f.xb"}) {
        const DesignLoad load = loadDesign(name, bytes);
        if (!load.ok()) {
            check(!load.error.empty(), "nothing loaded and no reason given");
            continue;
        }
        const LoadedDesign& loaded = *load.loaded;
        // The left-out counts are whatever the file exceeds Design::kCols and Design::kRows by,
        // and 0 when it fits.
        check(loaded.columnsLeftOut == std::max(0, loaded.fileColumns - Design::kCols) &&
                  loaded.rowsLeftOut == std::max(0, loaded.fileRows - Design::kRows),
              "left-out counts disagree with the file's size");
        const bool whole = loaded.columnsLeftOut == 0 && loaded.rowsLeftOut == 0 &&
                           !loaded.paletteDropped && !loaded.fontDropped;
        // A design may be kept as the current file only when nothing was cut or dropped, and
        // anything dropped must come with a notice.
        check(loaded.keepAsCurrentFile == whole, "a cut file may be kept as the current file");
        check(whole || !loaded.notices.empty(), "something was left out without a word");
        const DesignBytes saved = designFileBytes(loaded.design, name, loaded.sauceText);
        if (!saved.ok()) {
            // Of the three formats, only ANSI may refuse a save. An accepted save must load back
            // as the same cells with no notices.
            check(designFormatOf(name) == DesignFormat::Ansi, "a BIN or XBin save was refused");
            continue;
        }
        const DesignLoad again = loadDesign(name, saved.bytes);
        check(again.ok() && again.loaded->design == loaded.design,
              "a saved design reads back differently");
        check(again.loaded->notices.empty(), "a saved design reads back with notices");
    }
}

// A font either throws FontError or has a letter height between 1 and kMaxHeight.
void figletFont(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<bigtext::FigFont> font;
    try {
        font = bigtext::FigFont::fromBytes(bytes);
    } catch (const bigtext::FontError&) {
        return;  // refused with a reason: what a damaged font should get
    }
    check(font->height() >= 1 && font->height() <= bigtext::FigFont::kMaxHeight,
          "a font of letters too high was accepted");
    // Every code page 437 character once, drawn: rows of one width, every code storable.
    std::string text;
    // Codes 1 to 255 are drawn once each in one string. Every output row must have the font's
    // height count, one common width, and a width no wider than kMaxLineWidth.
    for (int code = 1; code < 256; ++code) text += static_cast<char>(code);
    const std::vector<std::string> rows = bigtext::renderText(*font, text);
    check(rows.size() == static_cast<size_t>(font->height()), "a big text of the wrong height");
    for (const std::string& row : rows) {
        check(row.size() == rows[0].size(), "big text rows of different widths");
        check(row.size() <= bigtext::kMaxLineWidth, "a big text row wider than the limit");
        if (!font->usable()) continue;
        // For a usable font, no drawn cell may be 0, 10, 13 or 26, the codes a screen file cannot
        // keep.
        for (char c : row) {
            const auto code = static_cast<uint8_t>(c);
            check(code != 0 && code != 10 && code != 13 && code != 26,
                  "a usable font drew a code a screen file cannot keep");
        }
    }
}

// Returns false for an unknown name, without running anything, so the caller can report the name.
bool runTarget(const std::string& name, const uint8_t* data, size_t size) {
    if (name == "answer") {
        answerParser(data, size);
    } else if (name == "screen_reader") {
        screenReader(data, size);
    } else if (name == "design_text") {
        designText(data, size);
    } else if (name == "key_decoder") {
        keyDecoder(data, size);
    } else if (name == "number_text") {
        numberText(data, size);
    } else if (name == "editor") {
        wholeEditor(data, size);
    } else if (name == "psf_font") {
        psfFont(data, size);
    } else if (name == "ansi_art") {
        ansiArt(data, size);
    } else if (name == "figlet_font") {
        figletFont(data, size);
    } else {
        return false;
    }
    return true;
}

}  // namespace glyph::fuzz
