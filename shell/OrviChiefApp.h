#pragma once
// The main application of this program: the browser windows it opens come
// from one factory, which the browser window of the shell installs. Until
// then a browser is a bare top-level window captioned with its address
// (enumerable, closed by WM_CLOSE); closing it lets the main application
// drop its record.

#include "OrviMainApp.h"

#include <functional>
#include <memory>

// Makes the browser window for AUrl, shows it (bit 0 of AFlags: maximised)
// and navigates it; the record then belongs to the main application.
using TOrviBrowserFactory =
    std::function<std::unique_ptr<TOrviBrowserRecord>(TOrviMainApp &AMainApp, const QString &AUrl, int AFlags)>;

TOrviBrowserFactory &OrviBrowserFactory();

class TOrviChiefApp : public TOrviMainApp
{
public:
    using TOrviMainApp::TOrviMainApp;

protected:
    TOrviBrowserRecord *CreateBrowser(const QString &AUrl, int AFlags) override;
};
