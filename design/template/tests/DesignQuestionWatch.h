#pragma once
// Answers the message layers shown while it lives: each question is
// counted, its text kept, and the named button clicked, from the event loop
// as a user's click would. Stops looking when it goes, so that a question
// nobody asked is not answered in a later test.

#include "OrviMessageLayer.h"

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace designtest {

class TQuestionWatch
{
public:
    explicit TQuestionWatch(QString AButtonName) : FButtonName(std::move(AButtonName))
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Look(); });
        FTimer.start();
    }

    int Asked() const { return int(FTexts.size()); }
    const QStringList &Texts() const { return FTexts; }
    const QStringList &Captions() const { return FCaptions; }

private:
    void Look()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *form = qobject_cast<TMessageForm *>(widget);
            if (!form || !form->isVisible() || form->property("designtestAnswered").toBool())
                continue;
            form->setProperty("designtestAnswered", true);
            FTexts << form->Message()->text();
            FCaptions << form->windowTitle();
            form->findChild<QPushButton *>(FButtonName)->click();
        }
    }

    QString FButtonName;
    QStringList FTexts;
    QStringList FCaptions;
    QTimer FTimer;
};

} // namespace designtest
