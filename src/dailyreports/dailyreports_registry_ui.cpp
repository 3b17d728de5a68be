/*
 * Registers factories under "Form22" and "Form26" that build each screen from the shared context.
 */
#include "dailyreports/dailyreports_registry_ui.h"

#include "dailyreports/archived_day_screen.h"
#include "dailyreports/daily_report_screen.h"
#include "foundation/app_context.h"
#include "platform/screen_registry_ui.h"

#include <QString>

#include <memory>

void registerDailyreportsScreens(AppContext& ctx)
{
    // Captured by reference: ctx must outlive every call of these factories.
    ctx.screens.registerScreen(QStringLiteral("Form22"), [&ctx] { return std::make_unique<Form22>(ctx); });
    ctx.screens.registerScreen(QStringLiteral("Form26"), [&ctx] { return std::make_unique<Form26>(ctx); });
}
