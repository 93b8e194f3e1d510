/*
 * Connects the diagram menu to the axis, font and colour dialogs. The font and colour commands
 * take a member pointer, which picks the entry in the app's live settings that the dialog may
 * change. An accepted choice is stored before the plotter is asked to repaint.
 */
#include "diagram/diagram_commands.h"

#include "diagram/axis_options.h"
#include "diagram/diagram_options.h"
#include "state/app_state.h"

namespace zepo {

bool chooseDiagramFont(AppState& app, FontChoice& font) {
    // The dialog edits this copy, so cancelling leaves font as it was.
    FontDialogValue value{font.logFont, font.iPointSize, font.rgbColors};
    if (!app.desktop.chooseFont(value)) return false;
    font.logFont = value.logFont;
    font.iPointSize = static_cast<int16_t>(value.pointSizeTenths);
    font.rgbColors = value.colour;
    app.windows().repaintPlotter();
    return true;
}

bool chooseDiagramColour(AppState& app, Colour& colour) {
    // Also a copy, written back only after the dialog is accepted.
    Colour chosen = colour;
    if (!app.desktop.chooseColour(chosen, app.diagram.customColours)) return false;
    colour = chosen;
    app.windows().repaintPlotter();
    return true;
}

void runXAxisOptions(AppState& app) {
    runAxisOptions(app, Axis::X);
}

void runYAxisOptions(AppState& app) {
    runAxisOptions(app, Axis::Y);
}

void chooseFontOf(AppState& app, FontChoice DiagramFonts::*font) {
    chooseDiagramFont(app, app.diagram.fonts.*font);
}

void chooseColourOf(AppState& app, Colour DiagramColours::*colour) {
    chooseDiagramColour(app, app.diagram.colours.*colour);
}

}  // namespace zepo
