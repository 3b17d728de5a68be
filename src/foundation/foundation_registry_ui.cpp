/*
 * Registers six screen classes under their names, each with a factory that builds the screen from
 * the shared context whenever the registry is asked for it.
 */
#include "foundation/foundation_registry_ui.h"

#include "foundation/approval_titles_screen.h"
#include "foundation/head_title_screen.h"
#include "foundation/main_menu_screen.h"
#include "foundation/manual_screen.h"
#include "foundation/other_menu_screen.h"
#include "foundation/shipment_menu_screen.h"
#include "platform/screen_registry_ui.h"

using namespace Qt::Literals::StringLiterals;

namespace {
template <class S>
void add(AppContext& ctx, const QString& name)
{
    // The factory captures ctx by reference, so the context must outlive every later use of the
    // registry.
    ctx.screens.registerScreen(name, [&ctx] { return std::make_unique<S>(ctx); });
}
}  // namespace

void registerFoundationScreens(AppContext& ctx)
{
    add<Formstart>(ctx, u"Formstart"_s);
    add<Form2>(ctx, u"Form2"_s);
    add<Form27>(ctx, u"Form27"_s);
    add<Form271>(ctx, u"Form271"_s);
    add<Form273>(ctx, u"Form273"_s);
    add<Form279>(ctx, u"Form279"_s);
}
