/*
 * Turns the program's arguments into one action (help, version, code setting or an ordinary start)
 * or into a refusal carrying the parser's or its own problem text, and supplies the usage text
 * shown for help. The checks run in a fixed order: parse errors, then help, then version, then
 * stray arguments, then the set-code value. So --help together with an unknown kind still gives
 * help.
 */
#include "platform/command_line.h"

#include "platform/access_codes.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

using namespace Qt::Literals::StringLiterals;

// As with QCommandLineParser::parse, the first argument is taken as the program name and is not
// parsed.
CommandLine parseCommandLine(const QStringList& arguments)
{
    const QCommandLineOption help(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption version(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption setCode(u"set-code"_s, QString(), u"kind"_s);
    QCommandLineParser parser;
    // "-platform" is one unknown option, not the letters p, l, a, ... ; -h
    // and -v still name their options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({help, version, setCode});

    CommandLine command;
    // Returns a copy of the command marked refused, so each check can end with a single return.
    const auto refuse = [&](const QString& problem) {
        command.action = CommandLine::Action::Refused;
        command.problem = problem;
        return command;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(help)) {
        command.action = CommandLine::Action::Help;
        return command;
    }
    if (parser.isSet(version)) {
        command.action = CommandLine::Action::Version;
        return command;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(u"Unexpected argument '"_s + parser.positionalArguments().first() + u"'."_s);
    // Without --set-code, the default-constructed command goes back unchanged.
    if (!parser.isSet(setCode))
        return command;
    const QStringList kinds = parser.values(setCode);
    // Every occurrence is counted, so giving the same kind twice is refused too.
    if (kinds.size() != 1)
        return refuse(u"--set-code given more than once."_s);
    if (!AccessCodes::isKind(kinds.first()))
        return refuse(u"Unknown kind of code '"_s + kinds.first() + u"': admin or program."_s);
    command.action = CommandLine::Action::SetCode;
    command.codeKind = kinds.first();
    return command;
}

QString commandLineUsage()
{
    // The text is written out apart from the parser, whose options carry no descriptions, so a new
    // option needs its line here as well.
    return u"Usage: shipoffice [--help | --version | --set-code admin|program]\n"
           "\n"
           "Without options, starts the shipping office on its home folder:\n"
           "$SHIPOFFICE_HOME, or ~/.local/share/shipoffice when that is not set.\n"
           "The window system is chosen with the QT_QPA_PLATFORM environment\n"
           "variable, e.g. QT_QPA_PLATFORM=offscreen shipoffice (Qt's own options,\n"
           "such as -platform, are not taken).\n"
           "\n"
           "  -h, --help                Show this help and exit.\n"
           "  -v, --version             Show the version and exit.\n"
           "  --set-code admin|program  Ask for new codes of that kind (each twice, without\n"
           "                            echo; an empty line ends) and store them:\n"
           "                              admin    the administrator codes (log entries,\n"
           "                                       site names)\n"
           "                              program  the program pass code (clear-all,\n"
           "                                       floppy copies, delete-all)\n"_s;
}
