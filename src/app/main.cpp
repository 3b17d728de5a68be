// Start-up only: makes the services and shows the first screen.
#include "foundation/app_context.h"
#include "foundation/program_state.h"
#include "platform/access_codes.h"
#include "platform/clock.h"
#include "platform/dialogs_ui.h"
#include "platform/machine_paths.h"
#include "platform/qt_serial_port.h"
#include "platform/screen_ui.h"
#include "platform/screens_ui.h"
#include "platform/set_code_command.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

}  // namespace

int main(int argc, char** argv)
{
    const QStringList args = argumentsOf(argc, argv);
    if (isSetCodeCommand(args)) {
        QCoreApplication core(argc, argv);
        return runSetCodeCommand(args, MachinePaths::fromEnvironment());
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(u"shipoffice"_s);
    QApplication::setFont(screenFont());

    MachinePaths paths = MachinePaths::fromEnvironment();
    QtDialogs dialogs;
    SystemClock clock([] { QApplication::beep(); });
    AccessCodes codes(paths.settingsFile());
    ProgramState state;
    Screens screens;
    AppContext context{paths, dialogs, clock, codes, qtSerialPorts(paths), screens, state};
    (void)context;

    QMainWindow window;
    window.setWindowTitle(u"shipoffice"_s);
    window.resize(800, 600);
    window.show();
    const int code = app.exec();
    screens.unloadAll();
    return code;
}
