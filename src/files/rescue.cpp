#include "files/rescue.h"

#include <cstdlib>

#include "console/durable_file.h"
#include "console/failure.h"

namespace glyph {

namespace {

// Writes `bytes` durably under the first free rescue name in `dir`; nothing when the
// directory refuses.
std::optional<std::string> writeNew(const std::string& dir, const std::string& bytes) {
    try {
        DurableFile file = DurableFile::creatingIn(dir, 0600);
        file.write(bytes);
        for (int n = 0; n < 1000; ++n) {
            std::string path = dir + "/glyphoramascope.save";
            if (n > 0) path += "." + std::to_string(n);
            if (file.commitNew(path)) return path;
        }
    } catch (const FileFailure&) {
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> writeRescueFile(const Design& design, const std::string& dir) {
    if (design.blank()) return std::nullopt;
    return writeRescueBytes(design.screenFileBytes(), dir);
}

std::optional<std::string> writeRescueBytes(const std::string& bytes, const std::string& dir) {
    if (auto path = writeNew(dir, bytes)) return path;
    const char* home = std::getenv("HOME");
    if (home && *home) return writeNew(home, bytes);
    return std::nullopt;
}

}  // namespace glyph
