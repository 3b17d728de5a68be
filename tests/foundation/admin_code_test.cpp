// The administrator code prompt.
#include "foundation/admin_code.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Each case gets a fresh fixture, so one case's answer and boxes never reach the next. The
// comparison is exact, so a padded code, a three-digit prefix or the blank answer is refused.
TEST(AskAdminCodeTest, AcceptsOnlyTheStoredCodesExactly)
{
    struct Case {
        QString answer;
        bool accepted;
    } cases[] = {
        {u"8427"_s, true},   {u"3051"_s, true},   {u"6237"_s, false},  // the example is no code
        {u"8427 "_s, false}, {u" 3051"_s, false}, {u""_s, false},      // "" is also Cancel
        {u" "_s, false},     {u"842"_s, false},
    };
    for (const Case& c : cases) {
        MachineFixture fx;
        fx.dialogs.answerPassword(c.answer);
        EXPECT_EQ(AskAdminCode(fx.dialogs, fx.codes), c.accepted) << c.answer.toStdString();
        ASSERT_EQ(fx.dialogs.count(), 1);  // no message of its own, whatever the answer
        const ShownBox& box = fx.dialogs.last();
        EXPECT_EQ(box.kind, ShownBox::Password);
        EXPECT_EQ(box.text, u"패스워드를 입력하여 주십시요\r\r예) 6237"_s);
        EXPECT_EQ(box.title, u"패스워드 입력"_s);
        EXPECT_EQ(box.x, 4500);
        EXPECT_EQ(box.y, 4500);
    }
}

// Queued answers are used one per call, in order, and the second call's refusal shows that the
// first acceptance is not remembered.
TEST(AskAdminCodeTest, KeepsNoVerdictBetweenPrompts)
{
    MachineFixture fx;
    fx.dialogs.answerPassword(u"8427"_s);
    fx.dialogs.answerPassword(u"1111"_s);
    EXPECT_TRUE(AskAdminCode(fx.dialogs, fx.codes));
    EXPECT_FALSE(AskAdminCode(fx.dialogs, fx.codes));
}

// Once setCodes replaces the admin codes, the old code is refused and only the new one is
// accepted.
TEST(AskAdminCodeTest, FollowsChangedCodes)
{
    MachineFixture fx;
    fx.codes.setCodes(u"admin"_s, {u"1357"_s});
    fx.dialogs.answerPassword(u"8427"_s);
    fx.dialogs.answerPassword(u"1357"_s);
    EXPECT_FALSE(AskAdminCode(fx.dialogs, fx.codes));
    EXPECT_TRUE(AskAdminCode(fx.dialogs, fx.codes));
}
