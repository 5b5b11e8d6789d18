/*
 * Reads and writes line-based text files. LineReader pulls bytes one at a time from a callback,
 * keeping one byte of look-ahead; splitLines feeds it from memory and InputFile from a FILE*.
 * OutputFile writes through a DurableFile, ending each line with CR LF and committing on close.
 * openInput takes only regular files, so reading always has an end.
 */
#include "console/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/durable_file.h"
#include "console/failure.h"
#include "console/visible_text.h"

namespace glyph {

int LineReader::peek() {
    // -2 marks that no byte is held, so each byte is fetched from next_ exactly once.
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
    // Ctrl+Z (26) ends the text like the end of input, and ended_ stays set from then on.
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
        // NUL bytes are dropped.
        if (c == 0) continue;
        // A CR ends the line and swallows an LF right after it, but a CR right after an LF stays
        // in the line: "a\n\rb\r" is one line holding "a\n\rb".
        if (c == '\r') {
            if (!afterLineFeed) {
                if (peek() == '\n') get();
                break;
            }
            afterLineFeed = false;
        } else {
            afterLineFeed = (c == '\n');
        }
        // Bytes past kMaxLine are dropped while the rest of the line is still consumed, so the
        // next line starts in its right place.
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
    return FileFailure(what + " " + visibleText(name) + ": " + std::strerror(err), err);
}

class InputFile : public TextFile {
  public:
    // readByte throws on a read error instead of reporting it as the end of the file.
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
    explicit OutputFile(DurableFile file) : file_(std::move(file)) {}

    void writeLine(std::string_view text) override {
        file_.write(text);
        file_.write("\r\n");
    }
    void writeBytes(std::string_view bytes) override { file_.write(bytes); }
    std::string readLine() override { throw FileFailure("file not open for input"); }
    bool atEnd() override { return true; }
    // Lines written reach their place only through this commit.
    void close() override { file_.commit(); }

  private:
    DurableFile file_;
};

}  // namespace

void TextFile::writeBytes(std::string_view) {
    throw FileFailure("file not open for output");
}

int openRegularFile(const std::string& name, std::string& whyNot) {
    // Opened without waiting, so that a named pipe nobody writes cannot hang the open.
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    int err = fstat(fd, &st) != 0 ? errno : 0;
    if (err || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // A directory, device or pipe is no file to read: a device such as /dev/zero
        // would never end, a pipe might never deliver.
        whyNot = err                   ? std::strerror(err)
                 : S_ISDIR(st.st_mode) ? "it is a directory"
                                       : "not a regular file";
        errno = err ? err : S_ISDIR(st.st_mode) ? EISDIR : 0;
        return -1;
    }
    // Blocking is turned back on so that reads wait normally.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::unique_ptr<TextFile> TextFile::openInput(const std::string& name) {
    if (name.empty()) throw FileFailure("Bad file name");
    std::string whyNot;
    int fd = openRegularFile(name, whyNot);
    if (fd < 0) {
        int err = errno;
        throw FileFailure("Cannot open " + visibleText(name) + ": " + whyNot, err);
    }
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        int err = errno;
        ::close(fd);
        throw refusal("Cannot open", name, err);
    }
    return std::make_unique<InputFile>(f);
}

std::unique_ptr<TextFile> TextFile::openOutput(const std::string& name) {
    return std::make_unique<OutputFile>(DurableFile::replacing(name));
}

}  // namespace glyph
