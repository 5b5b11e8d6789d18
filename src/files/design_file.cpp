/*
 * Picks a file format from the name's extension and routes loading and saving to that format's
 * reader or writer. Colour formats are read onto an ArtCanvas and turned by fromArt into a
 * LoadedDesign with notices about what the 80 x 24 design could not hold; saving first asks the
 * format which cells it refuses. readDesignFile ties the stat checks, readDesignFileBytes and
 * loadDesign together, and fileStamp gives the identity that tells versions of a file apart.
 */
#include "files/design_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/failure.h"
#include "design/storable.h"
#include "files/ansi_art.h"
#include "files/binary_text.h"
#include "files/xbin.h"

namespace glyph {

namespace {

// `name` ends in `extension` (lower case, with its dot), in any letter case.
bool endsWith(std::string_view name, std::string_view extension) {
    // Compares only the last extension.size() characters, folding A-Z to lower case; the extension
    // itself must already be lower case.
    if (name.size() < extension.size()) return false;
    name = name.substr(name.size() - extension.size());
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i]) return false;
    }
    return true;
}

// "columns 81 to 160": the columns or rows past `kept`, up to `size`.
std::string span(const char* what, int kept, int size) {
    // span("column", 80, 81) gives "column 81"; span("column", 80, 160) gives "columns 81 to 160".
    if (size == kept + 1) return std::string(what) + " " + std::to_string(size);
    return std::string(what) + "s " + std::to_string(kept + 1) + " to " + std::to_string(size);
}

LoadedDesign fromArt(DesignFormat format, const ArtRead& read) {
    LoadedDesign loaded;
    loaded.format = format;
    loaded.design = read.canvas.design(read.brightBackgrounds);
    loaded.fileColumns = read.canvas.width();
    loaded.fileRows = read.canvas.height();
    // A 160 x 30 file leaves out 80 columns and 6 rows; a file no larger than 80 x 24 leaves out
    // nothing.
    loaded.columnsLeftOut = std::max(0, loaded.fileColumns - Design::kCols);
    loaded.rowsLeftOut = std::max(0, loaded.fileRows - Design::kRows);
    loaded.paletteDropped = read.paletteDropped;
    loaded.fontDropped = read.fontDropped;
    if (read.sauce) loaded.sauceText = read.sauce->text;
    if (loaded.columnsLeftOut > 0 || loaded.rowsLeftOut > 0) {
        std::string parts;
        if (loaded.columnsLeftOut > 0) parts = span("column", Design::kCols, loaded.fileColumns);
        if (loaded.rowsLeftOut > 0) {
            if (!parts.empty()) parts += " and ";
            parts += span("row", Design::kRows, loaded.fileRows);
        }
        loaded.notices.push_back(
            "Left out " + parts + ": the file is " + std::to_string(loaded.fileColumns) + " x " +
            std::to_string(loaded.fileRows) + ", a design holds its top-left 80 x 24.");
    }
    if (read.paletteDropped) {
        loaded.notices.push_back(
            "Left out the file's own palette: its colours show in the standard VGA palette.");
    }
    if (read.fontDropped) {
        loaded.notices.push_back(
            "Left out the file's own font: its characters show in the standard code page 437 "
            "font.");
    }
    // The reader's own notes follow the size, palette and font notices.
    loaded.notices.insert(loaded.notices.end(), read.notes.begin(), read.notes.end());
    // Saving back over the file would lose anything left out or dropped, so the file stays current
    // only when nothing was.
    loaded.keepAsCurrentFile = loaded.columnsLeftOut == 0 && loaded.rowsLeftOut == 0 &&
                               !read.paletteDropped && !read.fontDropped;
    return loaded;
}

SaveRefusal characterRefusal(const UnstorableCell& cell) {
    SaveRefusal refusal;
    refusal.reason = SaveRefusal::Reason::Character;
    refusal.row = cell.row;
    refusal.col = cell.col;
    refusal.message = "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.col) +
                      ": " + cell.reason;
    // fitWidth with 27 keeps the text within the file-name box.
    refusal.boxText = fitWidth(
        "Cannot save: row " + std::to_string(cell.row) + " col " + std::to_string(cell.col), 27);
    return refusal;
}

}  // namespace

DesignFormat designFormatOf(std::string_view fileName) {
    if (endsWith(fileName, ".ans")) return DesignFormat::Ansi;
    if (endsWith(fileName, ".bin")) return DesignFormat::BinaryText;
    if (endsWith(fileName, ".xb")) return DesignFormat::XBin;
    return DesignFormat::Screen;
}

bool keepsColour(DesignFormat format) {
    return format != DesignFormat::Screen;
}

std::string formatName(DesignFormat format) {
    switch (format) {
        case DesignFormat::Ansi: return "ANSI file";
        case DesignFormat::BinaryText: return "BIN file";
        case DesignFormat::XBin: return "XBin file";
        default: return "screen file";
    }
}

DesignLoad loadDesign(std::string_view fileName, std::string_view bytes) {
    DesignLoad load;
    const DesignFormat format = designFormatOf(fileName);
    switch (format) {
        case DesignFormat::Screen: {
            LoadedDesign loaded;
            // A screen file keeps the LoadedDesign defaults: screen format, 80 x 24, nothing left
            // out, no notices.
            loaded.design = Design::fromScreenFile(bytes);
            load.loaded = std::move(loaded);
            break;
        }
        case DesignFormat::Ansi: load.loaded = fromArt(format, readAnsiArt(bytes)); break;
        case DesignFormat::BinaryText: load.loaded = fromArt(format, readBinaryText(bytes)); break;
        case DesignFormat::XBin:
            // An XBin file that fails the signature check leaves loaded empty, so ok() is false
            // and error says why.
            if (!looksLikeXBin(bytes)) {
                load.error = "not an XBin file: it does not begin with XBIN and byte 26";
                break;
            }
            load.loaded = fromArt(format, readXBin(bytes));
            break;
    }
    return load;
}

DesignBytes designFileBytes(const Design& design, std::string_view fileName,
                            const SauceText& text) {
    DesignBytes out;
    switch (designFormatOf(fileName)) {
        case DesignFormat::Screen: {
            // Colour is checked before characters, so a coloured design with a bad character is
            // refused for its colour; that refusal keeps the default reason, Colour.
            if (design.hasColour()) {
                SaveRefusal refusal;
                refusal.message =
                    "a screen file keeps no colours; save the design as .ans, .bin or .xb to "
                    "keep them";
                refusal.boxText = "Colours need .ans .bin .xb";
                out.refusal = refusal;
                return out;
            }
            if (auto cells = unstorableCells(design); !cells.empty()) {
                // Only the first refused cell, in row order, is reported.
                out.refusal = characterRefusal(cells.front());
                return out;
            }
            out.bytes = design.screenFileBytes();
            return out;
        }
        case DesignFormat::Ansi:
            if (auto cells = ansiUnstorableCells(design); !cells.empty()) {
                out.refusal = characterRefusal(cells.front());
                return out;
            }
            out.bytes = ansiArtBytes(design, text);
            return out;
        // BIN and XBin take the design without a check here.
        case DesignFormat::BinaryText: out.bytes = binaryTextBytes(design, text); return out;
        case DesignFormat::XBin: out.bytes = xbinBytes(design, text); return out;
    }
    // Reached only for a value outside the enumeration; gives empty bytes and no refusal.
    return out;
}

// Takes the design by value and returns the changed copy; characters are untouched.
Design withoutColours(Design design) {
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) design.setColour(r, c, Design::kDefaultColour);
    }
    design.brightBackgrounds = false;
    return design;
}

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // The modification time is folded into one nanosecond count: seconds times 1,000,000,000 plus
    // the nanosecond part.
    return FileStamp{static_cast<unsigned long long>(st.st_dev),
                     static_cast<unsigned long long>(st.st_ino),
                     static_cast<unsigned long long>(st.st_size),
                     static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

DesignFileRead readDesignFile(const std::string& path) {
    DesignFileRead read;
    struct stat st {};
    // A missing, non-regular or unreadable file returns with opened false and no failure, before
    // any read is tried.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0)
        return read;
    read.opened = true;
    try {
        // The path is the file name too, so its extension chooses the format.
        read.load = loadDesign(path, readDesignFileBytes(path));
    } catch (const FileFailure& failure) {
        read.failure = failure;
    }
    return read;
}

std::string readDesignFileBytes(const std::string& path) {
    auto refused = [&](int err) {
        return FileFailure("cannot read '" + path + "': " + std::strerror(err), err);
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw refused(errno);
    if (!S_ISREG(st.st_mode)) throw FileFailure("cannot read '" + path + "': not a plain file");
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw refused(errno);
    std::string bytes;
    char buffer[65536];
    size_t n;
    // The size test runs after each read and before its append, so reading stops once the total
    // passes the limit, at most one 64 KiB chunk beyond it, and the check below throws.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 &&
           bytes.size() <= kMaxDesignFileBytes) {
        bytes.append(buffer, n);
    }
    const bool failed = std::ferror(f) != 0;
    // errno is taken before fclose, which may change it.
    const int err = errno;
    std::fclose(f);
    if (failed) throw refused(err);
    if (bytes.size() > kMaxDesignFileBytes) {
        throw FileFailure("cannot read '" + path + "': more than 64 MiB, too large for a design");
    }
    return bytes;
}

}  // namespace glyph
