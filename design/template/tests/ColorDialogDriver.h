#pragma once
// Acts on the colour dialog once it is shown modally: a short timer looks for
// it for up to 10 s, then hands it to the action.

#include "ColorSelectView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <functional>

namespace colortest {

class TColorDialogDriver
{
public:
    explicit TColorDialogDriver(std::function<void(TOrviColorDlg &)> AAction) : FAction(std::move(AAction))
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Look(); });
        FWaited.start();
        FTimer.start();
    }

    bool Acted() const { return FActed; }

private:
    void Look()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<TOrviColorDlg *>(widget);
            if (dialog && dialog->isVisible()) {
                FTimer.stop();
                FActed = true;
                FAction(*dialog);
                return;
            }
        }
        if (FWaited.elapsed() > 10000)
            FTimer.stop();
    }

    std::function<void(TOrviColorDlg &)> FAction;
    QTimer FTimer;
    QElapsedTimer FWaited;
    bool FActed = false;
};

} // namespace colortest
