#pragma once

#include <QString>
#include <QStringList>

#include "app/render_command.h"

namespace zepo {

/// What the program does with its command line.
enum class StartAction {
    Run,           ///< the windows, with file loaded when one is named
    PrintHelp,     ///< the help on stdout, exit 0
    PrintVersion,  ///< the version on stdout, exit 0
    Refuse,        ///< error and the help on stderr, exit 2
    Render,        ///< --render: the diagram of a file to a picture, without a window
    RefuseRender,  ///< the --render arguments are wrong: error (whole lines) on stderr, exit 2
};

struct CommandLine {
    StartAction action = StartAction::Run;
    QString file;          ///< the data file to load at start-up, as given; empty for none
    QString error;         ///< why the arguments were refused (German, one line)
    RenderRequest render;  ///< with Render
};

/// Reads the arguments (the program name first) with QCommandLineParser; needs no
/// application object, so that --help and --version work without a display.
CommandLine parseCommandLine(const QStringList& arguments);

/// What the program learns of its start before the application object is made, from a
/// short-lived QCoreApplication, which needs no display.
struct ProgramStart {
    QStringList arguments;  ///< as Qt has them, the program name first
    QString folder;         ///< where the program file is
};
ProgramStart programStart(int& argc, char** argv);

/// The German help text, one option a line.
QString helpText();
/// "ZEPO Version 1.0".
QString versionText();

/// Answers what needs no window (help, version, a refusal) on stdout or stderr; the exit code.
int answerWithoutWindow(const CommandLine& line);

}  // namespace zepo
