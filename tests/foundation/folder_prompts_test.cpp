// What the settings prompts (folders, shipper name) refuse, and how the
// refusal names the character: a pasted TAB or ESC cannot be seen in the box.
#include "foundation/folder_prompts.h"
#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(FolderPromptsTest, RefusedCharacterNamesTheFirstOneAndItsPlace)
{
    struct Case {
        QString text;
        QString refused;  // "" when the text may be stored
    } cases[] = {
        {u""_s, u""_s},
        {u"  c:\\zir\\ "_s, u""_s},
        {u"김철수"_s, u""_s},
        {u"x:\\출하 자료\\"_s, u""_s},
        // Control characters by the names a clerk knows.
        {u"김\t철수"_s, u"2번째 글자: 탭"_s},
        {u"AB\r\nCD"_s, u"3번째 글자: 줄바꿈"_s},
        {u"AB\nCD"_s, u"3번째 글자: 줄바꿈"_s},
        {u"\x1b@KIM"_s, u"1번째 글자: ESC"_s},
        {u"KIM\f"_s, u"4번째 글자: 용지넘김"_s},
        {QStringView(u"KIM\0LEE", 7).toString(), u"4번째 글자: NUL"_s},
        {u"KIM\x7f"_s, u"4번째 글자: DEL"_s},
        // Any other control character by its code.
        {u"KIM\x07"_s, u"4번째 글자: U+0007"_s},
        {u"\x1f"_s, u"1번째 글자: U+001F"_s},
        // A character CP949 lacks: itself and its code.
        {u"Café"_s, u"4번째 글자: 'é' (U+00E9)"_s},
        {u"김😀"_s, u"2번째 글자: '😀' (U+1F600)"_s},  // a surrogate pair is one character
        // The first refused character, whichever rule refuses it.
        {u"é\t"_s, u"1번째 글자: 'é' (U+00E9)"_s},
        {u"A\té"_s, u"2번째 글자: 탭"_s},
        // One that would show as nothing: its code only.
        {u"AB\u200b"_s, u"3번째 글자: U+200B"_s},
        {u"A"_s + QChar(0xd83d) + u"B"_s, u"2번째 글자: U+D83D"_s},  // half of a pair
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusedCharacter(c.text), c.refused) << c.text.toStdString();
}

TEST(FolderPromptsTest, RefusalNamesTheCharacterAndAsksAgain)
{
    FakeDialogs dialogs;
    dialogs.answerInput(u"c:\\zir\t\\"_s);
    dialogs.answerInput(u"c:\\zir\\"_s);
    EXPECT_EQ(askFolder(dialogs, u"작업 영역을 입력하여 주십시요"_s, u"작업 영역 ERROR"_s, u"c:\\"_s),
              u"c:\\zir\\"_s);
    ASSERT_EQ(dialogs.count(), 3);
    const ShownBox& refusal = dialogs.shown()[1];
    EXPECT_EQ(refusal.kind, ShownBox::Message);
    EXPECT_EQ(refusal.text,
              u"입력한 영역에 사용할 수 없는 문자가 있습니다.\r\r7번째 글자: 탭\r\r"
              u"영문, 숫자, 한글로 입력하여 주십시요."_s);
    EXPECT_EQ(refusal.style, mb::Exclamation);
    EXPECT_EQ(refusal.title, u"작업 영역 ERROR"_s);
    EXPECT_EQ(dialogs.shown()[2].kind, ShownBox::Input);
}

}  // namespace
