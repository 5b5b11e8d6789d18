#include "files/recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

#include "design/design.h"
#include "files/rescue.h"

namespace glyph {

namespace {

constexpr const char* kPrefix = "recovery-";
constexpr size_t kMaxCopyBytes = 1 << 20;

// True when `text` ends with `tail`.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Creates `dir` and whatever is missing above it, each new one readable by its owner
// only. True when `dir` is then a directory of this user.
bool makePrivateDir(const std::string& dir) {
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) == 0) {
            ::chmod(part.c_str(), 0700);  // whatever the umask took away
        } else if (errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Makes the names in `dir` durable, so a file just created survives a power cut.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `bytes` to `temp`, makes them durable and renames the file to `path`, so `path`
// always holds a whole copy.
bool replaceSafely(const std::string& temp, const std::string& path, const std::string& bytes) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() &&
              std::fflush(f) == 0 && ::fsync(fd) == 0;
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// The bytes of a regular file of at most kMaxCopyBytes, or nothing.
std::optional<std::string> readCopy(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= off_t{kMaxCopyBytes}) {
        std::string text(static_cast<size_t>(st.st_size), '\0');
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        text.resize(done);
        bytes = std::move(text);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

std::string recoveryDir() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/glyphoramascope";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/glyphoramascope";
    return {};
}

struct RecoveryCopy::State {
    std::string dir;
    std::function<Clock::time_point()> now;
    std::string stem;  // the copy's path without its ending, once the lock is held
    int lockFd = -1;
    bool unusable = false;  // the directory or the lock could not be had: no copies
    bool written = false;   // the copy's file exists and holds `lastWritten`
    Design lastWritten;
    std::optional<Design> waiting;  // a newer design not written yet
    Clock::time_point lastWrite{};

    // Takes a fresh name in the directory and locks it; true when the lock is held.
    bool acquire() {
        if (lockFd >= 0) return true;
        if (unusable || dir.empty() || !makePrivateDir(dir)) {
            unusable = true;
            return false;
        }
        const std::string base = dir + "/" + kPrefix + std::to_string(::getpid()) + "-";
        for (int n = 0; n < 1000; ++n) {
            std::string name = base + std::to_string(n);
            int fd = ::open((name + ".lock").c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) break;
            // Another editor looking for copies to recover may hold it for a moment; it
            // removes the name when it finds nothing there.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                continue;
            }
            lockFd = fd;
            stem = name;
            return true;
        }
        unusable = true;
        return false;
    }

    // Replaces the copy with `design`; on a refusal the older copy stays.
    void write(const Design& design) {
        if (!acquire()) return;
        if (!replaceSafely(stem + ".tmp", stem + ".scr", design.screenFileBytes())) return;
        if (!written) syncDirectory(dir);  // the new name itself survives a power cut
        written = true;
        lastWritten = design;
        lastWrite = now();
    }

    // Removes the copy's file but keeps the lock for the next one.
    void discard() {
        if (written) ::unlink((stem + ".scr").c_str());
        written = false;
    }
};

RecoveryCopy::RecoveryCopy(std::string dir, std::function<Clock::time_point()> now)
    : s_(std::make_unique<State>()) {
    s_->dir = std::move(dir);
    s_->now = std::move(now);
}

RecoveryCopy::~RecoveryCopy() {
    if (s_->lockFd >= 0) ::close(s_->lockFd);
}

void RecoveryCopy::update(const Design& design, bool modified) {
    if (!modified) {
        s_->waiting.reset();
        s_->discard();
        return;
    }
    if (s_->written && design == s_->lastWritten) {
        s_->waiting.reset();
        return;
    }
    s_->waiting = design;
    if (!s_->written || s_->now() - s_->lastWrite >= kMaxAge) flush();
}

void RecoveryCopy::flush() {
    if (!s_->waiting) return;
    Design design = *s_->waiting;
    s_->waiting.reset();
    s_->write(design);
}

void RecoveryCopy::remove() {
    s_->waiting.reset();
    s_->discard();
    if (s_->lockFd < 0) return;
    ::unlink((s_->stem + ".tmp").c_str());
    ::unlink((s_->stem + ".lock").c_str());
    ::close(s_->lockFd);
    s_->lockFd = -1;
    s_->stem.clear();
}

std::string RecoveryCopy::path() const {
    return s_->written ? s_->stem + ".scr" : std::string();
}

std::vector<std::string> recoverOrphans(const std::string& stateDir, const std::string& targetDir) {
    std::set<std::string> stems;
    if (DIR* d = ::opendir(stateDir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name.rfind(kPrefix, 0) != 0) continue;
            for (const char* ending : {".scr", ".tmp", ".lock"}) {
                if (endsWith(name, ending))
                    stems.insert(name.substr(0, name.size() - std::strlen(ending)));
            }
        }
        ::closedir(d);
    }
    std::vector<std::string> rescued;
    for (const std::string& stem : stems) {
        const std::string base = stateDir + "/" + stem;
        int fd = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // a running editor holds this copy
            ::close(fd);
            continue;
        }
        bool keep = false;
        auto bytes = readCopy(base + ".scr");
        if (bytes && !Design::fromScreenFile(*bytes).blank()) {
            if (auto path = writeRescueBytes(*bytes, targetDir)) {
                rescued.push_back(*path);
            } else {
                keep = true;  // tried again at the next start
            }
        }
        ::unlink((base + ".tmp").c_str());
        if (!keep) {
            ::unlink((base + ".scr").c_str());
            ::unlink((base + ".lock").c_str());
        }
        ::close(fd);
    }
    return rescued;
}

}  // namespace glyph
