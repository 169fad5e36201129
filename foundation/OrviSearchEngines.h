#pragma once
// The address of a web search for the keywords typed in the address bar.

#include <QtCore/QString>

class TOrviSearchEngines
{
public:
    TOrviSearchEngines();
    // A search at the endpoint AEngineUrl in place of the built-in one.
    explicit TOrviSearchEngines(const QString &AEngineUrl);

    // The endpoint followed by the keywords in UTF-8 percent form, blanks
    // written as "+". A "+" typed in the keywords is sent as "%2B", so that
    // the endpoint reads it as a plus and not as a blank.
    QString SearchUrl(const QString &AKeyWords) const;

private:
    QString FEngineUrl;
};
