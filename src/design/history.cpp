/*
 * Records changes as the saved rows they altered. record either extends the last undo entry during
 * a run of typing on one row or pushes a new entry. travel pops an entry, swaps its rows with the
 * current design so the entry then holds the way back, and pushes it on the opposite stack. bytes_
 * totals the cost of the entries on both stacks, and keepWithinBudget drops the oldest undo
 * entries when that total passes the budget.
 */
#include "design/history.h"

namespace glyph {

namespace {

// True when row `row` of the two designs differs in any character.
bool codesDiffer(const Design& a, const Design& b, int row) {
    for (int c = 1; c <= Design::kCols; ++c) {
        if (a.at(row, c) != b.at(row, c)) return true;
    }
    return false;
}

// True when row `row` of the two designs differs in any colour.
bool coloursDiffer(const Design& a, const Design& b, int row) {
    for (int c = 1; c <= Design::kCols; ++c) {
        if (a.colour(row, c) != b.colour(row, c)) return true;
    }
    return false;
}

}  // namespace

History::RowText History::rowOf(const Design& design, int row) {
    // The row number fits a byte because rows run 1..24.
    RowText text{static_cast<uint8_t>(row), {}};
    for (int c = 1; c <= Design::kCols; ++c) {
        text.codes[static_cast<size_t>(c - 1)] = design.at(row, c);
    }
    return text;
}

History::RowText History::coloursOf(const Design& design, int row) {
    RowText text{static_cast<uint8_t>(row), {}};
    for (int c = 1; c <= Design::kCols; ++c) {
        text.codes[static_cast<size_t>(c - 1)] = design.colour(row, c);
    }
    return text;
}

size_t History::cost(const Entry& entry) {
    // Capacity is counted rather than size, since reserved room is memory held.
    size_t bytes = sizeof(Entry) + entry.rows.capacity() * sizeof(RowText) + kAllocationOverhead;
    // An empty colourRows with no capacity owns no block, so it adds no allocation overhead.
    if (entry.colourRows.capacity() > 0) {
        bytes += entry.colourRows.capacity() * sizeof(RowText) + kAllocationOverhead;
    }
    return bytes;
}

Design History::swapRows(const Design& current, Entry& entry) {
    Design other = current;
    // Each saved code goes into the copy and the current code takes its place in the entry, so
    // afterwards the entry leads back to the design it came from.
    for (RowText& saved : entry.rows) {
        for (int c = 1; c <= Design::kCols; ++c) {
            auto& code = saved.codes[static_cast<size_t>(c - 1)];
            other.set(saved.row, c, code);
            code = current.at(saved.row, c);
        }
    }
    for (RowText& saved : entry.colourRows) {
        for (int c = 1; c <= Design::kCols; ++c) {
            auto& colour = saved.codes[static_cast<size_t>(c - 1)];
            other.setColour(saved.row, c, colour);
            colour = current.colour(saved.row, c);
        }
    }
    // The flag flips relative to current, so applying the entry twice restores the original
    // setting.
    if (entry.flipsBright) other.brightBackgrounds = !current.brightBackgrounds;
    return other;
}

void History::push(std::deque<Entry>& stack, Entry entry) {
    bytes_ += cost(entry);
    stack.push_back(std::move(entry));
}

void History::clearRedo() {
    // Redo entries are counted in bytes_ too, so each one is subtracted before the stack is
    // cleared.
    for (const Entry& e : redo_) bytes_ -= cost(e);
    redo_.clear();
}

void History::keepWithinBudget() {
    // Only undo entries are dropped; redo entries stay even when they alone exceed the budget.
    while (bytes_ > budget_ && !undo_.empty()) {
        bytes_ -= cost(undo_.front());
        undo_.pop_front();
    }
}

namespace {

// Adds to `kept` the rows of `before` that `differ` finds changed in `after` and that
// `kept` does not hold yet: a row it holds keeps its state from before the run.
template <typename Differ, typename Take, typename Text>
void keepChangedRows(std::vector<Text>& kept, const Design& before, const Design& after,
                     Differ differ, Take take) {
    for (int r = 1; r <= Design::kRows; ++r) {
        if (!differ(before, after, r)) continue;
        bool held = false;
        for (const Text& t : kept) held = held || t.row == r;
        if (held) continue;
        kept.push_back(take(before, r));
    }
}

}  // namespace

void History::record(const Design& before, const Design& after, Place at, bool typed, int note) {
    // A noted change never joins a run and cannot start one.
    if (note != 0) typed = false;
    if (travelled_) {
        // The record after an undo or redo sees exactly that step's two designs and is skipped.
        // travelled_ is reset either way, so a later identical change is still recorded.
        bool byTravel = before == travelled_->first && after == travelled_->second;
        travelled_.reset();
        if (byTravel) return;
    }
    if (before == after) {
        // An unchanged command ends a run unless it was itself a typed character; retyping a cell
        // with the same character keeps the run open.
        inRun_ = inRun_ && typed;
        return;
    }
    clearRedo();
    const bool brightSwitched = before.brightBackgrounds != after.brightBackgrounds;
    // A typed character on another row than the last entry starts a new entry.
    if (typed && inRun_ && !undo_.empty() && undo_.back().at.row == at.row) {
        // The rows the run already holds keep their state from before the run; a row it
        // has not touched yet is in `before` as it was then.
        Entry& last = undo_.back();
        // The cost is taken off and added back because appending rows may grow the vectors'
        // capacity.
        bytes_ -= cost(last);
        keepChangedRows(last.rows, before, after, codesDiffer, rowOf);
        keepChangedRows(last.colourRows, before, after, coloursDiffer, coloursOf);
        // The flags combine by exclusive or, so switching bright backgrounds twice within a run
        // cancels out.
        last.flipsBright = last.flipsBright != brightSwitched;
        bytes_ += cost(last);
    } else {
        Entry entry{at, {}, {}, brightSwitched, note};
        int changed = 0, recoloured = 0;
        // Counting first lets each vector reserve once, for exactly the rows it will hold.
        for (int r = 1; r <= Design::kRows; ++r) {
            changed += codesDiffer(before, after, r);
            recoloured += coloursDiffer(before, after, r);
        }
        entry.rows.reserve(static_cast<size_t>(changed));
        entry.colourRows.reserve(static_cast<size_t>(recoloured));
        keepChangedRows(entry.rows, before, after, codesDiffer, rowOf);
        keepChangedRows(entry.colourRows, before, after, coloursDiffer, coloursOf);
        push(undo_, std::move(entry));
    }
    // Only a typed change leaves a run open for the next character.
    inRun_ = typed;
    keepWithinBudget();
}

std::optional<History::Step> History::travel(std::deque<Entry>& from, std::deque<Entry>& to,
                                             const Design& current) {
    if (from.empty()) return std::nullopt;
    Entry entry = std::move(from.back());
    from.pop_back();
    bytes_ -= cost(entry);
    Step step{swapRows(current, entry), entry.at, entry.note};
    // Remembers this step so the record call after the command recognises it and skips it.
    travelled_.emplace(current, step.design);
    push(to, std::move(entry));
    // An undo or redo ends any run of typing.
    inRun_ = false;
    keepWithinBudget();
    return step;
}

std::optional<History::Step> History::undo(const Design& current) {
    return travel(undo_, redo_, current);
}

std::optional<History::Step> History::redo(const Design& current) {
    return travel(redo_, undo_, current);
}

}  // namespace glyph
