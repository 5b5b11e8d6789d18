/*
 * Finds font files by name across an ordered list of folders and loads them. userFontFolder and
 * fontFolders build the search order, fontName turns a file name into a font name (or empty for a
 * file that is no font), and findFonts walks each folder in turn, keeping for every name the file
 * of the first folder that has it. findFont and loadFonts both work from findFonts' name-sorted
 * result. loadFonts splits it into fonts that load and can be shown in code page 437, and skipped
 * ones with the reason they were left out.
 */
#include "bigtext/font_folders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "console/cp437.h"

namespace glyph::bigtext {

namespace {

// True for an empty tail too; the size check keeps the compare from starting before the first
// byte.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string userFontFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; a relative or empty one falls through to HOME.
    if (data && data[0] == '/') return std::string(data) + "/glyphoramascope/fonts";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/glyphoramascope/fonts";
    // Empty means there is no user folder, and fontFolders then leaves it out of the search.
    return "";
}

std::vector<std::string> fontFolders() {
    std::vector<std::string> folders;
    if (std::string user = userFontFolder(); !user.empty()) folders.push_back(user);
    folders.push_back(kSystemFontFolder);
    return folders;
}

std::string fontName(const std::string& fileName) {
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is kept.
    std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    // Only one .gz is taken off: "big.flf.gz" becomes "big.flf" and then "big"; "big.gz" alone
    // gives an empty name.
    if (endsWith(name, ".gz")) name.resize(name.size() - 3);
    if (!endsWith(name, ".flf") && !endsWith(name, ".tlf")) return "";
    // A bare ".flf" leaves an empty name, which findFonts skips like any other file that is no
    // font.
    name.resize(name.size() - 4);
    return name;
}

std::vector<FontFile> findFonts(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    // Each font name mapped to the path chosen for it; std::map keeps the names sorted, which is
    // the order findFonts returns.
    std::map<std::string, std::string> byName;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // One folder's finds are kept apart from byName, so that two files of one name in the same
        // folder are settled by path order, not by directory order.
        std::map<std::string, std::string> here;
        // An error opening or stepping the iterator ends this folder quietly, so a missing or
        // unreadable folder adds no fonts.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = fontName(it->path().filename().string());
            // A name found in an earlier folder is skipped here, which is how the earlier folder
            // wins; only regular files are taken.
            if (name.empty() || byName.count(name) || !it->is_regular_file(ec)) continue;
            // Within one folder the first path in byte order: x.flf, x.flf.gz, x.tlf.
            auto [at, added] = here.emplace(name, it->path().string());
            if (!added) at->second = std::min(at->second, it->path().string());
        }
        // merge moves all of here into byName; no key collides, because names already in byName
        // were skipped above.
        byName.merge(here);
    }
    std::vector<FontFile> fonts;
    for (auto& [name, path] : byName) fonts.push_back({name, path});
    return fonts;
}

std::optional<FontFile> findFont(const std::string& name, const std::vector<std::string>& folders) {
    // Goes through findFonts, so the name resolves to the same file the listing shows, the earlier
    // folder's.
    for (const FontFile& file : findFonts(folders)) {
        if (file.name == name) return file;
    }
    return std::nullopt;
}

FontList loadFonts(const std::vector<std::string>& folders) {
    FontList list;
    // Each file is moved into exactly one of the two lists: fonts when it loads and is usable,
    // skipped when it is not or load throws FontError.
    for (FontFile& file : findFonts(folders)) {
        try {
            FigFont font = FigFont::load(file.path);
            if (font.usable()) {
                list.fonts.push_back({std::move(file), std::move(font)});
            } else {
                std::string shown;
                // The reason names every character the font needs that code page 437 lacks,
                // written out in UTF-8.
                for (char32_t c : font.unshownCharacters()) cp437::appendUtf8(shown, c);
                list.skipped.push_back({std::move(file), "code page 437 has no form for " + shown});
            }
        } catch (const FontError& e) {
            list.skipped.push_back({std::move(file), e.what()});
        }
    }
    return list;
}

}  // namespace glyph::bigtext
