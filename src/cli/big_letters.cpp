/*
 * Picks the FIGlet font for the command line's big letters and draws text of several lines with
 * it. bigLettersFont resolves a name through the font folders or treats the value as a path, loads
 * it, and refuses a font that draws with characters outside code page 437. bigLetterRows draws
 * each line with renderText and stacks their rows.
 */
#include "cli/big_letters.h"

#include <sys/stat.h>

#include "bigtext/big_text.h"
#include "bigtext/font_folders.h"
#include "console/cp437.h"

namespace glyph::cli {

bigtext::FigFont bigLettersFont(const std::string& given, const std::vector<std::string>& folders) {
    std::string path;
    // A value holding a slash is never looked up by name; it can only be a path.
    if (given.find('/') == std::string::npos) {
        if (auto found = bigtext::findFont(given, folders)) path = found->path;
    }
    struct stat st {};
    // A plain name not found in the folders is still used as a path when stat finds something of
    // that name, such as a font file in the current folder.
    if (path.empty() && (given.find('/') != std::string::npos || stat(given.c_str(), &st) == 0)) {
        path = given;
    }
    if (path.empty()) {
        std::string where;
        // Folders A and B give "A or B" in the message.
        for (const std::string& folder : folders) where += (where.empty() ? "" : " or ") + folder;
        throw bigtext::FontError("no font '" + given + "' in " + where);
    }
    bigtext::FigFont font = bigtext::FigFont::load(path);
    if (!font.usable()) {
        std::string shown;
        for (char32_t c : font.unshownCharacters()) cp437::appendUtf8(shown, c);
        throw bigtext::FontError("the font '" + given +
                                 "' draws with characters code page 437 cannot show: " + shown);
    }
    return font;
}

std::vector<std::string> bigLetterRows(const bigtext::FigFont& font, std::string_view text) {
    std::vector<std::string> rows;
    bool drawn = false;
    // A line feed at the very end ends the last line; it starts no new one.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // Each line is drawn by itself and its rows appended, so two lines in a font six rows high
    // give twelve rows.
    while (true) {
        const size_t end = text.find('\n');
        for (std::string& row : bigtext::renderText(font, text.substr(0, end))) {
            drawn = drawn || !row.empty();
            rows.push_back(std::move(row));
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    // When no row drew anything, as for an empty text, the result is empty rather than a column of
    // blank rows.
    if (!drawn) rows.clear();
    return rows;
}

}  // namespace glyph::cli
