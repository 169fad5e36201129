#pragma once
// The cookies one request sends, read from and written to the text of a
// Cookie header ("a=1; b=2"). Order is kept and duplicates are allowed.

#include <QtCore/QString>

#include <vector>

struct TOrviHttpCookieItem
{
    QString Name;
    QString Value;

    // The text before the first "=" is the name, the rest the value; an
    // item without "=" is a value without a name, as browsers read it.
    static TOrviHttpCookieItem Parse(const QString &AItem);

    bool operator==(const TOrviHttpCookieItem &) const = default;
};

class TOrviHttpCookieList
{
public:
    // Appends the cookies of a header text; the list is not cleared first.
    // Empty items (as after a trailing ";") add nothing.
    void LoadCookies(const QString &ACookies);
    // "name=value" items joined by ";" without blanks.
    QString ToCookesStr() const;
    void Assign(const TOrviHttpCookieList &ASrc) { FItems = ASrc.FItems; }

    void Add(const QString &AName, const QString &AValue) { FItems.push_back({AName, AValue}); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TOrviHttpCookieItem &Items(int AIndex) const { return FItems.at(static_cast<std::size_t>(AIndex)); }

private:
    std::vector<TOrviHttpCookieItem> FItems;
};
