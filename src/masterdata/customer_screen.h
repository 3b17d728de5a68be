#pragma once
// Form5 "거래처 관리 업무": the customers of "go.dat".
#include "masterdata/plain_record_screen.h"

// The customer boxes in field order: their captions (the site screen's
// customer panel shows the same) and widths.
std::vector<PlainRecordScreen::Box> customerBoxes();

class Form5 : public PlainRecordScreen {
    Q_OBJECT
public:
    explicit Form5(AppContext& ctx);

    void Command4_Click() override;

protected:
    QStringList readFields(int n) override;
    void writeFields(int n, const QStringList& fields) override;
    QStringList listLines() override;
};
