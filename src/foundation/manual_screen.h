#pragma once
// Form279: the manual, twelve fixed notes on setting up the program and the
// day's work.
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"

#include <array>

class QLabel;
class QPushButton;

class Form279 : public Screen {
    Q_OBJECT
public:
    explicit Form279(AppContext& ctx);

    void Form_Load() override;
    void Command99_Click() { Unload(); }

    QLabel* Label99;
    std::array<QLabel*, 12> Label1;  // Label1(0) .. Label1(11)
    QPushButton* Command99;

private:
    AppContext& ctx_;
};
