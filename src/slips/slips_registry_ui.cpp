/*
 * Registers a factory that makes a Form272 over the shared AppContext, under the screen name
 * Form272.
 */
#include "slips/slips_registry_ui.h"

#include "platform/screen_registry_ui.h"
#include "slips/slip_editor_screen.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

void registerSlipsScreens(AppContext& ctx)
{
    ctx.screens.registerScreen(u"Form272"_s, [&ctx] { return std::make_unique<Form272>(ctx); });
}
