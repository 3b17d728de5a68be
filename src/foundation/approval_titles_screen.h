#pragma once
// Form273: the editor of the six approval-box titles.
#include "foundation/app_context.h"
#include "platform/screen_base_ui.h"

#include <array>

class QLabel;
class QPushButton;

class Form273 : public Screen {
    Q_OBJECT
public:
    explicit Form273(AppContext& ctx);

    void Form_Load() override;
    void Text1_Click(int k);  // k = 1..6
    void Command1_Click();
    void Command99_Click() { Unload(); }

    QLabel* Label99;
    QLabel* Label1;
    QLabel* Label2;
    // Index k (1..6) is the k-th cell from the left; index 0 unused.
    std::array<QLabel*, 7> Label3{};
    std::array<TextBox*, 7> Text1{};
    QPushButton* Command1;
    QPushButton* Command99;

private:
    AppContext& ctx_;
};
