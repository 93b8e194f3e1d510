#pragma once

// User actions that change the table, for the tests of what follows a change (the modified
// flag, the undo history).

#include <memory>
#include <string>

#include "app/command_dispatch.h"
#include "files/temp_dir.h"
#include "measure/measure_fakes.h"
#include "measure/measurement_devices.h"
#include "measure/yt_recorder.h"
#include "platform/virtual_keys.h"
#include "resources/command_ids.h"
#include "table/editor_fixture.h"

namespace zepo::test {

/// Escape first, so that the text replaces the cell's value.
inline void typeAndReturn(EditorFixture& f, const std::string& text) {
    editorCharacter(f.app, VK_ESCAPE);
    f.type(text);
    editorKeyDown(f.app, VK_RETURN);
}

/// Sixty readings of a fake RS-BOX, typed through the editor's own handlers by "&Start ...".
inline void slowMeasurement(EditorFixture& f) {
    FakeBoxBackend::Shared wire;
    BoxOptions o;
    o.inputs[0] = constantRaw(102);
    f.app.devices.serial.setBackend(std::make_unique<FakeBoxBackend>(f.t.clock, o, wire));
    auto keys = std::make_unique<TimedKeys>(f.t.clock);
    keys->press(f.t.clock.nowMs() + 5000);
    f.app.devices.setAbortKey(std::move(keys));
    dispatchCommand(f.app, CmdStart);
}

/// Three samples of the Y-t recorder, taken over into the table with "&Plotter".
inline void ytTransfer(EditorFixture& f) {
    FakeBoxBackend::Shared wire;
    BoxOptions o;
    o.inputs[0] = constantRaw(128);
    f.app.devices.serial.setBackend(std::make_unique<FakeBoxBackend>(f.t.clock, o, wire));
    f.t.desktop.dialogScripts.push_back([&f](FakeDialog& d) {
        d.itemRects[YtPlot] = Rect{0, 0, 500, 200};
        d.click(YtStart);
        for (int ms = 0; ms <= 2000; ms += 5) {
            d.tick();
            f.t.clock.advance(5);
        }
        d.click(IDOK);
    });
    dispatchCommand(f.app, CmdYtRecorder);
}

}  // namespace zepo::test
