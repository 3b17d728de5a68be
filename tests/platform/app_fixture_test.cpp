// The screen-test fixture hands out working services.
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "support/app_fixture.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The context's services are wired to this fixture's own parts, so each thing done through ctx
// shows up on the matching app member that the test reads back.
TEST(AppFixtureTest, ContextServicesWork)
{
    AppFixture app;
    AppContext& ctx = app.ctx();
    EXPECT_EQ(ctx.paths.home(), app.machine.home());
    EXPECT_EQ(qEnvironmentVariable("SHIPOFFICE_HOME"), app.machine.home());

    app.dialogs.answerMessage(mb::Yes);
    EXPECT_EQ(ctx.dialogs.messageBox(u"x"_s, mb::YesNoExclamationNo, u"t"_s), mb::Yes);
    EXPECT_EQ(ctx.clock.dateText(), app.clock.dateText());
    EXPECT_TRUE(ctx.codes.checkAdmin(u"8427"_s));

    auto com2 = ctx.serialPorts(2);
    com2->setPortOpen(true);
    com2->output("B");
    EXPECT_EQ(app.com2.received(), QByteArray("B"));
    // Only the port that was asked for receives the byte; port 1 staying empty shows each number
    // reaches its own fake.
    EXPECT_TRUE(app.com1.received().isEmpty());

    {
        // The job exists only inside this block, and the printer's bytes are read after the block
        // ends.
        PrintJob job(ctx.paths);
        job.printLine(u"가"_s);
    }
    // B0A1 is the CP949 form of 가, as the codec test shows, and 0D0A is the CR LF that ends the
    // printed line.
    EXPECT_EQ(app.printer.bytes(), QByteArray::fromHex("B0A10D0A"));
}

}  // namespace
