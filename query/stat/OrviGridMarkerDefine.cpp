/*
 * Recognises a grid row by its key cell values and stores the coloured cells that belong to it.
 * Keys and markers are bound to grid columns by name, and the bindings can be renewed with Fixed
 * when columns change. Stored key values are matched to the key list by position, so both must
 * keep the same order. Loading reads the key captions, compares them with the page's fields, and
 * takes the row entries only if the two agree. Saving writes the key captions and the rows that
 * still have markers.
 */
#include "OrviGridMarkerDefine.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "OrviException.h"
#include "OrviPropDefine.h"
#include "WholeFile.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cmath>

namespace OrviGridMarkerDefineP {

bool IsNumberKey(TOrviFieldType AType)
{
    return AType == lftInteger || AType == lftBigInt || AType == lftFloat || AType == lftDouble;
}

// An empty numeric cell's counterpart: a missing element, null or "".
bool IsEmptyKeyValue(const plat::JsonPtr &AValue)
{
    return !AValue || AValue->IsNull() || (AValue->IsKind(plat::TJsonKind::String) && AValue->AsString().isEmpty());
}

// Gives the form in which a key is stored, and IsSameCellKey compares against that form, so a
// change here needs its counterpart there.
plat::JsonPtr CellKeyValue(const TGxCell &ACell, TOrviFieldType AType)
{
    switch (AType) {
    case lftString:
    case lftMemo:
        return plat::TJsonNode::String(ACell.GetAsString());
    case lftInteger:
    case lftBigInt:
        // Rounded to the nearest whole number, so 2.6 is stored as 3. An empty cell becomes null
        // and thereby stays distinct from a real 0.
        return ACell.IsEmpty() ? plat::TJsonNode::Null()
                               : plat::TJsonNode::Integer(std::int64_t(std::llround(ACell.GetAsFloat())));
    case lftFloat:
    case lftDouble:
        return ACell.IsEmpty() ? plat::TJsonNode::Null() : plat::TJsonNode::Double(double(ACell.GetAsFloat()));
    case lftBoolean:
        return plat::TJsonNode::Boolean(ACell.GetAsBoolean());
    case lftImage:
        return plat::TJsonNode::String(ACell.Note());
    case lftDate:
    case lftTime:
    case lftTimestamp:
        return plat::TJsonNode::String(ACell.GetText());
    case lftFile:
        break;
    }
    return plat::TJsonNode::Null();
}

bool IsSameCellKey(const TGxCell &ACell, TOrviFieldType AType, const plat::JsonPtr &AValue)
{
    // Comes before the null test because a missing element counts as a match for an empty number.
    // A stored 0 does not match an empty cell.
    if (IsNumberKey(AType) && ACell.IsEmpty())
        return IsEmptyKeyValue(AValue);
    if (!AValue)
        return false;
    switch (AType) {
    case lftString:
    case lftMemo:
        // Case is ignored, so records whose keys are "ab01" and "AB01" share their markers.
        return ACell.GetAsString().compare(AValue->AsString(), Qt::CaseInsensitive) == 0;
    case lftInteger:
    case lftBigInt:
        // Rounds the same way as CellKeyValue, otherwise a cell holding 2.6 would not match its
        // own stored 3.
        return std::int64_t(std::llround(ACell.GetAsFloat())) == AValue->AsInteger();
    case lftFloat:
    case lftDouble:
        // An absolute tolerance absorbs rounding noise: 0.1 + 0.2 still matches 0.3, while 1.5 and
        // 1.500001 are different keys.
        return std::fabs(double(ACell.GetAsFloat()) - AValue->AsDouble()) < 1e-9;
    case lftBoolean:
        return ACell.GetAsBoolean() == AValue->AsBoolean();
    case lftImage:
        return ACell.Note().compare(AValue->AsString(), Qt::CaseInsensitive) == 0;
    default:
        return ACell.GetText().compare(AValue->AsString(), Qt::CaseInsensitive) == 0;
    }
}

} // namespace OrviGridMarkerDefineP

// Key fields.

void TOrviKeyFieldList::Init(const TOrviFieldList &AFieldList, bool &IsMatch)
{
    // An empty list takes the fields as they are.
    IsMatch = true;
    // Read before the loop below adds keys. Filling an empty list is not a mismatch, whereas a new
    // key in a filled list is.
    const bool wasEmpty = Count() == 0;
    // Tag 1 means not yet seen among the fields; what still has it after the loop is deleted.
    // Stored A, B against fields B, C leaves B, C and sets IsMatch to false.
    for (TOrviKeyField *key : *this)
        key->Tag = 1;
    for (TOrviField *field : AFieldList) {
        // Order plays no part: stored A, B against fields B, A is a match, and the list stays A,
        // B, so stored key values still line up.
        auto found = std::find_if(begin(), end(), [&](const TOrviKeyField *AKey) {
            return AKey->FieldCaption.compare(field->Caption(), Qt::CaseInsensitive) == 0;
        });
        TOrviKeyField *key = found == end() ? nullptr : *found;
        if (!key) {
            key = TOrviList::Add(std::make_unique<TOrviKeyField>());
            key->FieldCaption = field->Caption();
            IsMatch = IsMatch && wasEmpty;
        }
        // Set for found keys as well, because keys read from the file carry only a caption. If two
        // fields share a caption, they share one key and the later field wins.
        key->Field = field;
        key->GridCol = FindColumn(field->Caption());
        key->Tag = 0;
    }
    // Backwards, so that deleting an entry does not shift those still to be checked.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Tag != 0) {
            Delete(i);
            IsMatch = false;
        }
}

void TOrviKeyFieldList::Fixed()
{
    // The caption is taken from the field, so a key that Init has not yet tied to one gets no
    // column.
    for (TOrviKeyField *key : *this)
        key->GridCol = key->Field ? FindColumn(key->Field->Caption()) : nullptr;
}

plat::JsonPtr TOrviKeyFieldList::SaveJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    // This order is the one in which each row's key values are read back.
    for (const TOrviKeyField *key : *this)
        result->Append(plat::TJsonNode::String(key->FieldCaption));
    return result;
}

void TOrviKeyFieldList::SimpleReadFromJson(const plat::JsonPtr &AJson)
{
    Clear();
    // The raise is caught in LoadFormFile, which then starts over with the page's fields. After a
    // good read, Init still has to supply fields and columns.
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Array))
        RaiseOrviError(QStringLiteral("颜色标记文件没有关键字段"));
    for (const plat::JsonPtr &caption : AJson->Elements())
        TOrviList::Add(std::make_unique<TOrviKeyField>())->FieldCaption = caption->AsString();
}

TGxCell *TOrviKeyFieldList::KeyCell(const TOrviKeyField &AKey, std::int32_t AGridRow) const
{
    // Null when grid, column or field is missing; the callers then treat the key as having the
    // value null.
    return AKey.GridCol && AKey.Field && FGrid ? &FGrid->GetCells(AKey.GridCol->ColIndex(), AGridRow) : nullptr;
}

plat::JsonPtr TOrviKeyFieldList::KeyValuesOf(std::int32_t AGridRow) const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviKeyField *key : *this) {
        const TGxCell *cell = KeyCell(*key, AGridRow);
        // A key without a cell still takes its place: with the second of two keys lacking a
        // column, the result is ["A1", null]. Leaving it out would shift the later values to the
        // wrong keys.
        result->Append(cell ? OrviGridMarkerDefineP::CellKeyValue(*cell, key->Field->FieldType())
                            : plat::TJsonNode::Null());
    }
    return result;
}

bool TOrviKeyFieldList::IsSameRow(std::int32_t AGridRow, const plat::JsonPtr &AKeyValues) const
{
    for (int i = 0; i < Count(); ++i) {
        // A stored list shorter than the key list yields an empty pointer here, which fits only an
        // empty numeric cell or a key without a cell. Surplus stored values are ignored.
        const plat::JsonPtr value = AKeyValues && i < AKeyValues->Count() ? AKeyValues->At(i) : plat::JsonPtr();
        const TGxCell *cell = KeyCell(*Items(i), AGridRow);
        const bool same = cell ? OrviGridMarkerDefineP::IsSameCellKey(*cell, Items(i)->Field->FieldType(), value)
                               : !value || value->IsNull();
        if (!same)
            return false;
    }
    return true;
}

TGxGridColumn *TOrviKeyFieldList::FindColumn(const QString &AName) const
{
    if (!FGrid)
        return nullptr;
    // Fixed columns are passed over, so one of them with the same name is never taken. Among equal
    // names the leftmost by index wins.
    for (std::int32_t col = FGrid->FixedColCount(); col < FGrid->ColCount(); ++col) {
        TGxGridColumn *column = FGrid->ColumnIfAny(col);
        if (column && column->ColName.compare(AName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return nullptr;
}

// Row definitions.

TOrviMarkerDefine *TOrviRowMarkerDefine::Add(TGxGridColumn *ACol, plat::TColor AFontColor, plat::TColor ABgColor)
{
    auto marker = std::make_unique<TOrviMarkerDefine>();
    marker->GridCol = ACol;
    // The name is kept beside the pointer because it is what gets saved and what Fixed searches by
    // once the column object has changed.
    marker->FixedGridColName = ACol ? ACol->ColName : QString();
    marker->FontColor = AFontColor;
    marker->BgColor = ABgColor;
    return MarkerManager.Add(std::move(marker));
}

TOrviMarkerDefine *TOrviRowMarkerDefine::Find(const TGxGridColumn *ACol) const
{
    // Compares column addresses, not names, so Fixed has to run after columns are rebuilt or
    // markers are no longer found.
    const auto found = std::find_if(MarkerManager.begin(), MarkerManager.end(),
                                    [&](const TOrviMarkerDefine *AMarker) { return AMarker->GridCol == ACol; });
    return found == MarkerManager.end() ? nullptr : *found;
}

TOrviMarkerDefine *TOrviRowMarkerDefine::Get(TGxGridColumn *ACol)
{
    TOrviMarkerDefine *marker = Find(ACol);
    // The new marker shows nothing until the caller gives it a colour.
    return marker ? marker : Add(ACol, OrviNoMarkerColor, OrviNoMarkerColor);
}

void TOrviRowMarkerDefine::Fixed()
{
    for (TOrviMarkerDefine *marker : MarkerManager)
        marker->GridCol = FKeyFieldList.FindColumn(marker->FixedGridColName);
}

plat::JsonPtr TOrviRowMarkerDefine::SaveJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("keyValueList"), KeyValueData);
    plat::JsonPtr markers = plat::TJsonNode::Array();
    for (const TOrviMarkerDefine *marker : MarkerManager) {
        plat::JsonPtr item = plat::TJsonNode::Object();
        // No colour is written as a plain number too: 0x1FFFFFFF appears as 536870911 and reads
        // back as the same sentinel.
        item->SetInteger(QStringLiteral("fontColor"), marker->FontColor);
        item->SetInteger(QStringLiteral("bgColor"), marker->BgColor);
        item->SetString(QStringLiteral("metaInfo"), marker->FixedGridColName);
        markers->Append(item);
    }
    result->Set(QStringLiteral("rowMarkerList"), markers);
    return result;
}

bool TOrviRowMarkerDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    KeyValueData = AJson->Get(QStringLiteral("keyValueList"));
    if (!KeyValueData || !KeyValueData->IsKind(plat::TJsonKind::Array))
        return false;
    const plat::JsonPtr markers = AJson->Get(QStringLiteral("rowMarkerList"));
    // An entry with key values but no marker list is accepted as a definition without markers.
    if (!markers || !markers->IsKind(plat::TJsonKind::Array))
        return true;
    for (const plat::JsonPtr &item : markers->Elements()) {
        TGxGridColumn *column = FKeyFieldList.FindColumn(item->GetString(QStringLiteral("metaInfo")));
        if (!column)
            continue;
        // Both start as no colour, so a value that ReadInteger leaves untouched is not painted.
        std::int64_t font = OrviNoMarkerColor;
        std::int64_t bg = OrviNoMarkerColor;
        item->ReadInteger(QStringLiteral("fontColor"), font);
        item->ReadInteger(QStringLiteral("bgColor"), bg);
        Add(column, plat::TColor(font), plat::TColor(bg));
    }
    return true;
}

// The grid's definitions.

void TOrviGridMarkerDefine::Fixed()
{
    FKeyFieldList.Fixed();
    for (TOrviRowMarkerDefine *row : *this)
        row->Fixed();
}

// Walks the definitions in list order and returns the first whose keys all match, at a cost of up
// to definitions times keys for one row. The controller therefore remembers the result per row.
TOrviRowMarkerDefine *TOrviGridMarkerDefine::Find(std::int32_t AGridRow) const
{
    const auto found = std::find_if(begin(), end(),
                                    [&](const TOrviRowMarkerDefine *ARow) { return ARow->IsSameRowInKeys(AGridRow); });
    return found == end() ? nullptr : *found;
}

// Call only after Find returned null: a second definition with equal keys would be hidden behind
// the first. The key values are a snapshot, so editing a key cell later does not carry the markers
// along.
TOrviRowMarkerDefine *TOrviGridMarkerDefine::AddByGridRow(std::int32_t AGridRow)
{
    auto row = std::make_unique<TOrviRowMarkerDefine>(FKeyFieldList);
    row->KeyValueData = FKeyFieldList.KeyValuesOf(AGridRow);
    return Add(std::move(row));
}

plat::JsonPtr TOrviGridMarkerDefine::SaveJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("keyMetaList"), FKeyFieldList.SaveJson());
    plat::JsonPtr rows = plat::TJsonNode::Array();
    for (const TOrviRowMarkerDefine *row : *this)
        if (row->MarkerManager.Count() > 0)
            rows->Append(row->SaveJson());
    result->Set(QStringLiteral("rowMarkerList"), rows);
    return result;
}

void TOrviGridMarkerDefine::SaveToFile(const QString &AFileName) const
{
    // The test counts definitions, not markers: with one definition left that has no markers, the
    // file is written with an empty row list.
    if (Count() == 0) {
        QFile::remove(AFileName);
        return;
    }
    QString error;
    if (!plat::WriteWholeFile(AFileName, SaveJson()->AsJsonUtf8(), error))
        RaiseOrviError(QStringLiteral("保存颜色标记文件%1失败: %2").arg(AFileName, error));
}

// Expects an empty definition list, since entries are added to it. On failure the error goes no
// further than the catch below, so callers get usable keys and no definitions.
void TOrviGridMarkerDefine::LoadFormFile(const QString &AFileName, const TOrviFieldList &AFieldList)
{
    bool isMatch = false;
    try {
        QFile file(AFileName);
        if (!file.open(QIODevice::ReadOnly))
            RaiseOrviError(file.errorString());
        const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(file.readAll());
        if (!json || !json->IsKind(plat::TJsonKind::Object))
            RaiseOrviError(QStringLiteral("颜色标记文件%1已损坏").arg(AFileName));
        FKeyFieldList.SimpleReadFromJson(json->Get(QStringLiteral("keyMetaList")));
        // After this the key list follows the page's fields whether they agreed or not. If they
        // differ, stored values could no longer be paired with keys by position, so the rows are
        // not read.
        FKeyFieldList.Init(AFieldList, isMatch);
        if (isMatch)
            ReadRowMarkers(json->Get(QStringLiteral("rowMarkerList")));
    } catch (const std::exception &) {
        // Definitions read before the failure are discarded. Emptying the key list makes Init take
        // the fields unchanged, without leftovers from a partly read file.
        Clear();
        FKeyFieldList.Clear();
        FKeyFieldList.Init(AFieldList, isMatch);
    }
}

void TOrviGridMarkerDefine::ReadRowMarkers(const plat::JsonPtr &ARowMarkers)
{
    // A file without a row list is valid and simply has no definitions.
    if (!ARowMarkers || !ARowMarkers->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &item : ARowMarkers->Elements()) {
        auto row = std::make_unique<TOrviRowMarkerDefine>(FKeyFieldList);
        try {
            // The kind is checked first because ReadFromJson looks up members at once. A refused
            // row is freed with its pointer and never enters the list.
            if (item->IsKind(plat::TJsonKind::Object) && row->ReadFromJson(item))
                Add(std::move(row));
        } catch (const std::exception &) {
            // A damaged entry is dropped; the others load.
        }
    }
}
