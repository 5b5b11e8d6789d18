#pragma once
// Where fonts for big letters are found: the user's own folder, then the system's FIGlet
// folder. A font is a file NAME.flf or NAME.tlf (either may end in .gz as well), known by
// its NAME; a font in the user's folder hides one of the same name in the system's.
#include <optional>
#include <string>
#include <vector>

#include "bigtext/figfont.h"

namespace glyph::bigtext {

// The folder the figlet and toilet-fonts packages install their fonts in.
constexpr const char* kSystemFontFolder = "/usr/share/figlet";

// The user's own font folder: $XDG_DATA_HOME/glyphoramascope/fonts, or
// ~/.local/share/glyphoramascope/fonts when XDG_DATA_HOME is unset or not absolute;
// empty when neither that nor HOME is set.
std::string userFontFolder();

// The folders looked in, in order: the user's (when there is one), then the system's.
std::vector<std::string> fontFolders();

struct FontFile {
    std::string name;  // the file name without .flf, .tlf and .gz
    std::string path;
    bool operator==(const FontFile&) const = default;
};

// Every font file in `folders`, sorted by name, each name once (the first folder's).
// Folders that do not exist or cannot be read hold none.
std::vector<FontFile> findFonts(const std::vector<std::string>& folders);

// The font called `name` in `folders`, if there is one.
std::optional<FontFile> findFont(const std::string& name, const std::vector<std::string>& folders);

struct LoadedFont {
    FontFile file;
    FigFont font;
};

// A font left out of the list, and why.
struct SkippedFont {
    FontFile file;
    std::string reason;
};

struct FontList {
    std::vector<LoadedFont> fonts;     // readable and drawn in code page 437, by name
    std::vector<SkippedFont> skipped;  // unreadable or showing characters code page 437 lacks
};

// Reads every font of `folders`, keeping those that can be used.
FontList loadFonts(const std::vector<std::string>& folders);

// The name of a font's file without its folder, .gz, and .flf or .tlf; empty for a file
// that is not a font.
std::string fontName(const std::string& fileName);

}  // namespace glyph::bigtext
