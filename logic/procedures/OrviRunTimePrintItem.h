#pragma once
// One view area of a print as the form view prints it: either with a page
// number of its own or as a series item whose numbering goes on from the
// area printed before it.

#include <QtCore/QString>

#include <vector>

class TOrviRunTimePrintItem
{
public:
    TOrviRunTimePrintItem(const QString &AViewAreaName, const QString &ACaption, int APageNumber)
        : ViewAreaName(AViewAreaName), Caption(ACaption), PageNumber(APageNumber)
    {
    }
    // A series item.
    TOrviRunTimePrintItem(const QString &AViewAreaName, const QString &ACaption)
        : ViewAreaName(AViewAreaName), Caption(ACaption), IsSeries(true)
    {
    }

    int CalcPageNumber(int ALastPageNumber) const { return IsSeries ? ALastPageNumber + 1 : PageNumber; }

    QString ViewAreaName;
    QString Caption;
    int PageNumber = 0;
    bool IsSeries = false;
};

using TOrviPrintItemList = std::vector<TOrviRunTimePrintItem>;
