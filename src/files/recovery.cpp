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

#include "console/durable_file.h"
#include "console/failure.h"
#include "design/design.h"
#include "files/design_file.h"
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

// What a refusal of the file system with error number `err` means for the copies.
CopyTrouble troubleOf(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return CopyTrouble::Full;
        case EROFS: return CopyTrouble::ReadOnly;
        case ENOTDIR:
        case EEXIST: return CopyTrouble::FileInTheWay;
        case EACCES:
        case EPERM: return CopyTrouble::NoPermission;
        default: return CopyTrouble::Failed;
    }
}

// Whether the file open as `fd` is still the one named `path`: a lock taken on a file
// that another editor removed (and perhaps made again) in between holds nothing.
bool stillAtPath(int fd, const std::string& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The bytes of a regular file of at most kMaxCopyBytes, or nothing.
std::optional<std::string> readCopy(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_size <= off_t{kMaxCopyBytes}) {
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

const char* copyTroubleText(CopyTrouble trouble) {
    switch (trouble) {
        case CopyTrouble::None: return "";
        case CopyTrouble::NoPlace: return "no place for it is known";
        case CopyTrouble::Full: return "full";
        case CopyTrouble::ReadOnly: return "read-only";
        case CopyTrouble::FileInTheWay: return "a file in the way";
        case CopyTrouble::NotYours: return "not yours";
        case CopyTrouble::OpenToOthers: return "others may write in it";
        case CopyTrouble::NoPermission: return "no permission";
        case CopyTrouble::Failed: break;
    }
    return "cannot be written";
}

CopyTrouble checkStateDir(const std::string& dir, bool create) {
    if (dir.empty()) return CopyTrouble::NoPlace;
    if (create) {
        // Each directory made here is readable by its owner only.
        for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
            std::string part = dir.substr(0, slash);
            if (::mkdir(part.c_str(), 0700) == 0) {
                ::chmod(part.c_str(), 0700);  // whatever the umask took away
            } else if (errno != EEXIST) {
                return troubleOf(errno);
            }
            if (slash == std::string::npos) break;
        }
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return troubleOf(errno);
    if (!S_ISDIR(st.st_mode)) return CopyTrouble::FileInTheWay;
    if (st.st_uid != ::geteuid()) return CopyTrouble::NotYours;
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return CopyTrouble::OpenToOthers;
    return CopyTrouble::None;
}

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
    CopyTrouble trouble = CopyTrouble::None;
    bool written = false;  // the copy's file exists and holds `lastWritten`
    std::string ending;    // the copy's: ".scr", or ".bin" for a design a screen file cannot hold
    Design lastWritten;
    std::string editedAs;  // the file the design is edited as, kept beside the copy
    std::string nameWritten;
    std::optional<Design> waiting;  // a newer design not written yet
    Clock::time_point lastWrite{};

    // Takes a fresh name in the directory and locks it; true when the lock is held.
    bool acquire() {
        if (lockFd >= 0) return true;
        if (unusable) return false;
        trouble = checkStateDir(dir, true);
        if (trouble != CopyTrouble::None) {
            unusable = true;
            return false;
        }
        const std::string base = dir + "/" + kPrefix + std::to_string(::getpid()) + "-";
        for (int n = 0; n < 1000; ++n) {
            std::string name = base + std::to_string(n);
            int fd = ::open((name + ".lock").c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) {
                trouble = troubleOf(errno);
                break;
            }
            // Another editor looking for copies to recover may hold it for a moment; it
            // removes the name when it finds nothing there, perhaps before the lock here
            // was taken: then the lock holds nothing and another name is taken.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillAtPath(fd, name + ".lock")) {
                ::close(fd);
                continue;
            }
            lockFd = fd;
            stem = name;
            return true;
        }
        unusable = true;
        if (trouble == CopyTrouble::None) trouble = CopyTrouble::Failed;
        return false;
    }

    // Replaces the copy with `design`; on a refusal the older copy stays.
    void write(const Design& design) {
        if (!acquire()) return;
        // A screen file where it keeps the design exactly, else BIN, which keeps any design.
        DesignBytes bytes = designFileBytes(design, "copy.scr");
        std::string newEnding = ".scr";
        if (!bytes.ok()) {
            bytes = designFileBytes(design, "copy.bin");
            newEnding = ".bin";
        }
        try {
            if (editedAs != nameWritten || !written) {
                if (editedAs.empty()) {
                    ::unlink((stem + ".name").c_str());
                } else {
                    writeFileDurably(stem + ".name", editedAs, 0600);
                }
                nameWritten = editedAs;
            }
            writeFileDurably(stem + newEnding, bytes.bytes, 0600);
        } catch (const FileFailure& failure) {
            trouble = troubleOf(failure.error);
            return;
        }
        if (written && ending != newEnding) ::unlink((stem + ending).c_str());
        ending = newEnding;
        trouble = CopyTrouble::None;
        written = true;
        lastWritten = design;
        lastWrite = now();
    }

    // Removes the copy's file but keeps the lock for the next one.
    void discard() {
        if (written) {
            ::unlink((stem + ending).c_str());
            ::unlink((stem + ".name").c_str());
        }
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
    return s_->written ? s_->stem + s_->ending : std::string();
}

void RecoveryCopy::editedAs(const std::string& file) {
    s_->editedAs = file;
}

CopyTrouble RecoveryCopy::trouble() const {
    return s_->trouble;
}

std::vector<std::string> recoverOrphans(const std::string& stateDir, const std::string& targetDir) {
    std::vector<std::string> paths;
    for (const RescuedCopy& copy : recoverOrphanCopies(stateDir, targetDir)) paths.push_back(copy.path);
    return paths;
}

std::vector<RescuedCopy> recoverOrphanCopies(const std::string& stateDir,
                                             const std::string& targetDir) {
    if (checkStateDir(stateDir, false) != CopyTrouble::None) return {};
    std::set<std::string> stems;
    if (DIR* d = ::opendir(stateDir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name.rfind(kPrefix, 0) != 0) continue;
            for (const char* ending : {".scr", ".bin", ".name", ".tmp", ".lock"}) {
                if (endsWith(name, ending))
                    stems.insert(name.substr(0, name.size() - std::strlen(ending)));
            }
        }
        ::closedir(d);
    }
    std::vector<RescuedCopy> rescued;
    for (const std::string& stem : stems) {
        const std::string base = stateDir + "/" + stem;
        int fd = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) continue;
        // A running editor holds this copy, or the lock was removed and made again
        // while it was being taken: left for the next start.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !stillAtPath(fd, base + ".lock")) {
            ::close(fd);
            continue;
        }
        bool keep = false;
        std::optional<Design> design;
        for (const char* ending : {".bin", ".scr"}) {
            if (design) break;
            auto bytes = readCopy(base + ending);
            if (!bytes) continue;
            DesignLoad load = loadDesign(std::string("copy") + ending, *bytes);
            if (load.ok()) design = load.loaded->design;
        }
        if (design && (!design->blank() || design->hasColour())) {
            if (auto path = writeRescueFile(*design, targetDir)) {
                rescued.push_back({*path, readCopy(base + ".name").value_or("")});
            } else {
                keep = true;  // tried again at the next start
            }
        }
        ::unlink((base + ".tmp").c_str());
        if (!keep) {
            for (const char* ending : {".scr", ".bin", ".name", ".lock"})
                ::unlink((base + ending).c_str());
        }
        ::close(fd);
    }
    return rescued;
}

}  // namespace glyph
