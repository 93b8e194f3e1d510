#include "app/qt_desktop.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <cstring>
#include <optional>

#include "platform/qt_dialog_builder.h"
#include "platform/qt_painter_canvas.h"
#include "platform/qt_text.h"
#include "resources/dialog_templates.h"

namespace zepo {
namespace {

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
Colour fromQColor(const QColor& c) {
    return rgb(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

/// Device coordinates are 16-bit: a page that would be wider or higher than that in the
/// printer's pixels is printed at a lower resolution.
void fitResolution(QPrinter& printer) {
    const QSizeF inches = printer.pageLayout().paintRect(QPageLayout::Inch).size();
    const double longest = std::max(inches.width(), inches.height());
    if (longest > 0 && longest * printer.resolution() > 32767)
        printer.setResolution(std::max(1, int(32767 / longest)));
}

/// The printable area in the printer's pixels and in millimetres, as the painter sees it.
DeviceSize pageDeviceSize(const QPrinter& printer) {
    return DeviceSize{std::max(1, printer.width()), std::max(1, printer.height()),
                      std::max(1, printer.widthMM()), std::max(1, printer.heightMM())};
}

/// The job draws with a painter on the printer; the printer itself belongs to the desktop.
class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(QPrinter& printer) : m_printer(printer) {}
    ~QtPrintJob() override { endDocument(); }

    bool startDocument(Cp1252View name) override {
        m_printer.setDocName(fromCp1252(name));
        fitResolution(m_printer);
        if (!m_painter.begin(&m_printer)) return false;
        m_canvas.emplace(m_painter, pageDeviceSize(m_printer));
        return true;
    }
    Canvas& page() override { return *m_canvas; }
    // The one page goes out with the end of the document.
    void endPage() override {}
    void endDocument() override {
        m_canvas.reset();
        if (m_painter.isActive()) m_painter.end();
    }

private:
    QPrinter& m_printer;
    QPainter m_painter;
    std::optional<QtPainterCanvas> m_canvas;
};

/// Takes the name in the file-name field as the user typed it: a full path, a path relative
/// to the folder shown, or a bare name. Qt's own handling fails on a full path typed into the
/// folder it shows: its completion selects each folder on the way in the list, and the first
/// of them, "/", is then opened instead of the file.
class TypedPathFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    /// The file accepted, or "" when cancelled.
    QString chosenPath() const {
        if (!m_typed.isEmpty()) return m_typed;
        return result() == QDialog::Accepted && !selectedFiles().isEmpty() ? selectedFiles().front()
                                                                           : QString();
    }

    /// The extension a bare name gets. Not Qt's default suffix: with it, Qt selects "a.txt"
    /// in the list while "a" is typed into a field without focus, and sets the field to it.
    void setAddedSuffix(const QString& suffix) { m_addedSuffix = suffix; }

    void accept() override {
        auto* edit = findChild<QLineEdit*>("fileNameEdit");
        const QString typed = edit ? edit->text() : QString();
        // Several quoted names, or none: Qt's own way.
        if (typed.isEmpty() || typed.startsWith('"')) return QFileDialog::accept();
        QFileInfo info(typedPath(typed));
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
            edit->clear();
            return;
        }
        // As Qt does: only a name without any dot gets the extension.
        if (!info.exists() && !info.fileName().contains(QLatin1Char('.')) &&
            !m_addedSuffix.isEmpty())
            info.setFile(info.filePath() + '.' + m_addedSuffix);
        const bool mustExist = acceptMode() == AcceptOpen && fileMode() == ExistingFile;
        // A missing file to open: Qt says so in its own words.
        if (mustExist && !info.exists()) return QFileDialog::accept();
        if (!info.absoluteDir().exists()) return QFileDialog::accept();
        m_typed = info.absoluteFilePath();
        setDirectory(info.absolutePath());  // where the next dialog opens
        QDialog::accept();
    }

private:
    QString typedPath(const QString& typed) const {
        if (typed == "~" || typed.startsWith("~/")) return QDir::homePath() + typed.mid(1);
        return directory().absoluteFilePath(typed);
    }

    QString m_typed;
    QString m_addedSuffix;
};

}  // namespace

QtDesktop::QtDesktop() = default;
QtDesktop::~QtDesktop() = default;

namespace {

QMessageBox::Icon iconOf(int flags) {
    switch (flags & 0xF0) {
        case MB_ICONSTOP:
            return QMessageBox::Critical;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtDesktop::showMessage(Cp1252View text, Cp1252View caption, int flags) {
    QWidget* owner = QApplication::activeWindow();
    if (!owner) owner = m_owner;
    QMessageBox box(owner);
    box.setWindowTitle(fromCp1252(caption));
    box.setText(fromCp1252(text));
    box.setIcon(iconOf(flags));
    const int buttons = flags & 0x0F;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL || buttons == MB_YESNOEXPORTCANCEL) {
        QPushButton* yes = box.addButton("&Ja", QMessageBox::YesRole);
        QPushButton* no = box.addButton("&Nein", QMessageBox::NoRole);
        QPushButton* exporting =
            buttons == MB_YESNOEXPORTCANCEL
                ? box.addButton("&Tabelle exportieren ...", QMessageBox::ActionRole)
                : nullptr;
        QPushButton* cancel =
            buttons != MB_YESNO ? box.addButton("Abbrechen", QMessageBox::RejectRole) : nullptr;
        box.setDefaultButton(yes);
        // Without a cancel button, Escape is the safe answer: no.
        box.setEscapeButton(cancel ? cancel : no);
        box.exec();
        if (box.clickedButton() == yes) return IDYES;
        if (box.clickedButton() == no) return IDNO;
        if (exporting && box.clickedButton() == exporting) return IDEXPORT;
        return cancel ? IDCANCEL : IDNO;
    }
    QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (buttons == MB_OKCANCEL) cancel = box.addButton("Abbrechen", QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel ? cancel : ok);
    box.exec();
    return cancel && box.clickedButton() == cancel ? IDCANCEL : IDOK;
}

void QtDesktop::showNotice(Cp1252View text, Cp1252View caption, int flags) {
    auto* box = new QMessageBox(iconOf(flags), fromCp1252(caption), fromCp1252(text),
                                QMessageBox::NoButton, m_owner);
    box->setObjectName("NOTICE");
    box->addButton("OK", QMessageBox::AcceptRole);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The keys stay with the window the user works in (a key ends a measurement).
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->show();
}

int QtDesktop::runDialog(int templateId, DialogProcedure& procedure) {
    const DialogTemplate* t = findDialogTemplate(templateId);
    if (!t) return IDCANCEL;
    QtDialog dialog(*t, procedure, m_owner);
    dialog.setFrameMargins(m_dialogFrame);
    const int result = dialog.run();
    if (const auto frame = dialog.frameWhenEnded()) m_dialogFrame = *frame;
    return result;
}

QString qtFileFilter(Cp1252View filter) {
    // Pairs of description and pattern, separated by '|'.
    const QStringList parts = fromCp1252(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        // Names of either case: "MESSUNG.TXT" shows beside "messung.txt" where the file
        // system tells them apart.
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            for (const QString& spelling : {p.toLower(), p.toUpper()})
                if (!patterns.contains(spelling)) patterns << spelling;
        }
        out << QString("%1 (%2)").arg(parts[i].section(" (", 0, 0), patterns.join(' '));
    }
    return out.join(";;");
}

/// The extension a name filter stands for, lower case: "pdf" for "PDF-Dokumente (*.pdf *.PDF)";
/// empty for one of several or of any extension.
QString filterSuffix(const QString& filter) {
    const QString patterns = filter.section('(', -1).section(')', 0, 0);
    const QString first = patterns.section(' ', 0, 0);
    if (!first.startsWith("*.")) return {};
    const QString suffix = first.mid(2).toLower();
    if (suffix.contains(QRegularExpression("[*?\\[]"))) return {};
    return suffix;
}

std::optional<std::filesystem::path> QtDesktop::chooseFile(FileDialogRequest& request) {
    TypedPathFileDialog dialog(
        m_owner, fromCp1252(Cp1252View(request.title)),
        request.initialDir.empty() ? QString() : QDir(request.initialDir).absolutePath());
    dialog.setAcceptMode(request.kind == FileDialogRequest::Kind::Save ? QFileDialog::AcceptSave
                                                                       : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == FileDialogRequest::Kind::Open && request.mustExist
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    // The program asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // "*" stands for no particular extension; Qt would append it literally.
    QString fallbackSuffix;
    if (!request.defaultExtension.empty() && request.defaultExtension != "*")
        fallbackSuffix = fromCp1252(Cp1252View(request.defaultExtension)).toLower();
    dialog.setAddedSuffix(fallbackSuffix);
    const QString filters = qtFileFilter(Cp1252View(request.filter));
    const QStringList list = filters.isEmpty() ? QStringList() : filters.split(";;");
    if (!list.isEmpty()) {
        dialog.setNameFilters(list);
        const int index = std::clamp(request.filterIndex, 1, int(list.size())) - 1;
        dialog.selectNameFilter(list[index]);
        // The file type chosen decides the extension a bare name gets.
        const auto suffixFor = [&dialog, fallbackSuffix](const QString& filter) {
            const QString suffix = filterSuffix(filter);
            dialog.setAddedSuffix(suffix.isEmpty() ? fallbackSuffix : suffix);
        };
        suffixFor(list[index]);
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, suffixFor);
    }
    if (!request.initialName.empty()) dialog.selectFile(QFileInfo(request.initialName).filePath());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (const qsizetype chosenType = list.indexOf(dialog.selectedNameFilter()); chosenType >= 0)
        request.filterIndex = int(chosenType) + 1;
    const QString chosen = dialog.chosenPath();
    if (chosen.isEmpty()) return std::nullopt;
    // In the file system's own spelling: cp1252 would turn a name it lacks into '?'.
    return QFileInfo(chosen).filesystemFilePath();
}

bool QtDesktop::chooseFont(FontDialogValue& value) {
    LogFont lf = value.logFont;
    QFont initial(QString::fromLatin1(lf.lfFaceName, qsizetype(strnlen(lf.lfFaceName, 32))));
    initial.setPointSizeF(value.pointSizeTenths / 10.0 > 0 ? value.pointSizeTenths / 10.0 : 16.0);
    initial.setWeight(
        static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight ? lf.lfWeight : 400, 100, 900)));
    initial.setItalic(lf.lfItalic);
    initial.setUnderline(lf.lfUnderline);
    initial.setStrikeOut(lf.lfStrikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, m_owner);
    if (!ok) return false;
    const QByteArray face = chosen.family().toLatin1();
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, face.constData(), std::min<std::size_t>(face.size(), 31));
    lf.lfWeight = static_cast<int16_t>(chosen.weight());
    lf.lfItalic = chosen.italic();
    lf.lfUnderline = chosen.underline();
    lf.lfStrikeOut = chosen.strikeOut();
    value.logFont = lf;
    value.pointSizeTenths = static_cast<int>(std::lround(chosen.pointSizeF() * 10));
    return true;
}

bool QtDesktop::chooseColour(Colour& colour, std::array<Colour, 16>& custom) {
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, toQColor(custom[std::size_t(i)]));
    const QColor chosen = QColorDialog::getColor(toQColor(colour), m_owner);
    for (int i = 0; i < 16; ++i)
        custom[std::size_t(i)] = fromQColor(QColorDialog::customColor(i));
    if (!chosen.isValid()) return false;
    colour = fromQColor(chosen);
    return true;
}

QPrinter& QtDesktop::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

std::unique_ptr<PrintJob> QtDesktop::choosePrinter() {
    QPrinter& p = printer();
    QPrintDialog dialog(&p, m_owner);
    // One page: no page numbers, no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<QtPrintJob>(p);
}

void QtDesktop::pageSetup() {
    QPageSetupDialog dialog(&printer(), m_owner);
    dialog.exec();
}

void QtDesktop::setWaitCursor(bool on) {
    if (on) {
        if (m_waitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_waitDepth > 0 && --m_waitDepth == 0) {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace zepo
