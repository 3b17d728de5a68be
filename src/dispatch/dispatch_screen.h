#pragma once
// Form1 "출하 지시 업무": the dispatch screen with one five-row load queue per
// batching panel, the date confirmation, the pick lists and the 100 ms panel link.
#include "foundation/app_context.h"
#include "foundation/data_files.h"
#include "platform/screen_base_ui.h"

#include <QString>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QMenuBar;
class QPushButton;
class QTimer;
class LinkEngine;
class SerialPort;
struct PanelLink;

class Form1 : public Screen {
    Q_OBJECT
public:
    explicit Form1(AppContext& ctx);
    ~Form1() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // Date boxes and confirmation.
    void Text1_Click(int index);
    void Text1_KeyUp(int index, int keyCode);
    void Command95_Click();
    void Command99_Click();

    // Panel A queue.
    void Combo11_Click();
    void Command11_Click();
    void Label10_Click(int index);
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    // Panel B queue.
    void Combo21_Click();
    void Command21_Click();
    void Label20_Click(int index);
    void Command22_Click();
    void Command23_Click();
    void Command24_Click();

    // Menus.
    void mnutestyes_Click();
    void mnutestno_Click();
    void mnuchayes_Click();
    void mnuchano_Click();
    void mnuyejeong_Click();
    void mnudisplay_Click();
    void mnunameyes_Click();

    // Test-mode reply pickers.
    void Combo1_Click();
    void Combo2_Click();

    // Timers.
    void Timer1_Timer();
    void Timer98_Timer();
    void timer99_Timer();

    // The day the screen confirmed last (yyyymmdd); "" before any confirmation.
    const QString& confirmedDay() const { return confirmedDay_; }

    // "N": a truck already queued on either panel is refused; "Y": allowed.
    // Reset to "N" whenever the screen loads.
    QString SameTruckRule = QStringLiteral("N");
    // The order line of the last pick, two digits.
    QString PickedScheduleNo;

    LinkEngine& engine() { return *engine_; }

    // Controls, each held under its objectName.
    QLabel* Label99 = nullptr;
    std::array<TextBox*, 3> Text1{};
    QPushButton* Command95 = nullptr;
    std::array<QLabel*, 12> Label98{};  // 0: count; 8..11: captions
    std::array<QLabel*, 6> Label1{};    // day totals
    QLabel* Label96 = nullptr;          // clock: date
    QLabel* Label97 = nullptr;          // clock: time
    QPushButton* Command99 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;  // day totals

    // Panel A queue cells: index 0 heading, 1..5 rows (Label13 has a caption at 6).
    std::array<ClickLabel*, 6> Label10{};
    std::array<QLabel*, 6> Label11{}, Label111{}, Label12{}, Label14{}, Label15{}, Label16{}, Label17{},
        Label18{};
    std::array<QLabel*, 7> Label13{};
    std::array<ClickLabel*, 6> Label20{};
    std::array<QLabel*, 6> Label21{}, Label211{}, Label22{}, Label24{}, Label25{}, Label26{}, Label27{},
        Label28{};
    std::array<QLabel*, 7> Label23{};

    QComboBox *Combo11 = nullptr, *Combo16 = nullptr, *Combo17 = nullptr;
    QComboBox *Combo21 = nullptr, *Combo26 = nullptr, *Combo27 = nullptr;
    TextBox *Text12 = nullptr, *Text22 = nullptr;
    std::array<QLabel*, 2> Label19{}, Label29{};
    QPushButton *Command11 = nullptr, *Command12 = nullptr, *Command13 = nullptr, *Command14 = nullptr;
    QPushButton *Command21 = nullptr, *Command22 = nullptr, *Command23 = nullptr, *Command24 = nullptr;
    std::array<QLabel*, 4> Label94{}, Label95{};  // 2: transmit line, 3: receive line
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;

    QMenuBar* menuBar = nullptr;
    QAction *mnutest = nullptr, *mnutestyes = nullptr, *mnutestno = nullptr;
    QAction *mnucha = nullptr, *mnuchayes = nullptr, *mnuchano = nullptr;
    QAction *mnuye = nullptr, *mnuyejeong = nullptr;
    QAction *mnudis = nullptr, *mnudisplay = nullptr;
    QAction *mnuname = nullptr, *mnunameyes = nullptr;

    QTimer *Timer1 = nullptr, *Timer98 = nullptr, *Timer99 = nullptr;

    // The serial ports of panel A (COM1) and B (COM2); null while unloaded.
    SerialPort* MSComm1() const;
    SerialPort* MSComm2() const;

protected:
    void closeBoxPressed() override
    {
        run([this] { Command99_Click(); });
    }

private:
    struct PanelUi;  // the controls and model of one panel's queue
    class View;      // what the link engine shows on this screen

    PanelUi& ui(::Panel panel);
    void buildUi();
    void buildPanel(PanelUi& p, QGroupBox* frame);
    void buildMenus();

    // Shared handlers of both panels.
    void pickScheduleLine(PanelUi& p);
    void reserve(PanelUi& p);
    void selectRow(PanelUi& p, int index);
    // The selected row of the queue; with none, the selection is cancelled
    // and the message asks for one to be chosen first (0).
    int selectedOrAsk(PanelUi& p, const QString& request, const QString& title);
    void deleteSelected(PanelUi& p);
    void moveSelected(PanelUi& p);
    void cancelSelection(PanelUi& p);
    void chooseTestReply(PanelUi& p);
    void removeLoad(PanelUi& p, int n);
    void settleHeld(PanelUi& p, int sel);
    void restoreQueues();
    static QString restoredTitle();

    void showQueue(PanelUi& p);
    void paintSelection(PanelUi& p, int selected);
    void refuse(PanelUi& p, const QString& text);  // status-line refusal with a beep
    bool dateKeyRule(int index, int keyCode);
    PanelLink& linkOf(const PanelUi& p) const;
    bool requestFailed(const PanelUi& p, int n) const;

    AppContext& ctx_;
    std::unique_ptr<PanelUi> a_, b_;
    std::unique_ptr<View> view_;
    std::unique_ptr<LinkEngine> engine_;
    QString confirmedDay_;
};
