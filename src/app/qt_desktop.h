#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/desktop.h"

class QPrinter;

namespace zepo {

/// The desktop on Qt: QMessageBox with German buttons, dialogs built from their templates, and
/// the standard file, font and colour dialogs.
class QtDesktop : public Desktop {
public:
    QtDesktop();
    ~QtDesktop() override;

    /// owner: the frame window, which owns every dialog.
    void setOwner(QWidget* owner) { m_owner = owner; }
    QWidget* owner() const { return m_owner; }

    int showMessage(Cp1252View text, Cp1252View caption, int flags) override;
    /// A message box that is shown without taking the focus and is not waited for.
    void showNotice(Cp1252View text, Cp1252View caption, int flags) override;
    int runDialog(int templateId, DialogProcedure& procedure) override;
    std::optional<std::filesystem::path> chooseFile(FileDialogRequest& request) override;
    bool chooseFont(FontDialogValue& value) override;
    bool chooseColour(Colour& colour, std::array<Colour, 16>& custom) override;
    void setWaitCursor(bool on) override;
    std::unique_ptr<PrintJob> choosePrinter() override;
    void pageSetup() override;

private:
    QPrinter& printer();

    QPointer<QWidget> m_owner;
    /// The window manager's frame around a dialog, learnt from the last one that ended.
    QMargins m_dialogFrame;
    int m_waitDepth = 0;
    /// One printer for the run, made on first use: what the page setup chose (paper,
    /// orientation) and the last print dialog's choice of printer hold for the next printout.
    std::unique_ptr<QPrinter> m_printer;
};

/// Qt file-dialog filter ("Text (*.TXT);;...") from a string-table filter ("Text|*.txt|...").
QString qtFileFilter(Cp1252View filter);

}  // namespace zepo
