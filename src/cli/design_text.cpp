#include "cli/design_text.h"

#include <cstdio>

#include "console/cp437.h"
#include "console/text_file.h"
#include "design/colour.h"
#include "files/ansi_art.h"

namespace glyph::cli {

namespace {

// The characters of a row up to its last non-blank one.
std::string_view trimmed(std::string_view row) {
    auto last = row.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : row.substr(0, last + 1);
}

// A character as a message shows it: the glyph in quotes when it is printable, and its
// code point.
std::string describeChar(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    bool printable = cp > 0x20 && !(cp >= 0x7F && cp < 0xA0);
    if (!printable) return code;
    std::string shown = "'";
    cp437::appendUtf8(shown, cp);
    return shown + "' (" + code + ")";
}

std::string lineList(const std::vector<size_t>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size() && i < 10; ++i) {
        if (i) text += ", ";
        text += std::to_string(lines[i]);
    }
    if (lines.size() > 10) text += ", ...";
    return text;
}

}  // namespace

std::string rowToUtf8(std::string_view row, bool trim) {
    return cp437::toUtf8(trim ? trimmed(row) : row);
}

std::string renderUtf8(const Design& design, bool trim) {
    std::string out;
    for (const auto& row : design.rows()) out += rowToUtf8(row, trim) + "\n";
    return out;
}

namespace {

// The terminal's colour change to `attribute`: the sixteen foregrounds as 30-37 and
// 90-97, the backgrounds as 40-47 (100-107 when bright), blink as 5.
std::string terminalColours(uint8_t attribute, bool brightBackgrounds) {
    const int fg = foregroundOf(attribute);
    const int bg = backgroundOf(attribute, brightBackgrounds);
    std::string sgr = "\x1b[0;";
    if (blinks(attribute, brightBackgrounds)) sgr += "5;";
    sgr += std::to_string((fg >= 8 ? 90 : 30) + ansiColourNumber(fg & 7)) + ";" +
           std::to_string((bg >= 8 ? 100 : 40) + ansiColourNumber(bg & 7)) + "m";
    return sgr;
}

}  // namespace

std::string renderAnsi(const Design& design, bool trim) {
    // The colours are reset before each line end so that a terminal never fills the rest
    // of its line with them.
    std::string out;
    if (!design.hasColour()) {
        // A design without colours in the editor's cyan on black.
        for (const auto& row : design.rows()) {
            out += "\x1b[36;40m" + rowToUtf8(row, trim) + "\x1b[0m\n";
        }
        return out;
    }
    // Every cell in its own colours; with trim, blanks in the default colour at a row's
    // end are dropped.
    for (int r = 1; r <= Design::kRows; ++r) {
        int last = Design::kCols;
        while (trim && last >= 1 && design.at(r, last) == ' ' &&
               design.colour(r, last) == Design::kDefaultColour) {
            --last;
        }
        std::string row = design.row(r);
        for (int c = 1; c <= last; ++c) {
            if (c == 1 || design.colour(r, c) != design.colour(r, c - 1)) {
                out += terminalColours(design.colour(r, c), design.brightBackgrounds);
            }
            out += rowToUtf8(std::string_view(row).substr(static_cast<size_t>(c - 1), 1), false);
        }
        out += "\x1b[0m\n";
    }
    return out;
}

namespace {

std::string htmlEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace

namespace {

// The class of the cells of one colour attribute in the HTML page: "k1e".
std::string colourClass(uint8_t attribute) {
    char name[4];
    std::snprintf(name, sizeof name, "k%02x", attribute);
    return name;
}

// A colour of the VGA palette as CSS writes it.
std::string cssColour(int index) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(kVgaPalette[index & 15]));
    return text;
}

}  // namespace

std::string renderHtml(const Design& design, bool trim, std::string_view title) {
    // Rows are blocks of a fixed height that clip what their characters draw beyond it, so
    // a character from a fallback font with other metrics cannot make its row taller, and
    // glyphs taller than the row (the box and shade characters of common monospace fonts)
    // fill it exactly: box lines join from row to row and shaded rows meet without a seam.
    // Every character sits in a box one cell wide and one row high: one from a fallback
    // font with another width cannot shift the rest of its row, all boxes are rounded
    // alike, and a cell's background fills its box.
    // A design without colours keeps the editor's cyan on black; one with colours shows
    // every cell in its own colours.
    const bool coloured = design.hasColour();
    std::vector<bool> used(256, false);
    std::string body;
    for (int r = 1; r <= Design::kRows; ++r) {
        const std::string row = design.row(r);
        int shown = Design::kCols;
        if (trim) {
            // A blank shows nothing only on the page's black.
            while (shown > 0 && row[static_cast<size_t>(shown - 1)] == ' ' &&
                   (!coloured ||
                    backgroundOf(design.colour(r, shown), design.brightBackgrounds) == 0)) {
                --shown;
            }
        }
        body += "<span class=\"row\">";
        for (int c = 1; c <= shown; ++c) {
            const char code = row[static_cast<size_t>(c - 1)];
            std::string cls = "cell";
            if (coloured) {
                const uint8_t attribute = design.colour(r, c);
                used[attribute] = true;
                cls += " " + colourClass(attribute);
            }
            body += "<span class=\"" + cls + "\">" +
                    htmlEscape(rowToUtf8(std::string_view(&code, 1), false)) + "</span>";
        }
        // The line feed keeps the rows apart when the text is copied.
        body += r < Design::kRows ? "\n</span>" : "</span>";
    }
    std::string colours;
    for (int attribute = 0; attribute < 256; ++attribute) {
        if (!used[static_cast<size_t>(attribute)]) continue;
        const auto a = static_cast<uint8_t>(attribute);
        colours += "pre.design ." + colourClass(a) + " { color: " + cssColour(foregroundOf(a)) +
                   "; background: " + cssColour(backgroundOf(a, design.brightBackgrounds)) +
                   "; }\n";
    }
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<title>" +
           htmlEscape(title) +
           "</title>\n"
           "<style>\n"
           "html, body { margin: 0; padding: 0; background: #000000; }\n"
           "pre.design {\n"
           "  display: inline-block;\n"
           "  margin: 0;\n"
           "  padding: 0;\n"
           "  color: " +
           std::string(coloured ? "#aaaaaa" : "#00aaaa") +
           ";\n"
           "  background: #000000;\n"
           "  font-family: \"DejaVu Sans Mono\", \"Cascadia Mono\", Consolas, Menlo,\n"
           "    \"Liberation Mono\", \"Noto Sans Mono\", \"Courier New\", monospace;\n"
           "  font-size: 16px;\n"
           "  line-height: 16px;\n"
           "}\n"
           "pre.design .row { display: block; height: 16px; overflow: hidden; }\n"
           "pre.design .cell {\n"
           "  display: inline-block;\n"
           "  width: 1ch;\n"
           "  height: 16px;\n"
           "  vertical-align: top;\n"
           "}\n" +
           colours +
           "</style>\n"
           "</head>\n"
           "<body>\n"
           "<pre class=\"design\">" +
           body +
           "</pre>\n"
           "</body>\n"
           "</html>\n";
}

ImportResult importText(std::string_view text, std::optional<uint8_t> standIn) {
    ImportResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte order mark

    std::vector<size_t> cutLines;
    size_t replaced = 0;
    bool ignoredLines = false;
    size_t lineNo = 0;
    while (!text.empty()) {
        auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNo;
        if (lineNo > kRowCount) {
            if (line.find_first_not_of(" \t") != std::string_view::npos) ignoredLines = true;
            continue;
        }
        const int row = static_cast<int>(lineNo);
        size_t column = 0;  // 0-based design column of the next character
        bool cut = false;
        size_t offset = 0;
        while (offset < line.size()) {
            auto decoded = cp437::decodeUtf8(line.substr(offset));
            if (!decoded) {
                result.problems.push_back({lineNo, offset + 1, true, "invalid UTF-8"});
                break;
            }
            offset += decoded->length;
            char32_t cp = decoded->cp;
            if (cp == '\t') {
                column = (column / 8 + 1) * 8;  // the skipped cells are already blank
                continue;
            }
            if (column >= kRowWidth) {
                if (cp != ' ') cut = true;
                continue;
            }
            auto code = cp437::fromUnicode(cp);
            std::optional<std::string> trouble;
            if (!code) {
                trouble = describeChar(cp) + " has no code page 437 code";
            } else if (auto why = unstorableReason(*code, lineNo, column + 1)) {
                trouble = describeChar(cp) + " cannot be kept in a screen file: " + *why;
            }
            if (trouble) {
                if (!standIn) {
                    result.problems.push_back({lineNo, column + 1, false, *trouble});
                    ++column;
                    continue;
                }
                code = standIn;
                ++replaced;
            }
            result.design.set(row, static_cast<int>(++column), *code);
        }
        if (cut) cutLines.push_back(lineNo);
    }
    if (!cutLines.empty()) {
        result.notes.push_back("cut after column 80: line" +
                               std::string(cutLines.size() > 1 ? "s " : " ") + lineList(cutLines));
    }
    if (ignoredLines) result.notes.push_back("lines after line 24 are ignored");
    if (replaced) {
        result.notes.push_back("replaced " + std::to_string(replaced) + " character" +
                               (replaced > 1 ? "s" : "") + " with the stand-in");
    }
    return result;
}

}  // namespace glyph::cli
