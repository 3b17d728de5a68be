#pragma once
// The program's command line: no arguments start the program; --help,
// --version and --set-code admin|program answer from the terminal. It is
// read before anything of the home is found, read or made, so an answer or a
// refused command line leaves the home as it was.
#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action {
        Start,    // no arguments
        SetCode,  // --set-code admin|program
        Help,     // -h, --help
        Version,  // -v, --version
        Refused,  // an unknown option or argument, or a bad --set-code
    };
    Action action = Action::Start;
    QString codeKind;  // SetCode: "admin" or "program"
    QString problem;   // Refused: what is wrong, one line
};

// arguments: the whole command line, the program's name first.
CommandLine parseCommandLine(const QStringList& arguments);

// The usage, lines ended by "\n": printed by --help, and after the problem
// of a refused command line.
QString commandLineUsage();
