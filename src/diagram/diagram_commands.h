#pragma once

#include "platform/canvas.h"

namespace zepo {

struct AppState;
struct FontChoice;

/// Graph commands 301-303 (option dialogs), 310-316 (fonts), 320-325 (colours).
void diagramCommand(AppState& app, int id);

/// The system's font dialog on font; on OK its LOGFONT, size and text colour change and the
/// plotter is repainted. False when cancelled (nothing changes).
bool chooseDiagramFont(AppState& app, FontChoice& font);
/// The system's colour dialog with the run's custom colours; on OK colour changes and the
/// plotter is repainted.
bool chooseDiagramColour(AppState& app, Colour& colour);

}  // namespace zepo
