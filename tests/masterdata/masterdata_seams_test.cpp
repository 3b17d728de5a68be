// What the master-data screens give the rest: the main menu's buttons, the
// transfer screen opened from the panel menus.
#include "dispatch/dispatch_registry_ui.h"
#include "foundation/foundation_registry_ui.h"
#include "masterdata/mix_screen.h"
#include "masterdata_fixture.h"

#include <QPushButton>

// Adds nothing to MasterdataTest, whose constructor already registers the master-data screens.
class MasterdataSeamsTest : public MasterdataTest { };

TEST_F(MasterdataSeamsTest, MainMenuOpensTheFourScreens)
{
    // The main menu screen Formstart comes from the foundation screens, which the fixture does not
    // register.
    registerFoundationScreens(app.ctx());
    app.screens.show(u"Formstart"_s);
    Screen& menu = app.screens.get(u"Formstart"_s);
    const std::pair<QString, QString> buttons[] = {{u"Command3"_s, u"Form3"_s},
                                                   {u"Command4"_s, u"Form4"_s},
                                                   {u"Command5"_s, u"Form5"_s},
                                                   {u"Command6"_s, u"Form6"_s}};
    for (const auto& [button, screen] : buttons) {
        auto* command = menu.findChild<QPushButton*>(button);
        ASSERT_NE(command, nullptr) << button.toStdString();
        EXPECT_TRUE(command->isEnabled()) << button.toStdString();
        // Each click must leave its screen both loaded and visible.
        command->click();
        EXPECT_TRUE(app.screens.get(screen).isLoaded()) << screen.toStdString();
        EXPECT_TRUE(app.screens.get(screen).isVisible()) << screen.toStdString();
    }
}

TEST_F(MasterdataSeamsTest, PanelMenusOpenTheTransferScreenForTheirPanel)
{
    // The dispatch screens supply the transfer screen that the panel menus open.
    registerDispatchScreens(app.ctx());
    Form3& f = open<Form3>(u"Form3"_s);
    QStringList captions;
    // The modal runner stands in for the user: it records each shown screen's title and unloads it
    // at once.
    app.screens.setModalRunner([&](Screen& s) {
        captions << s.windowTitle();
        s.Unload();
    });
    f.mnuapannel->trigger();
    f.mnubpannel->trigger();
    EXPECT_EQ(captions, (QStringList{u"A판넬로 자료 이동"_s, u"B판넬로 자료 이동"_s}));
    // TargetPanel keeps the panel of the last menu triggered, B after the second.
    EXPECT_EQ(app.state.TargetPanel, u"B"_s);
}
