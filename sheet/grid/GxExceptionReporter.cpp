/*
 * Turns a caught exception into one message and passes it to the installed reporter, or to a
 * message box when none is installed.
 */
#include "GxExceptionReporter.h"

#include "Exception.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace {

TGxExceptionReporter &GxReporter()
{
    static TGxExceptionReporter reporter;
    return reporter;
}

} // namespace

void SetGxExceptionReporter(TGxExceptionReporter AReporter)
{
    GxReporter() = std::move(AReporter);
}

void ReportGxException(const std::exception &AError)
{
    const auto *own = dynamic_cast<const Exception *>(&AError);
    const QString message = own ? own->Message() : QString::fromUtf8(AError.what());
    // An empty reporter brings the default back. Without a QApplication no box is possible, so the
    // error is dropped.
    if (GxReporter())
        GxReporter()(message);
    else if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}
