#pragma once
// Sees the paint events of the widgets of one window, from its creation or
// the last Reset on: a benchmark waits for the frame its action leads to.

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(QWidget &AWindow) : FWindow(AWindow) { qApp->installEventFilter(this); }
    ~TFirstPaint() override { qApp->removeEventFilter(this); }

    // Shows AWindow and runs the event loop until its first painted frame.
    static void ShowAndWait(QWidget &AWindow)
    {
        TFirstPaint paint(AWindow);
        AWindow.show();
        paint.Wait();
    }

    bool Painted() const { return FPainted; }
    void Reset() { FPainted = false; }
    // Runs the event loop until the next painted frame.
    void Wait()
    {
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
