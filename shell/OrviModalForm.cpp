/*
 * Routes modal forms through one replaceable function, kept in a static that is built on first
 * use, with a plain exec when none is installed, and runs other threads' calls on the main thread.
 */
#include "OrviModalForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <QtWidgets/QDialog>

#include <exception>

namespace OrviModalForm {

TOrviShowModalForm &Installed()
{
    static TOrviShowModalForm show;
    return show;
}

} // namespace OrviModalForm

int ShowModalForm(QDialog &AForm)
{
    if (const TOrviShowModalForm &show = OrviModalForm::Installed())
        return show(AForm);
    return AForm.exec();
}

void SetShowModalForm(TOrviShowModalForm AShow)
{
    OrviModalForm::Installed() = std::move(AShow);
}

void OrviRunOnMainThread(const std::function<void()> &ACall)
{
    QCoreApplication *app = QCoreApplication::instance();
    // A blocking queued call to the caller's own thread would deadlock, so there the call runs
    // directly.
    if (!app || QThread::currentThread() == app->thread()) {
        ACall();
        return;
    }
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                ACall();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
}
