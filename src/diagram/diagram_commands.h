#pragma once

#include "platform/canvas.h"

namespace zepo {

struct AppState;
struct FontChoice;
struct DiagramFonts;
struct DiagramColours;

/// "&X-Achse ..." and "&Y-Achse ..." of the menu "&Graph": the axis option dialogs.
void runXAxisOptions(AppState& app);
void runYAxisOptions(AppState& app);

/// The font dialog on one of the diagram fonts, the colour dialog on one of its colours.
void chooseFontOf(AppState& app, FontChoice DiagramFonts::*font);
void chooseColourOf(AppState& app, Colour DiagramColours::*colour);

/// The same as commands of their own, one per font or colour.
template <FontChoice DiagramFonts::*Font>
void chooseFontCommand(AppState& app) {
    chooseFontOf(app, Font);
}
template <Colour DiagramColours::*Which>
void chooseColourCommand(AppState& app) {
    chooseColourOf(app, Which);
}

/// The system's font dialog on font; on OK its LOGFONT, size and text colour change and the
/// plotter is repainted. False when cancelled (nothing changes).
bool chooseDiagramFont(AppState& app, FontChoice& font);
/// The system's colour dialog with the run's custom colours; on OK colour changes and the
/// plotter is repainted.
bool chooseDiagramColour(AppState& app, Colour& colour);

}  // namespace zepo
