/*
 * Parses the command line and runs the modes that print or write a result, or tells the caller to
 * start the editor. parseArguments splits argv into a mode, its value, option values and plain
 * names; checkOptionsBelong refuses options of another mode; Runner then runs render, import,
 * code, repair, convert or big, each reading input through readWhole or load and ending in finish
 * or writeTo. Every early end is a thrown CommandLineError, which runCommandLine catches and
 * reports once, returning its exit status.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "bigtext/figfont.h"
#include "bigtext/font_folders.h"
#include "cli/big_letters.h"
#include "cli/code_export.h"
#include "cli/design_text.h"
#include "console/answer.h"
#include "console/cp437.h"
#include "console/failure.h"
#include "console/text_file.h"
#include "console/visible_text.h"
#include "design/design.h"
#include "editor/key_listing.h"
#include "files/design_file.h"
#include "files/screen_file.h"
#include "lineart/junctions.h"
#include "picture/picture.h"
#include "picture/psf_font.h"
#include "picture/svg.h"

namespace glyph::cli {

namespace {

// The prefix of every message on standard error, and the name in the --help hint.
constexpr const char* kProgram = "glyphoramascope";

// The largest enlargement of a picture, and the most pixels one may have.
constexpr int kMaxScale = 8;
// 2^25, 33,554,432 pixels: 720 x 540 at scale 8 is 5760 x 4320, 24,883,200 pixels, which still
// fits.
constexpr long long kMaxPicturePixels = 1LL << 25;

// A command line broken into its parts; `value` holds the last value of each option given.
struct Arguments {
    // Set by a mode option to its name without the dashes; modeFile holds that option's value,
    // which for big is the text itself.
    std::string mode;  // "render", "import", "code", "repair", "convert", or empty for the editor
    std::string modeFile;
    // Keyed by the option's one kept name: --output is stored under -o.
    std::map<std::string, std::string> value;
    std::vector<std::string> files;  // names that are not options
    bool help = false;
    bool version = false;
    bool has(const std::string& name) const { return value.count(name) > 0; }
};

// Why the command line ends early: the message for standard error, the exit status, and
// whether a pointer to --help follows (for a command line that was wrong, not refused).
struct CommandLineError {
    std::string message;
    int status;
    bool helpHint;
};

// Ends the command line as badly formed.
[[noreturn]] void badUsage(const std::string& message) {
    // Status kExitBadUsage, with the --help hint after the message.
    throw CommandLineError{message, kExitBadUsage, true};
}

// Ends the command line with `status`, saying why.
[[noreturn]] void refuse(const std::string& message, int status) {
    // No help hint: the line was well formed but cannot be carried out.
    throw CommandLineError{message, status, false};
}

// Writes one message of the program to standard error. Names and arguments quoted in
// it may hold anything: its control characters are shown, never sent to the terminal.
void tell(std::ostream& err, const std::string& message) {
    std::string shown;
    size_t start = 0;
    while (true) {
        auto end = message.find('\n', start);
        // Line feeds stay line breaks, and only the text between them goes through visibleText;
        // when find gives npos, substr takes the rest.
        shown += visibleText(std::string_view(message).substr(start, end - start));
        if (end == std::string::npos) break;
        shown += '\n';
        start = end + 1;
    }
    err << kProgram << ": " << shown << "\n";
}

// The one place a command line that ends early writes its message; returns its status.
int report(std::ostream& err, const CommandLineError& error) {
    tell(err, error.message);
    if (error.helpHint) err << "Try '" << kProgram << " --help' for more information.\n";
    return error.status;
}

enum class Takes { Nothing, Value };

// Every option and whether it takes a value; the modes are options too.
const std::map<std::string, Takes>& knownOptions() {
    // Looked up by the name before any "=", so "--scale=2" finds "--scale"; both forms of -o, -h
    // and -V are listed so the lookup succeeds before they are renamed.
    static const std::map<std::string, Takes> kOptions = {
        {"--render", Takes::Value},     {"--import", Takes::Value},     {"--code", Takes::Value},
        {"--format", Takes::Value},     {"--trim", Takes::Nothing},     {"-o", Takes::Value},
        {"--output", Takes::Value},     {"--replace", Takes::Value},    {"--number", Takes::Value},
        {"--begin", Takes::Value},      {"--end", Takes::Value},        {"--quote", Takes::Nothing},
        {"--lang", Takes::Value},       {"--help", Takes::Nothing},     {"-h", Takes::Nothing},
        {"--version", Takes::Nothing},  {"-V", Takes::Nothing},         {"--repair", Takes::Value},
        {"--in-place", Takes::Nothing}, {"--no-mouse", Takes::Nothing}, {"--font", Takes::Value},
        {"--scale", Takes::Value},      {"--colors", Takes::Value},     {"--aspect", Takes::Value},
        {"--svg-text", Takes::Nothing},
        {"--convert", Takes::Value},    {"--drop-colours", Takes::Nothing},
        {"--attributes", Takes::Nothing},
        {"--big", Takes::Value},        {"--big-font", Takes::Value},
    };
    return kOptions;
}

Arguments parseArguments(int argc, const char* const* argv) {
    Arguments args;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Plain names: everything after "--", a lone "-" (standard input), an empty string, or
        // anything not starting with a dash. "-5" is taken as an option and refused as unknown.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            args.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> attached;
        // Only long options take "=VALUE", split at the first "=": "--begin=a=b" gives the value
        // "a=b".
        if (arg.rfind("--", 0) == 0) {
            if (auto eq = arg.find('='); eq != std::string::npos) {
                name = arg.substr(0, eq);
                attached = arg.substr(eq + 1);
            }
        } else if (arg.size() > 2 && arg.rfind("-o", 0) == 0) {
            name = "-o";
            attached = arg.substr(2);
        }
        auto known = knownOptions().find(name);
        if (known == knownOptions().end()) badUsage("unknown option '" + arg + "'");
        // Aliases are renamed after the lookup, so every later check sees a single name.
        if (name == "--output") name = "-o";
        if (name == "-h") name = "--help";
        if (name == "-V") name = "--version";
        std::string value;
        if (known->second == Takes::Value) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                badUsage("option '" + name + "' needs a value");
            }
        } else if (attached) {
            badUsage("option '" + name + "' takes no value");
        }
        if (name == "--help") {
            args.help = true;
        } else if (name == "--version") {
            args.version = true;
        } else if (name == "--render" || name == "--import" || name == "--code" ||
                   name == "--repair" || name == "--convert" ||
                   name == "--big") {
            std::string mode = name.substr(2);
            // The same mode twice is allowed and the later value wins; two different modes are
            // refused.
            if (!args.mode.empty() && args.mode != mode) {
                badUsage("--" + args.mode + " and " + name + " cannot be combined");
            }
            args.mode = mode;
            args.modeFile = value;
        } else {
            // A repeated option keeps its last value.
            args.value[name] = value;
        }
    }
    return args;
}

// Refuses the options that do not belong to the chosen mode.
void checkOptionsBelong(const Arguments& args) {
    // Each option to the modes it goes with, the empty mode being the editor. Every option
    // parseArguments stores in value needs an entry here, as at() throws for one that has none.
    static const std::map<std::string, std::vector<std::string>> kOwners = {
        {"--format", {"render"}},   {"--trim", {"render"}},  {"-o", {"import", "render", "repair"}},
        {"--font", {"render"}},     {"--scale", {"render"}}, {"--colors", {"render"}},
        {"--replace", {"import"}},  {"--number", {"code"}},  {"--begin", {"code"}},
        {"--end", {"code"}},        {"--quote", {"code"}},   {"--lang", {"code"}},
        {"--in-place", {"repair"}}, {"--no-mouse", {""}},
        {"--drop-colours", {"convert", "repair"}}, {"--attributes", {"code"}},
        {"--big-font", {"big"}},
        {"--aspect", {"render"}}, {"--svg-text", {"render"}},
    };
    for (const auto& [name, value] : args.value) {
        // --convert writes its -o file, and so may --big; the message for a misplaced -o
        // keeps its words.
        if (name == "-o" && (args.mode == "convert" || args.mode == "big")) continue;
        const auto& modes = kOwners.at(name);
        if (std::find(modes.begin(), modes.end(), args.mode) != modes.end()) continue;
        std::string allowed;
        for (const auto& mode : modes) {
            // Modes import, render and repair read "--import, --render or --repair".
            if (!allowed.empty()) allowed += mode == modes.back() ? " or " : ", ";
            allowed += mode.empty() ? "the editor" : "--" + mode;
        }
        badUsage("option '" + name + "' only goes with " + allowed);
    }
    // Modes take their input as the mode option's value, so any plain name is one too many.
    if (!args.mode.empty() && !args.files.empty()) {
        badUsage("unexpected argument '" + args.files.front() + "'");
    }
    // The editor opens at most one file.
    if (args.mode.empty() && args.files.size() > 1) {
        badUsage("only one design can be opened (got '" + args.files[1] + "' too)");
    }
}

// More than any design or text to import could need: a larger input (or an endless one
// such as /dev/zero) is refused instead of filling memory.
constexpr size_t kMaxInputBytes = size_t{64} << 20;

// Appends what `read` delivers (chunks of at most `room` bytes, 0 at the end) to `bytes`
// until the end, `limit` bytes, or more than kMaxInputBytes; true when that was too much.
template <typename Read>
bool readChunks(std::string& bytes, size_t limit, Read read) {
    char buffer[8192];
    // The limit is checked before each read, so the last chunk may pass it: with a limit of 1 one
    // chunk of up to 8192 bytes is read.
    while (bytes.size() < limit) {
        size_t n = read(buffer, sizeof buffer);
        if (n == 0) return false;
        bytes.append(buffer, n);
        // Checked after appending, so up to one chunk beyond 64 MiB is held before the input is
        // refused.
        if (bytes.size() > kMaxInputBytes) return true;
    }
    return false;
}

// The bytes of the file `name` ("-": `in`); ends the command line when it cannot be read.
// With a `limit`, reading stops once that many bytes are in.
std::string readWhole(const std::string& name, std::istream& in, size_t limit = SIZE_MAX) {
    std::string bytes;
    // kMaxInputBytes is 64 << 20 bytes, the 64 MiB this message names.
    const std::string tooLarge = "more than 64 MiB, too large for a design";
    if (name == "-") {
        // A short read at the end sets failbit and gcount gives what arrived; a count of 0 ends
        // the loop.
        bool overflow = readChunks(bytes, limit, [&](char* buffer, size_t room) {
            in.read(buffer, static_cast<std::streamsize>(room));
            return static_cast<size_t>(in.gcount());
        });
        // bad() only: the failbit the last short read leaves is the normal end of input.
        if (in.bad()) refuse("cannot read standard input", kExitBadUsage);
        if (overflow) refuse("cannot read standard input: " + tooLarge, kExitBadUsage);
        return bytes;
    }
    // Only a regular file: a pipe nobody writes would hang the program, a device might
    // never end.
    std::string whyNot;
    // A negative descriptor comes with the reason in whyNot.
    int fd = openRegularFile(name, whyNot);
    if (fd < 0) refuse("cannot read '" + name + "': " + whyNot, kExitBadUsage);
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        whyNot = std::strerror(errno);
        ::close(fd);
        refuse("cannot read '" + name + "': " + whyNot, kExitBadUsage);
    }
    bool overflow = readChunks(
        bytes, limit, [&](char* buffer, size_t room) { return std::fread(buffer, 1, room, f); });
    bool failed = std::ferror(f) != 0;
    // errno is kept before fclose can change it.
    int err = errno;
    std::fclose(f);
    if (failed) refuse("cannot read '" + name + "': " + std::strerror(err), kExitBadUsage);
    if (overflow) refuse("cannot read '" + name + "': " + tooLarge, kExitBadUsage);
    return bytes;
}

// Text given on the command line (UTF-8) in code page 437, refusing what has no code.
std::string toCodePage(const std::string& option, std::string_view text) {
    std::string out;
    while (!text.empty()) {
        // One character off the front: its code point and its length in bytes.
        auto decoded = cp437::decodeUtf8(text);
        if (!decoded) badUsage(option + ": invalid UTF-8");
        auto code = cp437::fromUnicode(decoded->cp);
        if (!code) {
            // The character is quoted as the user wrote it.
            badUsage(option + ": '" + std::string(text.substr(0, decoded->length)) +
                     "' has no code page 437 code");
        }
        out.push_back(static_cast<char>(*code));
        text.remove_prefix(decoded->length);
    }
    return out;
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Holds the three streams and whether standard output is a terminal. Each mode method checks its
// own options, reads through load or readWhole, and ends through finish or writeTo, returning an
// exit status or throwing CommandLineError.
class Runner {
  public:
    Runner(std::ostream& out, std::ostream& err, std::istream& in, bool outputIsTerminal)
        : out_(out), err_(err), in_(in), terminal_(outputIsTerminal) {}

    int run(const Arguments& args) {
        if (args.mode == "render") return render(args);
        if (args.mode == "import") return import(args);
        if (args.mode == "repair") return repair(args);
        if (args.mode == "convert") return convert(args);
        if (args.mode == "big") return bigLetters(args);
        // run is only reached with a mode set, and parseArguments sets only the six names, so what
        // is left here is "code".
        return code(args);
    }

    // The design in the file `name`, in the format of its name; what the user must know
    // about it (rows or columns left out, ...) goes to standard error.
    LoadedDesign load(const std::string& name) {
        // readWhole refuses input that cannot be read first; load.error then covers bytes that do
        // not form a design.
        DesignLoad load = loadDesign(name, readWhole(name, in_));
        if (!load.ok()) refuse("cannot read '" + name + "': " + load.error, kExitBadUsage);
        // Notices only warn; the design is still used.
        for (const auto& notice : load.loaded->notices) tell(err_, name + ": " + notice);
        return std::move(*load.loaded);
    }

    Design design(const std::string& name) { return load(name).design; }

    // Writes the result to standard output.
    int finish(const std::string& text) {
        out_ << text;
        out_.flush();
        // Checked after the flush, so a write that failed inside the buffer is still reported.
        if (!out_) refuse("cannot write the output", kExitRefused);
        return kExitDone;
    }

  private:
    int render(const Arguments& args) {
        std::string format = args.has("--format") ? args.value.at("--format") : "utf8";
        bool isPicture = format == "png" || format == "svg";
        if (!isPicture && format != "utf8" && format != "html" && format != "ansi") {
            badUsage("unknown format '" + format + "' (utf8, html, ansi, png or svg)");
        }
        // Picture options given with a text format are refused before the design is read.
        for (const char* option : {"--font", "--scale", "--colors", "--aspect"}) {
            if (!isPicture && args.has(option)) {
                badUsage(std::string(option) + " only goes with --format png or svg");
            }
        }
        if (format != "svg" && args.has("--svg-text")) badUsage("--svg-text only goes with --format svg");
        if (args.has("-o") && args.value.at("-o").empty()) badUsage("-o needs a file name");
        // A PNG needs -o named outright; "-o -" still sends it to standard output.
        if (format == "png" && !args.has("-o")) {
            badUsage("--format png needs -o FILE, the picture to write (\"-\": standard output)");
        }
        std::optional<PictureRequest> request;
        // The picture options are checked before the design is read, so a wrong option is reported
        // even when the file is bad too.
        if (isPicture) request = pictureRequest(args);
        const Design loaded = design(args.modeFile);
        bool trim = args.has("--trim");
        std::string output;
        if (isPicture) {
            output = drawPicture(loaded, *request, format);
        } else if (format == "html") {
            output =
                renderHtml(loaded, trim, args.modeFile == "-" ? "design" : baseName(args.modeFile));
        } else {
            output = format == "ansi" ? renderAnsi(loaded, trim) : renderUtf8(loaded, trim);
        }
        return deliver(args, output);
    }

    // How a design becomes a picture: the font, the enlargement and the two colours.
    struct PictureRequest {
        std::string font = picture::kDefaultFontPath;
        bool defaultFont = true;
        int scale = 1;
        picture::Rgb fg = picture::kDefaultForeground, bg = picture::kDefaultBackground;
        bool fourThree = false;  // stretched to the 4:3 shape of a VGA monitor
        bool svgText = false;    // SVG of text and shapes rather than of pixels
    };

    // The picture options given; a wrong one ends the command line with its reason.
    PictureRequest pictureRequest(const Arguments& args) {
        PictureRequest request;
        if (args.has("--font")) {
            request.font = args.value.at("--font");
            request.defaultFont = false;
            if (request.font.empty()) badUsage("--font needs a file name");
        }
        if (args.has("--scale")) {
            const std::string& given = args.value.at("--scale");
            // Exactly one digit from 1 to kMaxScale (8): "10" and "0" are refused.
            if (given.size() != 1 || given[0] < '1' || given[0] > '0' + kMaxScale) {
                badUsage("--scale needs a whole number from 1 to " + std::to_string(kMaxScale));
            }
            request.scale = given[0] - '0';
        }
        if (args.has("--colors")) {
            const std::string& given = args.value.at("--colors");
            auto comma = given.find(',');
            std::optional<picture::Rgb> fg, bg;
            // Without a comma both colours stay unset, which gives the same message as a wrong
            // colour.
            if (comma != std::string::npos) {
                fg = picture::parseColor(std::string_view(given).substr(0, comma));
                bg = picture::parseColor(std::string_view(given).substr(comma + 1));
            }
            if (!fg || !bg) {
                badUsage(
                    "--colors needs FG,BG, two colours of six hexadecimal digits such as "
                    "aaaaaa,000000");
            }
            request.fg = *fg;
            request.bg = *bg;
        }
        if (args.has("--aspect")) {
            if (args.value.at("--aspect") != "4:3") badUsage("--aspect takes only 4:3");
            request.fourThree = true;
        }
        request.svgText = args.has("--svg-text");
        return request;
    }

    // The design as a PNG or SVG file; a font that cannot be read or a picture too large
    // ends the command line with its reason.
    std::string drawPicture(const Design& design, const PictureRequest& request,
                            const std::string& format) {
        std::optional<picture::PsfFont> font;
        try {
            font = picture::PsfFont::load(request.font);
        } catch (const picture::FontError& e) {
            std::string hint;
            // The install hint is added only when the default font could not be read.
            if (request.defaultFont) {
                hint = std::string("\n(the ") + picture::kDefaultFontPackage +
                       " package installs it: apt-get install " + picture::kDefaultFontPackage +
                       "; or name another PSF font with --font FILE)";
            }
            // refuse throws, so font holds a font wherever the code below runs.
            refuse(e.what() + hint, kExitBadUsage);
        }
        auto cells = picture::designCells(design, request.fg, request.bg);
        // Each cell is one pixel wider than the font: 80 cells of an 8-pixel font make 720 pixels.
        const int drawnWidth = Design::kCols * (font->width() + 1);
        const int drawnHeight = Screen::kRows * font->height();
        int shownHeight = drawnHeight;
        if (request.fourThree) {
            // The height of the 4:3 shape for this width; 720 wide gives the 540 the help text
            // names.
            shownHeight = picture::fourThreeHeight(drawnWidth);
            // The stretch can only repeat rows, so a picture already taller than 4:3 is refused.
            if (shownHeight < drawnHeight) {
                refuse("--aspect 4:3 repeats rows, and the picture in this font is taller than "
                       "4:3 already",
                       kExitRefused);
            }
        }
        long long width = static_cast<long long>(drawnWidth) * request.scale;
        long long height = static_cast<long long>(shownHeight) * request.scale;
        // Multiplied in long long, so a large font at scale 8 cannot overflow int.
        if (width * height > kMaxPicturePixels) {
            refuse("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels is too large; use a smaller --scale",
                   kExitRefused);
        }
        // Text SVG gets the shown height and stretches itself; the pixel SVG and PNG need the row
        // list below.
        if (format == "svg" && request.svgText) {
            return picture::encodeSvgText(cells, Design::kCols, *font, shownHeight, request.scale);
        }
        std::vector<int> rows;
        // Empty when there is no stretch; withRows and encodeSvg then leave the rows as drawn.
        if (request.fourThree) rows = picture::repeatedRows(drawnHeight, shownHeight);
        if (format == "svg") {
            return picture::encodeSvg(cells, Design::kCols, *font, rows, request.scale);
        }
        auto image = picture::drawCells(cells, Design::kCols, *font);
        // Stretched first and enlarged after, so every repeated row is enlarged alike.
        if (!rows.empty()) image = picture::withRows(image, rows);
        return picture::encodePng(picture::enlarged(image, request.scale));
    }

    // Writes the result to the -o file (replacing it only once all is written) or to
    // standard output.
    int deliver(const Arguments& args, const std::string& bytes) {
        return writeTo(args.has("-o") ? args.value.at("-o") : "-", bytes);
    }

    // Writes `bytes` to the file `target` ("-": standard output); a file is replaced only
    // once it was written whole.
    int writeTo(const std::string& target, const std::string& bytes) {
        if (target == "-") return finish(bytes);
        // Any Failure from opening, writing or closing ends the command line with kExitRefused.
        try {
            auto file = TextFile::openOutput(target);
            file->writeBytes(bytes);
            file->close();
        } catch (const Failure& f) {
            refuse(f.what(), kExitRefused);
        }
        return kExitDone;
    }

    int import(const Arguments& args) {
        if (!args.has("-o")) badUsage("--import needs -o FILE, the screen file to write");
        const std::string& target = args.value.at("-o");
        if (target.empty()) badUsage("-o needs a file name");
        std::optional<uint8_t> standIn;
        if (args.has("--replace")) {
            std::string_view given = args.value.at("--replace");
            auto decoded = cp437::decodeUtf8(given);
            // The value must be one whole character: "ab" decodes "a" with length 1, short of 2,
            // and is refused.
            if (!decoded || decoded->length != given.size()) {
                badUsage("--replace needs exactly one character");
            }
            standIn = cp437::fromUnicode(decoded->cp);
            // A character without a code page 437 code, or one that unstorableReason rejects,
            // cannot stand in.
            if (!standIn || unstorableReason(*standIn, 1, kRowWidth)) {
                badUsage("--replace: '" + std::string(given) + "' cannot be kept in a screen file");
            }
        }
        // The text is read only once the options have passed.
        const std::string text = readWhole(args.modeFile, in_);

        auto result = importText(text, standIn);
        std::string source = args.modeFile == "-" ? "standard input" : args.modeFile;
        constexpr size_t kShown = 20;
        // At most 20 problems are listed, then a count of the rest: 25 problems show 20 and "...
        // and 5 more problems".
        for (size_t i = 0; i < result.problems.size() && i < kShown; ++i) {
            const auto& p = result.problems[i];
            std::ostringstream where;
            where << source << ": line " << p.line << (p.atByte ? ", byte " : ", column ")
                  << p.column << ": " << p.message;
            tell(err_, where.str());
        }
        if (result.problems.size() > kShown) {
            tell(err_,
                 "... and " + std::to_string(result.problems.size() - kShown) + " more problems");
        }
        if (!result.ok()) {
            // The --replace hint is given only when no problem is at a byte.
            bool onlyCharacters = true;
            for (const auto& p : result.problems) onlyCharacters = onlyCharacters && !p.atByte;
            refuse(std::string("nothing written") +
                       (onlyCharacters ? "; --replace CHAR puts a stand-in in their place" : ""),
                   kExitRefused);
        }
        // Notes are printed only when the import succeeded.
        for (const auto& note : result.notes) tell(err_, source + ": " + note);

        return deliver(args, result.design.screenFileBytes());
    }

    int repair(const Arguments& args) {
        const bool inPlace = args.has("--in-place");
        if (inPlace && args.has("-o")) badUsage("--in-place and -o cannot be combined");
        if (!inPlace && !args.has("-o")) {
            badUsage("--repair needs -o FILE, the screen file to write, or --in-place");
        }
        // With --in-place the file read is also the file written.
        const std::string target = inPlace ? args.modeFile : args.value.at("-o");
        if (target.empty()) badUsage("-o needs a file name");
        if (inPlace && target == "-") badUsage("--in-place needs a file, not standard input");
        LoadedDesign loaded = load(args.modeFile);
        // keepAsCurrentFile false means loading left something out, which writing over the source
        // would lose.
        if (inPlace && !loaded.keepAsCurrentFile) {
            refuse("--in-place would lose what was left out of '" + target +
                       "'; write the repaired design to another file with -o",
                   kExitRefused);
        }
        // The repair is applied to the design as loaded, before the target's format is known to
        // matter.
        loaded.design = repairJunctions(loaded.design);
        // A screen file holds no colours, so they must be allowed to go; the other formats keep
        // them and the SAUCE text.
        if (designFormatOf(target) == DesignFormat::Screen) {
            // A screen file as ever, once its colours may go.
            const Design plain = colourlessFor(args, loaded.design, target);
            return writeTo(target, plain.screenFileBytes());
        }
        return writeTo(target, savedBytes(loaded.design, target, loaded.sauceText));
    }

    // Writes FILE in the format of the -o name.
    int convert(const Arguments& args) {
        if (!args.has("-o")) badUsage("--convert needs -o FILE, the file to write");
        const std::string& target = args.value.at("-o");
        if (target.empty()) badUsage("-o needs a file name");
        LoadedDesign loaded = load(args.modeFile);
        // Refused only when the target is the very file read and loading left something out;
        // another file may always be written.
        if (!loaded.keepAsCurrentFile && sameFile(args.modeFile, target)) {
            refuse("writing over '" + target + "' would lose what was left out of it",
                   kExitRefused);
        }
        Design design = loaded.design;
        if (designFormatOf(target) == DesignFormat::Screen) {
            design = colourlessFor(args, design, target);
        }
        return writeTo(target, savedBytes(design, target, loaded.sauceText));
    }

    // The design without its colours when --drop-colours lets a screen file drop them;
    // refused when it has colours and may not.
    Design colourlessFor(const Arguments& args, const Design& design, const std::string& target) {
        // A design without colours needs no permission to lose them.
        if (!design.hasColour()) return design;
        if (!args.has("--drop-colours")) {
            refuse("'" + target +
                       "' would be a screen file, which keeps no colours: name it .ans, .bin or "
                       ".xb to keep them, or give --drop-colours",
                   kExitRefused);
        }
        return withoutColours(design);
    }

    // The bytes of `design` in the format of `target`; a character the format cannot hold
    // ends the command line.
    std::string savedBytes(const Design& design, const std::string& target,
                           const SauceText& text) {
        DesignBytes out = designFileBytes(design, target, text);
        if (!out.ok()) {
            refuse("cannot write '" + target + "': " + out.refusal->message, kExitRefused);
        }
        return out.bytes;
    }

    // Whether two names are the same file that exists.
    static bool sameFile(const std::string& a, const std::string& b) {
        struct stat sa {}, sb {};
        // Compared by device and inode, so two names of one file, such as "x" and "./x", match;
        // "-" or a missing file never does.
        return a != "-" && b != "-" && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
               sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }

    // The text in big letters: UTF-8 lines, or with -o a screen file holding them at its
    // top-left corner (what lies beyond column 80 or row 24 is cut, with a note).
    int bigLetters(const Arguments& args) {
        const std::string given = args.has("--big-font") ? args.value.at("--big-font")
                                                         : kDefaultBigFont;
        // An empty --big-font is refused here rather than searched for.
        if (given.empty()) badUsage("--big-font needs a font name or file");
        if (args.has("-o") && args.value.at("-o").empty()) badUsage("-o needs a file name");
        std::string text;
        std::string_view lines = args.modeFile;
        // Each line of the UTF-8 text is turned into code page 437 separately, keeping the line
        // feeds; a character outside code page 437 ends the command line.
        while (true) {
            const size_t end = lines.find('\n');
            text += toCodePage("--big", lines.substr(0, end));
            if (end == std::string_view::npos) break;
            text += '\n';
            lines.remove_prefix(end + 1);
        }
        std::vector<std::string> rows;
        try {
            // A FontError from finding or loading the font ends the command line with bad-usage
            // status.
            rows = bigLetterRows(bigLettersFont(given, bigtext::fontFolders()), text);
        } catch (const bigtext::FontError& e) {
            refuse(e.what(), kExitBadUsage);
        }
        if (!args.has("-o")) {
            std::string output;
            // Without -o the rows go out as UTF-8 lines; an empty result prints nothing.
            for (const std::string& row : rows) output += cp437::toUtf8(row) + "\n";
            return finish(output);
        }
        size_t width = 0;
        for (const std::string& row : rows) width = std::max(width, row.size());
        // Only a note: the rows are still handed to putBlock in full.
        if (width > Design::kCols || rows.size() > Design::kRows) {
            tell(err_, "the big text is " + std::to_string(width) + " x " +
                           std::to_string(rows.size()) +
                           " characters; what lies beyond column 80 or row 24 is cut");
        }
        Design design;
        design.putBlock(1, 1, rows);
        return writeTo(args.value.at("-o"), design.screenFileBytes());
    }

    int code(const Arguments& args) {
        CodeRequest request;
        // basic is the default language.
        std::string lang = args.has("--lang") ? args.value.at("--lang") : "basic";
        if (lang == "basic") {
            request.language = CodeLanguage::Basic;
        } else if (lang == "c") {
            request.language = CodeLanguage::C;
        } else if (lang == "python") {
            request.language = CodeLanguage::Python;
        } else if (lang == "json") {
            request.language = CodeLanguage::Json;
        } else {
            badUsage("unknown language '" + lang + "' (basic, c, python or json)");
        }
        bool basic = request.language == CodeLanguage::Basic;
        auto& opt = request.options;
        if (args.has("--number")) {
            if (!basic) badUsage("--number only goes with --lang basic");
            const std::string& given = args.value.at("--number");
            auto comma = given.find(',');
            // Without a comma both stay unset and the same message follows.
            std::optional<float> start, step;
            if (comma != std::string::npos) {
                start = parseNumberAnswer(given.substr(0, comma));
                step = parseNumberAnswer(given.substr(comma + 1));
            }
            if (!start || !step) {
                badUsage("--number needs START,STEP, two numbers such as 1000,10");
            }
            // A reason from numberingProblem refuses the numbering with bad-usage status.
            if (auto problem = numberingProblem(*start, *step)) {
                refuse("--number " + given + ": " + *problem, kExitBadUsage);
            }
            opt.numbered = true;
            opt.start = *start;
            opt.step = *step;
        }
        if (args.has("--quote")) {
            if (!basic) badUsage("--quote only goes with --lang basic");
            opt.quote = true;
        }
        // Whether either option was given, even with an empty text: "--begin=" still frames every
        // row.
        request.framed = args.has("--begin") || args.has("--end");
        opt.begin = args.has("--begin") ? args.value.at("--begin") : "";
        opt.end = args.has("--end") ? args.value.at("--end") : "";
        if (basic) {
            // Basic writes its texts as code page 437 bytes; the other languages keep them in
            // UTF-8.
            opt.begin = toCodePage("--begin", opt.begin);
            opt.end = toCodePage("--end", opt.end);
        }
        if (args.has("--attributes")) {
            // Attributes go only with the array form, not with Basic or framed rows.
            if (basic || request.framed) {
                badUsage("--attributes only goes with --lang c, python or json, without --begin "
                         "and --end");
            }
            request.attributes = true;
        }
        // A terminal would take the design's control codes for commands: it is shown the
        // characters instead. A file or pipe gets the bytes F4 writes.
        if (basic && terminal_)
            return finish(programCodeForTerminal(design(args.modeFile), request));
        // Files, pipes and every non-Basic language get programCode unchanged.
        return finish(programCode(design(args.modeFile), request));
    }

    std::ostream& out_;
    std::ostream& err_;
    std::istream& in_;
    bool terminal_;  // standard output is a terminal
};

}  // namespace

// The usage text, with the editor's key help set between its two raw strings.
std::string helpText() {
    return R"(Usage: glyphoramascope [--no-mouse] [FILE]
       glyphoramascope --render FILE [--format utf8|html|ansi] [--trim] [-o OUT]
       glyphoramascope --render FILE --format png|svg -o OUT [--font PSF] [--scale N]
                       [--colors FG,BG] [--aspect 4:3] [--svg-text]
       glyphoramascope --import TEXTFILE -o FILE [--replace CHAR]
       glyphoramascope --code FILE [--lang basic|c|python|json] [--number START,STEP]
                       [--begin TEXT] [--end TEXT] [--quote] [--attributes]
       glyphoramascope --repair FILE (-o FILE | --in-place) [--drop-colours]
       glyphoramascope --convert FILE -o OUT [--drop-colours]
       glyphoramascope --big TEXT [--big-font NAME|FILE] [-o FILE]
       glyphoramascope --help | --version

A full-screen editor for 80 x 24 text-mode screens in the code page 437 character set.
Without options the editor starts; given a screen FILE, it loads it once the opening
pages are passed. The other modes never open the full-screen interface: they write
their results to standard output (or the -o file) and their messages to standard error.

  --no-mouse              leave the mouse to the terminal (its own selection and
                          copying): the editor does not ask it for mouse reports

  --render FILE           print the design in a screen file
      --format utf8       24 lines of Unicode text (the default)
      --format html       a self-contained HTML page with the design in a <pre>
      --format ansi       Unicode text with every cell in its own colours, for a
                          terminal (a design without colours: the editor's cyan)
      --format png        a picture of the PC text screen (720 x 400 pixels with an
                          8 x 16 font), every cell in its own colours; needs -o
      --format svg        the same picture as SVG, pixel for pixel (each glyph drawn
                          once and placed in every cell that shows it)
      --svg-text          an SVG of text instead: letters as text a reader can select
                          and search, lines as strokes, shades and blocks as shapes
      --trim              drop the blanks at the end of every row (text formats)
      -o OUT, --output OUT  write to OUT instead of standard output ("-": standard
                          output)
      --font PSF          the console font (PSF 1 or 2, may be gzipped) pictures are drawn
                          with; by default /usr/share/consolefonts/default8x16.psf.gz
                          from the console-data package
      --scale N           make every pixel of the picture N x N pixels (1 to 8)
      --colors FG,BG      the colours of the cells in the default colour, as six
                          hexadecimal digits each (default aaaaaa,000000: light grey
                          on black); every other cell keeps its own
      --aspect 4:3        stretch the picture to the 4:3 shape of a VGA monitor
                          (720 x 540 with an 8 x 16 font) by repeating pixel rows
  --import TEXTFILE       turn UTF-8 text into a screen file: up to 24 lines of up to
                          80 characters (longer lines are cut, shorter ones padded,
                          tabs advance to the next multiple of 8 columns)
      -o FILE, --output FILE  the screen file to write ("-": standard output)
      --replace CHAR      put CHAR in place of every character a screen file cannot
                          hold; without it such characters are listed by line and
                          column and nothing is written
  --code FILE             print the design as 24 lines of program source
      --lang basic        what F4 writes (the default): lines ended by CR LF, each
                          the number, begin text, columns 1 to 79 and end text
      --lang c|python|json  one string literal per row (all 80 columns, UTF-8);
                          without --begin and --end the rows form an array "screen"
      --number START,STEP number the lines (basic only)
      --begin TEXT        put TEXT before every row
      --end TEXT          put TEXT after every row
      --quote             put every row in double quotes (basic only)
      --attributes        add every cell's colour attribute (c, python, json): C an
                          array screen_attributes[24][80], Python a list
                          screen_attributes, JSON an object {"rows", "attributes"}
  --repair FILE           join the line characters of a design where lines meet, and
                          straighten junctions whose lines are gone: every line
                          character takes the arms its neighbours point at it (the
                          double weight where an axis gets both and the character has
                          none there; a lone arm gives a straight line); lines that
                          only run side by side stay apart
      -o FILE, --output FILE  the repaired design to write, in the format of its name
                          ("-": a screen file on standard output)
      --in-place          write the repaired design over FILE
      --drop-colours      let a screen file drop the design's colours
  --convert FILE          write the design in FILE in another format
      -o OUT              the file to write, in the format of its name
      --drop-colours      let a screen file drop the design's colours; without it a
                          conversion that would lose them is refused
  --big TEXT              print TEXT in big letters drawn with a FIGlet or TOIlet font,
                          laid out as figlet lays them out, as UTF-8 lines (a line feed
                          in TEXT starts a new line of letters)
      --big-font NAME|FILE  the font: a name found in ~/.local/share/glyphoramascope/fonts
                          or /usr/share/figlet, or a font file (default: standard)
      -o FILE             write a screen file with the big text at its top-left corner
                          instead; what lies beyond column 80 or row 24 is cut
  -h, --help              show this help and end
  -V, --version           show the version and end

A FILE or TEXTFILE of "-" is read from standard input.

Design files are read and written in the format of their names, in any letter case:
.ans ANSI art, .bin BIN (the PC text buffer), .xb XBin, each with a SAUCE record and
every cell's colour; any other name is a screen file (24 lines of 80 characters, no
colours). Of a file larger than 80 x 24 the top-left 80 x 24 is read, and standard error
says what was left out; so does it of an XBin file's own palette or font.

)" + keysHelpText() + R"(
Exit status: 0 done; 1 a conversion was refused or the output could not be written;
2 a bad command line or an input file that cannot be read.
)";
}

Invocation runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                          std::istream& in, bool outputIsTerminal) {
    Runner runner(out, err, in, outputIsTerminal);
    Invocation result;
    try {
        const Arguments args = parseArguments(argc, argv);
        // Help and version skip the mode checks, so "--help --trim" still prints the help.
        if (!args.help && !args.version) checkOptionsBelong(args);
        // When both are given, help is shown and version is not.
        if (args.help) {
            result.exitCode = runner.finish(helpText());
        } else if (args.version) {
            result.exitCode = runner.finish(std::string(kProgram) + " " + GLYPH_VERSION + "\n");
        } else if (!args.mode.empty()) {
            result.exitCode = runner.run(args);
        } else {
            if (!args.files.empty()) {
                // The editor loads the file itself; this only makes sure it will be able
                // to, before the terminal is taken over.
                const std::string& name = args.files.front();
                // The editor's file must be a name; standard input is refused here.
                if (name == "-") badUsage("the editor cannot load a design from standard input");
                // A name that does not exist yet is a new design, saved there with Alt+S.
                if (!screenFileMissing(name)) readWhole(name, in, 1);
                result.startupFile = name;
            }
            result.mouse = !args.has("--no-mouse");
            result.startEditor = true;
        }
    } catch (const CommandLineError& error) {
        // The partial result is dropped, so a command line that fails never starts the editor.
        result = Invocation{};
        result.exitCode = report(err, error);
    }
    return result;
}

Invocation runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Reads from std::cin and leaves outputIsTerminal at its default.
    return runCommandLine(argc, argv, out, err, std::cin);
}

}  // namespace glyph::cli
