/*
 * Form31 holds the transfer, its View adapter, the serial port it opens and the re-entry flag for
 * timer ticks. The widget pointers are public and stay null until the constructor's buildUi
 * creates them.
 */
#pragma once
// Form31 "판넬로 자료 이동": sends every mix design to the chosen batching panel.
#include "dispatch/mix_transfer.h"
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QListWidget;
class QMenuBar;
class QPushButton;
struct MixRecord;
class QTimer;

class Form31 : public Screen {
    Q_OBJECT
public:
    explicit Form31(AppContext& ctx);
    ~Form31() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Click() override;
    void Form_Unload() override;
    void Command4_Click();
    void Command99_Click();
    void Timer1_Timer();
    void mnutestyes_Click();
    void mnutestno_Click();
    void Combo1_Click();

    MixTransfer& transfer() { return transfer_; }
    SerialPort* MSComm1() const { return port_.get(); }

    QLabel* Label99 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label5 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command99 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    // Entries 0 and 1 are the send and receive captions. Entries 2 and 3 are the status lines,
    // addressed by MixTransferView::Line.
    std::array<QLabel*, 4> Label94{};
    QComboBox* Combo1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction *mnutest = nullptr, *mnutestyes = nullptr, *mnutestno = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    // The close box goes through Command99_Click, so it leaves by the same Unload path as the exit
    // button.
    void closeBoxPressed() override
    {
        run([this] { Command99_Click(); });
    }

private:
    class View;
    void buildUi();

    AppContext& ctx_;
    // This must stay declared before transfer_, whose constructor takes *view_.
    std::unique_ptr<View> view_;
    MixTransfer transfer_;
    std::unique_ptr<SerialPort> port_;
    // This is set for the length of Timer1_Timer so that a tick started inside a message box's
    // event loop returns at once.
    bool inTick_ = false;
};
