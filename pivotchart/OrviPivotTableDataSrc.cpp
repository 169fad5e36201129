/*
 * Presents the records of a borrowed set to the pivot as rows read by column index, and refuses
 * writes. Update decides which records become rows, and row access works on that list until the
 * next Update, while column queries go to the map on every call. A row holds references to its
 * record and the map, not values, so a getter reads the cell as it is then.
 */
#include "OrviPivotTableDataSrc.h"

#include "OrviBizColGridMap.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviException.h"
#include "OrviMultiBizObjectSet.h"

// One record; every getter reads the record's cell of the map entry's field.
class TOrviPivotTableDataSrc::TRow : public IOrviDataRow
{
public:
    TRow(const TOrviBizColGridMap &AMap, TOrviBizObject &ABizObject) : FBizColGridMap(AMap), FBizObject(ABizObject) {}

    bool IsEmpty() const { return FBizObject.IsEmpty(false); }

    bool GetBooleanValue(int AColIndex) const override { return Cell(AColIndex).AsBoolean(); }
    double GetDateValue(int AColIndex) const override { return Cell(AColIndex).AsDate(); }
    double GetFloatValue(int AColIndex) const override { return Cell(AColIndex).AsFloat(); }
    std::int64_t GetIntegerValue(int AColIndex) const override { return Cell(AColIndex).AsInteger(); }
    QString GetStringValue(int AColIndex) const override { return Cell(AColIndex).AsString(); }
    QString GetDisplayText(int AColIndex) const override { return Cell(AColIndex).AsDisplayText(); }
    void SetBooleanValue(int, bool) override { Refuse(QStringLiteral("SetBooleanValue")); }
    void SetDateValue(int, double) override { Refuse(QStringLiteral("SetDateValue")); }
    void SetFloatValue(int, double) override { Refuse(QStringLiteral("SetFloatValue")); }
    void SetIntegerValue(int, std::int64_t) override { Refuse(QStringLiteral("SetIntegerValue")); }
    void SetStringValue(int, const QString &) override { Refuse(QStringLiteral("SetStringValue")); }
    void SetDisplayText(int, const QString &) override { Refuse(QStringLiteral("SetDisplayText")); }

private:
    // The getters all come through here, so a column that yields no cell for this record raises
    // instead of dereferencing null.
    TOrviBizCell &Cell(int AColIndex) const
    {
        TOrviBizCell *cell = FBizColGridMap.Items(AColIndex).GetRowCell(&FBizObject);
        if (!cell)
            RaiseOrviErrorFmt(QStringLiteral("获取透视表数据列%1时越界,请联系开发人员检查！"), AColIndex);
        return *cell;
    }
    [[noreturn]] static void Refuse(const QString &AMethod)
    {
        throw EOrviDevMethodNoSupportException(QStringLiteral("PivotTableDataSrcRow"), AMethod);
    }

    const TOrviBizColGridMap &FBizColGridMap;
    TOrviBizObject &FBizObject;
};

TOrviBizDataSrcParams InitPivotSourceItem(bool AIncludeHideRow, TOrviMultiBizObjectSet *ABizObjectSet,
                                          TOrviBizColGridMap *ABizColGridMap)
{
    return {AIncludeHideRow, ABizObjectSet, ABizColGridMap};
}

// BizObjectSet must not be null: it supplies the map when none is given, and Update reads it at
// once.
TOrviPivotTableDataSrc::TOrviPivotTableDataSrc(const TOrviBizDataSrcParams &ADataSrc)
    : FBizObjectSet(ADataSrc.BizObjectSet),
      FBizColGridMap(ADataSrc.BizColGridMap ? ADataSrc.BizColGridMap : &ADataSrc.BizObjectSet->BizColMap()),
      FIncludeHideRow(ADataSrc.IncludeHideRow)
{
    Update();
}

TOrviPivotTableDataSrc::~TOrviPivotTableDataSrc() = default;

// Destroys the rows GetRow handed out, so no reference to one may be kept across this call. Row
// indexes count only the records taken: with records 0 and 2 visible, record 1 hidden and
// FIncludeHideRow false, row 1 is record 2.
void TOrviPivotTableDataSrc::Update()
{
    FRowList.clear();
    for (int i = 0; i < FBizObjectSet->GetObjectCount(); ++i) {
        TOrviDetailBizObject *record = FBizObjectSet->GetDetailBizObject(i);
        if (FIncludeHideRow || record->GetVisible())
            FRowList.push_back(std::make_unique<TRow>(*FBizColGridMap, *record));
    }
}

int TOrviPivotTableDataSrc::GetColumnCount() const
{
    return FBizColGridMap->Count();
}

QString TOrviPivotTableDataSrc::GetColumnName(int AColIndex) const
{
    return FBizColGridMap->Items(AColIndex).BizField()->FieldName();
}

int TOrviPivotTableDataSrc::GetColumnType(int AColIndex) const
{
    switch (FBizColGridMap->Items(AColIndex).BizField()->FieldType()) {
    case lftInteger:
    case lftBigInt:
        return 1;
    case lftFloat:
    case lftDouble:
        return 2;
    case lftDate:
    case lftTime:
    case lftTimestamp:
        return 3;
    case lftBoolean:
        return 4;
    default:
        return 0;
    }
}

IOrviDataRow &TOrviPivotTableDataSrc::GetRow(int ARowIndex) const
{
    // Checked before the cast to size_t, which would turn -1 into a huge index. With three rows, 0
    // to 2 pass and 3 raises.
    if (ARowIndex < 0 || ARowIndex >= GetRowCount())
        RaiseOrviErrorFmt(QStringLiteral("获取透视表数据行%1时越界,请联系开发人员检查！"), ARowIndex);
    return *FRowList[std::size_t(ARowIndex)];
}

int TOrviPivotTableDataSrc::IndexOfColumn(const QString &ACaption) const
{
    return FBizColGridMap->IndexOfByCaption(ACaption);
}

bool TOrviPivotTableDataSrc::IsEmptyRow(int ARowIndex) const
{
    // The cast holds because Update puts only TRow objects into FRowList.
    return static_cast<const TRow &>(GetRow(ARowIndex)).IsEmpty();
}
