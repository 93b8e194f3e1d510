#include "app/status_window.h"

#include <QPainter>
#include <QWidget>

#include "app/app_state.h"
#include "platform/qt_text.h"

namespace zepo {
namespace {

class StatusWindow : public QWidget {
public:
    StatusWindow(AppState& app, QWidget& parent) : QWidget(&parent), m_app(app) {
        setObjectName("STATUS");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(192, 192, 192));
        p.setPen(Qt::black);
        p.drawText(QRect(2, 0, width() - 2, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fromCp1252(m_app.statusText.view()));
    }

private:
    AppState& m_app;
};

}  // namespace

QWidget* createStatusWindow(AppState& app, QWidget& parent) {
    return new StatusWindow(app, parent);
}

}  // namespace zepo
