/*
 * Opens browser windows for the main application, through the installed factory or, while that is
 * empty, as a bare widget. Either way AddBrowser takes over the record. The bare widget closes in
 * steps: WM_CLOSE reaches WndProc, which calls close(), and closeEvent then queues DestroyBrowser
 * with the window's handle.
 */
#include "OrviChiefApp.h"

#include "FileLog.h"
#include "OrviBrowserRecord.h"

#include <WindowWidget.h>

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace OrviChiefAppImpl {

class TOrviPlainBrowser final : public QWidget, public TOrviBrowserRecord
{
public:
    TOrviPlainBrowser(TOrviMainApp &AMainApp, const QString &AUrl, int AFlags)
        : FMainApp(AMainApp),
          FHandle(plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); },
                                     plat::TWindowKind::Enumerable))
    {
        plat::AttachWidget(FHandle, this);
        setWindowTitle(AUrl);
        if (AFlags & 1)
            showMaximized();
        else
            showNormal();
    }
    ~TOrviPlainBrowser() override { plat::DeallocateHWnd(FHandle); }

    plat::HWND Handle() const override { return FHandle; }
    bool IsForeground() const override { return isActiveWindow(); }
    std::vector<plat::HWND> ProcessPageWindows() const override { return {}; }
    bool RepairPage(pid_t) override { return false; }

protected:
    // The record goes once the close has been handled.
    void closeEvent(QCloseEvent *AEvent) override
    {
        AEvent->accept();
        // Queued, because dropping the record can delete this widget, which must not happen inside
        // its own event handler. The lambda holds the application pointer and the handle by value
        // and so needs nothing from the widget.
        QTimer::singleShot(0, qApp, [app = &FMainApp, handle = FHandle] { app->DestroyBrowser(handle); });
    }

private:
    void WndProc(plat::TMessage &AMessage)
    {
        if (AMessage.Msg == plat::WM_CLOSE)
            close();
    }

    TOrviMainApp &FMainApp;
    plat::HWND FHandle;
};

} // namespace OrviChiefAppImpl

TOrviBrowserFactory &OrviBrowserFactory()
{
    // Built on the first call, so a factory can be installed even during static initialisation.
    static TOrviBrowserFactory factory;
    return factory;
}

TOrviBrowserRecord *TOrviChiefApp::CreateBrowser(const QString &AUrl, int AFlags)
{
    WriteLog(QStringLiteral("Browser Navigate:") + AUrl, TLogLevel::Info);
    if (const TOrviBrowserFactory &factory = OrviBrowserFactory())
        return AddBrowser(factory(*this, AUrl, AFlags));
    return AddBrowser(std::make_unique<OrviChiefAppImpl::TOrviPlainBrowser>(*this, AUrl, AFlags));
}
