#pragma once
// Scripted message and input boxes: answers are queued per kind of box, and
// every box shown is recorded so tests assert its exact texts.
#include "platform/dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>

struct ShownBox {
    enum Kind { Message, Input, Password };
    Kind kind = Message;
    QString text;   // message text or prompt, CRs kept
    int style = 0;  // message boxes only
    QString title;
    QString defaultText;  // input boxes only
    int x = -1, y = -1;   // input boxes only, twips
    QString answer;       // what the box answered (the code as text for messages)
};

class FakeDialogs : public Dialogs {
public:
    int messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}, int x = -1,
                     int y = -1) override;
    QString passwordBox(const QString& prompt, const QString& title, int x = -1, int y = -1) override;

    // Answers for the next boxes, in order. Unscripted: message 1 (OK), input "".
    void answerMessage(int code) { messageAnswers_.push_back(code); }
    void answerInput(const QString& text) { inputAnswers_.push_back(text); }
    void answerPassword(const QString& text) { passwordAnswers_.push_back(text); }
    // Runs while a box is "open" (e.g. to tick a timer under a modal box).
    void whileOpen(std::function<void(const ShownBox&)> hook) { whileOpen_ = std::move(hook); }

    const QList<ShownBox>& shown() const { return shown_; }
    QList<ShownBox> messages() const;  // message boxes only
    const ShownBox& last() const { return shown_.back(); }
    int count() const { return static_cast<int>(shown_.size()); }
    bool pendingAnswers() const
    {
        return !messageAnswers_.empty() || !inputAnswers_.empty() || !passwordAnswers_.empty();
    }
    void clear() { shown_.clear(); }

private:
    void record(ShownBox box);

    std::deque<int> messageAnswers_;
    std::deque<QString> inputAnswers_;
    std::deque<QString> passwordAnswers_;
    std::function<void(const ShownBox&)> whileOpen_;
    QList<ShownBox> shown_;
};
