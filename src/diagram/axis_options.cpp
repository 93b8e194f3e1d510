/*
 * Carries the settings of one axis into a dialog and back. The proc keeps a reference to that axis
 * inside the app's diagram settings, so reading the controls writes straight into them and ends
 * with a request to repaint the plotter. Numbers pass through the formula evaluator on the way
 * back, so a field may hold an expression.
 */
#include "diagram/axis_options.h"

#include <cstdio>

#include "formula/formula_evaluator.h"
#include "state/app_state.h"

namespace zepo {

namespace {

using namespace axis_options_dialog;

int16_t flag(const DialogControls& c, int id) {
    return c.isChecked(id) ? 1 : 0;
}

// Writes six significant digits: 0.1234567 shows as 0.123457, and readControls evaluates that
// text.
void setNumber(DialogControls& c, int id, double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%lg", v);
    c.setItemText(id, Cp1252View(text));
}

}  // namespace

// The axis selects both the dialog memory and the settings, and the two must belong to the same
// axis.
AxisOptionsProc::AxisOptionsProc(AppState& app, Axis axis)
    : CommonDialog(axis == Axis::X ? app.dialogMemory.xopt : app.dialogMemory.yopt),
      m_app(app),
      m_axis(axis == Axis::X ? app.diagram.xAxis : app.diagram.yAxis) {}

void AxisOptionsProc::fillControls(DialogControls& c) {
    const AxisOptions& a = m_axis;
    c.setChecked(kMajor, a.major);
    c.setChecked(kMinor, a.minor);
    c.setChecked(kValue, a.value);
    c.setChecked(kMajgrid, a.majgrid);
    c.setChecked(kMingrid, a.mingrid);
    c.setChecked(kLog, a.log);
    c.setChecked(kNoError, a.n);
    c.setChecked(kAbsolute, a.a);
    c.setChecked(kRelative, a.r);
    c.setItemText(kAbsText, a.abs.text());
    c.setItemText(kRelText, a.rel.text());
    c.setChecked(kAuto, a.autoScale);
    c.setChecked(kManual, !a.autoScale);
    setNumber(c, kLow, a.umn);
    setNumber(c, kHigh, a.umx);
    setNumber(c, kStep, a.uein);
}

bool AxisOptionsProc::readControls(DialogControls& c) {
    AxisOptions& a = m_axis;
    a.abs = c.itemText(kAbsText);
    a.rel = c.itemText(kRelText);
    a.major = flag(c, kMajor);
    a.minor = flag(c, kMinor);
    a.value = flag(c, kValue);
    a.majgrid = flag(c, kMajgrid);
    a.mingrid = flag(c, kMingrid);
    a.log = flag(c, kLog);
    a.n = flag(c, kNoError);
    a.a = flag(c, kAbsolute);
    a.r = flag(c, kRelative);
    a.autoScale = flag(c, kAuto);
    // The limits are stored as evaluated, even when low is not below high; scaleAxes then refuses
    // the scale.
    a.umn = m_app.formula.evaluate(c.itemText(kLow));
    a.umx = m_app.formula.evaluate(c.itemText(kHigh));
    const double step = m_app.formula.evaluate(c.itemText(kStep));
    // Keeps the step positive: 0 or -2 is stored as 1.
    a.uein = step > 0 ? step : 1.0;  // NaN too
    m_app.windows().repaintPlotter();
    return true;
}

void runAxisOptions(AppState& app, Axis axis) {
    AxisOptionsProc proc(app, axis);
    runDialog(app, proc,
              axis == Axis::X ? AxisOptionsProc::kXTemplate : AxisOptionsProc::kYTemplate);
}

}  // namespace zepo
