#pragma once

// The one application-state object: every record that exists once per process, and the
// services (clock, desktop, windows) through which the core reaches the outside.

#include <cstdint>
#include <memory>

#include "diagram/diagram_settings.h"
#include "diagram/diagram_state.h"
#include "files/file_state.h"
#include "files/unsaved_table.h"
#include "formula/formula_evaluator.h"
#include "formula/formula_texts.h"
#include "measure/measurement_devices.h"
#include "measure/measurement_parameters.h"
#include "measure/recorder_memory.h"
#include "measure/scanner_state.h"
#include "platform/canvas.h"
#include "platform/desktop.h"
#include "platform/fixed_text.h"
#include "platform/millisecond_clock.h"
#include "platform/window_host.h"
#include "state/dialog_runner.h"
#include "state/math_error_notice.h"
#include "table/data_table.h"
#include "table/editor_view.h"
#include "table/point_list.h"

namespace zepo {

struct AppState {
    AppState(MillisecondClock& clock, Desktop& desktop, uint32_t randomSeed = 1);
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Services.
    MillisecondClock& clock;
    Desktop& desktop;
    WindowHost& windows() { return m_windows ? *m_windows : m_noWindows; }
    void setWindowHost(WindowHost* host) { m_windows = host; }
    MathErrorNotice mathNotice;
    /// The editor's drawing surface while the editor window exists (a test may set its own).
    Canvas* editorSurface = nullptr;

    // Data (Part of the table subsystem). table is null until allocateTable, or when it failed.
    std::unique_ptr<DataTable> table;
    Column columnClipboard{};
    std::unique_ptr<PointList> currentPoints;
    std::unique_ptr<PointList> backupPoints;
    EditorView editor;

    // Formulas.
    FormulaTexts formulaTexts;
    FormulaEvaluator formula;

    // Diagram.
    DiagramSettings diagram;
    DiagramState diagramState;

    // Files.
    FileState files;
    /// The modified flag and the recovery journal.
    UnsavedTable unsaved;

    // The oscilloscope scanner's settings and stored traces, kept for the run.
    ScopeState scope;

    // Measurement parameters, in memory only.
    MeasurementParameters measurement;
    /// The serial link, the card port and the keyboard check of the measurements.
    MeasurementDevices devices{clock, desktop};
    /// The recorders' choices, kept between openings.
    RecorderMemory recorders;

    // Dialogs: the template number of the running modal dialog (0 when none) and the
    // remembered state of the common pattern.
    int16_t currentDialog = 0;
    DialogMemory dialogMemory;

    /// The plotter's status line.
    FixedText<80> statusText{" INFO"};

    /// The frame's client size and the menu-bar height, kept by the frame.
    struct FrameMetrics {
        int16_t clientWidth = 640;
        int16_t clientHeight = 480;
        int16_t menuBarHeight = 20;
    } frame;

    /// True once the table and both point lists exist; commands that need them check it.
    bool dataReady() const { return table && currentPoints && backupPoints; }

private:
    WindowHost* m_windows = nullptr;
    WindowHost m_noWindows;
};

}  // namespace zepo
