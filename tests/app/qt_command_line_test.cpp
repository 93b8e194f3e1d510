/*
 * Checks the command line at two levels: parseCommandLine on lists of arguments, and the built
 * program run as a process with no display. The expected error and output texts are beginnings,
 * compared by beginsWith; since an empty beginning fits any text, an empty expectation is checked
 * separately. A message that the parser gives as its error appears on stderr behind "zepo: ".
 */
#include "app/qt_command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace zepo {
namespace {

/// Also true for an empty start (QString's own startsWith is false on a null string).
bool beginsWith(const QString& text, const QString& start) {
    return text.left(start.size()) == start;
}

TEST(CommandLine, ArgumentsGiveTheirAction) {
    struct Case {
        const char* name;
        QStringList arguments;  ///< after the program name
        StartAction action;
        QString file;
        QString errorStart;
    };
    // The cases also fix which refusal applies. With --render, a missing file or a bad size gives
    // RefuseRender, while an unknown option or a missing value gives plain Refuse. When help wins
    // over a file, the file stays empty.
    const std::vector<Case> cases = {
        {"nothing starts the windows", {}, StartAction::Run, "", ""},
        {"a file is kept as given", {"messung.txt"}, StartAction::Run, "messung.txt", ""},
        {"a file after -- may start with a dash", {"--", "-m.txt"}, StartAction::Run, "-m.txt", ""},
        {"--help", {"--help"}, StartAction::PrintHelp, "", ""},
        {"-h", {"-h"}, StartAction::PrintHelp, "", ""},
        {"-?", {"-?"}, StartAction::PrintHelp, "", ""},
        {"help wins over a file", {"a.txt", "--help"}, StartAction::PrintHelp, "", ""},
        {"--version", {"--version"}, StartAction::PrintVersion, "", ""},
        {"-v", {"-v"}, StartAction::PrintVersion, "", ""},
        {"an unknown long option",
         {"--hlep"},
         StartAction::Refuse,
         "",
         "Unbekannte Option: --hlep"},
        {"an unknown short option",
         {"-x", "a.txt"},
         StartAction::Refuse,
         "",
         "Unbekannte Option: -x"},
        {"two files", {"a.txt", "b.txt"}, StartAction::Refuse, "", "Zu viele Argumente"},
        {"--render with its two files",
         {"--render", "a.txt", "b.png"},
         StartAction::Render,
         "",
         ""},
        {"--size before --render",
         {"--size=300x200", "--render", "a.txt", "b.pdf"},
         StartAction::Render,
         "",
         ""},
        {"--render with one file",
         {"--render", "a.txt"},
         StartAction::RefuseRender,
         "",
         "Aufruf: zepo --render"},
        {"--render with a bad size",
         {"--render", "a", "b.png", "--size", "0x0"},
         StartAction::RefuseRender,
         "",
         "zepo: Ungültige Größe"},
        {"--render with an unknown option",
         {"--render", "a.txt", "b.png", "--fast"},
         StartAction::Refuse,
         "",
         "Unbekannte Option: --fast"},
        {"--size without its value",
         {"--render", "a.txt", "b.png", "--size"},
         StartAction::Refuse,
         "",
         "Fehlender Wert"},
        {"--size without --render",
         {"--size", "10x10", "a.txt"},
         StartAction::Refuse,
         "",
         "Die Option --size gilt nur mit --render."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parser expects the program name as the first argument, so it is put before those of
        // the case.
        const CommandLine line = parseCommandLine(QStringList{"zepo"} + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, c.file);
        // Both Render cases use a.txt as input, one of them with --size in front, so this shows
        // that the option and its value are not taken for a file.
        if (c.action == StartAction::Render) {
            EXPECT_EQ(line.render.input, "a.txt");
        }
        EXPECT_TRUE(beginsWith(line.error, c.errorStart)) << line.error.toStdString();
        // An empty errorStart passes the check above whatever the error is, so a case without an
        // error must ask for an empty text here.
        if (c.errorStart.isEmpty()) {
            EXPECT_TRUE(line.error.isEmpty());
        }
    }
}

TEST(CommandLine, NamesKeepEveryLetter) {
    // Names outside cp1252 and the ANSI code page: the file as given, --render's files as UTF-8.
    struct Case {
        const char* name;
        QStringList arguments;
        QString file;
        std::string input, output;
    };
    // In the last case the literal is split before the d, because a hex escape takes in all hex
    // digits that follow and would swallow that letter.
    const std::vector<Case> cases = {
        {"a Polish file name", {"Łódź.txt"}, "Łódź.txt", "", ""},
        {"a folder with Greek and an emoji", {"/tmp/Δέλτα 📈/m.txt"}, "/tmp/Δέλτα 📈/m.txt", "", ""},
        {"--render's two files",
         {"--render", "Łódź.txt", "Bild €ß.png"},
         "",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA.txt",
         "Bild \xE2\x82\xAC\xC3\x9F.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = parseCommandLine(QStringList{"zepo"} + c.arguments);
        EXPECT_EQ(line.file, c.file);
        // Both render names are empty for the cases with a plain file, and the file is empty for
        // --render, so a name that lands in the wrong field fails.
        EXPECT_EQ(line.render.input, c.input);
        EXPECT_EQ(line.render.output, c.output);
    }
}

TEST(CommandLine, HelpNamesEveryOptionInGerman) {
    const QString help = helpText();
    EXPECT_TRUE(help.startsWith("Aufruf: zepo [Optionen] [Datei]\n"));
    // Only fragments are looked for, so the layout of the help can change while the options and
    // their German descriptions must remain.
    for (const char* part :
         {"--help", "--version", "Zeigt diese Hilfe", "Zeigt die Version", "Argumente:", "Datei"})
        EXPECT_TRUE(help.contains(part)) << part;
    EXPECT_EQ(versionText(), "ZEPO Version 1.0\n");
}

// The exit code stays -1 unless the program ends normally, so a timeout or a crash can't be taken
// for one of the expected codes, 0 and 2.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

/// The program with no display at all: no X, no Wayland, no platform chosen.
ProgramRun runWithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is kept. QT_QPA_PLATFORM has to go as well, since a platform
    // such as offscreen would let Qt start without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(ZEPO_BINARY_PATH, arguments);
    ProgramRun run;
    if (!program.waitForFinished(20000)) {
        program.kill();
        // Waits for the killed process to end before the QProcess is destroyed. The result then
        // has exit code -1 and empty texts.
        program.waitForFinished();
        return run;
    }
    // QProcess gives a meaningful exit code only after a normal exit.
    if (program.exitStatus() == QProcess::NormalExit) run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

TEST(CommandLine, TheProgramAnswersWithoutADisplay) {
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString out;  ///< the start of stdout
        QString err;  ///< the start of stderr
    };
    // A refused option must print its message, an empty line and the help to stderr and end with
    // 2, whereas --help prints the same help to stdout and ends with 0. The last case takes its
    // text from unreadableInputMessage, so the test follows changes to its wording.
    const std::vector<Case> cases = {
        {"--help on stdout", {"--help"}, 0, helpText(), ""},
        {"--version on stdout", {"--version"}, 0, "ZEPO Version 1.0\n", ""},
        {"an unknown option: the help on stderr",
         {"--gibtsnicht"},
         2,
         "",
         "zepo: Unbekannte Option: --gibtsnicht\n\n" + helpText()},
        {"two files are refused the same way", {"a.txt", "b.txt"}, 2, "", "zepo: Zu viele"},
        {"a missing input keeps its letters in the message",
         {"--render", "Łódź-fehlt.txt", "b.png"},
         2,
         "",
         QString::fromStdString(unreadableInputMessage("Łódź-fehlt.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runWithoutDisplay(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(beginsWith(run.out, c.out)) << run.out.toStdString();
        // Output on the wrong stream fails here: --help must leave stderr empty, and a refusal
        // must leave stdout empty.
        if (c.out.isEmpty()) {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
        EXPECT_TRUE(beginsWith(run.err, c.err)) << run.err.toStdString();
        if (c.err.isEmpty()) {
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        }
    }
}

}  // namespace
}  // namespace zepo
