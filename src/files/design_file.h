#pragma once
// Loading and saving a design in the format its file name asks for: a screen file, or one
// of the colour formats ANSI art (.ans), BIN (.bin) and XBin (.xb). Values only: what to
// show the user is the caller's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "design/design.h"
#include "files/sauce.h"

namespace glyph {

enum class DesignFormat { Screen, Ansi, BinaryText, XBin };

// The format of a file name: .ans, .bin or .xb in any letter case; any other name is a
// screen file.
DesignFormat designFormatOf(std::string_view fileName);

// Whether a format keeps every cell's colour.
bool keepsColour(DesignFormat format);

// What the user reads for a format: "screen file", "ANSI file", "BIN file", "XBin file".
std::string formatName(DesignFormat format);

// A design loaded from a file, and what the user must be told about it.
struct LoadedDesign {
    Design design;
    DesignFormat format = DesignFormat::Screen;
    // The size of the picture in the file, and how much of it the design could not hold
    // (the design holds its top-left 80 x 24).
    int fileColumns = Design::kCols, fileRows = Design::kRows;
    int columnsLeftOut = 0, rowsLeftOut = 0;
    bool paletteDropped = false;  // an XBin file's own palette
    bool fontDropped = false;     // an XBin file's own font
    // False when saving the design over the file would lose what was left out or
    // dropped: the loaded file must not become the current file (a save asks for a name).
    bool keepAsCurrentFile = true;
    // Sentences to show the user, in order (empty when all went in as it was).
    std::vector<std::string> notices;
    // The title, author, group and date of the file's SAUCE record, to keep when saved.
    SauceText sauceText;
};

// What loading gave: the design, or why nothing could be loaded.
struct DesignLoad {
    std::optional<LoadedDesign> loaded;
    std::string error;  // a sentence, when nothing was loaded
    bool ok() const { return loaded.has_value(); }
};

// The design in the file `fileName` whose bytes are `bytes`, read in the format of its
// name. A screen file is read as leniently as ever (Design::fromScreenFile).
DesignLoad loadDesign(std::string_view fileName, std::string_view bytes);

// Why a design cannot be saved in a format.
struct SaveRefusal {
    enum class Reason { Colour, Character };
    Reason reason = Reason::Colour;
    std::string message;   // a sentence, for the command line
    std::string boxText;   // at most 27 columns, for the file-name box
    int row = 0, col = 0;  // the first cell refused, for a character
};

// The bytes to save, or why they cannot be written.
struct DesignBytes {
    std::string bytes;
    std::optional<SaveRefusal> refusal;
    bool ok() const { return !refusal.has_value(); }
};

// The bytes of `design` in the format of `fileName`, with `text` in the SAUCE record of
// the colour formats. Refused: colour in a screen file (the message names the formats
// that keep colour), and a character the format cannot hold where it stands (the first,
// by row and column).
DesignBytes designFileBytes(const Design& design, std::string_view fileName,
                            const SauceText& text = {});

// The design with every cell in the default colour and bright backgrounds off.
Design withoutColours(Design design);

// The bytes of the file `path`, up to kMaxDesignFileBytes; throws FileFailure when the
// file system refuses it, it is no plain file or it is larger.
constexpr size_t kMaxDesignFileBytes = size_t{64} << 20;
std::string readDesignFileBytes(const std::string& path);

// What tells one version of a file from another: where it is, its size and when it was
// last written.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file at `path`, or nothing when there is none.
std::optional<FileStamp> fileStamp(const std::string& path);

// What opening and reading the design file at a path gave.
struct DesignFileRead {
    bool opened = false;                 // false: missing, no plain file, or not readable
    std::optional<FileFailure> failure;  // the file system refused a read
    DesignLoad load;                     // the design, when the bytes were read
};

// Opens, reads and loads the design file `path` (a file-system name) in the format of
// its name: the one way the editor reads a design file.
DesignFileRead readDesignFile(const std::string& path);

}  // namespace glyph
