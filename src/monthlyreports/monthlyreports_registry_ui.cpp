/*
 * Registers Form24 by name. The factory captures ctx by reference, so the context must outlive
 * every screen it makes.
 */
#include "monthlyreports/monthlyreports_registry_ui.h"

#include "foundation/app_context.h"
#include "monthlyreports/monthly_report_screen.h"
#include "platform/screen_registry_ui.h"

using namespace Qt::Literals::StringLiterals;

void registerMonthlyreportsScreens(AppContext& ctx)
{
    ctx.screens.registerScreen(u"Form24"_s, [&ctx] { return std::make_unique<Form24>(ctx); });
}
