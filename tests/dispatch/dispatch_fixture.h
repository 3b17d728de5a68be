#pragma once
// A dispatch screen on a temporary machine: a day's schedule, mixes, trucks,
// a slip layout, and helpers that pick and reserve loads as the operator does.
#include "dispatch/dispatch_registry_ui.h"
#include "dispatch/dispatch_screen.h"
#include "foundation/data_files.h"
#include "support/app_fixture.h"
#include "support/sample_records.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

struct OrderLineSpec {
    int n;
    QString customer;
    QString site;
    QString mix;
    QString product;
    QString planned = u"0000120"_s;
};

class DispatchFixture : public ::testing::Test {
protected:
    static inline const QString Day = u"20261212"_s;

    void SetUp() override
    {
        app.state.WorkFolder = TempMachine::workFolder();
        app.clock.setDate(u"2026-12-12"_s);
        app.clock.setTime(u"10:00:00"_s);
        for (int n : {7, 12})
            app.state.MixLookupTable[n].Name = u"25-21-150 "_s;
        for (int n : {105, 106, 107, 108, 109, 110})
            app.state.TruckLookupTable[n].Name = u"홍길동  "_s;
        app.state.TruckLookupTable[111].Name = u"        "_s;
        writeMixes();
        writeLayout();
        writeSchedule(Day,
                      {{1, u"대한건설"_s, u"서울현장"_s, u"012"_s, u"25-21-150 "_s},
                       {2, u"한국산업"_s, u"부산현장"_s, u"007"_s, u"25-24-150 "_s}});
        registerDispatchScreens(app.ctx());
    }

    // Order lines of a day, written as the schedule screen writes them.
    void writeSchedule(const QString& day, const QList<OrderLineSpec>& lines)
    {
        app.machine.writeFile(u"c:\\zir\\ye\\keep"_s, {});
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, day);
        for (const OrderLineSpec& l : lines) {
            ScheduleRecord r = sample::orderLine(l.n);
            r.CustomerName = l.customer;
            r.SiteName = l.site;
            r.MixNo = l.mix;
            r.ProductName = l.product;
            r.PlannedVolume = l.planned;
            file.write(l.n, r);
        }
    }

    // A queue of one 6.00 load of the day sent to its panel, as a run that
    // ended leaves it in "queue.dat".
    static DispatchQueue sentLoad(const QString& line, const QString& truck, const QByteArray& key)
    {
        DispatchQueue q;
        q.row(1).OrderLine = line;
        q.row(1).TruckNo = truck;
        q.row(1).LoadVolume = u"6.00"_s;
        q.row(1).Status = u"전송"_s;
        q.row(1).Day = Day;
        q.row(1).Key = key;
        return q;
    }

    ScheduleRecord scheduleLine(const QString& day, int n)
    {
        ScheduleFile file = datafiles::openScheduleFile(app.paths, app.state, day);
        return file.read(n);
    }

    void writeMixes()
    {
        MixFile file = datafiles::openMixFile(app.paths, app.state);
        const MixRecord m = sample::mix(u"25-21-150 "_s);
        file.write(7, m);
        file.write(12, m);
    }

    // A slip of one line: the turn note, the volume and loads so far; 11 inches.
    void writeLayout()
    {
        SlipLayoutFile file = datafiles::openSlipLayoutFile(app.paths, app.state);
        file.write(1, SlipLayoutLine{u"02"_s, u"01"_s, u"62"_s, u"20"_s, u"65"_s, u"30"_s, u"  "_s, u"  "_s});
        file.write(2, SlipLayoutLine{u"99"_s, u"11"_s, u"  "_s, u"  "_s, u"  "_s, u"  "_s, u"  "_s, u"  "_s});
    }

    Form1& open()
    {
        app.screens.show(u"Form1"_s);
        Form1& f = app.screens.get<Form1>(u"Form1"_s);
        f.timer99_Timer();
        return f;
    }

    Form1& openConfirmed(const QString& day = Day)
    {
        Form1& f = open();
        confirm(f, day);
        return f;
    }

    // Types the day into the date boxes and confirms it.
    static void confirm(Form1& f, const QString& day = Day)
    {
        f.Text1[0]->setText(day.left(4));
        f.Text1[1]->setText(day.mid(4, 2));
        f.Text1[2]->setText(day.mid(6, 2));
        f.Command95_Click();
        f.timer99_Timer();
    }

    static void choose(QComboBox* list, const QString& text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
    }

    // Picks order line (its 2-digit number), volume and truck and presses "입력".
    void reserve(Form1& f, QChar panel, const QString& line, const QString& volume, const QString& truck)
    {
        const bool a = panel == u'A';
        QComboBox* lines = a ? f.Combo11 : f.Combo21;
        for (int i = 0; i < lines->count(); ++i) {
            if (lines->itemText(i).startsWith(line))
                lines->setCurrentIndex(i);
        }
        a ? f.Combo11_Click() : f.Combo21_Click();
        choose(a ? f.Combo16 : f.Combo26, volume);
        choose(a ? f.Combo17 : f.Combo27, truck);
        a ? f.Command11_Click() : f.Command21_Click();
    }

    AppFixture app;
};
