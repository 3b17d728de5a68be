#pragma once
// A master screen whose boxes map one to one onto the record's fields, in
// order, with no conversion (the truck and customer screens).
#include "masterdata/master_record_screen.h"

#include <vector>

class PlainRecordScreen : public MasterRecordScreen {
    Q_OBJECT
public:
    struct Box {
        QString caption;
        int width;
        fieldinput::Content content = fieldinput::Content::Text;
    };

    PlainRecordScreen(AppContext& ctx, masterfiles::Master master, const Captions& captions,
                      const std::vector<Box>& boxes);

    void Command1_Click();              // save
    void Command3_Click();              // delete
    virtual void Command4_Click() = 0;  // print the list
    void Text2_Click(int index);
    void Text2_KeyUp(int index, int keyCode);

    std::vector<TextBox*> Text2;
    std::vector<QLabel*> Label2;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

protected:
    void showRecord(int n) override;
    // The record's fields in box order, and a write of the boxes' texts (the
    // reserve is written as blanks).
    virtual QStringList readFields(int n) = 0;
    virtual void writeFields(int n, const QStringList& fields) = 0;
};
