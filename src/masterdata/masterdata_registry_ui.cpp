/*
 * Registers the four master-data screens under the names Form3 to Form6, each factory building a
 * new screen from the shared context.
 */
#include "masterdata/masterdata_registry_ui.h"

#include "foundation/app_context.h"
#include "masterdata/customer_screen.h"
#include "masterdata/mix_screen.h"
#include "masterdata/site_screen.h"
#include "masterdata/truck_screen.h"
#include "platform/screen_registry_ui.h"

using namespace Qt::Literals::StringLiterals;

void registerMasterdataScreens(AppContext& ctx)
{
    // The factories capture ctx by reference, so the context must outlive every use of them.
    ctx.screens.registerScreen(u"Form3"_s, [&ctx] { return std::make_unique<Form3>(ctx); });
    ctx.screens.registerScreen(u"Form4"_s, [&ctx] { return std::make_unique<Form4>(ctx); });
    ctx.screens.registerScreen(u"Form5"_s, [&ctx] { return std::make_unique<Form5>(ctx); });
    ctx.screens.registerScreen(u"Form6"_s, [&ctx] { return std::make_unique<Form6>(ctx); });
}
