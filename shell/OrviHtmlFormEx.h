#pragma once
// The web page view of the first kernel. It answers the page's alert and
// confirm boxes itself without showing them, keeps the tab's history menus
// filled from the page's history, and gives pages of a configured platform
// server the client's login service as window.external.

#include "OrviCustomHtmlForm.h"

#include <QtCore/QStringList>

class TOrviWBExternal;

class TOrviHtmlFormEx : public TOrviCustomHtmlForm
{
public:
    explicit TOrviHtmlFormEx(QWidget *AOwner);
    ~TOrviHtmlFormEx() override;

    // The view already in the container, or a new one, shows the address;
    // an address that is no valid address becomes a web search.
    static void Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl);

    TOrviWBExternal &External() const { return *FExternalObj; }

protected:
    void BindPageEvents() override;
    void NavigationAccepted(const QString &AUrl) override;
    void DocumentCompleted() override;

private:
    enum class TDirection { Back, Forward };

    bool IsBusy() const;
    // AIndex 0 goes one step; a larger index that many entries. False when
    // the history has no such entry.
    bool GoBy(int AIndex, TDirection ADirection);
    // The titles of the back or forward entries, the nearest first.
    QStringList HistoryTitles(TDirection ADirection) const;

    std::unique_ptr<TOrviWBExternal> FExternalObj;
};
