// Start-up only: makes the services, registers every folder's screens and
// shows the main menu.
#include "dailyreports/dailyreports_registry_ui.h"
#include "dispatch/dispatch_registry_ui.h"
#include "foundation/app_context.h"
#include "foundation/foundation_registry_ui.h"
#include "foundation/program_state.h"
#include "masterdata/masterdata_registry_ui.h"
#include "monthlyreports/monthlyreports_registry_ui.h"
#include "platform/access_codes.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/dialogs_ui.h"
#include "platform/home_lock.h"
#include "platform/machine_paths.h"
#include "platform/qt_serial_port.h"
#include "platform/screen_base_ui.h"
#include "platform/screen_registry_ui.h"
#include "platform/set_code_command.h"
#include "schedule/schedule_registry_ui.h"
#include "shiplog/shiplog_registry_ui.h"
#include "slips/slips_registry_ui.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

// Every folder's screens. A folder's screens open from the menus once its
// register function is called here (the buttons that open a screen stay
// disabled until it is registered).
void registerAllScreens(AppContext& ctx)
{
    registerFoundationScreens(ctx);
    registerSlipsScreens(ctx);
    registerDispatchScreens(ctx);
    registerScheduleScreens(ctx);
    registerMasterdataScreens(ctx);
    registerDailyreportsScreens(ctx);
    registerMonthlyreportsScreens(ctx);
    registerShiplogScreens(ctx);
}

// A start that may not go on. The message goes to the error output and,
// with a window system, into the program's message box. Without one
// (offscreen) a box could be neither seen nor answered and would keep the
// refused program waiting. Returns the exit status.
int refuseStart(const HomeLock& lock, HomeLock::Result result)
{
    const QString text = lock.refusalText(result);
    QString line = u"shipoffice: "_s;
    if (!text.contains(lock.path()))
        line += lock.path() + u": "_s;
    line += displayText(text).simplified();
    if (const qint64 pid = lock.holder(); result == HomeLock::Result::HeldElsewhere && pid > 0)
        line += u" (pid "_s + QString::number(pid) + u')';
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QtDialogs().messageBox(text, mb::Critical, HomeLock::refusalTitle(result));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before any application object exists (no window system is
    // needed) and before the home is found: they neither read nor make it.
    const CommandLine command = parseCommandLine(argumentsOf(argc, argv));
    switch (command.action) {
    case CommandLine::Action::Help:
        std::fputs(commandLineUsage().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Version: std::fputs("shipoffice " SHIPOFFICE_VERSION "\n", stdout); return 0;
    case CommandLine::Action::Refused:
        std::fprintf(stderr, "shipoffice: %s\n\n%s", command.problem.toLocal8Bit().constData(),
                     commandLineUsage().toLocal8Bit().constData());
        return 2;
    case CommandLine::Action::SetCode: {
        QCoreApplication core(argc, argv);
        return runSetCodeCommand(command.codeKind, MachinePaths(MachinePaths::homeFromEnvironment()));
    }
    case CommandLine::Action::Start: break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(u"shipoffice"_s);
    QApplication::setFont(screenFont());
    // Qt's buttons and menus in Korean like every screen; without the
    // translation file they stay English and the program runs all the same.
    installQtKoreanTexts();

    // One program per home, taken before any file of the home is read or
    // written; held until the program ends. (--set-code above writes only
    // the settings file, in one rename, and may run beside the program.)
    HomeLock lock(MachinePaths::homeFromEnvironment());
    if (const HomeLock::Result taken = lock.take(); taken != HomeLock::Result::Taken)
        return refuseStart(lock, taken);

    MachinePaths paths = MachinePaths::fromEnvironment();
    QtDialogs dialogs;
    SystemClock clock([] { QApplication::beep(); });
    AccessCodes codes(paths.settingsFile());
    ProgramState state;
    Screens screens;
    AppContext context{paths, dialogs, clock, codes, qtSerialPorts(paths), screens, state};

    registerAllScreens(context);
    screens.show(u"Formstart"_s);
    const int code = app.exec();
    screens.unloadAll();
    return code;
}
