#include "app/qt_command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/qt_console.h"

namespace zepo {
namespace {

// One row per option: what it makes the program do, its names, the value it takes (empty for
// a switch), the help line. Parsing and the help text both come from this table, so a new
// option is one more row (and, if it takes a value, a field of CommandLine filled below).
struct OptionRow {
    StartAction action;  ///< Run: the option only changes how the program starts
    QStringList names;
    QString valueName;
    QString description;
};

// Built on the first call and shared afterwards. The order of the rows counts: parseCommandLine
// pairs them with its options by index, and the first row that matches wins.
const std::vector<OptionRow>& optionRows() {
    static const std::vector<OptionRow> rows = {
        {StartAction::PrintHelp, {"h", "?", "help"}, "", "Zeigt diese Hilfe und endet."},
        {StartAction::PrintVersion, {"v", "version"}, "", "Zeigt die Version und endet."},
        {StartAction::Render,
         {"render"},
         "",
         "Zeichnet das Diagramm der Datei EINGABE ohne Bildschirm in die Bilddatei AUSGABE "
         "(.png, .svg oder .pdf) und endet: zepo --render EINGABE AUSGABE."},
        {StartAction::Run,
         {"size"},
         "BREITExHÖHE",
         "Größe des Diagramms mit --render in Pixeln (ohne: 1200x800)."},
    };
    return rows;
}

const char* const kFileArgument = "Datei";
const char* const kFileDescription =
    "Textdatei mit Meßwerten, beim Start geladen (mit ihrer .ZEP).";

// One letter gets one dash, a longer name two: the help row becomes "-h, -?, --help", the size row
// "--size <BREITExHÖHE>".
QString optionSyntax(const OptionRow& row) {
    QStringList spelled;
    for (const QString& name : row.names)
        spelled << (name.size() == 1 ? "-" : "--") + name;
    QString syntax = spelled.join(", ");
    if (!row.valueName.isEmpty()) syntax += " <" + row.valueName + ">";
    return syntax;
}

/// --render with its files (UTF-8, turned into paths without a narrow code page) and --size.
CommandLine renderCommandLine(const QStringList& files, const QCommandLineParser& parser) {
    std::vector<std::string> names;
    for (const QString& f : files)
        names.push_back(f.toStdString());
    std::optional<std::string> size;
    if (parser.isSet("size")) size = parser.value("size").toStdString();
    const RenderArguments checked = checkRenderArguments(names, size);
    CommandLine line;
    if (!checked.request) {
        line.action = StartAction::RefuseRender;
        line.error = QString::fromStdString(checked.error);
        return line;
    }
    line.action = StartAction::Render;
    line.render = *checked.request;
    return line;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Letters after one dash are separate options: "-hv" means -h and -v, and "-help" is read as
    // h, e, l and p, not as --help.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    std::vector<QCommandLineOption> options;
    for (const OptionRow& row : optionRows()) {
        // An empty valueName makes the option a switch. The options keep the order of the rows, on
        // which the loop below relies.
        options.emplace_back(row.names, row.description, row.valueName);
        parser.addOption(options.back());
    }
    parser.addPositionalArgument(kFileArgument, kFileDescription);

    CommandLine line;
    // parse() only reports a failure; process() would print and end the program by itself.
    if (!parser.parse(arguments)) {
        line.action = StartAction::Refuse;
        // Parsing can also fail without an unknown name, for instance when --size comes last and
        // has no value.
        const QStringList unknown = parser.unknownOptionNames();
        // Qt's own error text is English; ours names the option.
        line.error = unknown.isEmpty()
                         ? "Fehlender Wert einer Option."
                         : QString("Unbekannte Option: ") +
                               (unknown.front().size() == 1 ? "-" : "--") + unknown.front();
        return line;
    }
    // Help and version come before any look at the files, so "--help a b" prints the help instead
    // of complaining about two files. With -h and -v together the help wins, its row being first.
    for (std::size_t i = 0; i < options.size(); ++i) {
        const StartAction action = optionRows()[i].action;
        // These rows settle nothing by themselves: --render still needs its files checked, and
        // --size is only valid beside it.
        if (action == StartAction::Run || action == StartAction::Render) continue;
        if (parser.isSet(options[i])) {
            line.action = action;
            return line;
        }
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet("render")) return renderCommandLine(files, parser);
    if (parser.isSet("size")) {
        line.action = StartAction::Refuse;
        line.error = "Die Option --size gilt nur mit --render.";
        return line;
    }
    if (files.size() > 1) {
        line.action = StartAction::Refuse;
        line.error = "Zu viele Argumente: nur eine Datei kann geladen werden.";
        return line;
    }
    // The action is still Run here, the default of CommandLine, with or without a file.
    if (!files.isEmpty()) line.file = files.front();
    return line;
}

ProgramStart programStart(int& argc, char** argv) {
    // Qt's own list: on Windows it comes from the wide command line, where argv has already lost
    // what the ANSI code page cannot spell.
    const QCoreApplication core(argc, argv);
    return {QCoreApplication::arguments(), QCoreApplication::applicationDirPath()};
}

QString helpText() {
    QString text = QString("Aufruf: zepo [Optionen] [%1]\n").arg(kFileArgument);
    text +=
        "ZEPO: Ein Programm zum Messen, Editieren, Eingeben, Erzeugen, Darstellen, "
        "Umrechnen, Auswerten, Analysieren von Meßwerten.\n\nOptionen:\n";
    // Both lists share one column, as wide as the longest entry. "--size <BREITExHÖHE>" has 20
    // characters, so each description starts after 2 + 22 characters.
    qsizetype width = QString(kFileArgument).size();
    for (const OptionRow& row : optionRows())
        width = std::max(width, optionSyntax(row).size());
    for (const OptionRow& row : optionRows())
        text += "  " + optionSyntax(row).leftJustified(width + 2) + row.description + "\n";
    text += "\nArgumente:\n";
    text += "  " + QString(kFileArgument).leftJustified(width + 2) + kFileDescription + "\n";
    return text;
}

QString versionText() {
    // ZEPO_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    return QStringLiteral("ZEPO Version " ZEPO_VERSION "\n");
}

int answerWithoutWindow(const CommandLine& line) {
    switch (line.action) {
        case StartAction::PrintHelp:
            printUtf8(stdout, helpText());
            return 0;
        case StartAction::PrintVersion:
            printUtf8(stdout, versionText());
            return 0;
        case StartAction::Refuse:
            printUtf8(stderr, "zepo: " + line.error + "\n\n" + helpText());
            return 2;
        case StartAction::RefuseRender:
            printUtf8(stderr, line.error);
            return 2;
        case StartAction::Run:
        case StartAction::Render:
            break;
    }
    return 0;
}

}  // namespace zepo
