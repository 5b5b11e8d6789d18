#pragma once
// The undo history of a run: every change to the design, kept as the rows it altered, so
// that typing a character costs one row and the whole history fits a fixed memory budget.
// A row's characters and its colours are kept apart, each only where it changed, and a
// switch of bright backgrounds is one flag. The oldest changes are dropped when the budget
// is exceeded; a change that alters every character costs about 2 KB, so the default
// budget holds more than 2,000 of those, and more than 1,000 that alter every colour too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "design/design.h"

namespace glyph {

// A cursor position: row 1..24, column 1..80.
struct Place {
    int row = 1, col = 1;
    bool operator==(const Place&) const = default;
};

class History {
  public:
    static constexpr size_t kDefaultBudget = 4 * 1024 * 1024;

    // What undo or redo gives back: the design to show and where to put the cursor.
    struct Step {
        Design design;
        Place at;
        int note = 0;  // the note the change was recorded with
    };

    explicit History(size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // Called after every command with the design before and after it and the cursor
    // where it was made: records a change when the two differ. A `typed` character joins
    // the change before it when that was a character typed on the same row with no other
    // command, undo or redo between, so a run of typing is undone as one change.
    // Whatever could be redone is forgotten once the design changes. The change an undo
    // or redo itself made is recognised and not recorded, so this may follow every command.
    // A `note` other than 0 is kept with the change (it never joins a run) and handed back
    // with it by undo and redo.
    void record(const Design& before, const Design& after, Place at, bool typed, int note = 0);

    // The design before the last change, given the design shown now, and where that
    // change was made; nothing when there is nothing to undo.
    std::optional<Step> undo(const Design& current);
    // The design after the last change undone, and where it was made; nothing when
    // there is nothing to redo.
    std::optional<Step> redo(const Design& current);

    // Whether undo or redo has a change to give back.
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // How many changes can be undone one after another.
    size_t undoCount() const { return undo_.size(); }

    // The memory the kept changes take, bookkeeping and allocation overhead included.
    size_t bytes() const { return bytes_; }

    // Remembers `design` as the one last saved or loaded.
    void markSaved(const Design& design) { saved_ = design; }
    // True when `current` differs from the design last saved or loaded.
    bool modified(const Design& current) const { return current != saved_; }
    // The design last saved or loaded.
    const Design& savedDesign() const { return saved_; }

  private:
    // One row's 80 codes, or its 80 colours.
    struct RowText {
        uint8_t row;
        std::array<uint8_t, Design::kCols> codes;
    };
    // A change: the rows whose characters and those whose colours it altered, as they
    // were on the other side of it, and whether it switched bright backgrounds.
    struct Entry {
        Place at;
        std::vector<RowText> rows;
        std::vector<RowText> colourRows;
        bool flipsBright = false;
        int note = 0;
    };

    // What the allocator keeps beside each block it hands out, at most.
    static constexpr size_t kAllocationOverhead = 32;

    // The codes, or the colours, of row `row` of `design` as kept in an entry.
    static RowText rowOf(const Design& design, int row);
    static RowText coloursOf(const Design& design, int row);
    // The memory `entry` takes, as counted by bytes().
    static size_t cost(const Entry& entry);
    // Turns `current` into the other side of `entry`, and `entry` into the way back.
    static Design swapRows(const Design& current, Entry& entry);
    // Puts `entry` on top of `stack`, counting its memory.
    void push(std::deque<Entry>& stack, Entry entry);
    // Takes the newest change of `from` back or forward and keeps the way back in `to`.
    std::optional<Step> travel(std::deque<Entry>& from, std::deque<Entry>& to,
                               const Design& current);
    // Forgets every change that could be redone.
    void clearRedo();
    // Drops the oldest changes until the history fits its budget.
    void keepWithinBudget();

    size_t budget_;
    size_t bytes_ = 0;
    std::deque<Entry> undo_, redo_;
    // The design before and after the last undo or redo, until the next record.
    std::optional<std::pair<Design, Design>> travelled_;
    bool inRun_ = false;  // the last command was a character typed on the row of the last change
    Design saved_;
};

}  // namespace glyph
