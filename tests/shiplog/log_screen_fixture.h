#pragma once
// The log maintenance screen on a temporary machine, driven as the operator
// drives it: clicks into the boxes, real key presses and releases, picks.
#include "shiplog/log_screen.h"
#include "shiplog/shiplog_registry_ui.h"
#include "shiplog_fixture.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

class LogScreenFixture : public ShiplogFixture {
protected:
    void SetUp() override
    {
        ShiplogFixture::SetUp();
        registerShiplogScreens(app.ctx());
    }

    Form21& open()
    {
        app.screens.showModal(u"Form21"_s);
        Form21& f = app.screens.get<Form21>(u"Form21"_s);
        f.timer99_Timer();
        return f;
    }
    Form21& openConfirmed(const QString& day = shiplogtest::Day)
    {
        Form21& f = open();
        confirm(f, day);
        return f;
    }
    // Types the day into the date boxes and presses "확인".
    static void confirm(Form21& f, const QString& day)
    {
        f.Text1[0]->setText(day.left(4));
        f.Text1[1]->setText(day.mid(4, 2));
        f.Text1[2]->setText(day.mid(6, 2));
        f.Command95_Click();
    }

    // Types into the widget that has the screen's focus, one key at a time
    // (the focus moves on as boxes complete).
    static void typeText(Screen& screen, const QString& text)
    {
        for (QChar c : text)
            typing::keys(screen.focusWidget(), QString(c));
    }
    static void pressEnter(Screen& screen) { typing::enter(screen.focusWidget()); }
    static void clickInto(QWidget* w)
    {
        w->setFocus();
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    // Picks the first item that starts with the text, as a click in the list does.
    static void pick(QComboBox* combo, const QString& start, const std::function<void()>& clicked)
    {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).startsWith(start)) {
                combo->setCurrentIndex(i);
                clicked();
                return;
            }
        }
        ADD_FAILURE() << "no item " << start.toStdString();
    }
    // Picks the first item that starts with the text from the keyboard: the
    // list takes the focus and the text is typed into it, after a pause that
    // makes it a search of its own (keys typed within the interval add up).
    static void chooseByKeys(QComboBox* combo, const QString& start)
    {
        combo->setFocus();
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        typing::keys(combo, start);
        if (!combo->currentText().startsWith(start))
            ADD_FAILURE() << "no item " << start.toStdString() << " chosen";
    }
    // Picks the log line whose time is this.
    static void pickLine(Form21& f, const QString& time)
    {
        for (int i = 0; i < f.List1->count(); ++i) {
            if (f.List1->item(i)->text().mid(12, 8) == time) {
                f.List1->setCurrentRow(i);
                return;
            }
        }
        ADD_FAILURE() << "no line at " << time.toStdString();
    }
    // A mouse click on the log line whose time is this.
    static void clickLine(Form21& f, const QString& time)
    {
        for (int i = 0; i < f.List1->count(); ++i) {
            if (f.List1->item(i)->text().mid(12, 8) == time) {
                const QPoint at = f.List1->visualItemRect(f.List1->item(i)).center();
                QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        ADD_FAILURE() << "no line at " << time.toStdString();
    }
    // Answers the administrator prompt with a right code.
    void adminAnswers() { app.dialogs.answerPassword(u"8427"_s); }

    // Arms a new entry and fills it: order line 01, 6.00, the truck, panel A,
    // every weight "00001"; the time box is left as preset.
    void armNewEntry(Form21& f, const QString& truck)
    {
        adminAnswers();
        f.Command1_Click();
        pick(f.Combo1, u"01"_s, [&] { f.Combo1_Click(); });
        pick(f.Combo2, u"6.00"_s, [&] { f.Combo2_Click(); });
        pick(f.Combo3, truck, [&] { f.Combo3_Click(); });
        pick(f.Combo4, u"A"_s, [&] { f.Combo4_Click(); });
        for (int k = 1; k <= 13; ++k)
            f.Text4[k]->setText(u"00001"_s);
    }

    static QString idle() { return u"입력,출력가능  자료 선택후 수정,삭제 가능"_s; }
    static QString dataError() { return u"부정확한 DATA가 있습니다.\r\r확인 하십시요."_s; }
};
