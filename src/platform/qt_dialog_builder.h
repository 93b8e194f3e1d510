#pragma once

// Builds a Qt dialog from a dialog template and relays its events to a DialogProcedure: the
// procedure finds each control by its id, positions come from dialog units measured on the
// template's font.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <optional>

#include "platform/dialog_procedure.h"
#include "platform/dialog_template.h"

class QButtonGroup;
class QTimer;

namespace zepo {

class QtDialog : public QDialog, public DialogControls {
public:
    QtDialog(const DialogTemplate& dialogTemplate, DialogProcedure& procedure, QWidget* owner);

    /// Runs the dialog modally; returns the procedure's result.
    int run();

    /// The window manager's frame around the client area, as an earlier dialog had it when it
    /// ended: a remembered window rectangle includes the frame, the size Qt sets does not.
    void setFrameMargins(const QMargins& margins) { m_frame = margins; }
    /// The frame as this dialog had it when it ended on the screen; none if it never showed.
    std::optional<QMargins> frameWhenEnded() const;

    /// The control with id, or null.
    QWidget* control(int id) const { return m_controls.value(id); }
    /// Every control, in the order of the template.
    const QList<QWidget*>& controlsInOrder() const { return m_ordered; }
    /// Pixels of a dialog-unit rectangle.
    QRect toPixels(int x, int y, int w, int h) const;

    // DialogControls.
    std::string itemText(int id) const override;
    void setItemText(int id, Cp1252View text) override;
    bool isChecked(int id) const override;
    void setChecked(int id, bool checked) override;
    void enableItem(int id, bool enabled) override;
    void clearList(int id) override;
    void addListItem(int id, Cp1252View text) override;
    void setListSelection(int id, int index) override;
    int listSelection(int id) const override;
    void setFocusItem(int id) override;
    Rect windowRect() const override;
    void moveWindow(const Rect& r) override;
    void close() override;
    void endDialog(int result) override;
    void setTimer(int ms) override;
    void invalidateItem(int id) override;
    void repaintItemNow(int id) override;
    Rect itemClientRect(int id) const override;
    Canvas* itemCanvas(int id, ItemShown shown = ItemShown::WholeLater) override;
    void showItemPart(int id, const Rect& part) override;
    std::unique_ptr<Canvas> createPicture(int w, int h) override;
    void postClick(int id) override;

    DialogProcedure& procedure() { return m_procedure; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void accept() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build(const DialogTemplate& t);
    void command(int id, int notification);
    void fitText(QWidget* w) const;
    void focusFirstControl();
    void nameControls(const DialogTemplate& t);
    void settleRadioTabStops();

    DialogProcedure& m_procedure;
    QHash<int, QWidget*> m_controls;
    QList<QWidget*> m_ordered;
    /// The first enabled one gets the focus unless the procedure sets it.
    QList<QWidget*> m_tabStops;
    QList<QButtonGroup*> m_radioGroups;
    bool m_focusSet = false;
    int m_clientWidth = 0;
    /// The frame given for moveWindow, then the one measured when the dialog ends.
    QMargins m_frame;
    bool m_frameMeasured = false;
    QTimer* m_timer = nullptr;
    int m_baseX = 6;   ///< average character width of the dialog font
    int m_baseY = 13;  ///< its height
    int m_result = 0;
    bool m_ended = false;
    bool m_inClose = false;
};

}  // namespace zepo
