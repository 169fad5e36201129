#pragma once
// The web page view of the second kernel: the tab's back, forward, refresh,
// stop and bookmark commands reach the web control directly.

#include "OrviCustomHtmlForm.h"

class TOrviHtmlFormMB : public TOrviCustomHtmlForm
{
public:
    explicit TOrviHtmlFormMB(QWidget *AOwner);
    ~TOrviHtmlFormMB() override = default;

    // The view already in the container, or a new one, shows the address;
    // an address that is no valid address becomes a web search.
    static void Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl);
    // Ready HTML with AUrl as base address.
    static void ExecuteHTML(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl,
                            const QString &AHTML);
    static void ExecuteSearchText(IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                  const QString &AText);

protected:
    void BindPageEvents() override;
};
