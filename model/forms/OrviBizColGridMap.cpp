#include "OrviBizColGridMap.h"

#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviException.h"

#include <algorithm>

TOrviBizCell *TOrviBizColGridMapItem::GetRowCell(TOrviBizObject *ARow) const
{
    return ARow ? ARow->GetCellByField(FBizField) : nullptr;
}

TOrviBizColGridMap::TOrviBizColGridMap() = default;

TOrviBizColGridMap::~TOrviBizColGridMap() = default;

void TOrviBizColGridMap::Add(std::unique_ptr<TOrviBizColGridMapItem> AItem)
{
    AItem->FOwner = this;
    if (!FFieldIndex.contains(AItem->BizField()))
        FFieldIndex.insert(AItem->BizField(), AItem.get());
    FItems.push_back(std::move(AItem));
}

TOrviBizColGridMapItem *TOrviBizColGridMap::FindItem(int AFieldIndex) const
{
    for (const auto &item : FItems)
        if (item->BizField()->FieldIndex() == AFieldIndex)
            return item.get();
    return nullptr;
}

TOrviBizColGridMapItem *TOrviBizColGridMap::FindItemByCaption(const QString &ACaption) const
{
    for (const auto &item : FItems)
        if (item->BizField()->Caption() == ACaption)
            return item.get();
    return nullptr;
}

int TOrviBizColGridMap::IndexOfByCaption(const QString &ACaption) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i).BizField()->Caption().compare(ACaption, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TOrviBizColGridMapItem *TOrviBizColGridMap::FindItemBySrcPos(std::int32_t ASrcGridPos) const
{
    for (const auto &item : FItems)
        if (item->GetSrcPos() == ASrcGridPos)
            return item.get();
    return nullptr;
}

void TOrviBizColGridMap::FindMapedFields(std::int32_t ASrcGridPos, std::int32_t ASearchSpan,
                                         std::vector<TOrviBizField *> &AFieldList) const
{
    for (std::int32_t pos = ASrcGridPos; pos < ASrcGridPos + ASearchSpan; ++pos)
        if (TOrviBizColGridMapItem *item = FindItemBySrcPos(pos))
            AFieldList.push_back(item->BizField());
}

TGxCell &TOrviBizColGridMap::GetSrcCell(const TOrviBizField *AField, std::int32_t ABizRowGridPos) const
{
    TOrviBizColGridMapItem *item = FindItem(AField);
    if (!item)
        throw EOrviTopException(
            QStringLiteral("没有找到数据项【%1】的表格映射,请联系设计人员检查!").arg(AField->Caption()), false);
    return item->GetSrcCell(ABizRowGridPos);
}

bool TOrviBizColGridMap::SeekSrcCell(const TOrviBizField *AField, std::int32_t ABizRowGridPos, TGxCell *&ACell) const
{
    ACell = nullptr;
    TOrviBizColGridMapItem *item = FindItem(AField);
    return item && item->SeekSrcCell(ABizRowGridPos, ACell);
}

void TOrviBizColGridMap::SortByGridPos()
{
    std::ranges::stable_sort(FItems, {}, [](const auto &AItem) { return AItem->GetSrcPos(); });
}

int TOrviBizColGridMap::CompareGridPos(const TOrviBizColGridMapItem &ALeft, const TOrviBizColGridMapItem &ARight)
{
    const std::int32_t left = ALeft.GetSrcPos();
    const std::int32_t right = ARight.GetSrcPos();
    return left > right ? 1 : left == right ? 0 : -1;
}

int TOrviBizColGridMap::CompareFieldIndexGridPos(int ALeftFieldIndex, int ARightFieldIndex) const
{
    TOrviBizColGridMapItem *left = FindItem(ALeftFieldIndex);
    TOrviBizColGridMapItem *right = FindItem(ARightFieldIndex);
    const std::int32_t leftPos = left ? left->GetSrcPos() : -1;
    const std::int32_t rightPos = right ? right->GetSrcPos() : -1;
    return leftPos > rightPos ? 1 : leftPos == rightPos ? 0 : -1;
}
