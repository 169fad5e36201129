#pragma once
// The catalogues of functions, constants and variables that the expression
// editor offers: a list of named catalogues, each a list of entries in the
// order they were added. Lists own their catalogues and catalogues their
// entries; lookups by name are exact and walk the list (a list holds a
// dozen catalogues).

#include "OrviClientExpressionFuncs.h"
#include "OrviFieldType.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

// A set of TOrviFieldType members 0 to 15, one bit each.
using TOrviFieldTypeSet = std::uint16_t;

struct TOrviExpressionItem
{
    QString Caption;
    QString Desc;
    // What the editor lists and inserts.
    QString Expression;
    // The server's name of the function; empty for client entries.
    QString Name;
    bool HasMatchFieldType = false;
    TOrviFieldTypeSet FieldTypeSet = 0;

    bool SuitsFieldType(int AFieldType) const;
};

class TOrviExpressionCatalog
{
public:
    explicit TOrviExpressionCatalog(const QString &ACatalog) : FCatalog(ACatalog) { }

    const QString &Catalog() const { return FCatalog; }
    int Count() const { return int(FItems.size()); }
    const TOrviExpressionItem &Items(int AIndex) const { return *FItems.at(AIndex); }

    TOrviExpressionItem &Add(std::unique_ptr<TOrviExpressionItem> AItem);
    void Clear() { FItems.clear(); }
    // A constant: inserts "<catalogue>.<value>"; its description is ADesc,
    // or the value when ADesc is empty.
    TOrviExpressionItem &AddExpressItem(const QString &AValue, const QString &ADesc = QString());
    // A function: inserts the syntax; the description is "示例:" demo, CR LF,
    // "用途:" usage.
    TOrviExpressionItem &AddMethodExpressItem(const QString &AMethodExpression, const QString &ADemo,
                                              const QString &AUsage);
    // Appends every entry that suits the field type, in catalogue order; a
    // type above 15 suits none.
    void GetBindExpressionItems(int AFieldType, std::vector<const TOrviExpressionItem *> &AItemList) const;

private:
    QString FCatalog;
    std::vector<std::unique_ptr<TOrviExpressionItem>> FItems;
};

class TOrviExpressionList
{
public:
    virtual ~TOrviExpressionList() = default;

    virtual int GetCount() const { return int(FCatalogs.size()); }
    virtual TOrviExpressionCatalog *GetCatalog(int AIndex) const { return FCatalogs.at(AIndex).get(); }
    // The last-added catalogue of that exact name, or none.
    virtual TOrviExpressionCatalog *FindCatalog(const QString &ACatalog) const;

    TOrviExpressionCatalog &AddCatalog(const QString &ACatalog);

    // The call-backs handed to the function libraries.
    static void AddConstExpress(TOrviExpressionCatalog *ASender, const QString &AValue);
    static void AddFuncExpress(TOrviExpressionCatalog *ASender, const QString &ASyntax, const QString &AUsage,
                               const QString &AExample);
    static TOrviFunDefineLoader FunDefineLoader();

private:
    std::vector<std::unique_ptr<TOrviExpressionCatalog>> FCatalogs;
};
