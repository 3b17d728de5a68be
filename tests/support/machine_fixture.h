#pragma once
// What a logic test of the office needs around it: a temporary machine, the
// fake dialogs and clock, the codes, the shared state, the printer capture
// and two in-memory serial lines (COM1, COM2). No screens.
#include "foundation/program_state.h"
#include "platform/access_codes.h"
#include "platform/serial_port.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/printer_capture.h"
#include "support/serial_pair.h"
#include "support/temp_machine.h"

class MachineFixture {
public:
    MachineFixture() : paths(machine.paths()), codes(paths.settingsFile()), printer(paths) { }

    // Opens the program's end of COM1 (port 1) or COM2 (port 2).
    SerialPortFactory serialPorts()
    {
        return [this](int port) { return (port == 2 ? com2 : com1).makeProgramEnd(); };
    }

    TempMachine machine;
    MachinePaths paths;
    FakeDialogs dialogs;
    FakeClock clock;
    AccessCodes codes;
    SerialPair com1, com2;
    PrinterCapture printer;
    ProgramState state;
};
