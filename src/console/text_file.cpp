#include "console/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/failure.h"

namespace glyph {

int LineReader::peek() {
    if (ahead_ == -2) ahead_ = next_();
    return ahead_;
}

int LineReader::get() {
    int c = peek();
    ahead_ = -2;
    return c;
}

bool LineReader::atEnd() {
    if (ended_) return true;
    int c = peek();
    if (c < 0 || c == 26) ended_ = true;
    return ended_;
}

std::string LineReader::readLine() {
    std::string line;
    bool afterLineFeed = false;
    while (true) {
        int c = get();
        if (c < 0 || c == 26) {
            ended_ = true;
            break;
        }
        if (c == 0) continue;
        if (c == '\r') {
            if (!afterLineFeed) {
                if (peek() == '\n') get();
                break;
            }
            afterLineFeed = false;
        } else {
            afterLineFeed = (c == '\n');
        }
        if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
    }
    return line;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    size_t pos = 0;
    LineReader reader([&]() -> int {
        return pos < bytes.size() ? static_cast<unsigned char>(bytes[pos++]) : -1;
    });
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.push_back(reader.readLine());
    return lines;
}

namespace {

// A refusal of the system: what was tried, on which file, and the system's reason.
FileFailure refusal(const std::string& what, const std::string& name, int err) {
    return FileFailure(what + " " + name + ": " + std::strerror(err), err);
}

class InputFile : public TextFile {
  public:
    explicit InputFile(FILE* f) : f_(f), reader_([this] { return readByte(); }) {}
    ~InputFile() override {
        if (f_) std::fclose(f_);
    }
    void writeLine(std::string_view) override { throw FileFailure("file not open for output"); }
    std::string readLine() override {
        if (reader_.atEnd()) throw FileFailure("Input past end");
        return reader_.readLine();
    }
    bool atEnd() override { return reader_.atEnd(); }
    void close() override {
        if (f_) std::fclose(f_);
        f_ = nullptr;
    }

  private:
    int readByte() {
        if (!f_) return -1;
        int c = std::getc(f_);
        if (c == EOF && std::ferror(f_)) throw FileFailure("read error");
        return c == EOF ? -1 : c;
    }
    FILE* f_;
    LineReader reader_;
};

class OutputFile : public TextFile {
  public:
    OutputFile(std::string name, std::string temp, int fd, mode_t mode)
        : name_(std::move(name)), temp_(std::move(temp)), fd_(fd), mode_(mode) {}
    ~OutputFile() override { abandon(); }

    void writeLine(std::string_view text) override {
        buffer_.append(text);
        buffer_.append("\r\n");
        if (buffer_.size() >= 1 << 16) flush();
    }
    std::string readLine() override { throw FileFailure("file not open for input"); }
    bool atEnd() override { return true; }
    void close() override {
        if (fd_ < 0) return;
        flush();
        if (fchmod(fd_, mode_) != 0 || fsync(fd_) != 0) fail("Cannot save");
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            unlink(temp_.c_str());
            throw refusal("Cannot save", name_, errno);
        }
        if (std::rename(temp_.c_str(), name_.c_str()) != 0) {
            int err = errno;
            unlink(temp_.c_str());
            throw refusal("Cannot save", name_, err);
        }
        syncDirectory();
    }

  private:
    void flush() {
        size_t done = 0;
        while (done < buffer_.size()) {
            ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fail("Cannot save");
            done += static_cast<size_t>(n);
        }
        buffer_.clear();
    }
    [[noreturn]] void fail(const char* what) {
        int err = errno;
        abandon();
        throw refusal(what, name_, err);
    }
    void abandon() {
        if (fd_ >= 0) {
            ::close(fd_);
            unlink(temp_.c_str());
            fd_ = -1;
        }
    }
    void syncDirectory() {
        auto slash = name_.rfind('/');
        std::string dir = slash == std::string::npos ? "." : name_.substr(0, slash + 1);
        int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        if (d >= 0) {
            fsync(d);
            ::close(d);
        }
    }
    std::string name_, temp_;
    int fd_;
    mode_t mode_;
    std::string buffer_;
};

}  // namespace

std::unique_ptr<TextFile> TextFile::openInput(const std::string& name) {
    if (name.empty()) throw FileFailure("Bad file name");
    // Opened without waiting, so that a named pipe nobody writes cannot hang the open.
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw refusal("Cannot open", name, errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // A directory, device or pipe is no text file: a device such as /dev/zero would
        // never end its first line.
        if (S_ISDIR(st.st_mode))
            throw FileFailure("Cannot open " + name + ": it is a directory", EISDIR);
        throw FileFailure("Cannot open " + name + ": not a regular file");
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        int err = errno;
        ::close(fd);
        throw refusal("Cannot open", name, err);
    }
    return std::make_unique<InputFile>(f);
}

std::unique_ptr<TextFile> TextFile::openOutput(const std::string& name) {
    if (name.empty()) throw FileFailure("Bad file name");
    // A name that is a link stands for the file it leads to: that file is replaced and
    // the link stays. (A link that leads nowhere is replaced by the new file.)
    std::string target = name;
    struct stat st {};
    if (lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(name.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    mode_t mode = 0666;
    if (stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw FileFailure("Cannot save " + name + ": it is a directory", EISDIR);
        // A device or pipe would be replaced by a plain file, not written.
        if (!S_ISREG(st.st_mode)) throw FileFailure("Cannot save " + name + ": not a regular file");
        mode = st.st_mode & 07777;
        // Replacing a file we may not write would silently bypass its protection.
        if (access(target.c_str(), W_OK) != 0) {
            throw refusal("Cannot save", name, errno);
        }
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    auto slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string temp = dir + ".glyph-save-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) throw refusal("Cannot save", name, errno);
    return std::make_unique<OutputFile>(target, temp, fd, mode);
}

}  // namespace glyph
