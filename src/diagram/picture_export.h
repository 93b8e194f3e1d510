#pragma once

namespace zepo {

struct AppState;

/// "Bild sichern ...": the save dialog with PNG, SVG and PDF, the overwrite question, then the
/// plotter's diagram as a picture in the format of the chosen name, written whole or not at all.
void saveDiagramPicture(AppState& app);

}  // namespace zepo
