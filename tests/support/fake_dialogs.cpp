#include "support/fake_dialogs.h"

void FakeDialogs::record(ShownBox box)
{
    shown_.append(box);
    if (whileOpen_)
        whileOpen_(shown_.back());
}

int FakeDialogs::messageBox(const QString& text, int style, const QString& title)
{
    int answer = mb::Ok;
    if (!messageAnswers_.empty()) {
        answer = messageAnswers_.front();
        messageAnswers_.pop_front();
    }
    ShownBox box;
    box.kind = ShownBox::Message;
    box.text = text;
    box.style = style;
    box.title = title;
    box.answer = QString::number(answer);
    record(box);
    return answer;
}

QString FakeDialogs::inputBox(
    const QString& prompt, const QString& title, const QString& defaultText, int x, int y)
{
    QString answer;
    if (!inputAnswers_.empty()) {
        answer = inputAnswers_.front();
        inputAnswers_.pop_front();
    }
    ShownBox box;
    box.kind = ShownBox::Input;
    box.text = prompt;
    box.title = title;
    box.defaultText = defaultText;
    box.x = x;
    box.y = y;
    box.answer = answer;
    record(box);
    return answer;
}

QString FakeDialogs::passwordBox(const QString& prompt, const QString& title, int x, int y)
{
    QString answer;
    if (!passwordAnswers_.empty()) {
        answer = passwordAnswers_.front();
        passwordAnswers_.pop_front();
    }
    ShownBox box;
    box.kind = ShownBox::Password;
    box.text = prompt;
    box.title = title;
    box.x = x;
    box.y = y;
    box.answer = answer;
    record(box);
    return answer;
}

QList<ShownBox> FakeDialogs::messages() const
{
    QList<ShownBox> out;
    for (const ShownBox& b : shown_) {
        if (b.kind == ShownBox::Message)
            out.append(b);
    }
    return out;
}
