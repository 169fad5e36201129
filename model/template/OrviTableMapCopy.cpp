// Copies of table maps: their common settings, whole tables with their
// fields matched by inner id, appended fields and system column names.

#include "OrviFieldMap.h"
#include "OrviTableIndex.h"
#include "OrviTableMap.h"

#include <algorithm>

namespace OrviTableMapCopyP {

// The own field at the position the source's field has in the source table.
template <class TField>
TField *AtSamePosition(const TOrviTableMap &AOwn, const TOrviTableMap &ASrc, const TOrviField *ASrcField)
{
    // The match goes by position alone, not by name or id. A null source field gives -1 and so
    // nullptr, and so does a position past the end of the own table, as when the source has five
    // fields and the own table three.
    const int index = ASrcField ? ASrc.IndexOf(ASrcField) : -1;
    return index >= 0 && index < AOwn.Count() ? AOwn.Items(index) : nullptr;
}

} // namespace OrviTableMapCopyP

// The result is a TOrviTempTableMap whatever class this table has, filled through Assgin; the
// caller owns it.
std::unique_ptr<TOrviTableMap> TOrviTableMap::Clone() const
{
    std::unique_ptr<TOrviTableMap> result = std::make_unique<TOrviTempTableMap>();
    result->Assgin(*this);
    return result;
}

void TOrviTableMap::AssginCommProp(const TOrviTableMap &ASrc)
{
    TableType = ASrc.TableType;
    SetName(ASrc.Name());
    // Only the caption is taken over. The definition object stays this table's own and is tied to
    // this table again at the end.
    FBizClassPropDefine->BareSetCaption(ASrc.Caption());
    Version = ASrc.Version;
    FillDirection = ASrc.FillDirection;
    AppHideDefaultNewRecordBtn = ASrc.AppHideDefaultNewRecordBtn;
    AssignAppView(ASrc);
    FIsAllowExtendData = ASrc.IsAllowExtendData();
    FIsAllowHoriExtendData = ASrc.IsAllowHoriExtendData();
    Visible = ASrc.Visible;
    IsCreateDB = ASrc.IsCreateDB;
    GridRange = ASrc.GridRange;
    ImportExcelRange = ASrc.ImportExcelRange;
    IsImportAppendData = ASrc.IsImportAppendData;
    ImportSheetName = ASrc.ImportSheetName;
    ImportSheetIndex = ASrc.ImportSheetIndex;
    AssignSystemColumns(ASrc);
    HideFileOperateCol = ASrc.HideFileOperateCol;
    FNameSeed = ASrc.FNameSeed;
    GridName = ASrc.GridName;
    FDataFieldClass = ASrc.FDataFieldClass;
    FStateFieldClass = ASrc.FStateFieldClass;
    FBizClassPropDefine->SetBizClass(this);
}

void TOrviTableMap::AssignSystemColumns(const TOrviTableMap &ASrc)
{
    ObjIdFieldName = ASrc.ObjIdFieldName;
    RecOrderFieldName = ASrc.RecOrderFieldName;
    LockedFieldName = ASrc.LockedFieldName;
    FormViewClassIdFieldName = ASrc.FormViewClassIdFieldName;
    KeyFieldName = ASrc.KeyFieldName;
    ValueFieldName = ASrc.ValueFieldName;
    VersionFieldName = ASrc.VersionFieldName;
}

void TOrviTableMap::Assgin(const TOrviTableMap &ASrc)
{
    AssginCommProp(ASrc);
    // Walks from the back so that taking a field out does not shift the indexes still to be
    // visited. Surviving fields lose their captions, so no outdated caption is left in the table
    // when the source's captions come in below.
    for (int i = Count() - 1; i >= 0; --i) {
        if (ASrc.FindFieldByInnerID(Items(i)->InnerID))
            Items(i)->BareSetCaption(QString());
        else
            TakeField(i);
    }
    // A field whose inner id is already here is updated in place, so pointers to it stay valid;
    // only the others are cloned.
    for (const auto &source : ASrc.FFields) {
        if (TOrviFieldMap *own = FindFieldByInnerID(source->InnerID)) {
            own->SimpleAssign(*source);
            continue;
        }
        std::unique_ptr<TOrviFieldMap> clone = source->SimpleClone();
        // The caption is made unique while the clone is still outside FFields, so it is not
        // compared with itself.
        clone->InitCaptionUnique(this);
        WatchField(*clone);
        FFields.push_back(std::move(clone));
    }
    // Has to come before the bindings, sort items and tree links, because those pair the fields of
    // the two tables by position.
    ReorderFields(ASrc);
    CopyFieldBindings(ASrc, 0, Count());
    // Looked up by caption rather than position, so it needs the captions assigned in the loop
    // above.
    FormCodeField = ASrc.FormCodeField ? FindFieldMapByCaption(ASrc.FormCodeField->Caption()) : nullptr;
    AssignSortItems(ASrc);
    // The indexes travel as JSON and are read back against this table, so their fields are
    // resolved here and not in the source.
    FTableIndexManager->ReadFromJson(ASrc.FTableIndexManager->SaveToJson(), this);
    AssignFieldLinks(ASrc);
}

void TOrviTableMap::ReorderFields(const TOrviTableMap &ASrc)
{
    std::vector<std::unique_ptr<TOrviFieldMap>> ordered;
    for (const auto &source : ASrc.FFields) {
        // Entries already moved out leave null pointers behind in FFields, hence the null test
        // before InnerID is read.
        const auto own = std::find_if(FFields.begin(), FFields.end(), [&](const auto &AField) {
            return AField && AField->InnerID == source->InnerID;
        });
        if (own != FFields.end())
            ordered.push_back(std::move(*own));
    }
    // Fields without a counterpart keep their order at the end: own fields c, x, a against a
    // source a, b, c become a, c, x.
    for (auto &rest : FFields)
        if (rest)
            ordered.push_back(std::move(rest));
    FFields = std::move(ordered);
    FieldsReordered();
}

void TOrviTableMap::CopyFieldBindings(const TOrviTableMap &ASrc, int AOwnStart, int ACount)
{
    // Stops at whichever ends first: the requested count, the source's fields or the own fields
    // after AOwnStart.
    for (int i = 0; i < ACount && i < ASrc.Count() && AOwnStart + i < Count(); ++i)
        CopyFieldBinding(*Items(AOwnStart + i), *ASrc.Items(i), ASrc);
}

void TOrviTableMap::CopyFieldBinding(TOrviFieldMap &AOwn, const TOrviFieldMap &ASrcField, const TOrviTableMap &ASrc)
{
    // Emptied before the source is looked at, so a source field without a specification leaves the
    // own field without one too.
    AOwn.EmptySpec();
    TOrviFieldSpecMap *source = ASrcField.SpecMap();
    if (!source)
        return;
    TOrviFieldSpecMap &specMap = AOwn.InitSpecMap();
    specMap.SimpleAssgin(source);
    TOrviCustomFillManager &fill = specMap.GetCustomFillManager();
    TOrviCustomFillManager &sourceFill = source->GetCustomFillManager();
    // The fill table is this table's own definition; taking the source's would tie the copy to the
    // other table.
    fill.SetFillTable(&BizClassPropDefine());
    fill.AssignCommProp(sourceFill);
    for (const TOrviCustomFillItem *item : sourceFill)
        if (TOrviFieldMap *dest = OrviTableMapCopyP::AtSamePosition<TOrviFieldMap>(*this, ASrc, item->DestField))
            fill.AddCustomFillItem(item->SrcExpression, dest, item->AssignType, item->DestLocked, item->IsSilent);
}

void TOrviTableMap::AssignSortItems(const TOrviTableMap &ASrc)
{
    // Cleared first so that a second copy does not add to the items of the first. A sort item
    // whose field finds no partner is dropped.
    FFieldSortItemManager->Clear();
    for (const TOrviFieldSortItem *item : *ASrc.FFieldSortItemManager) {
        TOrviFieldMap *own = OrviTableMapCopyP::AtSamePosition<TOrviFieldMap>(*this, ASrc, item->FieldMap);
        if (!own)
            continue;
        auto copy = std::make_unique<TOrviFieldSortItem>();
        copy->FieldMap = own;
        copy->IsDesc = item->IsDesc;
        FFieldSortItemManager->Add(std::move(copy));
    }
}

void TOrviTableMap::AssignFieldLinks(const TOrviTableMap &ASrc)
{
    using OrviTableMapCopyP::AtSamePosition;
    TreeKeyField = AtSamePosition<TOrviFieldMap>(*this, ASrc, ASrc.TreeKeyField);
    TreeParentKeyField = AtSamePosition<TOrviFieldMap>(*this, ASrc, ASrc.TreeParentKeyField);
    TreeColumnField = AtSamePosition<TOrviFieldMap>(*this, ASrc, ASrc.TreeColumnField);
}

void TOrviTableMap::AppendFields(const TOrviTableMap &ASrc, bool IsAppendEnd)
{
    // Taken before the loop, because Count() grows with each added clone.
    const int start = IsAppendEnd ? Count() : 0;
    for (int i = 0; i < ASrc.Count(); ++i) {
        std::unique_ptr<TOrviFieldMap> clone = ASrc.Items(i)->SimpleClone();
        if (IsAppendEnd) {
            Add(std::move(clone));
        } else {
            WatchField(*clone);
            // Inserting at i keeps the source's order in front of the existing fields: x, y put
            // before a, b gives x, a, b and then x, y, a, b.
            FFields.insert(FFields.begin() + i, std::move(clone));
            FieldsReordered();
        }
    }
    CopyFieldBindings(ASrc, start, ASrc.Count());
}

void TOrviTableMap::AssignKeyFieldsName(const TOrviTableMap &ASrc)
{
    AssignSystemColumns(ASrc);
    // Without a tree in the source the own links are cleared, so none is left from an earlier
    // structure.
    if (!ASrc.IsTreeStruct()) {
        TreeColumnField = nullptr;
        TreeKeyField = nullptr;
        TreeParentKeyField = nullptr;
        return;
    }
    // Fields are matched by name here, so the two tables need not share an order. The column field
    // may be missing in a tree; the key and parent key are read directly, relying on
    // IsTreeStruct().
    TreeColumnField = ASrc.TreeColumnField ? FindFieldMap(ASrc.TreeColumnField->Name()) : nullptr;
    TreeKeyField = FindFieldMap(ASrc.TreeKeyField->Name());
    TreeParentKeyField = FindFieldMap(ASrc.TreeParentKeyField->Name());
}
