#pragma once
// Drives real windows step by step: modal screens in their own event loops,
// real message and input boxes answered while they are open.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

#include <gtest/gtest.h>

// Runs steps one after another from the event loop. The next step is due
// before a step runs, so a step that opens a modal window (a screen, a box)
// is followed by the next one inside that window's event loop.
class WindowScript {
public:
    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Runs the steps; true once the last one has run.
    bool run()
    {
        next();
        return QTest::qWaitFor([this] { return done_; }, 30000);
    }

private:
    void next()
    {
        QTimer::singleShot(15, [this] {
            if (steps_.empty()) {
                done_ = true;
                return;
            }
            std::function<void()> step = std::move(steps_.front());
            steps_.pop_front();
            next();
            step();
        });
    }

    std::deque<std::function<void()>> steps_;
    bool done_ = false;
};

// Answers the box that is open: the text into an input box, OK to a message box.
inline void answerOpenBox(const QString& text = QString())
{
    QWidget* box = QApplication::activeModalWidget();
    if (auto* input = qobject_cast<QInputDialog*>(box)) {
        input->setTextValue(text);
        input->accept();
    } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
        message->defaultButton()->click();
    } else {
        ADD_FAILURE() << "no box open";
    }
}
