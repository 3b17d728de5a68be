#pragma once
// Form271: the head-title editor.
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"

class QLabel;
class QPushButton;

class Form271 : public Screen {
    Q_OBJECT
public:
    explicit Form271(AppContext& ctx);

    void Form_Load() override;
    void Command1_Click();
    void Command99_Click() { Unload(); }

    QLabel* Label99;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;  // the title before the change
    TextBox* Text1;  // the new title, at most 42 columns
    QPushButton* Command1;
    QPushButton* Command99;

private:
    AppContext& ctx_;
};
