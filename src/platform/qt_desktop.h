#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/desktop.h"

namespace zepo {

/// The desktop on Qt: QMessageBox with German buttons, dialogs built from their templates, and
/// the standard file, font and colour dialogs.
class QtDesktop : public Desktop {
public:
    /// owner: the frame window, which owns every dialog.
    void setOwner(QWidget* owner) { m_owner = owner; }
    QWidget* owner() const { return m_owner; }

    int showMessage(std::string_view text, std::string_view caption, int flags) override;
    int runDialog(int templateId, DialogProcedure& procedure) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    bool chooseFont(FontDialogValue& value) override;
    bool chooseColour(Colour& colour, std::array<Colour, 16>& custom) override;
    void setWaitCursor(bool on) override;

private:
    QPointer<QWidget> m_owner;
    int m_waitDepth = 0;
};

/// Qt file-dialog filter ("Text (*.TXT);;...") from a string-table filter ("Text|*.txt|...").
QString qtFileFilter(std::string_view filter);

}  // namespace zepo
