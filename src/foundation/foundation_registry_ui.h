#pragma once
// Registers the foundation's screens: the main menu, the two sub-menus, the
// manual and the two title editors.
#include "foundation/app_context.h"

void registerFoundationScreens(AppContext& ctx);
