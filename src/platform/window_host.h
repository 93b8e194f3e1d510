#pragma once

#include <string>
#include <string_view>

#include "platform/encoded_text.h"
#include "platform/picture_format.h"

namespace zepo {

/// What core flows need of the frame and its document windows. The Qt frame implements it;
/// core tests use the silent default. Every method has an empty default so that a new need is
/// one added method.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    /// Copy what the core drew into the editor's surface to the screen now.
    virtual void updateEditor() {}
    /// Invalidate the plotter: the diagram is drawn anew on its next paint.
    virtual void repaintPlotter() {}
    /// The point list grew by one point at its end: the plotter draws what that changes, or
    /// the whole diagram anew where more changed (the scaling, a curve through all points).
    virtual void showAddedPoint() { repaintPlotter(); }
    /// Repaint the plotter's status line (statusText changed).
    virtual void repaintStatus() {}
    /// Bring the editor forward and give it the focus.
    virtual void activateEditor() {}
    virtual void activatePlotter() {}
    /// The plotter window's title: the data file's name after a load or "Sichern als ...".
    virtual void setPlotterCaption(Cp1252View) {}
    /// Whether the editor window is minimised (an icon).
    virtual bool editorMinimised() const { return false; }
    /// Serve pending paint requests during a long operation (no user input is handled).
    virtual void processPaintEvents() {}
    /// The plotter's diagram drawn afresh at its size as the bytes of a picture file; empty
    /// when there is no plotter or the picture could not be made.
    virtual std::string plotterPicture(PictureFormat) { return {}; }

    // Frame commands.
    virtual void closeFrame() {}
    virtual void highlightMenuTitle(int /*position*/, bool /*on*/) {}
    virtual void openFullScreen() {}
    virtual void cascadeChildren() {}
    virtual void arrangeIcons() {}
    virtual void sideBySide() {}
    /// Window-menu entries 0 (editor) and 1 (plotter).
    virtual void windowMenuEntry(int /*child*/) {}
    virtual void systemCommand(int /*command*/) {}
};

}  // namespace zepo
