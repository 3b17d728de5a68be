/*
 * Registers the two dispatch screens by name. Each factory captures the context by reference, so
 * the context must outlive the registry that calls them.
 */
#include "dispatch/dispatch_registry_ui.h"

#include "dispatch/dispatch_screen.h"
#include "dispatch/mix_transfer_screen.h"
#include "foundation/app_context.h"
#include "platform/screen_registry_ui.h"

using namespace Qt::Literals::StringLiterals;

void registerDispatchScreens(AppContext& ctx)
{
    ctx.screens.registerScreen(u"Form1"_s, [&ctx] { return std::make_unique<Form1>(ctx); });
    ctx.screens.registerScreen(u"Form31"_s, [&ctx] { return std::make_unique<Form31>(ctx); });
}
