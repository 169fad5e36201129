/*
 * Implements the catalogues and their entries: adding, lookup by name, selection by field type,
 * and the call-backs through which function libraries add entries. Items and catalogues are held
 * by pointer, so references returned by the add methods survive later additions.
 */
#include "OrviExpressionList.h"

// The range check comes first because shifting by a negative or too large count is undefined. With
// FieldTypeSet 0x000A, type 3 tests bit 8 and suits, type 2 tests bit 4 and does not.
bool TOrviExpressionItem::SuitsFieldType(int AFieldType) const
{
    return AFieldType >= 0 && AFieldType < 16 && (FieldTypeSet & (1u << AFieldType)) != 0;
}

TOrviExpressionItem &TOrviExpressionCatalog::Add(std::unique_ptr<TOrviExpressionItem> AItem)
{
    FItems.push_back(std::move(AItem));
    return *FItems.back();
}

TOrviExpressionItem &TOrviExpressionCatalog::AddExpressItem(const QString &AValue, const QString &ADesc)
{
    auto item = std::make_unique<TOrviExpressionItem>();
    item->Caption = AValue;
    item->Desc = ADesc.isEmpty() ? AValue : ADesc;
    // Value "是" in catalogue "常量" gives "常量.是", while the caption stays "是".
    item->Expression = FCatalog + u'.' + AValue;
    return Add(std::move(item));
}

TOrviExpressionItem &TOrviExpressionCatalog::AddMethodExpressItem(const QString &AMethodExpression,
                                                                  const QString &ADemo, const QString &AUsage)
{
    auto item = std::make_unique<TOrviExpressionItem>();
    item->Caption = AMethodExpression;
    item->Expression = AMethodExpression;
    item->Desc = QStringLiteral("示例:") + ADemo + QStringLiteral("\r\n用途:") + AUsage;
    return Add(std::move(item));
}

// Entries keep an empty set unless someone fills it, and then suit no type. The pointers are
// borrowed and end with Clear or the catalogue.
void TOrviExpressionCatalog::GetBindExpressionItems(int AFieldType,
                                                    std::vector<const TOrviExpressionItem *> &AItemList) const
{
    for (const auto &item : FItems)
        if (item->SuitsFieldType(AFieldType))
            AItemList.push_back(item.get());
}

TOrviExpressionCatalog *TOrviExpressionList::FindCatalog(const QString &ACatalog) const
{
    for (auto it = FCatalogs.rbegin(); it != FCatalogs.rend(); ++it)
        if ((*it)->Catalog() == ACatalog)
            return it->get();
    return nullptr;
}

// Makes no check for a name already in use; FindCatalog then returns the newer one.
TOrviExpressionCatalog &TOrviExpressionList::AddCatalog(const QString &ACatalog)
{
    FCatalogs.push_back(std::make_unique<TOrviExpressionCatalog>(ACatalog));
    return *FCatalogs.back();
}

void TOrviExpressionList::AddConstExpress(TOrviExpressionCatalog *ASender, const QString &AValue)
{
    if (ASender)
        ASender->AddExpressItem(AValue);
}

void TOrviExpressionList::AddFuncExpress(TOrviExpressionCatalog *ASender, const QString &ASyntax,
                                         const QString &AUsage, const QString &AExample)
{
    // Example and usage change places here.
    if (ASender)
        ASender->AddMethodExpressItem(ASyntax, AExample, AUsage);
}

TOrviFunDefineLoader TOrviExpressionList::FunDefineLoader()
{
    return &TOrviExpressionList::AddFuncExpress;
}
