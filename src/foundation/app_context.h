#pragma once
// What every screen is handed: the platform services and the shared state.
#include "foundation/program_state.h"
#include "platform/access_codes.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/machine_paths.h"
#include "platform/serial_port.h"

class Screens;

struct AppContext {
    MachinePaths& paths;
    Dialogs& dialogs;
    Clock& clock;
    AccessCodes& codes;
    SerialPortFactory serialPorts;
    Screens& screens;
    ProgramState& state;
};
