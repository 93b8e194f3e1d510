#include "app/qt_render_command.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <clocale>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <vector>

#include "app/command_dispatch.h"
#include "app/program_services.h"
#include "app/qt_shipped_fonts.h"
#include "diagram/diagram_setup.h"
#include "diagram/qt_diagram_picture.h"
#include "files/atomic_write.h"
#include "files/export_target.h"
#include "files/file_commands.h"
#include "files/file_reader.h"
#include "files/native_path.h"
#include "files/settings_profile.h"
#include "model/diagram_settings.h"
#include "model/point_list.h"
#include "platform/millisecond_clock.h"
#include "platform/picture_format.h"
#include "platform/qt_text.h"
#include "platform/text_encoding.h"
#include "resources/menu_resource.h"
#include "state/app_state.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

/// No one to ask: message boxes are kept for the report, dialogs are cancelled.
class UnattendedDesktop : public Desktop {
public:
    int showMessage(Cp1252View text, Cp1252View, int) override {
        messages.emplace_back(text.bytes());
        return IDOK;
    }
    int runDialog(int, DialogProcedure&) override { return IDCANCEL; }

    std::vector<std::string> messages;  ///< cp1252
};

/// The command line's name (UTF-8) as the file system spells it; nothing for an empty one.
std::optional<std::filesystem::path> nativeArgument(const std::string& argument) {
    if (argument.empty()) return std::nullopt;
    return QFileInfo(QString::fromStdString(argument)).filesystemAbsoluteFilePath();
}

/// A message box's text (cp1252) as one line of UTF-8.
std::string oneLine(const std::string& message) {
    std::string line = cp1252ToUtf8(Cp1252View(message));
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

/// Qt's own notes are English and meant for developers ("XDG_RUNTIME_DIR not set" on every run
/// without a session); only its real errors reach the user.
void onlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << qFormatLogMessage(type, context, text).toStdString() << "\n";
}

// Judged by really opening the file, not by its permissions.
bool isReadableFile(const std::filesystem::path& path) {
    return TextFileSource(path).isOpen();
}

/// Whether output is the same file as one of the given ones (device and inode, through any
/// link); a file that does not exist is none of them.
bool sameFileAsAny(const std::filesystem::path& output,
                   std::initializer_list<std::filesystem::path> files) {
    for (const std::filesystem::path& file : files) {
        std::error_code ec;
        if (std::filesystem::equivalent(output, file, ec) && !ec) return true;
    }
    return false;
}

}  // namespace

int frameMenuBarHeight() {
    // One row of the frame's menu titles, as tall as the frame's own bar.
    QMenuBar bar;
    // Only the titles count for the height, so the menus stay empty and the bar is never shown.
    // Being a widget, it needs the QApplication to exist.
    for (const MenuEntry& e : mdiMenu())
        if (e.kind == MenuEntry::Kind::Popup) bar.addMenu(QString::fromUtf8(e.text));
    return bar.sizeHint().height();
}

int renderDiagramFile(const RenderRequest& request, std::ostream& err) {
    const std::optional<PictureFormat> format = pictureFormatOf(request.output);
    if (!format) {
        err << unknownFormatMessage(request.output);
        return kRenderFailed;
    }
    if (!renderSizeAllowed(request.size)) {
        err << badSizeMessage(std::to_string(request.size.width) + "x" +
                              std::to_string(request.size.height));
        return kRenderFailed;
    }
    const std::optional<std::filesystem::path> output = nativeArgument(request.output);
    if (!output || refusesWriting(*output)) {
        err << unwritableOutputMessage(request.output);
        return kRenderFailed;
    }
    const std::optional<std::filesystem::path> input = nativeArgument(request.input);
    if (!input || !isReadableFile(*input)) {
        err << unreadableInputMessage(request.input);
        return kRenderFailed;
    }
    // The picture would replace the very data it is drawn from.
    if (sameFileAsAny(*output, {*input, companionProfilePath(*input)})) {
        err << outputIsInputMessage(request.output);
        return kRenderFailed;
    }

    SteadyMillisecondClock clock;
    UnattendedDesktop desktop;
    AppState app(clock, desktop, buildProgramServices);
    app.frame.menuBarHeight = static_cast<int16_t>(frameMenuBarHeight());
    // As the program starts: settings and point lists, the table, its parabola as points.
    if (!initDiagramSettings(app) || !startUpData(app)) {
        err << pictureFailedMessage(request.output);
        return kRenderFailed;
    }
    tableToPoints(app);
    const bool loaded = loadDataFile(app, *input);
    // What the window would show: why a file was refused, rows left out, the profile's fault.
    for (const std::string& message : desktop.messages)
        if (message != "Keine Daten") err << "zepo: " << oneLine(message) << "\n";
    desktop.messages.clear();
    if (!loaded) {
        err << noDataMessage(request.input);
        return kRenderFailed;
    }

    const QByteArray picture =
        diagramPicture(app, *format, QSize(request.size.width, request.size.height));
    for (const std::string& message : desktop.messages)
        err << "zepo: " << cp1252ToUtf8(Cp1252View(message)) << "\n";
    if (picture.isEmpty()) {
        err << pictureFailedMessage(request.output);
        return kRenderFailed;
    }
    if (!writeFileAtomically(*output, std::string_view(picture.constData(),
                                                       static_cast<std::size_t>(picture.size())))) {
        err << unwritableOutputMessage(request.output);
        return kRenderFailed;
    }
    return 0;
}

int runRenderCommand(int argc, char** argv, const RenderRequest& request,
                     const QString& fontFolder) {
    // Drawn off the screen whatever the environment says, so no display server is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A picture of a given size is the same whatever scaling the user's desktop asks for.
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(scaling);
    pointOffscreenFontsAt(fontFolder);
    qInstallMessageHandler(onlyQtErrors);
    int qtArgc = 1;
    static char programName[] = "zepo";
    char* qtArgv[] = {argc > 0 ? argv[0] : programName, nullptr};
    QApplication qapp(qtArgc, qtArgv);
    registerFontsIn(fontFolder);
    std::setlocale(LC_NUMERIC, "C");
    return renderDiagramFile(request, std::cerr);
}

}  // namespace zepo
