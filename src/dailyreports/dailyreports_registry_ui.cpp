#include "dailyreports/dailyreports_registry_ui.h"

#include "dailyreports/daily_report_screen.h"
#include "foundation/app_context.h"
#include "platform/screens_ui.h"

#include <QString>
#include <memory>

void registerDailyreportsScreens(AppContext& ctx)
{
    ctx.screens.registerScreen(QStringLiteral("Form22"), [&ctx] { return std::make_unique<Form22>(ctx); });
}
