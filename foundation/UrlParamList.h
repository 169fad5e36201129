#pragma once
// The parameters of a query text, in order: split at every "&", each piece
// at its first "=". A piece without "=" is a name with an empty value; an
// empty piece is an item with empty name and value. The empty text has no
// parameters.

#include <QtCore/QString>

#include <vector>

class TUrlParamList
{
public:
    struct TUrlParam
    {
        QString Name;
        QString Value;
    };

    void Init(const QString &AQuery);
    int Count() const { return static_cast<int>(FItems.size()); }
    void GetParam(int AIndex, QString &AName, QString &AValue) const;
    const std::vector<TUrlParam> &Items() const { return FItems; }

private:
    std::vector<TUrlParam> FItems;
};
