/*
 * Builds the shared sub-menu frame. The constructor sets up the title label, the exit button and a
 * vertical layout. Subclasses then call addEntry once per button and finishLayout once at the end,
 * so the exit button sits last, below a stretch. Form_Load and enableEntries check again which
 * targets are registered.
 */
#include "foundation/sub_menu_ui.h"

#include "foundation/foundation_widgets_ui.h"
#include "platform/screen_registry_ui.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

SubMenuScreen::SubMenuScreen(AppContext& ctx, const QString& name, const QString& caption)
    : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(name);
    setWindowTitle(caption);
    Label99 = makeHeadTitleLabel(this);
    Command99 = makeButton(this, u"Command99"_s, u"종    료"_s);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(Label99);
    on(Command99, &QPushButton::clicked, &SubMenuScreen::Command99_Click);
    resize(420, 460);
}

QPushButton* SubMenuScreen::addEntry(const QString& name, const QString& caption, const QString& target)
{
    QPushButton* button = makeButton(this, name, caption);
    button->setMinimumHeight(40);
    layout_->addWidget(button);
    // The button is kept with its target so that enableEntries can later enable it or leave it
    // disabled.
    entries_.emplace_back(button, target);
    return button;
}

void SubMenuScreen::finishLayout()
{
    // The stretch pushes the exit button to the bottom, so entries added after this call would
    // appear below the stretch.
    layout_->addStretch();
    Command99->setMinimumHeight(40);
    layout_->addWidget(Command99);
}

void SubMenuScreen::enableEntries()
{
    for (const auto& [button, target] : entries_)
        enableWhenRegistered(ctx_.screens, button, target);
}

void SubMenuScreen::Form_Load()
{
    showHeadTitle(ctx_, Label99);
    enableEntries();
}

void SubMenuScreen::openModal(const QString& target) { ctx_.screens.showModal(target); }
