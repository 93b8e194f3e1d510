/*
 * Carries the diagram's titles, frame, marker, line and curve choices and the marker radius into a
 * dialog and back. fillControls shows the settings; readControls stores every control into them
 * directly and then has the plotter repainted.
 */
#include "diagram/diagram_options.h"

#include <cstdio>

#include "formula/formula_evaluator.h"
#include "state/app_state.h"

namespace zepo {

namespace {

using namespace diagram_options_dialog;

int16_t flag(const DialogControls& c, int id) {
    return c.isChecked(id) ? 1 : 0;
}

}  // namespace

DiagramOptionsProc::DiagramOptionsProc(AppState& app)
    : CommonDialog(app.dialogMemory.graf), m_app(app) {}

void DiagramOptionsProc::fillControls(DialogControls& c) {
    const DiagramSettings& d = m_app.diagram;
    c.setItemText(kTitel, d.Titel.text());
    c.setItemText(kXachse, d.Xachse.text());
    c.setItemText(kYachse, d.Yachse.text());
    c.setItemText(kNotiz, d.Notiz.text());
    c.setChecked(kRahmen, d.Rahmen);
    // "&Keine" after the kinds: where a profile set both, an exclusive group shows "&Keine",
    // and OK keeps what it shows.
    c.setChecked(kPunkt, d.Punkt);
    c.setChecked(kKreis, d.Kreis);
    c.setChecked(kRaute, d.Raute);
    c.setChecked(kKreuz, d.Kreuz);
    // The "none" buttons have no setting of their own: they show that Punkte, Kurve or Regress is
    // 0, and readControls turns them back into those switches.
    if (!d.Punkte) c.setChecked(kNoMarker, true);
    c.setChecked(kDirekt, d.Linear);
    c.setChecked(kBezier, d.Gemittel);
    c.setChecked(kSpline, d.Exakt);
    if (!d.Kurve) c.setChecked(kNoLine, true);
    c.setChecked(kRlin, d.Rlin);
    c.setChecked(kRpot, d.Rpot);
    c.setChecked(kRexp, d.Rexp);
    c.setChecked(kRlog, d.Rlog);
    c.setChecked(kRfunk, d.Rfunk);
    if (!d.Regress) c.setChecked(kNoCurve, true);
    char radius[64];
    // Two decimals are shown, and readControls evaluates that text: a radius of 1.256 comes back
    // as 1.26 after OK.
    std::snprintf(radius, sizeof radius, "%1.2f", d.Radius);
    c.setItemText(kRadius, Cp1252View(radius));
}

bool DiagramOptionsProc::readControls(DialogControls& c) {
    DiagramSettings& d = m_app.diagram;
    d.Titel = c.itemText(kTitel);
    d.Xachse = c.itemText(kXachse);
    d.Yachse = c.itemText(kYachse);
    d.Notiz = c.itemText(kNotiz);
    d.Rahmen = flag(c, kRahmen);
    // On unless "none" is checked, whatever the kinds below hold. With Punkte 1 and all four
    // shapes 0, markerCodeFor falls back to 11.
    d.Punkte = c.isChecked(kNoMarker) ? 0 : 1;
    d.Punkt = flag(c, kPunkt);
    d.Kreis = flag(c, kKreis);
    d.Raute = flag(c, kRaute);
    d.Kreuz = flag(c, kKreuz);
    d.Kurve = c.isChecked(kNoLine) ? 0 : 1;
    d.Linear = flag(c, kDirekt);
    d.Gemittel = flag(c, kBezier);
    d.Exakt = flag(c, kSpline);
    d.Regress = c.isChecked(kNoCurve) ? 0 : 1;
    d.Rlin = flag(c, kRlin);
    d.Rpot = flag(c, kRpot);
    d.Rexp = flag(c, kRexp);
    d.Rlog = flag(c, kRlog);
    // drawDiagramCurves tests this flag without looking at Regress, so it has to be stored in its
    // own right.
    d.Rfunk = flag(c, kRfunk);
    const double radius = m_app.formula.evaluate(c.itemText(kRadius));
    // The radius stays positive: 0 or -2 is stored as 1.
    d.Radius = radius > 0 ? radius : 1.0;  // NaN too
    // Comes last so that the repaint finds all the new settings in place.
    m_app.windows().repaintPlotter();
    return true;
}

void runDiagramOptions(AppState& app) {
    DiagramOptionsProc proc(app);
    runDialog(app, proc, DiagramOptionsProc::kTemplate);
}

}  // namespace zepo
