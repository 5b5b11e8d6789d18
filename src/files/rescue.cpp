#include "files/rescue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace glyph {

namespace {

// Creates a new file under the first free rescue name in `dir` and writes `bytes`.
std::optional<std::string> writeNew(const std::string& dir, const std::string& bytes) {
    for (int n = 0; n < 1000; ++n) {
        std::string path = dir + "/glyphoramascope.save";
        if (n > 0) path += "." + std::to_string(n);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        size_t done = 0;
        bool ok = true;
        while (done < bytes.size()) {
            ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += static_cast<size_t>(w);
        }
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ::unlink(path.c_str());
            return std::nullopt;
        }
        return path;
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
