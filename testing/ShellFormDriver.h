#pragma once
// Drives the real dialogs of the shell in tests: once a window of class T is
// shown (a top-level window, or a form inside a page window's layer), the
// action runs on it from the event loop, as a user's click would. A watch
// ends with the test that started it: its action may hold that test's
// locals.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <functional>

template <class T>
void WhenShown(std::function<void(T &)> AAct)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(timer, &QTimer::timeout, [timer, AAct, test] {
        if (testing::UnitTest::GetInstance()->current_test_info() != test) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        for (QWidget *widget : QApplication::allWidgets()) {
            T *form = qobject_cast<T *>(widget);
            if (form && !form->isHidden()) {
                timer->stop();
                timer->deleteLater();
                AAct(*form);
                return;
            }
        }
    });
    timer->start();
}

// Takes the keyboard focus off a shown file dialog's name box: the dialog
// leaves the box's text alone (a selected file, a type's new suffix) while
// the box holds the focus, which it may once an earlier test made the
// program's windows active.
inline void LeaveNameBox(QFileDialog &ADialog)
{
    if (QWidget *focused = ADialog.focusWidget())
        focused->clearFocus();
}

// Names AFile in a shown file dialog as typing it would.
inline void SelectFileAsTyped(QFileDialog &ADialog, const QString &AFile)
{
    LeaveNameBox(ADialog);
    ADialog.selectFile(AFile);
}

template <class T>
void ClickWhenShown(const QString &AButtonName)
{
    WhenShown<T>([AButtonName](T &AForm) { AForm.template findChild<QPushButton *>(AButtonName)->click(); });
}
