#pragma once
// Where the router and the page service reach views that are not part of
// the shell's core: the web views, the folder view, the push-command
// executor, the form-list picker and the image viewer. Each is installed at start-up by the
// library that shows it; until then a call is logged and shows nothing.
// Main thread of the page process.

#include <functional>
#include <memory>

class QString;
class IOrviImageViewer;
class IOrviViewContainer;
class TOrviPageApp;
class TOrviPageService;
class TOrviStringResponse;

struct TOrviViewHooks
{
    // The address as a web page in a web kernel (1 the Internet Explorer
    // kernel, 2 miniblink).
    std::function<void(IOrviViewContainer &AContainer, TOrviPageService &APageService, int AKernelMode,
                       const QString &AUrl)>
        ShowWebPage;
    // Ready HTML for the address.
    std::function<void(IOrviViewContainer &AContainer, TOrviPageService &APageService, int AKernelMode,
                       const QString &AUrl, const QString &AHTML)>
        ShowHTML;
    // The folder view for a file address that names no file.
    std::function<void(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl)>
        ShowFolder;
    // A "quillgrid://push/" command, its text decoded.
    std::function<void(TOrviPageApp *APageApp, IOrviViewContainer &AContainer, TOrviPageService &APageService,
                       const QString &ACmd)>
        ExecutePushCmd;
    // The user picks one form of a form-list answer: true with its id.
    // Until the list views install it, nothing is picked.
    std::function<bool(TOrviPageService &APageService, TOrviStringResponse &AResponse, QString &AFormId)>
        SelectListForm;
    // The page's image viewer; none shows nothing.
    std::function<std::unique_ptr<IOrviImageViewer>()> CreateImageViewer;
};

TOrviViewHooks &OrviViewHooks();

// Shows an address or HTML in the web view of a kernel, telling the tab which
// kernel shows it.
class TOrviHTMLSupport
{
public:
    TOrviHTMLSupport() = delete;

    static void Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, int AKernelMode,
                        const QString &AUrl);
    static void ExecuteHTML(IOrviViewContainer &AContainer, TOrviPageService &APageService, int AKernelMode,
                            const QString &AUrl, const QString &AHTML);
};
