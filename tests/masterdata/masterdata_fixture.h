#pragma once
// A machine with a work folder, a fixed clock and work date, the approval
// titles, and the master-data screens registered.
#include "foundation/data_files.h"
#include "masterdata/masterdata_registry_ui.h"
#include "platform/cp949.h"
#include "support/app_fixture.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

class MasterdataTest : public ::testing::Test {
protected:
    MasterdataTest()
    {
        app.state.WorkFolder = TempMachine::workFolder();
        app.state.WorkDate = u"20261212"_s;
        app.clock.setDate(u"2026-12-13"_s);
        app.clock.setTime(u"09:05:07"_s);
        app.state.ApprovalTitles
            = {u"담  당"_s, u"과  장"_s, u"      "_s, u"      "_s, u"      "_s, u"사  장"_s};
        registerMasterdataScreens(app.ctx());
    }

    const MachinePaths& paths() { return app.paths; }
    ProgramState& state() { return app.state; }

    // A work-folder file's bytes.
    QByteArray workFile(const QString& name) { return app.machine.readFile(u"c:\\zir\\"_s + name); }
    void setWorkFile(const QString& name, const QByteArray& bytes)
    {
        app.machine.writeFile(u"c:\\zir\\"_s + name, bytes);
    }

    // The printed lines, decoded.
    QStringList printed()
    {
        QStringList lines;
        for (const QByteArray& line : app.printer.lines())
            lines << cp949::decode(line);
        return lines;
    }

    template <class F>
    F& open(const QString& name)
    {
        app.screens.show(name);
        return app.screens.get<F>(name);
    }

    AppFixture app;
};

// Compares two lists line by line, so a failure names the line that differs.
inline void expectLines(const QStringList& actual, const QStringList& expected)
{
    EXPECT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i;
}

inline QString blanks(int n) { return QString(n, u' '); }
