/*
 * Writes emergency copies of a design under new names, so no existing file is overwritten. It
 * picks a screen file when that form keeps the design exactly, else a BIN file. writeRescueFile
 * chooses the form and bytes, writeRescueBytes tries the given directory and then HOME, and
 * writeNew writes durably and takes the first free name. keepDesignLeftAtExit instead replaces one
 * fixed file in the state directory after checking it.
 */
#include "files/rescue.h"

#include <cstdlib>

#include "console/durable_file.h"
#include "console/failure.h"
#include "files/design_file.h"
#include "files/recovery.h"

namespace glyph {

namespace {

// Writes `bytes` durably under the first free rescue name in `dir`; nothing when the
// directory refuses.
std::optional<std::string> writeNew(const std::string& dir, const std::string& bytes,
                                    const std::string& ending) {
    try {
        // The bytes are written once, then commitNew is tried under each name in turn:
        // glyphoramascope.save, then .save.1 up to .save.999, each with `ending`. A false result
        // moves on to the next name.
        DurableFile file = DurableFile::creatingIn(dir, 0600);
        file.write(bytes);
        for (int n = 0; n < 1000; ++n) {
            std::string path = dir + "/glyphoramascope.save";
            if (n > 0) path += "." + std::to_string(n);
            if (file.commitNew(path + ending)) return path + ending;
        }
    } catch (const FileFailure&) {
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> writeRescueFile(const Design& design, const std::string& dir) {
    // A blank design with no colour gives no file at all, so no empty rescue file is left behind.
    if (design.blank() && !design.hasColour()) return std::nullopt;
    // A screen file where it keeps the design exactly, else BIN, which keeps any design.
    const DesignBytes screen = designFileBytes(design, "rescue.scr");
    if (screen.ok()) return writeRescueBytes(screen.bytes, dir);
    return writeRescueBytes(designFileBytes(design, "rescue.bin").bytes, dir, ".bin");
}

std::optional<std::string> writeRescueBytes(const std::string& bytes, const std::string& dir,
                                            const std::string& ending) {
    if (auto path = writeNew(dir, bytes, ending)) return path;
    const char* home = std::getenv("HOME");
    // When HOME is unset or empty there is no fallback, and nothing is returned.
    if (home && *home) return writeNew(home, bytes, ending);
    return std::nullopt;
}

std::optional<std::string> keepDesignLeftAtExit(const Design& design, const std::string& stateDir) {
    if (stateDir.empty() || checkStateDir(stateDir, true) != CopyTrouble::None) return std::nullopt;
    const std::string path = stateDir + "/left-at-exit.bin";
    try {
        writeFileDurably(path, designFileBytes(design, path).bytes, 0600);
    } catch (const FileFailure&) {
        return std::nullopt;
    }
    return path;
}

}  // namespace glyph
