#pragma once

// The undo history of the table and the point list. A step keeps only the words it changed,
// as the XOR of their states before and after, so that undo and redo apply the same bits and
// a one-cell edit costs a few dozen bytes. The oldest steps go when the cap is reached.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/data_table.h"
#include "model/point_list.h"

namespace zepo {

constexpr std::size_t kUndoCapBytes = std::size_t{64} << 20;

class UndoHistory {
public:
    explicit UndoHistory(std::size_t capBytes = kUndoCapBytes) : m_capBytes(capBytes) {}

    /// Takes table and points as the state from which steps are counted, without a step.
    void reset(const DataTable& table, const PointList& points);
    /// Records a step from the state last seen to this one when they differ (to the bit);
    /// without a state seen yet, takes this one. True when a step was recorded.
    bool record(const DataTable& table, const PointList& points);

    bool canUndo() const { return m_position > m_first; }
    bool canRedo() const { return m_position < m_first + m_steps.size(); }
    /// Records what changed since the last step, then puts the state before the last step into
    /// table and points. False, with nothing touched, when there is nothing to undo.
    bool undo(DataTable& table, PointList& points);
    /// Records what changed since the last step (which drops the redo steps), then puts the
    /// state after the next step into table and points. False when there is nothing to redo.
    bool redo(DataTable& table, PointList& points);

    /// The state as the next record leaves it is the saved one.
    void markSaved() { m_savedPending = true; }
    /// Whether undo and redo stand at the saved state.
    bool atSaved() const { return m_hasSaved && m_savedAt == m_position; }

    std::size_t stepCount() const { return m_steps.size(); }
    /// What the steps keep, with their own records.
    std::size_t bytesKept() const { return m_bytes; }

private:
    struct Step {
        /// Runs of changed words: a header (first word << 32 | count), then the XORs.
        std::vector<uint64_t> runs;
    };

    static std::size_t costOf(const Step& step);
    void takeState(const DataTable& table, const PointList& points);
    void takeSavedMark();
    void apply(const Step& step, DataTable& table, PointList& points);
    void dropRedoSteps();
    void keepWithinCap();
    void clearSteps();

    std::size_t m_capBytes;
    /// The state last recorded, flattened to words; empty until the first record.
    std::vector<uint64_t> m_seen;
    std::vector<uint64_t> m_scratch;
    std::deque<Step> m_steps;
    /// Positions count steps since the start: m_first is the state before m_steps.front().
    std::size_t m_first = 0;
    std::size_t m_position = 0;
    std::size_t m_bytes = 0;
    std::size_t m_savedAt = 0;
    bool m_hasSaved = false;
    bool m_savedPending = false;
};

}  // namespace zepo
