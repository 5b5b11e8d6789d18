#include "console/durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "console/failure.h"
#include "console/visible_text.h"

namespace glyph {

namespace {

constexpr size_t kFlushBytes = 1 << 16;

// A refusal of the system: what was tried, on which file, and the system's reason.
FileFailure refusal(const std::string& name, int err) {
    return FileFailure("Cannot save " + visibleText(name) + ": " + std::strerror(err), err);
}

// The directory a path names its file in: "." for a bare name.
std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of `bytes` to `fd` at its position (or at `offset` when one is given);
// false with errno set when the file system refuses.
bool writeAll(int fd, std::string_view bytes, off_t offset = -1) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                               : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                          offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A name of the program's temporary files: kTempPrefix and six letters or digits, as
// mkstemp makes them.
bool isTempName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + 6 || name.substr(0, kTempPrefix.size()) != kTempPrefix)
        return false;
    for (char c : name.substr(kTempPrefix.size())) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Makes a temporary file of the program in `dir` and locks it for as long as it is
// open, so no other save takes it for one left by a killed save. Returns its descriptor
// and puts its path in `path`; -1 with errno set when none can be made.
int makeTemp(const std::string& dir, std::string& path) {
    path = (dir == "/" ? dir : dir + "/") + std::string(kTempPrefix) + "XXXXXX";
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    ::flock(fd, LOCK_EX | LOCK_NB);  // a new name: nobody else can hold it yet
    return fd;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int removeStaleTemporaries(const std::string& dir, std::chrono::seconds minAge) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    const int dfd = ::dirfd(d);
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        if (!isTempName(name)) continue;
        struct stat st {};
        if (::fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) continue;
        if (now - st.st_mtime < minAge.count()) continue;  // perhaps just made by a save
        int fd = ::openat(dfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        // A save still writing holds the lock; one that was killed holds nothing.
        if (::fstat(fd, &held) == 0 && sameFile(st, held) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat now_there {};
            if (::fstatat(dfd, name, &now_there, AT_SYMLINK_NOFOLLOW) == 0 &&
                sameFile(held, now_there) && ::unlinkat(dfd, name, 0) == 0) {
                ++removed;
            }
        }
        ::close(fd);
    }
    ::closedir(d);
    return removed;
}

DurableFile DurableFile::replacing(const std::string& name, mode_t newMode) {
    if (name.empty()) throw FileFailure("Bad file name");
    DurableFile f;
    f.shownName_ = name;
    // A name that is a link stands for the file it leads to: that file is replaced and
    // the link stays. (A link that leads nowhere is replaced by the new file.)
    f.target_ = name;
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(name.c_str(), nullptr)) {
            f.target_ = real;
            std::free(real);
        }
    }
    if (::stat(f.target_.c_str(), &st) == 0) {
        const std::string shown = visibleText(name);
        if (S_ISDIR(st.st_mode))
            throw FileFailure("Cannot save " + shown + ": it is a directory", EISDIR);
        // A device or pipe would be replaced by a plain file, not written.
        if (!S_ISREG(st.st_mode))
            throw FileFailure("Cannot save " + shown + ": not a regular file");
        // Replacing a file we may not write would silently bypass its protection.
        if (::access(f.target_.c_str(), W_OK) != 0) throw refusal(name, errno);
        f.exists_ = true;
        f.uid_ = st.st_uid;
        f.gid_ = st.st_gid;
        f.mode_ = st.st_mode & 0777;  // never setuid, setgid or sticky
        f.inPlace_ = st.st_nlink > 1;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        f.mode_ = newMode & 0777 & ~mask;
    }
    f.dir_ = directoryOf(f.target_);
    removeStaleTemporaries(f.dir_);
    if (!f.inPlace_) {
        f.fd_ = makeTemp(f.dir_, f.temp_);
        if (f.fd_ < 0) {
            f.temp_.clear();
            throw refusal(name, errno);
        }
    }
    return f;
}

DurableFile DurableFile::creatingIn(const std::string& dir, mode_t mode) {
    DurableFile f;
    f.shownName_ = dir;
    f.dir_ = dir.empty() ? "." : dir;
    f.mode_ = mode & 0777;
    f.creating_ = true;
    removeStaleTemporaries(f.dir_);
    f.fd_ = makeTemp(f.dir_, f.temp_);
    if (f.fd_ < 0) {
        f.temp_.clear();
        throw refusal(dir, errno);
    }
    return f;
}

DurableFile::DurableFile(DurableFile&& other) noexcept
    : shownName_(std::move(other.shownName_)),
      target_(std::move(other.target_)),
      dir_(std::move(other.dir_)),
      temp_(std::move(other.temp_)),
      fd_(other.fd_),
      inPlace_(other.inPlace_),
      creating_(other.creating_),
      exists_(other.exists_),
      uid_(other.uid_),
      gid_(other.gid_),
      mode_(other.mode_),
      buffer_(std::move(other.buffer_)) {
    other.fd_ = -1;
    other.temp_.clear();
}

DurableFile::~DurableFile() {
    abandon();
}

void DurableFile::write(std::string_view bytes) {
    buffer_.append(bytes);
    if (!inPlace_ && !creating_ && buffer_.size() >= kFlushBytes) flush();
}

void DurableFile::flush() {
    if (!writeAll(fd_, buffer_)) fail(errno);
    buffer_.clear();
}

void DurableFile::fail(int err) {
    abandon();
    throw refusal(shownName_, err);
}

void DurableFile::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

void DurableFile::commit() {
    if (inPlace_) {
        commitInPlace();
        return;
    }
    if (fd_ < 0) return;
    flush();
    // The new file takes the old one's owner and group where the saver may give them:
    // root may give both, an owner a group it belongs to, anybody else neither.
    if (exists_ && (uid_ != ::geteuid() || gid_ != ::getegid())) {
        if (::fchown(fd_, uid_, gid_) != 0 && ::fchown(fd_, static_cast<uid_t>(-1), gid_) != 0) {
            // Not allowed: the file becomes the saver's, as any new file would.
        }
    }
    if (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0) fail(errno);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || std::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno);
    temp_.clear();
    syncDirectory(dir_);
}

void DurableFile::commitInPlace() {
    // Every name of the file must go on showing it, so its own bytes are rewritten.
    // Room for the new bytes is taken first: a full disk then refuses before anything
    // of the old content is touched.
    int fd = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw refusal(shownName_, errno);
    auto refuse = [&](int err) {
        ::close(fd);
        buffer_.clear();
        inPlace_ = false;
        throw refusal(shownName_, err);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) refuse(errno);
    if (!S_ISREG(st.st_mode)) refuse(EINVAL);
    if ((st.st_mode & 07000) && ::fchmod(fd, st.st_mode & 0777) != 0) refuse(errno);
    const auto size = static_cast<off_t>(buffer_.size());
    if (size > st.st_size && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        refuse(errno);
    }
    if (!writeAll(fd, buffer_, 0) || ::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) refuse(errno);
    if (::close(fd) != 0) {
        int err = errno;
        buffer_.clear();
        inPlace_ = false;
        throw refusal(shownName_, err);
    }
    buffer_.clear();
    inPlace_ = false;
}

bool DurableFile::commitNew(const std::string& name) {
    if (fd_ < 0) throw FileFailure("Cannot save " + visibleText(name) + ": nothing to write");
    if (!synced_) {
        if (!writeAll(fd_, buffer_) || ::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0) fail(errno);
        synced_ = true;
    }
    // A second name for the finished file appears whole or not at all, and never takes
    // the place of a file that has the name already.
    if (::link(temp_.c_str(), name.c_str()) == 0) {
        abandon();
        syncDirectory(dir_);
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) fail(errno);
    // A file system without hard links: the file is created under its name and written.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        fail(errno);
    }
    bool ok = writeAll(fd, buffer_) && ::fsync(fd) == 0;
    int err = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(name.c_str());
        fail(err);
    }
    abandon();
    syncDirectory(dir_);
    return true;
}

void writeFileDurably(const std::string& name, std::string_view bytes, mode_t newMode) {
    DurableFile file = DurableFile::replacing(name, newMode);
    file.write(bytes);
    file.commit();
}

}  // namespace glyph
