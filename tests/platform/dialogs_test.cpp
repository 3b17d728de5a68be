// Message and input boxes: style numbers, the boxes on screen and their Korean
// texts, the scripted fake.
#include "platform/dialogs_ui.h"
#include "support/fake_dialogs.h"
#include "support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(MessageBoxStyleTest, StyleNumbersGiveIconButtonsAndDefault)
{
    struct Case {
        int style;
        int icon;
        QList<int> answers;
        int defaultButton;
    };
    const Case cases[] = {
        {16, 16, {1}, 0},     {48, 48, {1}, 0},        {64, 64, {1}, 0},  {33, 32, {1, 2}, 0},
        {308, 48, {6, 7}, 1}, {0, 0, {1}, 0},          {4, 0, {6, 7}, 0}, {35, 32, {6, 7, 2}, 0},
        {36, 32, {6, 7}, 0},  {547, 32, {6, 7, 2}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageBoxStyle(c.style).icon, c.icon) << c.style;
        // Each style number sums an icon, a button set and a default: 308 = 256 + 48 + 4, where 4
        // gives the answers {6, 7} as style 4 does alone, 48 gives the icon as style 48 does
        // alone, and the remaining 256 makes the second button the default.
        EXPECT_EQ(messageBoxAnswers(c.style), c.answers) << c.style;
        EXPECT_EQ(messageBoxStyle(c.style).defaultButton, c.defaultButton) << c.style;
    }
}

TEST(MessageBoxStyleTest, CarriageReturnsBreakLinesAndTwipsBecomePixels)
{
    // Each lone \r becomes \n, while a \r\n pair becomes a single \n rather than two.
    EXPECT_EQ(displayText(u"a\r\rb\r\r"_s), u"a\n\nb\n\n"_s);
    EXPECT_EQ(displayText(u"a\r\nb"_s), u"a\nb"_s);
    // At 96 dpi 15 twips make one pixel, so 4500 twips give 300 pixels; 1440 twips are one inch,
    // so at 120 dpi they give 120 pixels.
    EXPECT_EQ(twipsToPixels(4500), 300);
    EXPECT_EQ(twipsToPixels(15), 1);
    EXPECT_EQ(twipsToPixels(1440, 120.0), 120);
}

// Acts on the modal box once it is open.
void whenModalOpens(std::function<void(QWidget*)> act)
{
    // The box call blocks in its own event loop, so this zero-delay timer, set up before the call,
    // first runs while the box is open.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        // A failed ASSERT here leaves only the lambda, not the test, so the box stays open until
        // something else closes it.
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

TEST(QtDialogsTest, MessageBoxShowsStyleAndReturnsTheAnswerCode)
{
    QtDialogs dialogs;
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QString defaultText;
    whenModalOpens([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Clicking the default button shows which button the style makes default; for 308 that is
        // the second button, No.
        box->defaultButton()->click();
    });
    const int answer = dialogs.messageBox(u"삭제 하시겠습니까?\r\r"_s, 308, u"삭제 메세지"_s);
    EXPECT_EQ(answer, 7);  // No is the default
    EXPECT_EQ(seenTitle, u"삭제 메세지"_s);
    EXPECT_EQ(seenText, u"삭제 하시겠습니까?\n\n"_s);
    EXPECT_EQ(seenIcon, QMessageBox::Warning);

    // With style 33 Cancel answers 2, and with style 16 the only button, Ok, answers 1.
    whenModalOpens([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Cancel)->click(); });
    EXPECT_EQ(dialogs.messageBox(u"디스켓을 넣으세요"_s, 33, u"t"_s), 2);
    whenModalOpens([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    EXPECT_EQ(dialogs.messageBox(u"x"_s, 16, u"Error Message           "_s), 1);
}

TEST(QtDialogsTest, ClosingAMessageBoxGivesTheAnswerThatChangesNothing)
{
    QtDialogs dialogs;
    // A box closed without a button gives No (7) where the buttons are Yes/No, Cancel (2) where
    // Cancel exists, and Ok (1) for a single button.
    const std::pair<int, int> cases[] = {{308, 7}, {36, 7}, {547, 2}, {33, 2}, {64, 1}, {48, 1}, {16, 1}};
    for (const auto& [style, answer] : cases) {
        for (bool escape : {false, true}) {
            whenModalOpens([escape](QWidget* w) {
                if (!escape) {
                    w->close();
                    return;
                }
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Escape is sent straight to the box, so the result does not depend on keyboard
                // focus.
                QApplication::sendEvent(w, &key);
            });
            EXPECT_EQ(dialogs.messageBox(u"x"_s, style, u"t"_s), answer) << style << escape;
        }
    }
}

TEST(QtDialogsTest, InputBoxReturnsTheTextOrEmptyOnCancel)
{
    QtDialogs dialogs;
    QString label, shownDefault;
    QPoint where;
    whenModalOpens([&](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(d, nullptr);
        label = d->labelText();
        shownDefault = d->textValue();
        where = d->pos() - QGuiApplication::primaryScreen()->availableGeometry().topLeft();
        // The text is replaced before accepting, so the returned value is what the box held and
        // not the default.
        d->setTextValue(u"c:\\zir\\"_s);
        d->accept();
    });
    EXPECT_EQ(dialogs.inputBox(u"작업 폴더\r\r예) c:\\zir\\"_s, u"폴더"_s, u"c:\\old\\"_s, 4500, 4500),
              u"c:\\zir\\"_s);
    EXPECT_EQ(label, u"작업 폴더\n\n예) c:\\zir\\"_s);
    EXPECT_EQ(shownDefault, u"c:\\old\\"_s);
    EXPECT_EQ(where, QPoint(300, 300));  // 4500 twips at 96 dpi

    whenModalOpens([](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        d->setTextValue(u"typed"_s);
        d->reject();
    });
    // On reject the result is empty even though text was typed.
    EXPECT_EQ(dialogs.inputBox(u"p"_s, u"t"_s, u"d"_s), u""_s);
}

TEST(QtDialogsTest, PasswordBoxEchoesAsPassword)
{
    QtDialogs dialogs;
    // Normal is the starting value, so the check proves the box set Password itself.
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    QString shown;
    whenModalOpens([&](QWidget* w) {
        auto* d = qobject_cast<QInputDialog*>(w);
        mode = d->textEchoMode();
        shown = d->textValue();
        d->setTextValue(u"8427"_s);
        d->accept();
    });
    EXPECT_EQ(dialogs.passwordBox(u"관리자 암호"_s, u"암호"_s, 4500, 4500), u"8427"_s);
    EXPECT_EQ(mode, QLineEdit::Password);
    // The password box starts with no text.
    EXPECT_TRUE(shown.isEmpty());
}

// Qt's own texts read as on a Korean desktop: the test main installs Qt's
// Korean translation as the program does at start (qtbase_ko.qm of the
// package qt6-translations-l10n, which scripts/setup installs). The texts are
// those the file gives, with their mnemonics.
const char* const MissingTranslation
    = "Qt's Korean texts missing: is qtbase_ko.qm installed (scripts/setup)?";

TEST(QtDialogsTest, MessageBoxButtonsReadKorean)
{
    using Button = QMessageBox::StandardButton;
    struct Case {
        int style;
        QList<std::pair<Button, QString>> buttons;
        Button click;
        int answer;
    };
    const QString yes = u"예(&Y)"_s, no = u"아니요(&N)"_s, ok = u"확인"_s, cancel = u"취소"_s;
    const Case cases[] = {
        {mb::YesNoCancelQuestionCancel,
         {{QMessageBox::Yes, yes}, {QMessageBox::No, no}, {QMessageBox::Cancel, cancel}},
         QMessageBox::No,
         mb::No},
        {mb::YesNoExclamationNo, {{QMessageBox::Yes, yes}, {QMessageBox::No, no}}, QMessageBox::Yes, mb::Yes},
        {mb::OkCancelQuestion,
         {{QMessageBox::Ok, ok}, {QMessageBox::Cancel, cancel}},
         QMessageBox::Ok,
         mb::Ok},
        {mb::Information, {{QMessageBox::Ok, ok}}, QMessageBox::Ok, mb::Ok},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        QStringList shown;
        // The button count guards against extra buttons that the per-button checks would not see.
        qsizetype count = 0;
        whenModalOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            count = box->buttons().size();
            for (const auto& [button, text] : c.buttons)
                shown << (box->button(button) ? box->button(button)->text() : u"(none)"_s);
            box->button(c.click)->click();
        });
        EXPECT_EQ(dialogs.messageBox(u"배합이 끝났습니까?"_s, c.style, u"배합 확인 메세지"_s), c.answer)
            << c.style;
        QStringList expected;
        for (const auto& [button, text] : c.buttons)
            expected << text;
        EXPECT_EQ(shown, expected) << c.style << ": " << MissingTranslation;
        EXPECT_EQ(count, c.buttons.size()) << c.style;
    }
}

TEST(QtDialogsTest, InputBoxAndContextMenuReadKorean)
{
    QtDialogs dialogs;
    QStringList buttons;
    whenModalOpens([&](QWidget* w) {
        // The input box's Ok and Cancel are found through its QDialogButtonBox child.
        auto* box = w->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        for (QDialogButtonBox::StandardButton b : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
            buttons << (box->button(b) ? box->button(b)->text() : u"(none)"_s);
        // The box is rejected because only its button texts matter here.
        static_cast<QDialog*>(w)->reject();
    });
    dialogs.inputBox(u"일자"_s, u"t"_s);
    EXPECT_EQ(buttons, (QStringList{u"확인"_s, u"취소"_s})) << MissingTranslation;

    // An entry box's right-click menu.
    QLineEdit box;
    // createStandardContextMenu hands a new menu to the caller, and unique_ptr deletes it when the
    // test ends.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList items;
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator())
            items << a->text().section(u'\t', 0, 0);
    }
    EXPECT_EQ(items,
              (QStringList{u"실행 취소(&U)"_s, u"다시 실행(&R)"_s, u"잘라내기(&T)"_s, u"복사(&C)"_s,
                           u"붙여넣기(&P)"_s, u"삭제"_s, u"모두 선택"_s}))
        << MissingTranslation;
}

TEST(FakeDialogsTest, ScriptsAnswersAndRecordsEveryBox)
{
    FakeDialogs d;
    // Without a script, a message box answers 1 and an input box answers empty, as on cancel.
    EXPECT_EQ(d.messageBox(u"a"_s, 16, u"t1"_s), 1);  // unscripted: OK
    EXPECT_EQ(d.inputBox(u"p"_s, u"t2"_s), u""_s);    // unscripted: cancel
    d.answerMessage(6);
    d.answerMessage(7);
    d.answerInput(u"0305"_s);
    d.answerPassword(u"secret"_s);
    // Message answers are used in the order they were queued: 6 first, then 7.
    EXPECT_EQ(d.messageBox(u"b\r\r"_s, 308, u"삭제 메세지"_s), 6);
    EXPECT_EQ(d.messageBox(u"c"_s, 308, u"삭제 메세지"_s), 7);
    EXPECT_EQ(d.inputBox(u"일자"_s, u"t3"_s, u"def"_s, 4000, 6500), u"0305"_s);
    EXPECT_EQ(d.passwordBox(u"암호"_s, u"t4"_s, 3000, 4500), u"secret"_s);
    // No scripted answer is left once all four have been used.
    EXPECT_FALSE(d.pendingAnswers());

    // Two unscripted and four scripted boxes make six records, and three of them are message
    // boxes.
    ASSERT_EQ(d.count(), 6);
    EXPECT_EQ(d.messages().size(), 3);
    const ShownBox& b = d.shown()[2];
    EXPECT_EQ(b.kind, ShownBox::Message);
    // The record keeps the text as passed, with its \r characters; displayText's conversion is not
    // applied.
    EXPECT_EQ(b.text, u"b\r\r"_s);
    EXPECT_EQ(b.style, 308);
    EXPECT_EQ(b.title, u"삭제 메세지"_s);
    const ShownBox& in = d.shown()[4];
    EXPECT_EQ(in.kind, ShownBox::Input);
    EXPECT_EQ(in.defaultText, u"def"_s);
    // The input box's position is recorded as passed, in twips, not as pixels.
    EXPECT_EQ(in.x, 4000);
    EXPECT_EQ(in.y, 6500);
    EXPECT_EQ(d.last().kind, ShownBox::Password);
    EXPECT_EQ(d.last().y, 4500);

    int seen = 0;
    // The whileOpen callback receives each box shown after it is set, so the later style 64 box
    // adds 64.
    d.whileOpen([&](const ShownBox& box) { seen += box.style; });
    d.messageBox(u"x"_s, 64, u"t"_s);
    EXPECT_EQ(seen, 64);
}

}  // namespace
