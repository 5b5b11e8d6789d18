#pragma once
// The console the editor is written against: the text screen with its soft-key line,
// the keyboard poll, the line prompt, the 25 trap keys, and sequential text files.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/failure.h"
#include "console/key.h"
#include "console/screen.h"
#include "console/text_file.h"

namespace glyph {

class Console {
  public:
    static constexpr int TrapCount = 25;
    using Handler = std::function<void()>;

    explicit Console(Backend& backend);

    // --- Screen ---
    void SetTextMode();
    void SetColor(int fg, int bg, int border);
    void ClearScreen();
    void Locate(int row, int col, std::optional<bool> visible = {},
                std::optional<int> scanStart = {}, std::optional<int> scanEnd = {});
    // Writes code page 437 text at the cursor. With `glyphs`, the bell code 7 is shown as
    // its glyph instead of sounding, so design rows show exactly what they hold.
    void PrintText(std::string_view text, bool lineEnd, bool glyphs = false);
    // Writes code page 437 codes at the cursor as PrintText with `glyphs` does, in
    // foreground `fg` (0..15) on background `bg` (0..15) instead of the colours SetColor
    // set, which stay in force for everything else.
    void PrintColoured(std::string_view text, int fg, int bg);
    // The colours SetColor set: what PrintText writes in.
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    // Sounds the bell; the screen and the cursor stay as they are.
    void Bell();

    // Shows rows top..bottom, columns left..right in reverse video over whatever the cells
    // hold, until ClearHighlight or ClearScreen.
    void SetHighlight(int top, int left, int bottom, int right);
    void ClearHighlight();

    // --- Soft-key line ---
    void SetSoftKeyLabel(int n, std::string_view label);
    void ShowSoftKeys(bool on);
    bool softKeysShown() const { return softKeysOn_; }
    const std::string& label(int n) const { return labels_[static_cast<size_t>(n - 1)]; }
    // The soft key (1..10) whose number or label is shown at (row, col), or 0 when the
    // soft keys are not shown or that cell holds none. A left click there is taken as a
    // press of that function key; the rest of that click (drags, release) is dropped.
    int softKeyAt(int row, int col) const;

    // --- Keyboard ---
    // Returns the next key's text without waiting: "" when none waits. Runs the handlers
    // of trap keys pressed meanwhile before and after it looks. Mouse reports waiting
    // before the key are dropped.
    std::string PollKey();
    // The same for a caller that takes mouse reports: the next key or mouse report
    // (Key::isMouse), in the order they came, or nothing when none waits.
    std::optional<Key> PollInput();
    // The step of every waiting loop, called when the loop has nothing to do: runs the
    // handlers of pressed trap keys; if nothing happened since the last idle point (no key
    // taken, no handler run), shows the display, sleeps until a key arrives and takes it.
    // An untrapped key stays buffered for the next PollKey.
    void Idle();
    // Polls until a key arrives, idling in between; trap keys run meanwhile.
    std::string WaitKey();
    // Reads an echoed answer line after writing `prompt`. Text answers drop leading blanks
    // and tabs and trailing blanks and end at a comma unless quoted.
    // With `fieldEnd`, the answer is shown on the prompt's row, from where it starts to that
    // column and never past it: an answer that reaches the column scrolls left, showing its
    // last characters with the cursor after them. What is typed and returned is the same;
    // an answer that ends before the column shows exactly as it would without.
    std::string PromptLine(std::string_view prompt, std::optional<int> fieldEnd = {});
    // The same for a decimal number; an empty answer is 0.
    float PromptNumber(std::string_view prompt, std::optional<int> fieldEnd = {});
    // Drops every mouse report waiting in the key buffer, keeping the keys in their order:
    // for a waiting loop that takes no mouse report, so that none is left for the loop
    // that polls next.
    void DropMouseReports();
    // Blocks for `ms` milliseconds of elapsed time with the display up to date.
    void Pause(int ms);

    // --- The terminal's clipboard ---
    // Puts code page 437 rows on the terminal's clipboard as UTF-8 text, one line per
    // row with its trailing blanks dropped, where the terminal accepts that.
    void SetClipboard(const std::vector<std::string>& rows);

    // --- Trap keys 1..25 ---
    void DefineTrapKey(int n, uint8_t shift, uint8_t scan);
    void TrapKey(int n, Handler handler);
    void EnableTrap(int n);
    // Switches every trap key on or off at once.
    void SwitchAllTraps(bool on);
    void DisableTrap(int n);
    // Runs the handlers of pressed trap keys that are not held; the boundary between two
    // steps of whatever code is running.
    void RunPendingTraps();

    // --- Sequential files (one open at a time) ---
    void FileOpenOutput(const std::string& name);
    void FileOpenInput(const std::string& name);
    void FileWriteLine(std::string_view text);
    std::string FileReadLine();
    bool FileAtEnd();
    void FileClose();
    // Drops an output file unfinished: the file it would have replaced stays as it was.
    void FileAbandon();

    // --- State for backends, tests and invariants ---
    const Screen& screen() const { return screen_; }
    Backend& backend() { return backend_; }
    bool cursorWaiting() const { return waiting_; }
    bool trapEnabled(int n) const { return trap(n).enabled; }
    bool trapHeld(int n) const { return trap(n).running; }
    bool trapPressed(int n) const { return trap(n).pressed; }
    size_t bufferedKeys() const { return buffer_.size(); }
    // Renders one screen row (1..25) as UTF-8, for tests and messages.
    std::string rowText(int row) const;

  private:
    struct Trap {
        Handler handler;
        bool enabled = false;
        bool running = false;  // its handler runs: a further press is remembered once
        bool pressed = false;  // a press waits for its handler
        bool defined = false;  // keys 15..25: defined by shift state and scan code
        uint8_t shift = 0;
        uint8_t scan = 0;
    };
    Trap& trap(int n);
    const Trap& trap(int n) const;

    // Takes one key from the backend if one is ready and files it: a press of its trap,
    // or the key buffer. Returns false when none was ready.
    bool takeOne();
    void file(const Key& key);
    // Files a mouse report: a click on a soft key as that function key, every other
    // report in the key buffer, where only PollInput takes it.
    void fileMouse(const Key& key);
    // The next key of the buffer (and of the backend when it is empty), with mouse
    // reports when `mouse`, or dropping those that come first.
    std::optional<Key> nextInput(bool mouse);
    int trapFor(const Key& key) const;

    void advanceRow();  // cursor to column 1 of the next row, scrolling rows 1..24
    void scrollUp();
    void putGlyph(uint8_t code);
    void drawSoftKeys();
    void blankRow(int row);
    std::string readAnswer(std::string_view prompt, std::optional<int> fieldEnd);

    Backend& backend_;
    Screen screen_;
    bool waiting_ = false;  // the cursor waits after column 80
    long scrolls_ = 0;      // how often rows 1..24 scrolled up
    uint8_t fg_ = 7, bg_ = 0;
    bool softKeysOn_ = false;
    std::array<std::string, 10> labels_{};
    std::array<Trap, TrapCount> traps_{};
    std::deque<Key> buffer_;
    bool softKeyClick_ = false;  // a left click on a soft key is held: its drags and release go
    bool activity_ = false;      // a key was taken or a handler ran since the last idle point
    std::unique_ptr<TextFile> file_;
};

}  // namespace glyph
