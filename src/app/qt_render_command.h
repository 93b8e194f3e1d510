#pragma once

#include <QString>
#include <ostream>

#include "app/render_command.h"

namespace zepo {

/// Loads request.input with its companion profile as "Laden ..." does and writes the diagram,
/// drawn as the plotter draws a client area of request.size, to request.output (whole or not
/// at all). 0 on success; otherwise kRenderFailed with a German message on err. Messages the
/// drawing raises (a math error) go to err as well. Needs the application object.
int renderDiagramFile(const RenderRequest& request, std::ostream& err);

/// The height of the frame's menu bar, which the plotter leaves empty at the top of its
/// client area (its status line lies there), without a frame.
int frameMenuBarHeight();

/// The whole run of "zepo --render ...": on the offscreen platform, so no display is needed,
/// and without the single-instance lock; with the fonts of fontFolder when it exists.
int runRenderCommand(int argc, char** argv, const RenderRequest& request,
                     const QString& fontFolder);

}  // namespace zepo
