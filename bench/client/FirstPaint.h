#pragma once
// Sees the first paint of a widget of one window: a benchmark's view is
// ready for the user once something of it painted.

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(QWidget &AWindow) : FWindow(AWindow) { qApp->installEventFilter(this); }
    ~TFirstPaint() override { qApp->removeEventFilter(this); }

    bool Painted() const { return FPainted; }
    // Shows the window and runs the event loop until it painted.
    void ShowAndWait()
    {
        FWindow.show();
        while (!FPainted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint && AObject->isWidgetType()
            && static_cast<QWidget *>(AObject)->window() == &FWindow)
            FPainted = true;
        return false;
    }

private:
    QWidget &FWindow;
    bool FPainted = false;
};
