// The log maintenance screen is reached from the shipment-management menu and
// from the dispatch screen's "출하 내역 확인", both modally.
#include "dispatch/dispatch_fixture.h"
#include "foundation/foundation_registry_ui.h"
#include "foundation/shipment_menu_screen.h"
#include "shiplog/log_screen.h"
#include "shiplog/shiplog_registry_ui.h"

#include <QAction>

namespace {

class LogScreenMenusTest : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        registerFoundationScreens(app.ctx());
        registerShiplogScreens(app.ctx());
        // The modal runner only records each screen's object name, so a modal show returns at once
        // with the screen still loaded for the test to inspect and close.
        app.screens.setModalRunner([this](Screen& s) { opened << s.objectName(); });
    }
    // Object names of the screens shown modally, in order; each opening adds one entry.
    QStringList opened;
};

TEST_F(LogScreenMenusTest, ShipmentMenuAndDispatchMenuOpenTheLogScreen)
{
    app.screens.show(u"Form2"_s);
    Form2& menu = app.screens.get<Form2>(u"Form2"_s);
    ASSERT_TRUE(menu.Command1->isEnabled());
    menu.Command1->click();
    EXPECT_EQ(opened, QStringList{u"Form21"_s});
    Form21& log = app.screens.get<Form21>(u"Form21"_s);
    EXPECT_TRUE(log.isLoaded());
    EXPECT_EQ(log.windowModality(), Qt::ApplicationModal);
    // Closing unloads the screen, so the dispatch menu below must load it again.
    log.Command99_Click();
    EXPECT_FALSE(log.isLoaded());

    Form1& dispatch = openConfirmed();
    dispatch.mnudisplay->trigger();
    // The dispatch menu reaches the same Form21 through the same modal path, so the list gains a
    // second name and the instance fetched earlier is loaded once more.
    EXPECT_EQ(opened, (QStringList{u"Form21"_s, u"Form21"_s}));
    EXPECT_TRUE(log.isLoaded());
    log.Command99_Click();
}

}  // namespace
