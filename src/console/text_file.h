#pragma once
// Sequential text files: a reader with the exact line rules of screen files, and a
// writer that replaces its target only once everything was written.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

// Splits a byte stream into lines:
// - a carriage return ends a line; a line feed right after it belongs to the line end;
// - a line feed that does not follow a carriage return is an ordinary character, and so
//   is a carriage return right after such a line feed (or a run of them);
// - bytes 0 are dropped;
// - the stream ends at its physical end or at the first byte 26, whichever comes first;
//   a last line without a carriage return ends there.
// Lines longer than kMaxLine bytes keep their first kMaxLine bytes; the rest is skipped.
class LineReader {
  public:
    static constexpr size_t kMaxLine = 65536;
    // `next` returns the next byte (0..255) or -1 at the physical end.
    explicit LineReader(std::function<int()> next) : next_(std::move(next)) {}

    bool atEnd();
    // Reads one line, line end dropped. Must not be called at the end.
    std::string readLine();

  private:
    int peek();
    int get();
    std::function<int()> next_;
    int ahead_ = -2;  // -2: nothing looked ahead
    bool ended_ = false;
};

// Reads all lines of `bytes` with the rules above (for tests and tools).
std::vector<std::string> splitLines(std::string_view bytes);

// Opens the file `name` for reading without waiting (a named pipe nobody writes cannot
// hang it) and only when it is a regular file. Returns the descriptor, in blocking mode
// again; or -1 with `whyNot` saying why ("it is a directory", "not a regular file", or
// the system's reason) and errno set to the system's error number (0 for a device or pipe).
int openRegularFile(const std::string& name, std::string& whyNot);

class TextFile {
  public:
    virtual ~TextFile() = default;
    virtual void writeLine(std::string_view text) = 0;
    // Writes bytes as they are, with no line end (an output file only).
    virtual void writeBytes(std::string_view bytes);
    virtual std::string readLine() = 0;
    virtual bool atEnd() = 0;
    // Finishes the file: an output file replaces its target now.
    virtual void close() = 0;

    // Opens `name` for reading; throws FileFailure when it cannot be opened.
    static std::unique_ptr<TextFile> openInput(const std::string& name);
    // Starts writing `name` as a DurableFile: the lines replace `name` (keeping what the
    // file was) at close(). Until then, and if anything fails or the file is dropped
    // unfinished, `name` stays as it was.
    static std::unique_ptr<TextFile> openOutput(const std::string& name);
};

}  // namespace glyph
