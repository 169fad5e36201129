#pragma once
// Acts on the windows of a class shown while a watch lives, each once, from
// the event loop as a user would: TFormWatch runs an action on them,
// TQuestionWatch keeps each message layer's text and caption and clicks the
// named button. A watch stops looking when it goes, so that a window
// nobody expected is not answered in a later test.

#include "OrviMessageLayer.h"

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>

namespace designtest {

template <class T>
class TFormWatch
{
public:
    explicit TFormWatch(std::function<void(T &)> AAction) : FAction(std::move(AAction))
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Look(); });
        FTimer.start();
    }

    int Seen() const { return FSeen; }

private:
    void Look()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            T *form = qobject_cast<T *>(widget);
            if (!form || !form->isVisible() || form->property("designtestSeen").toBool())
                continue;
            form->setProperty("designtestSeen", true);
            ++FSeen;
            FAction(*form);
        }
    }

    std::function<void(T &)> FAction;
    int FSeen = 0;
    QTimer FTimer;
};

class TQuestionWatch
{
public:
    explicit TQuestionWatch(const QString &AButtonName)
        : FWatch([this, AButtonName](TMessageForm &AForm) {
              FTexts << AForm.Message()->text();
              FCaptions << AForm.windowTitle();
              AForm.findChild<QPushButton *>(AButtonName)->click();
          })
    {
    }

    int Asked() const { return int(FTexts.size()); }
    const QStringList &Texts() const { return FTexts; }
    const QStringList &Captions() const { return FCaptions; }

private:
    QStringList FTexts;
    QStringList FCaptions;
    TFormWatch<TMessageForm> FWatch;
};

} // namespace designtest
