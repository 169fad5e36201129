#include "OrviApplication.h"

#include "ErrorView.h"
#include "FileLog.h"
#include "OrviExceptionMessage.h"

#include <exception>

TOrviApplication::TOrviApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TOrviApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (const std::exception &E) {
        WriteLog(QStringLiteral("An event handler let through: ") + ExceptionMessage(E), TLogLevel::Error);
        // Shown outside the delivery: the box runs a loop of its own, which
        // a paint or a key event must not hold.
        QMetaObject::invokeMethod(
            this, [error = std::current_exception()] { ShowingException([&] { std::rethrow_exception(error); }); },
            Qt::QueuedConnection);
        return false;
    }
}
