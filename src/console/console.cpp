/*
 * Keeps the emulated 25-row text screen, the soft-key line on row 25, the key buffer and the trap
 * keys, and drives a Backend for display and input. putGlyph leaves the cursor waiting after
 * column 80, so the next glyph or advanceRow moves down, and row 24 scrolls. Keys arrive through
 * takeOne and file, which either mark a trap as pressed or queue the key. RunPendingTraps then
 * calls the handlers at idle points, before polls and after an accepted prompt answer.
 */
#include "console/console.h"

#include <algorithm>

#include "console/answer.h"
#include "console/clipboard.h"
#include "console/cp437.h"

namespace glyph {

namespace {
// Keys beyond this many waiting in the buffer are dropped, mouse reports included.
constexpr size_t kMaxBufferedKeys = 1024;
// Trap keys 11 to 14 in order; trapFor indexes this with n - 11.
constexpr uint8_t kArrowCodes[4] = {ext::Up, ext::Left, ext::Right, ext::Down};

void checkTrapNumber(int n) {
    if (n < 1 || n > Console::TrapCount) throw Failure("Illegal function call");
}
}  // namespace

Console::Console(Backend& backend) : backend_(backend) {}

// --- Screen ---

void Console::SetTextMode() {
    // Unlike ClearScreen, this blanks row 25 as well, and it neither clears the highlight nor
    // tells the backend to repaint.
    for (int r = 1; r <= Screen::kRows; ++r) blankRow(r);
    if (softKeysOn_) drawSoftKeys();
    screen_.cursorRow = 1;
    screen_.cursorCol = 1;
    waiting_ = false;
}

void Console::SetColor(int fg, int bg, int border) {
    fg_ = static_cast<uint8_t>(fg & 15);
    // Background keeps only 0 to 7 here, so 9 becomes 1.
    bg_ = static_cast<uint8_t>(bg & 7);
    screen_.border = border & 15;
}

void Console::blankRow(int row) {
    for (int c = 1; c <= Screen::kCols; ++c) screen_.at(row, c) = Cell{' ', fg_, bg_, false};
}

void Console::SetHighlight(int top, int left, int bottom, int right) {
    screen_.highlightTop = top;
    screen_.highlightLeft = left;
    screen_.highlightBottom = bottom;
    screen_.highlightRight = right;
}

void Console::ClearHighlight() {
    // A highlight top of 0 means no highlight; the other corners are left as they were.
    screen_.highlightTop = 0;
}

void Console::ClearScreen() {
    ClearHighlight();
    // The backend is told before the cells change, so its next update repaints every cell.
    backend_.screenCleared();
    // Only rows 1 to 24 are blanked here; row 25 is either redrawn with the soft keys or blanked
    // below.
    for (int r = 1; r <= 24; ++r) blankRow(r);
    if (softKeysOn_) {
        drawSoftKeys();
    } else {
        blankRow(25);
    }
    screen_.cursorRow = 1;
    screen_.cursorCol = 1;
    waiting_ = false;
}

void Console::Locate(int row, int col, std::optional<bool> visible, std::optional<int> scanStart,
                     std::optional<int> scanEnd) {
    if (row < 1 || row > Screen::kRows || col < 1 || col > Screen::kCols) {
        throw Failure("Illegal function call");
    }
    screen_.cursorRow = row;
    screen_.cursorCol = col;
    waiting_ = false;
    if (visible) screen_.cursorVisible = *visible;
    // Scan lines keep values 0 to 7, so 9 becomes 1.
    if (scanStart) screen_.scanStart = *scanStart & 7;
    if (scanEnd) screen_.scanEnd = *scanEnd & 7;
}

void Console::scrollUp() {
    // scrolls_ counts every scroll, so readAnswer can find where earlier echoes have moved.
    ++scrolls_;
    for (int r = 1; r < 24; ++r) {
        for (int c = 1; c <= Screen::kCols; ++c) screen_.at(r, c) = screen_.at(r + 1, c);
    }
    blankRow(24);
}

void Console::advanceRow() {
    waiting_ = false;
    screen_.cursorCol = 1;
    // A cursor on row 25 stays on that row at column 1, and nothing scrolls.
    if (screen_.cursorRow < 24) {
        ++screen_.cursorRow;
    } else if (screen_.cursorRow == 24) {
        scrollUp();
    }
}

void Console::putGlyph(uint8_t code) {
    // A glyph after a pending wrap first moves to the next row, so printing exactly 80 characters
    // leaves no empty row.
    if (waiting_) advanceRow();
    screen_.at(screen_.cursorRow, screen_.cursorCol) = Cell{code, fg_, bg_, false};
    if (screen_.cursorCol == Screen::kCols) {
        waiting_ = true;
    } else {
        ++screen_.cursorCol;
    }
}

void Console::PrintText(std::string_view text, bool lineEnd, bool glyphs) {
    size_t shown = 0;
    // Bell codes (7) are not drawn unless glyphs is set, so they take no room.
    for (char c : text) shown += (c != 7 || glyphs) ? 1 : 0;
    size_t room = waiting_ ? 0 : static_cast<size_t>(Screen::kCols - screen_.cursorCol + 1);
    // Text that does not fit in the rest of the row starts on a fresh row unless the cursor is
    // already at column 1. At column 75, with 6 free cells, a 7-character text moves down first;
    // text longer than 80 printed from column 1 simply wraps.
    if (shown > room && (screen_.cursorCol != 1 || waiting_)) advanceRow();
    for (char ch : text) {
        auto code = static_cast<uint8_t>(ch);
        if (code == 7 && !glyphs) {
            backend_.bell();
            continue;
        }
        putGlyph(code);
    }
    if (lineEnd) advanceRow();
}

void Console::PrintColoured(std::string_view text, int fg, int bg) {
    const uint8_t fg0 = fg_, bg0 = bg_;
    fg_ = static_cast<uint8_t>(fg & 15);
    // Here the background keeps all 16 values, unlike SetColor.
    bg_ = static_cast<uint8_t>(bg & 15);
    PrintText(text, false, true);
    fg_ = fg0;
    bg_ = bg0;
}

void Console::Bell() {
    backend_.bell();
}

std::string Console::rowText(int row) const {
    std::string bytes;
    for (int c = 1; c <= Screen::kCols; ++c)
        bytes.push_back(static_cast<char>(screen_.at(row, c).ch));
    // All 80 cells are converted, trailing blanks included.
    return cp437::toUtf8(bytes);
}

// --- Soft-key line ---

void Console::drawSoftKeys() {
    for (int k = 1; k <= 10; ++k) {
        // Each key takes an 8-cell slot: its number, its label padded to fill the slot, then a
        // gap. Key 3 starts at column 17, with its label in columns 18 to 23 and the gap at 24.
        // Key 10's two-digit number leaves 5 label cells, in columns 75 to 79.
        int col = (k - 1) * 8 + 1;
        std::string number = std::to_string(k);
        for (char c : number)
            screen_.at(25, col++) = Cell{static_cast<uint8_t>(c), fg_, bg_, false};
        const std::string& label = labels_[static_cast<size_t>(k - 1)];
        size_t width = k == 10 ? 5 : 6;
        // Only a slot with a label is reversed; an empty label shows plain blank cells.
        bool reverse = !label.empty();
        for (size_t i = 0; i < width; ++i) {
            uint8_t code = ' ';
            if (i < label.size()) {
                code = static_cast<uint8_t>(label[i]);
                // Carriage return and line feed in a label are replaced by codes 27 and '<', so
                // they are drawn as glyphs.
                if (code == 13) code = 27;
                if (code == 10) code = '<';
            }
            screen_.at(25, col++) = Cell{code, fg_, bg_, reverse};
        }
        screen_.at(25, col) = Cell{' ', fg_, bg_, false};
    }
}

void Console::SetSoftKeyLabel(int n, std::string_view label) {
    if (n < 1 || n > 10) throw Failure("Illegal function call");
    labels_[static_cast<size_t>(n - 1)] = std::string(label);
    if (softKeysOn_) drawSoftKeys();
}

void Console::ShowSoftKeys(bool on) {
    softKeysOn_ = on;
    if (on) {
        drawSoftKeys();
    } else {
        blankRow(25);
    }
}

// --- Keyboard ---

Console::Trap& Console::trap(int n) {
    checkTrapNumber(n);
    return traps_[static_cast<size_t>(n - 1)];
}

const Console::Trap& Console::trap(int n) const {
    checkTrapNumber(n);
    return traps_[static_cast<size_t>(n - 1)];
}

// Returns the lowest enabled trap number matching the key, or 0. Traps 1 to 10 match unshifted F1
// to F10, traps 11 to 14 the unshifted arrows, and traps from 15 on the shift and scan pair set by
// DefineTrapKey. A disabled trap lets its key through to the buffer.
int Console::trapFor(const Key& key) const {
    for (int n = 1; n <= TrapCount; ++n) {
        const Trap& t = traps_[static_cast<size_t>(n - 1)];
        if (!t.enabled) continue;
        if (n <= 10) {
            if (key.isExtended() && key.shift == NoShift && key.extendedCode() == ext::F1 + n - 1) {
                return n;
            }
        } else if (n <= 14) {
            if (key.isExtended() && key.shift == NoShift &&
                key.extendedCode() == kArrowCodes[n - 11]) {
                return n;
            }
        } else if (t.defined && key.shift == t.shift && key.scan == t.scan) {
            return n;
        }
    }
    return 0;
}

int Console::softKeyAt(int row, int col) const {
    if (!softKeysOn_ || row != Screen::kRows || col < 1 || col > Screen::kCols) return 0;
    // Column 20 gives key 3 at offset 3 within its slot, on the label; column 24 is key 3's gap.
    const int n = (col - 1) / 8 + 1;
    const bool onLabel = (col - 1) % 8 < 7;  // the eighth cell of each slot is a gap
    return onLabel && !label(n).empty() ? n : 0;
}

void Console::fileMouse(const Key& key) {
    const Mouse& m = *key.mouse;
    if (m.button == Mouse::kLeft && m.kind == Mouse::Kind::Press) {
        // A left press on a labelled soft key is filed as that function key, so it can fire a
        // trap. The left-button reports that follow, up to the release, are swallowed, so the
        // program sees only the key.
        softKeyClick_ = false;
        if (int n = softKeyAt(m.row, m.col)) {
            softKeyClick_ = true;
            file(keys::F(n));
            return;
        }
    } else if (softKeyClick_ && m.button == Mouse::kLeft) {
        softKeyClick_ = m.kind != Mouse::Kind::Release;
        return;
    }
    if (buffer_.size() < kMaxBufferedKeys) buffer_.push_back(key);
}

void Console::file(const Key& key) {
    // Every filed key, even one dropped for a full buffer, counts as activity, so the next Idle
    // does not sleep.
    activity_ = true;
    if (key.isMouse()) {
        fileMouse(key);
    } else if (int n = trapFor(key)) {
        traps_[static_cast<size_t>(n - 1)].pressed = true;
    } else if (buffer_.size() < kMaxBufferedKeys) {
        buffer_.push_back(key);
    }
}

bool Console::takeOne() {
    auto key = backend_.takeKey();
    if (!key) return false;
    file(*key);
    return true;
}

void Console::RunPendingTraps() {
    bool ran = true;
    while (ran) {
        ran = false;
        for (auto& t : traps_) {
            // A running trap is skipped, so a handler that files its own key does not re-enter;
            // the press stays pending until the handler returns.
            if (!t.pressed || !t.enabled || t.running) continue;
            t.pressed = false;
            activity_ = true;
            ran = true;
            if (t.handler) {
                Handler handler = t.handler;  // the handler may bind its own slot anew
                // Hold clears running even when the handler throws.
                struct Hold {
                    Trap& trap;
                    ~Hold() { trap.running = false; }
                } hold{t};
                t.running = true;
                handler();
            }
            // After each handler the scan starts over, because the handler may have pressed,
            // enabled or disabled other traps. The loop ends only after a pass that runs none.
            break;  // start again from trap key 1
        }
    }
}

std::optional<Key> Console::nextInput(bool mouse) {
    // When the caller does not want mouse reports, those at the front are discarded, so they
    // cannot hide the keys behind them.
    auto dropMouse = [&] {
        while (!mouse && !buffer_.empty() && buffer_.front().isMouse()) buffer_.pop_front();
    };
    RunPendingTraps();
    dropMouse();
    // At most one key is taken from the backend per call, and only when the buffer is empty.
    if (buffer_.empty() && takeOne()) {
        RunPendingTraps();
        dropMouse();
    }
    if (buffer_.empty()) return std::nullopt;
    Key key = std::move(buffer_.front());
    buffer_.pop_front();
    return key;
}

std::string Console::PollKey() {
    auto key = nextInput(false);
    return key ? key->text : std::string();
}

std::optional<Key> Console::PollInput() {
    return nextInput(true);
}

void Console::DropMouseReports() {
    std::erase_if(buffer_, [](const Key& key) { return key.isMouse(); });
}

void Console::Idle() {
    bool runnable = false;
    for (const auto& t : traps_) runnable = runnable || (t.pressed && t.enabled && !t.running);
    // activity_ is cleared here, so a second Idle with no new key in between reaches the sleep
    // below.
    if (activity_ || runnable) {
        activity_ = false;
        RunPendingTraps();
        return;
    }
    // Nothing happened since the last idle point: show the display and sleep until a
    // key arrives, then file it (a trap press runs its handler here; any other key is
    // kept for whoever polls next, so a loop that never polls still sleeps).
    backend_.waitForKey(screen_);
    takeOne();
    RunPendingTraps();
    activity_ = false;
}

std::string Console::WaitKey() {
    while (true) {
        std::string key = PollKey();
        if (!key.empty()) return key;
        // Each empty poll passes through Idle, which sleeps in the backend until a key arrives.
        Idle();
    }
}

void Console::SetClipboard(const std::vector<std::string>& rows) {
    backend_.setClipboard(clipboardText(rows));
}

void Console::Pause(int ms) {
    backend_.pause(screen_, ms);
}

// Reads keys up to Enter and returns the raw typed text. Extended keys, mouse reports and other
// control codes are ignored; Backspace removes the last character and Escape removes all of them.
// Echoes go either into a fixed field on the prompt's row or out as ordinary glyphs that wrap and
// scroll. No trap handler runs while the answer is read, but trap keys are still marked pressed
// through takeOne.
std::string Console::readAnswer(std::string_view prompt, std::optional<int> fieldEnd) {
    PrintText(prompt, false);
    std::string typed;
    // The answer's own field on this row, when one is given and holds at least one
    // character besides the cursor.
    const int fieldRow = screen_.cursorRow;
    const int fieldStart = screen_.cursorCol;
    // With the cursor at column 30 and fieldEnd 40, the field is 11 cells wide.
    const bool inField = fieldEnd && !waiting_ && *fieldEnd <= Screen::kCols &&
                         *fieldEnd > fieldStart;
    const size_t fieldWidth = inField ? static_cast<size_t>(*fieldEnd - fieldStart + 1) : 0;
    size_t fieldShown = 0;  // cells of the field written so far, from its start
    // Shows the answer in its field: whole while it leaves room for the cursor, else its
    // last characters; cells it no longer covers are blanked.
    auto showField = [&] {
        // With an 11-cell field and 15 typed characters, from is 5 and the last 10 are shown,
        // leaving the eleventh cell for the cursor.
        const size_t from = typed.size() < fieldWidth ? 0 : typed.size() - (fieldWidth - 1);
        const size_t n = typed.size() - from;
        for (size_t i = 0; i < std::max(n, fieldShown); ++i) {
            const uint8_t code = i < n ? static_cast<uint8_t>(typed[from + i]) : ' ';
            screen_.at(fieldRow, fieldStart + static_cast<int>(i)) = Cell{code, fg_, bg_, false};
        }
        fieldShown = n;
        screen_.cursorRow = fieldRow;
        screen_.cursorCol = fieldStart + static_cast<int>(n);
    };
    // Where the cursor was before each typed character was echoed. A character typed
    // while the cursor waits after column 80 lands in column 1 of the next row, and rows
    // move up by one for every scroll since.
    struct Spot {
        int row, col;
        bool waiting;
        long scrolls;
    };
    std::vector<Spot> spots;
    auto takeBack = [&] {
        typed.pop_back();
        Spot s = spots.back();
        spots.pop_back();
        int row = s.row - static_cast<int>(scrolls_ - s.scrolls);
        // A spot at row 10, column 80 while waiting, with two scrolls since, gives row 8. The
        // blank then goes to row 9, column 1, and the cursor returns to row 8, column 80, still
        // waiting.
        int landedRow = s.waiting && s.row < 25 ? row + 1 : row;  // row 25 never scrolls
        // An echo that has scrolled off the top is not blanked, and the cursor goes to row 1,
        // column 1 with no pending wrap.
        if (landedRow >= 1) {
            screen_.at(landedRow, s.waiting ? 1 : s.col) = Cell{' ', fg_, bg_, false};
        }
        screen_.cursorRow = row < 1 ? 1 : row;
        screen_.cursorCol = row < 1 ? 1 : s.col;
        waiting_ = row >= 1 && s.waiting;
    };
    while (true) {
        if (buffer_.empty()) {
            // The backend is waited on only when it has no key ready; the loop then comes round
            // again to take that key.
            if (!takeOne()) backend_.waitForKey(screen_);
            continue;
        }
        Key key = std::move(buffer_.front());
        buffer_.pop_front();
        if (key.isExtended() || key.isMouse()) continue;
        uint8_t code = key.charCode();
        if (code == 13) break;
        if (code == 8) {
            if (typed.empty()) continue;
            if (inField) {
                typed.pop_back();
                showField();
            } else {
                takeBack();
            }
            continue;
        }
        if (code == 27) {
            // In a field, Escape clears and redraws at once, so the loop below does nothing;
            // outside a field, each echo is taken back in reverse order.
            if (inField) {
                typed.clear();
                showField();
            }
            while (!typed.empty()) takeBack();  // outside a field, one at a time
            continue;
        }
        // Up to kMaxAnswer + 1 characters are kept, so an overlong answer reaches the parsers,
        // which refuse it.
        if (code < 32 || typed.size() >= kMaxAnswer + 1) continue;
        if (inField) {
            typed.push_back(static_cast<char>(code));
            showField();
            continue;
        }
        // The spot is saved before putGlyph moves the cursor, so Backspace can restore the
        // position and the waiting state.
        spots.push_back({screen_.cursorRow, screen_.cursorCol, waiting_, scrolls_});
        typed.push_back(static_cast<char>(code));
        putGlyph(code);
    }
    // Enter always moves the cursor to a fresh row, including after a field.
    advanceRow();
    return typed;
}

std::string Console::PromptLine(std::string_view prompt, std::optional<int> fieldEnd) {
    while (true) {
        // After a refused answer the message is printed and the whole prompt is shown again on the
        // next row.
        auto answer = parseTextAnswer(readAnswer(prompt, fieldEnd));
        if (answer) {
            // Traps pressed while the answer was typed run only once it is accepted.
            RunPendingTraps();
            return *answer;
        }
        PrintText("Redo from start", true);
    }
}

float Console::PromptNumber(std::string_view prompt, std::optional<int> fieldEnd) {
    while (true) {
        auto answer = parseNumberAnswer(readAnswer(prompt, fieldEnd));
        if (answer) {
            RunPendingTraps();
            return *answer;
        }
        PrintText("Redo from start", true);
    }
}

// --- Trap keys ---

void Console::DefineTrapKey(int n, uint8_t shift, uint8_t scan) {
    // Only trap numbers 15 and up take a defined key; traps 1 to 14 are fixed.
    if (n < 15 || n > TrapCount) throw Failure("Illegal function call");
    Trap& t = trap(n);
    t.defined = true;
    t.shift = shift;
    t.scan = scan;
}

void Console::TrapKey(int n, Handler handler) {
    trap(n).handler = std::move(handler);
}

void Console::EnableTrap(int n) {
    Trap& t = trap(n);
    t.enabled = true;
    // Enabling clears running, so the trap can fire again even while its own handler is still
    // running.
    t.running = false;
}

void Console::DisableTrap(int n) {
    Trap& t = trap(n);
    t.enabled = false;
    // Disabling also drops any pending press, so the trap does not fire on being re-enabled.
    t.pressed = false;
}

void Console::SwitchAllTraps(bool on) {
    for (int n = 1; n <= TrapCount; ++n) on ? EnableTrap(n) : DisableTrap(n);
}

// --- Files ---

void Console::FileOpenOutput(const std::string& name) {
    // The old file is released first, so if the open throws, no file remains and file operations
    // throw Bad file mode.
    file_.reset();
    file_ = TextFile::openOutput(name);
}

void Console::FileOpenInput(const std::string& name) {
    file_.reset();
    file_ = TextFile::openInput(name);
}

void Console::FileWriteLine(std::string_view text) {
    if (!file_) throw FileFailure("Bad file mode");
    file_->writeLine(text);
}

std::string Console::FileReadLine() {
    if (!file_) throw FileFailure("Bad file mode");
    return file_->readLine();
}

bool Console::FileAtEnd() {
    if (!file_) throw FileFailure("Bad file mode");
    return file_->atEnd();
}

void Console::FileClose() {
    if (!file_) return;
    // file_ is emptied before close is called, so a close that throws still leaves the console
    // without a file.
    auto f = std::move(file_);
    f->close();
}

void Console::FileAbandon() {
    // Releases the file without calling close.
    file_.reset();
}

}  // namespace glyph
