/*
 * Adds Form21 to the screen registry as a factory; the factory keeps a reference to ctx, which
 * must outlive it.
 */
#include "shiplog/shiplog_registry_ui.h"

#include "foundation/app_context.h"
#include "platform/screen_registry_ui.h"
#include "shiplog/log_screen.h"

using namespace Qt::Literals::StringLiterals;

void registerShiplogScreens(AppContext& ctx)
{
    ctx.screens.registerScreen(u"Form21"_s, [&ctx] { return std::make_unique<Form21>(ctx); });
}
