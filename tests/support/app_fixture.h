#pragma once
// Everything a screen test needs: a temporary machine, the fake dialogs and
// clock, the codes, the screen registry, the shared state and two in-memory
// serial lines (COM1, COM2), put together as the AppContext screens take.
#include "foundation/app_context.h"
#include "platform/access_codes.h"
#include "platform/screens_ui.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/printer_capture.h"
#include "support/serial_pair.h"
#include "support/temp_machine.h"

class AppFixture {
public:
    AppFixture()
        : paths(machine.paths()), codes(paths.settingsFile()),
          printer(paths), context { paths, dialogs, clock, codes,
              [this](int port) { return (port == 2 ? com2 : com1).makeProgramEnd(); }, screens, state }
    {
        // Modal screens return at once in tests; a test that needs to act
        // while one is open sets its own runner.
        screens.setModalRunner([](Screen&) {});
    }
    ~AppFixture() { screens.unloadAll(); }

    AppContext& ctx() { return context; }

    TempMachine machine;
    MachinePaths paths;
    FakeDialogs dialogs;
    FakeClock clock;
    AccessCodes codes;
    SerialPair com1, com2;
    PrinterCapture printer;
    ProgramState state;
    Screens screens;
    AppContext context;
};
