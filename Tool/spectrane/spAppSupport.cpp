#include "spAppSupport.h"

#include <QtCore/QCoreApplication>

void TspAppSupport::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
