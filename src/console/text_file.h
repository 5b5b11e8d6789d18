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

class TextFile {
  public:
    virtual ~TextFile() = default;
    virtual void writeLine(std::string_view text) = 0;
    virtual std::string readLine() = 0;
    virtual bool atEnd() = 0;
    // Finishes the file: an output file replaces its target now.
    virtual void close() = 0;

    // Opens `name` for reading; throws FileFailure when it cannot be opened.
    static std::unique_ptr<TextFile> openInput(const std::string& name);
    // Starts writing `name`: the lines go to a temporary file in the same directory that
    // replaces `name` (keeping its permissions) at close(). Until then, and if anything
    // fails or the file is dropped unfinished, `name` stays as it was.
    static std::unique_ptr<TextFile> openOutput(const std::string& name);
};

}  // namespace glyph
