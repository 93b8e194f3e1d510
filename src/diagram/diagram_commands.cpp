/*
 * Carries out the diagram's option, font and colour commands. diagramCommand opens a dialog for
 * 301 to 303; for other ids fontOf or colourOf yields a pointer into app.diagram, and the matching
 * chooser writes the new value through it. An id that neither knows has no effect.
 */
#include "diagram/diagram_commands.h"

#include "diagram/axis_options.h"
#include "diagram/diagram_options.h"
#include "state/app_state.h"

namespace zepo {

namespace {

FontChoice* fontOf(DiagramFonts& f, int id) {
    switch (id) {
        case 310:
            return &f.Titel;
        case 311:
            return &f.Xachse;
        case 312:
            return &f.Xnum;
        case 313:
            return &f.Yachse;
        case 314:
            return &f.Ynum;
        case 315:
            return &f.Formel;
        case 316:
            return &f.Notiz;
        default:
            return nullptr;
    }
}

Colour* colourOf(DiagramColours& c, int id) {
    switch (id) {
        case 320:
            return &c.Rahmen;
        case 321:
            return &c.Xachse;
        case 322:
            return &c.Yachse;
        case 323:
            return &c.Punkte;
        case 324:
            return &c.Verbinde;
        case 325:
            return &c.Funktion;
        default:
            return nullptr;
    }
}

}  // namespace

bool chooseDiagramFont(AppState& app, FontChoice& font) {
    // The dialog works on a copy, so a refused choice leaves the font as it was. Sizes are in
    // tenths of a point: 12 points is 120.
    FontDialogValue value{font.logFont, font.iPointSize, font.rgbColors};
    if (!app.desktop.chooseFont(value)) return false;
    font.logFont = value.logFont;
    font.iPointSize = static_cast<int16_t>(value.pointSizeTenths);
    font.rgbColors = value.colour;
    app.windows().repaintPlotter();
    return true;
}

bool chooseDiagramColour(AppState& app, Colour& colour) {
    // The colour is edited in a copy as well, while customColours is handed over directly from the
    // settings.
    Colour chosen = colour;
    if (!app.desktop.chooseColour(chosen, app.diagram.customColours)) return false;
    colour = chosen;
    app.windows().repaintPlotter();
    return true;
}

void diagramCommand(AppState& app, int id) {
    if (id == 301) return runDiagramOptions(app);
    if (id == 302) return runAxisOptions(app, Axis::X);
    if (id == 303) return runAxisOptions(app, Axis::Y);
    // Null means the id is not a font command, and the search goes on among the colours.
    if (FontChoice* font = fontOf(app.diagram.fonts, id)) {
        chooseDiagramFont(app, *font);
        return;
    }
    if (Colour* colour = colourOf(app.diagram.colours, id)) chooseDiagramColour(app, *colour);
}

}  // namespace zepo
