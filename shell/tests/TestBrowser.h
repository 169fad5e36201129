#pragma once
// A browser of the main application whose one process page is a recording
// window.

#include "OrviBrowserRecord.h"
#include "ProxyWindow.h"

#include <QtCore/QString>

#include <vector>

class TTestBrowser final : public TOrviBrowserRecord
{
public:
    explicit TTestBrowser(const QString &AUrl = {}) : Url(AUrl) {}

    plat::HWND Handle() const override { return Window.Handle(); }
    bool IsForeground() const override { return false; }
    std::vector<plat::HWND> ProcessPageWindows() const override
    {
        std::vector<plat::HWND> pages{Page.Handle()};
        pages.insert(pages.end(), MorePages.begin(), MorePages.end());
        return pages;
    }
    bool RepairPage(pid_t) override { return false; }

    QString Url;
    TProxyWindow Window;
    TProxyWindow Page;
    // Page windows of page processes that the test started.
    std::vector<plat::HWND> MorePages;
};
