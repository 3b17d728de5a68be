// The program as the desktop starts it: its own main (src/app/main.cpp,
// compiled again for this test with main renamed) runs offscreen on a
// temporary home, and a message box shown once its application runs reads
// Korean buttons, from Qt's translation the start installs.
#include "support/qt_print.h"
#include "support/temp_machine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

int shipofficeMain(int argc, char** argv);

namespace {

// Button texts as the clerk reads them, the mnemonic's "&" left out.
QStringList buttonTexts(const QMessageBox& box, std::initializer_list<QMessageBox::StandardButton> buttons)
{
    QStringList texts;
    for (QMessageBox::StandardButton b : buttons) {
        const QAbstractButton* button = box.button(b);
        texts << (button ? button->text().remove(u'&') : u"(none)"_s);
    }
    return texts;
}

// Read in the running program by the start-up routine below: the buttons of
// the boxes it showed, in order, and whether the main menu was up.
QStringList shownButtons;
bool mainMenuShown = false;

// Called from the program's QApplication constructor: once its event loop
// runs, shows a Yes/No box and an Ok box, reads their buttons and ends the
// program. The timer repeats, so a box of the program's own that is open
// (its loop ended by the exit) does not keep it from ending.
void readButtonsAndEnd()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (shownButtons.isEmpty()) {
            for (const QWidget* w : QApplication::topLevelWidgets())
                mainMenuShown = mainMenuShown || (w->objectName() == u"Formstart"_s && w->isVisible());
            QMessageBox question(QMessageBox::Question, u"종료 확인 메세지"_s, u"종료 하시겠습니까?"_s,
                                 QMessageBox::Yes | QMessageBox::No);
            question.show();
            QMessageBox notice(QMessageBox::Information, u"확인 메세지"_s, u"확인"_s, QMessageBox::Ok);
            notice.show();
            shownButtons = buttonTexts(question, {QMessageBox::Yes, QMessageBox::No})
                + buttonTexts(notice, {QMessageBox::Ok});
        }
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    timer->start(50);
}

TEST(ProgramStartTest, MessageBoxButtonsReadKorean)
{
    const QString translation = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_ko.qm"_s;
    ASSERT_TRUE(QFile::exists(translation))
        << translation.toStdString()
        << " is missing: Qt's Korean translation (qt6-translations-l10n) is installed by scripts/setup";

    TempMachine machine;  // SHIPOFFICE_HOME
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qAddPreRoutine(readButtonsAndEnd);
    char name[] = "shipoffice";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(shipofficeMain(1, argv), 0);
    EXPECT_TRUE(mainMenuShown);
    EXPECT_EQ(shownButtons, (QStringList{u"예(Y)"_s, u"아니요(N)"_s, u"확인"_s}))
        << "the program's start did not install Qt's Korean translation";
}

}  // namespace
