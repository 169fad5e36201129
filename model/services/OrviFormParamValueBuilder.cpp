/*
 * Collects name/value pairs for a new form from one of three sources, and holds the installed
 * maker of the category panel. BuildNewFormParamList asks the panel first and then fills gaps from
 * the default filters, so this order decides which value wins.
 */
#include "OrviFormParamValueBuilder.h"

#include "OrviFilterItem.h"
#include "OrviParamValueList.h"
#include "OrviQueryInfo.h"

namespace {

IOrviSortTreeView::TMaker &SortTreeViewMaker()
{
    // Built on the first call, so a maker can be installed even while other globals are still
    // being set up.
    static IOrviSortTreeView::TMaker maker;
    return maker;
}

} // namespace

void IOrviSortTreeView::SetMaker(TMaker AMaker)
{
    SortTreeViewMaker() = std::move(AMaker);
}

bool IOrviSortTreeView::HasMaker()
{
    return bool(SortTreeViewMaker());
}

std::unique_ptr<IOrviSortTreeView> IOrviSortTreeView::Create()
{
    return SortTreeViewMaker() ? SortTreeViewMaker()() : nullptr;
}

std::unique_ptr<TOrviParamValueList>
TOrviFormParamValueBuilder::BuildNewFormParamList(IOrviSortTreeView *ASortTreeView,
                                                  TOrviFormListViewQueryInfo &AQueryInfo)
{
    auto list = std::make_unique<TOrviParamValueList>();
    if (ASortTreeView && AQueryInfo.SortFilterManager().Count() > 0)
        ASortTreeView->GetNewFormParams(*list);
    // A field already named keeps its value: if the tree gave Dept 3 and a default filter compares
    // Dept with 5, the form gets 3. Filters without an expression are passed over, as they have no
    // item 0 to read.
    for (const TOrviFilterItem *item : AQueryInfo.DefParamFilterManager())
        if (item->Count() > 0 && !list->ContainsName(item->FieldName()))
            list->SetValue(item->FieldName(), item->GetExpression(0)->CompareStrValue);
    if (list->GetCount() == 0)
        return nullptr;
    return list;
}

std::unique_ptr<TOrviParamValueList> TOrviFormParamValueBuilder::Build(const TOrviQueryParamManager *AQueryParams)
{
    if (!AQueryParams || AQueryParams->Count() == 0)
        return nullptr;
    auto list = std::make_unique<TOrviParamValueList>();
    for (int i = 0; i < AQueryParams->Count(); ++i)
        list->SetValue(AQueryParams->Items(i).Name, AQueryParams->Items(i).Value);
    return list;
}

std::unique_ptr<TOrviParamValueList> TOrviFormParamValueBuilder::Build(const plat::JsonPtr &AInitValuesJo)
{
    if (!AInitValuesJo || !AInitValuesJo->IsKind(plat::TJsonKind::Object))
        return nullptr;
    auto list = std::make_unique<TOrviParamValueList>();
    // A null value still enters its name, with empty text.
    for (const plat::TJsonMember &member : AInitValuesJo->Members())
        list->SetValue(member.Key, member.Value && !member.Value->IsNull() ? member.Value->AsString() : QString());
    return list;
}
