/*
 * Keeps undo and redo steps by flattening the table and point list to an array of words and
 * storing the XOR of the words that changed. Each record compares the current state with the one
 * last seen, appends a step if they differ, and then makes the current state the seen one. Undo
 * and redo first record pending edits, then XOR one step into the seen state and write it back to
 * the table and points.
 */
#include "model/undo_history.h"

#include <bit>
#include <cstring>
#include <new>

namespace zepo {
namespace {

// The state as words: per column two head words (count, name with its marker) and its values,
// then the point list's x, y, extents and count.
constexpr std::size_t kHeadWords = 2;
constexpr std::size_t kColumnWords = kHeadWords + kMaxRows;
constexpr std::size_t kPointsBase = kColumnCount * kColumnWords;
constexpr std::size_t kStateWords = kPointsBase + 2 * kMaxRows + 5;

/// Unchanged words between two changed ones that still join one run: one costs what a new
/// run's header would.
constexpr std::size_t kMergeGap = 1;
/// What the allocator keeps beside each block a step owns.
constexpr std::size_t kHeapBlockOverhead = 16;

static_assert(sizeof(double) == sizeof(uint64_t));
// Count and name share the head words, so a longer name needs a larger kHeadWords.
static_assert(sizeof(Column::count) + sizeof(Column::name) <= kHeadWords * sizeof(uint64_t));

void flatten(const DataTable& table, const PointList& points, uint64_t* w) {
    for (const Column& c : table.columns) {
        // Zeroed so that the bytes count and name leave unused compare equal and never show up as
        // a change.
        unsigned char head[kHeadWords * sizeof(uint64_t)] = {};
        std::memcpy(head, &c.count, sizeof c.count);
        std::memcpy(head + sizeof c.count, c.name, sizeof c.name);
        std::memcpy(w, head, sizeof head);
        std::memcpy(w + kHeadWords, c.values, sizeof c.values);
        w += kColumnWords;
    }
    std::memcpy(w, points.x, sizeof points.x);
    std::memcpy(w + kMaxRows, points.y, sizeof points.y);
    w += 2 * kMaxRows;
    for (const double v : {points.xMin, points.xMax, points.yMin, points.yMax})
        *w++ = std::bit_cast<uint64_t>(v);
    *w = static_cast<uint16_t>(points.count);
}

// Must mirror flatten's layout exactly, or an undo would write words into the wrong fields.
void unflatten(const uint64_t* w, DataTable& table, PointList& points) {
    for (Column& c : table.columns) {
        unsigned char head[kHeadWords * sizeof(uint64_t)];
        std::memcpy(head, w, sizeof head);
        std::memcpy(&c.count, head, sizeof c.count);
        std::memcpy(c.name, head + sizeof c.count, sizeof c.name);
        std::memcpy(c.values, w + kHeadWords, sizeof c.values);
        w += kColumnWords;
    }
    std::memcpy(points.x, w, sizeof points.x);
    std::memcpy(points.y, w + kMaxRows, sizeof points.y);
    w += 2 * kMaxRows;
    for (double* v : {&points.xMin, &points.xMax, &points.yMin, &points.yMax})
        *v = std::bit_cast<double>(*w++);
    points.count = static_cast<int16_t>(static_cast<uint16_t>(*w));
}

/// Appends the runs that turn before into after.
void appendRuns(std::vector<uint64_t>& out, const uint64_t* before, const uint64_t* after) {
    std::size_t i = 0;
    while (i < kStateWords) {
        if (before[i] == after[i]) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        std::size_t last = i;
        // The limit moves with last: changed words 5 and 7 form one run of three, where word 6
        // stores a zero XOR, but 5 and 8 form two runs.
        for (std::size_t j = i + 1; j < kStateWords && j <= last + kMergeGap + 1; ++j)
            if (before[j] != after[j]) last = j;
        out.push_back(uint64_t{first} << 32 | (last - first + 1));
        for (std::size_t k = first; k <= last; ++k)
            out.push_back(before[k] ^ after[k]);
        i = last + 1;
    }
}

}  // namespace

// Counts capacity, so runs must stay untouched once stored, or removal would subtract a different
// amount from m_bytes than was added.
std::size_t UndoHistory::costOf(const Step& step) {
    return sizeof(Step) + step.runs.capacity() * sizeof(uint64_t) + kHeapBlockOverhead;
}

void UndoHistory::takeState(const DataTable& table, const PointList& points) {
    m_seen.resize(kStateWords);
    flatten(table, points, m_seen.data());
}

void UndoHistory::reset(const DataTable& table, const PointList& points) {
    clearSteps();
    m_hasSaved = false;
    takeState(table, points);
    takeSavedMark();
}

// Called after the state has been taken, so changes made before markSaved but not yet recorded
// still count as part of the saved state.
void UndoHistory::takeSavedMark() {
    if (!m_savedPending) return;
    m_savedAt = m_position;
    m_hasSaved = true;
    m_savedPending = false;
}

bool UndoHistory::record(const DataTable& table, const PointList& points) {
    bool recorded = false;
    if (m_seen.empty()) {
        takeState(table, points);
    } else {
        m_scratch.resize(kStateWords);
        flatten(table, points, m_scratch.data());
        std::vector<uint64_t> runs;
        try {
            appendRuns(runs, m_seen.data(), m_scratch.data());
            if (!runs.empty()) {
                // Done only when something changed, so that an undo or redo without new edits
                // keeps the redo steps.
                dropRedoSteps();
                runs.shrink_to_fit();
                m_steps.push_back(Step{std::move(runs)});
                m_bytes += costOf(m_steps.back());
                ++m_position;
                recorded = true;
            }
        } catch (const std::bad_alloc&) {
            // No room for the step: the history starts afresh from here rather than lie.
            clearSteps();
            m_hasSaved = false;
        }
        // The old buffer becomes the next scratch, so later records reuse both.
        m_seen.swap(m_scratch);
        keepWithinCap();
    }
    takeSavedMark();
    return recorded;
}

// XOR is its own inverse, so one step serves both directions, provided m_seen holds the state on
// one side of it.
void UndoHistory::apply(const Step& step, DataTable& table, PointList& points) {
    const std::vector<uint64_t>& r = step.runs;
    for (std::size_t i = 0; i < r.size();) {
        const std::size_t first = static_cast<std::size_t>(r[i] >> 32);
        const std::size_t n = static_cast<std::size_t>(r[i] & 0xFFFFFFFFu);
        ++i;
        for (std::size_t k = 0; k < n; ++k)
            m_seen[first + k] ^= r[i + k];
        i += n;
    }
    unflatten(m_seen.data(), table, points);
}

bool UndoHistory::undo(DataTable& table, PointList& points) {
    // Brings m_seen in line with the table; edits not yet recorded become the step undone here.
    record(table, points);
    if (!canUndo()) return false;
    // With m_first 3 and m_position 5, undo takes index 1 and redo would take index 2.
    apply(m_steps[m_position - m_first - 1], table, points);
    --m_position;
    return true;
}

bool UndoHistory::redo(DataTable& table, PointList& points) {
    record(table, points);
    if (!canRedo()) return false;
    apply(m_steps[m_position - m_first], table, points);
    ++m_position;
    return true;
}

void UndoHistory::dropRedoSteps() {
    while (canRedo()) {
        m_bytes -= costOf(m_steps.back());
        m_steps.pop_back();
    }
    // New steps reuse the dropped positions: saved at 5, undone to 3 and edited twice, position 5
    // would otherwise pass for the saved state.
    if (m_hasSaved && m_savedAt > m_position) m_hasSaved = false;
}

void UndoHistory::keepWithinCap() {
    // Drops only steps behind the current position, even the newest if it alone exceeds the cap;
    // redo steps stay.
    while (m_bytes > m_capBytes && !m_steps.empty() && m_first < m_position) {
        m_bytes -= costOf(m_steps.front());
        m_steps.pop_front();
        ++m_first;
    }
}

void UndoHistory::clearSteps() {
    m_steps.clear();
    m_bytes = 0;
    // Positions run on instead of restarting at 0; equal ends with no steps make both canUndo and
    // canRedo false.
    m_first = m_position;
}

}  // namespace zepo
