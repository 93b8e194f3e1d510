#pragma once

// The one application-state object: every record that exists once per process, and the
// services (clock, desktop, windows, the subsystems' machinery) through which the core reaches
// the outside.

#include <cstdint>
#include <memory>

#include "model/data_table.h"
#include "model/diagram_settings.h"
#include "model/diagram_state.h"
#include "model/editor_view.h"
#include "model/file_state.h"
#include "model/formula_texts.h"
#include "model/measurement_parameters.h"
#include "model/point_list.h"
#include "model/recorder_memory.h"
#include "model/scanner_state.h"
#include "model/undo_history.h"
#include "model/unsaved_table_data.h"
#include "platform/canvas.h"
#include "platform/desktop.h"
#include "platform/fixed_text.h"
#include "platform/millisecond_clock.h"
#include "platform/window_host.h"
#include "state/app_services.h"
#include "state/dialog_runner.h"
#include "state/math_error_notice.h"

namespace zepo {

struct AppState {
    /// buildServices makes the formula evaluator, the devices and the journal (app/ has the
    /// program's own).
    AppState(MillisecondClock& clock, Desktop& desktop, AppServicesBuilder buildServices,
             uint32_t randomSeed = 1);
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Services.
    MillisecondClock& clock;
    Desktop& desktop;
    WindowHost& windows() { return m_windows ? *m_windows : m_noWindows; }
    void setWindowHost(WindowHost* host) { m_windows = host; }
    MathErrorNotice mathNotice;

private:
    /// Before the members that refer into it.
    std::unique_ptr<AppServices> m_services;

public:
    /// The editor's drawing surface while the editor window exists (a test may set its own).
    Canvas* editorSurface = nullptr;

    // Data (Part of the table subsystem). table is null until allocateTable, or when it failed.
    std::unique_ptr<DataTable> table;
    Column columnClipboard{};
    std::unique_ptr<PointList> currentPoints;
    std::unique_ptr<PointList> backupPoints;
    EditorView editor;
    /// The steps of the table and the current point list that undo and redo walk.
    UndoHistory undo;

    // Formulas.
    FormulaTexts formulaTexts;
    FormulaEvaluator& formula;

    // Diagram.
    DiagramSettings diagram;
    DiagramState diagramState;

    // Files.
    FileState files;
    /// The modified flag and the recovery journal.
    UnsavedTable unsaved{m_services->journal()};

    // The oscilloscope scanner's settings and stored traces, kept for the run.
    ScopeState scope;

    // Measurement parameters, in memory only.
    MeasurementParameters measurement;
    /// The serial link, the card port and the keyboard check of the measurements.
    MeasurementDevices& devices;
    /// The recorders' choices, kept between openings.
    RecorderMemory recorders;

    // Dialogs: the template number of the running modal dialog (0 when none) and the
    // remembered state of the common pattern.
    int16_t currentDialog = 0;
    DialogMemory dialogMemory;
    /// Commands in progress: more than one while a command's dialog or run lets another in.
    int commandsRunning = 0;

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
