#pragma once

// The SVG tools the tests check pictures with: xmllint (libxml2-utils) for well-formed XML and
// rsvg-convert (librsvg2-bin) to rasterise. Tests skip when a tool is not installed.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace zepo::test {

/// What a tool answered: its exit code and its error output.
struct ToolRun {
    int exitCode = -1;
    QString errors;
};

inline std::optional<ToolRun> runSvgTool(const char* tool, const QStringList& arguments,
                                         const QByteArray& input = {}) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(program, arguments);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) return ToolRun{-1, QString(tool) + " did not finish"};
    return ToolRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                   QString::fromUtf8(p.readAllStandardError())};
}

/// xmllint's verdict on svg: empty when it is well-formed XML, else its complaint; nothing
/// when xmllint is not installed.
inline std::optional<QString> xmlComplaint(const QByteArray& svg) {
    const auto run = runSvgTool("xmllint", {"--noout", "--nonet", "-"}, svg);
    if (!run) return std::nullopt;
    if (run->exitCode == 0 && run->errors.isEmpty()) return QString();
    return run->errors.isEmpty() ? QString("xmllint failed") : run->errors;
}

/// svg (given on its standard input) as rsvg-convert draws it on white at size; nothing when
/// rsvg-convert is not installed, a null image when it failed (see error).
inline std::optional<QImage> rasteriseSvg(const QByteArray& svg, QSize size,
                                          QString* error = nullptr) {
    QTemporaryDir dir;
    const QString out = dir.filePath("picture.png");
    const auto run = runSvgTool("rsvg-convert",
                                {"-w", QString::number(size.width()), "-h",
                                 QString::number(size.height()), "-b", "white", "-o", out},
                                svg);
    if (!run) return std::nullopt;
    if (error) *error = run->errors;
    if (run->exitCode != 0) return QImage();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

}  // namespace zepo::test
