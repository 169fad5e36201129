#pragma once
// The program's application object. No exception leaves an event handler:
// one that escaped the handler of an event is caught where the event loop
// delivered it and shown once the loop is back, as a handler shows what it
// catches, so that a page process never ends on it.

#include <QtWidgets/QApplication>

class TOrviApplication : public QApplication
{
public:
    TOrviApplication(int &argc, char **argv);

    bool notify(QObject *AReceiver, QEvent *AEvent) override;
};
