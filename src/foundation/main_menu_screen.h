#pragma once
// Formstart: the main menu, the first screen; its load gives the program its
// start-up state (work date, folders, head title, lookup tables).
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"

#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QTimer;

class Formstart : public Screen {
    Q_OBJECT
public:
    explicit Formstart(AppContext& ctx);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Click() override;

    void timer99_Timer();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command99_Click();
    void mnurunupdate_Click();
    void mnususinupdate_Click();
    void mnusongsinupdate_Click();

    // What ends the program (tests replace it).
    std::function<void()> endProgram;
    // The lines Command8 printed on the screen's surface.
    const QStringList& surfaceLines() const { return surface_; }

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command99;
    QLabel* Label99;
    QTimer* Timer99;
    QMenuBar* menuBar;
    QAction* mnurunupdate;
    QAction* mnususinupdate;
    QAction* mnusongsinupdate;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The window's close box ends the program like the exit button.
    void closeBoxPressed() override { Command99_Click(); }

private:
    void startupLoad();
    void enableButtons();
    bool queuesHoldLoads() const;

    AppContext& ctx_;
    QStringList surface_;
};
