/*
 * Stands in for the dialogs with scripted answers: each box takes the next queued answer of its
 * own kind, or a fallback when none is left, stores its texts and answer as a ShownBox, and then
 * runs the whileOpen hook on the stored copy, so tests can inspect the order of boxes and act
 * while one counts as open.
 */
#include "support/fake_dialogs.h"

void FakeDialogs::record(ShownBox box)
{
    // Stored before the hook runs, so the hook and any boxes it opens already see this box in
    // shown().
    shown_.append(box);
    if (whileOpen_)
        whileOpen_(shown_.back());
}

namespace {

// The next queued answer, or the fallback when none is queued.
template <class T>
T takeAnswer(std::deque<T>& answers, T fallback)
{
    if (answers.empty())
        return fallback;
    T answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

int FakeDialogs::messageBox(const QString& text, int style, const QString& title)
{
    // Answers OK when nothing is queued; the code is also stored as text, for example "1".
    const int answer = takeAnswer(messageAnswers_, int(mb::Ok));
    ShownBox box;
    box.kind = ShownBox::Message;
    box.text = text;
    box.style = style;
    box.title = title;
    box.answer = QString::number(answer);
    record(box);
    return answer;
}

QString FakeDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText, int x,
                              int y)
{
    // An empty text is the fallback answer, the same as the user leaving the box empty.
    const QString answer = takeAnswer(inputAnswers_, QString());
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
    const QString answer = takeAnswer(passwordAnswers_, QString());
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
    // Keeps the order in which the boxes were shown and skips input and password boxes.
    QList<ShownBox> out;
    for (const ShownBox& b : shown_) {
        if (b.kind == ShownBox::Message)
            out.append(b);
    }
    return out;
}
