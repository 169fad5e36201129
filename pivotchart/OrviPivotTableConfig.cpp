/*
 * Holds pivot configurations, turns them into JSON and back, and maps aggregation names to list
 * positions. A manager owns configurations, each of which owns four lists of labels; a label only
 * borrows its field. Fields are saved by name and looked up again through the finder when read.
 * When a field is destroyed, the configuration is notified and drops the labels that point at it.
 * Writer and reader must agree on the keys and on which list holds value labels, so a change to
 * one needs the same in the other.
 */
#include "OrviPivotTableConfig.h"

#include "OrviBizClass.h"
#include "OrviEnumNames.h"
#include "OrviException.h"
#include "OrviNameHelper.h"
#include "OrviPropDefine.h"

#include <algorithm>

namespace OrviPivotTableConfigJson {

// Used for the text of the exception below, not for the saved JSON.
inline constexpr TOrviEnumName<TOrviSubtotalType> SubtotalTypeNames[] = {
    {dstComm, u"dstComm"},
    {dstFrontRowData, u"dstFrontRowData"},
    {dstRowColData, u"dstRowColData"},
    {dstBackRowData, u"dstBackRowData"},
};

QString SubtotalTypeWord(TOrviSubtotalType AType)
{
    switch (AType) {
    case dstFrontRowData:
        return QStringLiteral("frontRow");
    case dstRowColData:
        return QStringLiteral("row");
    case dstBackRowData:
        return QStringLiteral("backRow");
    // Has no word: the break leads to the throw, so saving a value label of this type fails
    // instead of storing a word that would read back as another type.
    case dstComm:
        break;
    }
    throw EOrviNotHandleEnumException<TOrviSubtotalType>(QStringLiteral("汇总区域不能保存%s值"), AType,
                                                         SubtotalTypeNames);
}

// Exact words; anything else is the cross area.
TOrviSubtotalType SubtotalTypeOfWord(const QString &AWord)
{
    if (AWord == u"frontRow")
        return dstFrontRowData;
    if (AWord == u"backRow")
        return dstBackRowData;
    // The word "row" has no test of its own and ends here.
    return dstRowColData;
}

plat::JsonPtr LabelToJson(const TOrviPivotTableLabel &ALabel, bool IsDataLabel)
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("name"), ALabel.Name);
    // Needs a field; the list's SaveToJson passes over labels without one.
    json->SetString(QStringLiteral("fieldName"), ALabel.Field->Name());
    if (ALabel.IsSumLabel)
        json->SetBoolean(QStringLiteral("isSum"), true);
    json->SetString(QStringLiteral("aggFunc"), ALabel.SubtotalConfig.AggFunc);
    if (IsDataLabel)
        json->SetString(QStringLiteral("subtotalDataArea"), SubtotalTypeWord(ALabel.SubtotalConfig.SubtotalType));
    return json;
}

std::unique_ptr<TOrviPivotTableLabel> LabelOfJson(const plat::JsonPtr &AJson, bool IsDataLabel,
                                                  const IOrviFindFieldByNameCaption *AFieldFinder)
{
    auto label = std::make_unique<TOrviPivotTableLabel>();
    label->Name = AJson->GetString(QStringLiteral("name"));
    // Null if the finder knows no such field, for example when the source no longer has that
    // column.
    if (AFieldFinder)
        label->Field = AFieldFinder->FindFieldByName(AJson->GetString(QStringLiteral("fieldName")));
    label->SubtotalConfig.AggFunc = AJson->GetString(QStringLiteral("aggFunc"));
    // A value label carries its own aggregation, so the label dialog keeps it.
    label->SubtotalConfig.IsAuto = !IsDataLabel;
    // A subtotal area is stored for value labels alone. The other lists get dstComm, which
    // SubtotalTypeWord would refuse, and are saved without an area.
    if (IsDataLabel) {
        label->SubtotalConfig.SubtotalType = SubtotalTypeOfWord(AJson->GetString(QStringLiteral("subtotalDataArea")));
    } else {
        label->IsSumLabel = AJson->GetBoolean(QStringLiteral("isSum"));
        label->SubtotalConfig.SubtotalType = dstComm;
    }
    // A label needs a field unless it is a sum label; null tells the list to leave it out.
    if (!label->Field && !label->IsSumLabel)
        return nullptr;
    return label;
}

void AddLabelList(plat::TJsonNode &AJson, const QString &AKey, const TOrviPivotTableLabelManager &AList,
                  bool IsDataLabel)
{
    // An empty list needs no key, since the reader starts from a cleared list.
    if (!AList.IsEmpty())
        AJson.Set(AKey, AList.SaveToJson(IsDataLabel));
}

} // namespace OrviPivotTableConfigJson

std::unique_ptr<TOrviPivotTableLabel> TOrviPivotTableLabel::Clone() const
{
    // The copy points at the same field as the original; the field itself is not copied.
    return std::make_unique<TOrviPivotTableLabel>(*this);
}

// Label lists ---------------------------------------------------------------------------

int TOrviPivotTableLabelManager::IndexOf(const TOrviPivotTableLabel *ALabel) const
{
    // Compares addresses, so an equal copy of a label is not found.
    const auto it = std::find_if(FItems.begin(), FItems.end(), [ALabel](const auto &AItem) { return AItem.get() == ALabel; });
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

int TOrviPivotTableLabelManager::Add(std::unique_ptr<TOrviPivotTableLabel> ALabel)
{
    // Asks the field to tell the owning configuration when it is destroyed, so that Notification
    // can remove the label before its pointer is used again.
    if (!ALabel->IsSumLabel && ALabel->Field)
        ALabel->Field->FreeNotification(&FOwner);
    FItems.push_back(std::move(ALabel));
    return Count() - 1;
}

void TOrviPivotTableLabelManager::Delete(int AIndex)
{
    // Destroys the label, so borrowed pointers to it end here. AIndex must lie from 0 to Count() -
    // 1.
    FItems.erase(FItems.begin() + AIndex);
}

void TOrviPivotTableLabelManager::Move(int ACurIndex, int ANewIndex)
{
    if (ACurIndex == ANewIndex)
        return;
    std::unique_ptr<TOrviPivotTableLabel> label = std::move(FItems[std::size_t(ACurIndex)]);
    // ANewIndex counts in the list without the label, which makes it the final position. In A, B,
    // C, D, Move(0, 2) leaves B, C, D and puts A at 2: B, C, A, D.
    FItems.erase(FItems.begin() + ACurIndex);
    FItems.insert(FItems.begin() + ANewIndex, std::move(label));
}

void TOrviPivotTableLabelManager::Assign(const TOrviPivotTableLabelManager &ASrc)
{
    // Without this test, Clear would empty the source as well.
    if (&ASrc == this)
        return;
    Clear();
    // Going through Add registers this list's own owner with the fields; copying the items alone
    // would leave it without notice of their destruction.
    for (const auto &label : ASrc.FItems)
        Add(label->Clone());
}

void TOrviPivotTableLabelManager::RemoveBy(const TOrviComponent *AField)
{
    // Runs from the end, so that a deletion shifts only labels already checked. A field may stand
    // in several labels, and all of them go.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[std::size_t(i)]->Field == AField)
            Delete(i);
}

plat::JsonPtr TOrviPivotTableLabelManager::SaveToJson(bool IsDataLabel) const
{
    plat::JsonPtr array = plat::TJsonNode::Array();
    for (const auto &label : FItems)
        if (label->Field)
            array->Append(OrviPivotTableConfigJson::LabelToJson(*label, IsDataLabel));
    return array;
}

void TOrviPivotTableLabelManager::ReadFromJson(bool IsDataLabel, const plat::JsonPtr &AConfigJO,
                                               const IOrviFindFieldByNameCaption *AFieldFinder)
{
    // Cleared before the check, so a missing or wrong node leaves an empty list and not the old
    // labels.
    Clear();
    if (!AConfigJO || !AConfigJO->IsKind(plat::TJsonKind::Array))
        return;
    // Elements that are not objects, and labels for which LabelOfJson gives null, are dropped
    // without an error; the rest keep their order.
    for (const plat::JsonPtr &element : AConfigJO->Elements())
        if (element->IsKind(plat::TJsonKind::Object))
            if (auto label = OrviPivotTableConfigJson::LabelOfJson(element, IsDataLabel, AFieldFinder))
                Add(std::move(label));
}

// Configurations -------------------------------------------------------------------------

TOrviPivotTableConfig::TOrviPivotTableConfig() = default;

TOrviPivotTableConfig::~TOrviPivotTableConfig() = default;

void TOrviPivotTableConfig::SetComponentName(const QString &AValue)
{
    QString error;
    // Throws before SetName, so the old name stays after a refused one.
    if (!TOrviNameHelper::IsValidateName(AValue, error))
        throw EOrviException(QStringLiteral("\"%1\" is not a valid component name").arg(AValue));
    SetName(AValue);
}

void TOrviPivotTableConfig::Assign(const TOrviPivotTableConfig &ASource)
{
    if (&ASource == this)
        return;
    // The lists clone their labels, so later edits on one side do not reach the other.
    FRowLabelList.Assign(ASource.FRowLabelList);
    FColLabelList.Assign(ASource.FColLabelList);
    FDataLabelList.Assign(ASource.FDataLabelList);
    FFilterLabelList.Assign(ASource.FFilterLabelList);
    FPivotTableOptions = ASource.FPivotTableOptions;
    FCaption = ASource.FCaption;
    SetName(ASource.Name());
}

void TOrviPivotTableConfig::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove)
        return;
    // Only the address is compared: the field part of the component is gone.
    for (TOrviPivotTableLabelManager *list : {&FRowLabelList, &FColLabelList, &FDataLabelList, &FFilterLabelList})
        list->RemoveBy(AComponent);
}

void TOrviPivotTableConfig::Clear()
{
    for (TOrviPivotTableLabelManager *list : {&FRowLabelList, &FColLabelList, &FDataLabelList, &FFilterLabelList})
        list->Clear();
    // Name and caption are not cleared, so ReadFromJson keeps the old ones when it gets no object.
    FPivotTableOptions = {};
}

plat::JsonPtr TOrviPivotTableConfig::SaveToJson() const
{
    using OrviPivotTableConfigJson::AddLabelList;
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("name"), Name());
    json->SetString(QStringLiteral("caption"), FCaption);
    // The keys differ from the list names: rows go under indexList, values under valueList. The
    // last argument is true for the values alone and must match ReadFromJson.
    AddLabelList(*json, QStringLiteral("indexList"), FRowLabelList, false);
    AddLabelList(*json, QStringLiteral("colLabelList"), FColLabelList, false);
    AddLabelList(*json, QStringLiteral("valueList"), FDataLabelList, true);
    AddLabelList(*json, QStringLiteral("filterList"), FFilterLabelList, false);
    if (IsShowRowSubtotal())
        json->SetBoolean(QStringLiteral("isShowRowSubtotal"), true);
    if (IsCompactRowTitle())
        json->SetBoolean(QStringLiteral("isCompactRowTitle"), true);
    if (IsMergeRowTitleCells())
        json->SetBoolean(QStringLiteral("isMergeRowTitleCells"), true);
    return json;
}

void TOrviPivotTableConfig::ReadFromJson(const plat::JsonPtr &ADataJO, const IOrviFindFieldByNameCaption *AFieldFinder)
{
    Clear();
    if (!ADataJO || !ADataJO->IsKind(plat::TJsonKind::Object))
        return;
    // Comes after Clear: an invalid name throws and leaves the configuration without labels but
    // with its old name and caption.
    SetComponentName(ADataJO->GetString(QStringLiteral("name")));
    FCaption = ADataJO->GetString(QStringLiteral("caption"));
    FRowLabelList.ReadFromJson(false, ADataJO->Get(QStringLiteral("indexList")), AFieldFinder);
    FColLabelList.ReadFromJson(false, ADataJO->Get(QStringLiteral("colLabelList")), AFieldFinder);
    FDataLabelList.ReadFromJson(true, ADataJO->Get(QStringLiteral("valueList")), AFieldFinder);
    FFilterLabelList.ReadFromJson(false, ADataJO->Get(QStringLiteral("filterList")), AFieldFinder);
    SetIsCompactRowTitle(ADataJO->GetBoolean(QStringLiteral("isCompactRowTitle")));
    SetIsMergeRowTitleCells(ADataJO->GetBoolean(QStringLiteral("isMergeRowTitleCells")));
    SetIsShowRowSubtotal(ADataJO->GetBoolean(QStringLiteral("isShowRowSubtotal")));
}

// The list of configurations -------------------------------------------------------------

TOrviPivotTableConfig &TOrviPivotTableConfigManager::Add(std::unique_ptr<TOrviPivotTableConfig> AView)
{
    // Taken before the move, which leaves AView null.
    TOrviPivotTableConfig &view = *AView;
    FItems.push_back(std::move(AView));
    // The first configuration becomes the default; after the default is deleted, the next one
    // added does.
    if (!FDefualtView)
        FDefualtView = &view;
    return view;
}

void TOrviPivotTableConfigManager::Delete(int AIndex)
{
    // Unset before the erase, or the pointer would be left to a destroyed configuration. No other
    // one is chosen.
    if (FItems[std::size_t(AIndex)].get() == FDefualtView)
        FDefualtView = nullptr;
    FItems.erase(FItems.begin() + AIndex);
}

void TOrviPivotTableConfigManager::Remove(TOrviPivotTableConfig *AView)
{
    const auto it = std::find_if(FItems.begin(), FItems.end(), [AView](const auto &AItem) { return AItem.get() == AView; });
    // A pointer that is not in the list, null included, is ignored.
    if (it != FItems.end())
        Delete(int(it - FItems.begin()));
}

void TOrviPivotTableConfigManager::Clear()
{
    FDefualtView = nullptr;
    FItems.clear();
}

TOrviPivotTableConfig *TOrviPivotTableConfigManager::Find(const QString &AName) const
{
    // Add does not check names for duplicates; the first match wins.
    for (const auto &view : FItems)
        if (view->Name() == AName)
            return view.get();
    return nullptr;
}

TOrviPivotTableConfig *TOrviPivotTableConfigManager::FindByCaption(const QString &ACaption) const
{
    for (const auto &view : FItems)
        if (view->Caption() == ACaption)
            return view.get();
    return nullptr;
}

void TOrviPivotTableConfigManager::GetCaptions(QStringList &ACaptions) const
{
    // Appends to what ACaptions already holds. Views without a caption are left out, so positions
    // can differ from view indexes: captions A, empty, B put B at 1 in an empty list, though its
    // view is at 2.
    for (const auto &view : FItems)
        if (!view->Caption().isEmpty())
            ACaptions << view->Caption();
}

plat::JsonPtr TOrviPivotTableConfigManager::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    // Saved by name, so that ReadFromJson can find the default among the newly made objects.
    if (FDefualtView)
        json->SetString(QStringLiteral("defaultView"), FDefualtView->Name());
    if (!FItems.empty()) {
        plat::JsonPtr views = plat::TJsonNode::Array();
        for (const auto &view : FItems)
            views->Append(view->SaveToJson());
        json->Set(QStringLiteral("viewList"), views);
    }
    return json;
}

void TOrviPivotTableConfigManager::ReadFromJson(const plat::JsonPtr &ADataJO,
                                                const IOrviFindFieldByNameCaption *AFieldFinder)
{
    Clear();
    if (!ADataJO || !ADataJO->IsKind(plat::TJsonKind::Object))
        return;
    const plat::JsonPtr views = ADataJO->Get(QStringLiteral("viewList"));
    if (views && views->IsKind(plat::TJsonKind::Array))
        for (const plat::JsonPtr &element : views->Elements()) {
            auto view = std::make_unique<TOrviPivotTableConfig>();
            // An invalid name throws from here: views already added stay, this one is dropped. An
            // element that is not an object still adds a configuration, without labels.
            view->ReadFromJson(element, AFieldFinder);
            Add(std::move(view));
        }
    // Overrides the first view, which Add has made the default. If no view has the saved name,
    // there is no default.
    FDefualtView = Find(ADataJO->GetString(QStringLiteral("defaultView")));
}

// Aggregation choices --------------------------------------------------------------------

namespace OrviPivotTableConfigJson {

// Must keep the order of the captions in GetCalcList, since the index is the only link between
// them: 2 is both 平均值 and average.
inline constexpr const char16_t *CalcTypes[] = {u"sum", u"count", u"average", u"max", u"min"};

} // namespace OrviPivotTableConfigJson

void TOrviDataLabelHelper::GetCalcList(QStringList &AItems)
{
    AItems << QStringLiteral("求和") << QStringLiteral("计数") << QStringLiteral("平均值") << QStringLiteral("最大值")
           << QStringLiteral("最小值");
}

void TOrviDataLabelHelper::GetCalcType(int AItemIndex, QString &ACalcType)
{
    // An index outside 0 to 4, such as -1, leaves ACalcType as it was.
    if (AItemIndex >= 0 && AItemIndex < int(std::size(OrviPivotTableConfigJson::CalcTypes)))
        ACalcType = QString::fromUtf16(OrviPivotTableConfigJson::CalcTypes[AItemIndex]);
}

int TOrviDataLabelHelper::GetCalcIndex(const QString &ACalcType)
{
    // The comparison is exact: sum gives 0, while Sum or an unknown word gives -1.
    for (int i = 0; i < int(std::size(OrviPivotTableConfigJson::CalcTypes)); ++i)
        if (ACalcType == QString::fromUtf16(OrviPivotTableConfigJson::CalcTypes[i]))
            return i;
    return -1;
}
