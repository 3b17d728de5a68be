#pragma once
// Everything a screen test needs: the machine fixture's services and the
// screen registry, put together as the AppContext screens take.
#include "foundation/app_context.h"
#include "platform/screen_registry_ui.h"
#include "support/machine_fixture.h"

class AppFixture : public MachineFixture {
public:
    AppFixture() : context{paths, dialogs, clock, codes, serialPorts(), screens, state}
    {
        // Modal screens return at once in tests; a test that needs to act
        // while one is open sets its own runner.
        screens.setModalRunner([](Screen&) {});
    }
    ~AppFixture() { screens.unloadAll(); }

    AppContext& ctx() { return context; }

    Screens screens;
    AppContext context;
};
