/*
 * Adds to the context's screen registry a factory that builds a new Form7 on each call; it
 * captures the context by reference, so the context must outlive the registry.
 */
#include "schedule/schedule_registry_ui.h"

#include "foundation/app_context.h"
#include "platform/screen_registry_ui.h"
#include "schedule/schedule_screen.h"

#include <QString>

#include <memory>

void registerScheduleScreens(AppContext& ctx)
{
    ctx.screens.registerScreen(QStringLiteral("Form7"), [&ctx] { return std::make_unique<Form7>(ctx); });
}
