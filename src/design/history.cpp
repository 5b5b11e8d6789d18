#include "design/history.h"

namespace glyph {

namespace {

// True when row `row` of the two designs differs in any cell.
bool rowsDiffer(const Design& a, const Design& b, int row) {
    for (int c = 1; c <= Design::kCols; ++c) {
        if (a.at(row, c) != b.at(row, c)) return true;
    }
    return false;
}

}  // namespace

History::RowText History::rowOf(const Design& design, int row) {
    RowText text{static_cast<uint8_t>(row), {}};
    for (int c = 1; c <= Design::kCols; ++c) {
        text.codes[static_cast<size_t>(c - 1)] = design.at(row, c);
    }
    return text;
}

size_t History::cost(const Entry& entry) {
    return sizeof(Entry) + entry.rows.capacity() * sizeof(RowText) + kAllocationOverhead;
}

Design History::swapRows(const Design& current, Entry& entry) {
    Design other = current;
    for (RowText& saved : entry.rows) {
        for (int c = 1; c <= Design::kCols; ++c) {
            auto& code = saved.codes[static_cast<size_t>(c - 1)];
            other.set(saved.row, c, code);
            code = current.at(saved.row, c);
        }
    }
    return other;
}

void History::push(std::deque<Entry>& stack, Entry entry) {
    bytes_ += cost(entry);
    stack.push_back(std::move(entry));
}

void History::clearRedo() {
    for (const Entry& e : redo_) bytes_ -= cost(e);
    redo_.clear();
}

void History::keepWithinBudget() {
    while (bytes_ > budget_ && !undo_.empty()) {
        bytes_ -= cost(undo_.front());
        undo_.pop_front();
    }
}

void History::record(const Design& before, const Design& after, Place at, bool typed, int note) {
    if (note != 0) typed = false;
    if (travelled_) {
        bool byTravel = before == travelled_->first && after == travelled_->second;
        travelled_.reset();
        if (byTravel) return;
    }
    if (before == after) {
        inRun_ = inRun_ && typed;
        return;
    }
    clearRedo();
    if (typed && inRun_ && !undo_.empty() && undo_.back().at.row == at.row) {
        // The rows the run already holds keep their state from before the run; a row it
        // has not touched yet is in `before` as it was then.
        Entry& last = undo_.back();
        bytes_ -= cost(last);
        for (int r = 1; r <= Design::kRows; ++r) {
            if (!rowsDiffer(before, after, r)) continue;
            bool held = false;
            for (const RowText& t : last.rows) held = held || t.row == r;
            if (held) continue;
            last.rows.push_back(rowOf(before, r));
        }
        bytes_ += cost(last);
    } else {
        Entry entry{at, {}, note};
        int changed = 0;
        for (int r = 1; r <= Design::kRows; ++r) changed += rowsDiffer(before, after, r);
        entry.rows.reserve(static_cast<size_t>(changed));
        for (int r = 1; r <= Design::kRows; ++r) {
            if (!rowsDiffer(before, after, r)) continue;
            entry.rows.push_back(rowOf(before, r));
        }
        push(undo_, std::move(entry));
    }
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
    travelled_.emplace(current, step.design);
    push(to, std::move(entry));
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
