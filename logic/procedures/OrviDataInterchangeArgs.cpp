/*
 * Turns clipboard or device text into a data table and a matching table map. BuildDataTable parses
 * the text, scans all rows once to settle the columns, then goes through the rows again to store
 * the values, since a later row can still widen a column's type. The two argument classes differ
 * in their message set, and the device one also carries a device name. Errors in the text surface
 * as EOrviException with the wording of the source.
 */
#include "OrviDataInterchangeArgs.h"

#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"

#include <JsonNode.h>

#include <QtCore/QHash>

#include <vector>

namespace OrviDataInterchangeModule {

// The entries are positional and must follow the member order of TOrviInterchangeTexts. The
// argument objects hold a reference to this set, so it needs static storage.
constexpr TOrviInterchangeTexts ClipboardTexts{
    u"剪贴板的文本不是json格式，请检查!",
    u"剪贴板的文本缺少\"DataSet\"数组属性节点，请检查!",
    u"剪贴板中文本中的\"DataSet\"不是数组json节点，请检查!",
    u"剪贴板中文本中的\"DataSet\"数组json节点为空，请检查!",
    u"剪贴板中的数据集的第%1行的【%2】值的顺序与前面不一置, 请检查!",
    u"剪贴板中的数据集的第%1行的【%2】值的类型与前面不一置, 请检查!",
    u"加载剪贴板中的\"DataSet\"数组内容时出错, 错误原因%1!",
};

constexpr TOrviInterchangeTexts DeviceTexts{
    u"设备数据不是json格式，请检查!",
    u"设备数据中缺少\"DataSet\"数组属性节点，请检查!",
    u"设备数据中的\"DataSet\"不是数组json节点，请检查!",
    u"设备数据中\"DataSet\"数组json节点为空，请检查!",
    u"设备数据集的第%1行的【%2】值的顺序与前面不一置, 请检查!",
    u"设备的数据集的第%1行的【%2】值的类型与前面不一置, 请检查!",
    u"加载设备数据中的\"DataSet\"数组内容时出错, 错误原因%1!",
};

QString Text(const char16_t *AText)
{
    return QString::fromUtf16(AText);
}

QString InterchangeErrorText(const std::exception &E)
{
    // Exceptions of the program's own class carry their message as a QString; others offer just
    // what(), read here as UTF-8.
    if (const auto *ours = dynamic_cast<const Exception *>(&E))
        return ours->Message();
    return QString::fromUtf8(E.what());
}

// A column as the rows settle it: where its name first stood (from 1) and
// the type of its values so far.
struct TInterchangeColumn
{
    QString Name;
    int Position = 0;
    TOrviFieldType Type = lftString;
    // False until a non-null value is seen. It tells a column that is text by default from one
    // whose values are text: after nulls, a first 5 makes the column integer instead of clashing
    // with lftString.
    bool Typed = false;
};

// The columns of the rows, checked in row order, member order.
class TInterchangeColumns
{
public:
    explicit TInterchangeColumns(const TOrviInterchangeTexts &ATexts) : FTexts(ATexts) {}

    void AddRow(int ARow, const plat::JsonPtr &ARowJo);
    const std::vector<TInterchangeColumn> &Columns() const { return FColumns; }
    int IndexOf(const QString &AName) const { return FIndex.value(AName, -1); }

private:
    TInterchangeColumn &ColumnAt(int ARow, int APosition, const QString &AName);
    void Settle(int ARow, TInterchangeColumn &AColumn, const plat::JsonPtr &AValue);

    // Refers to one of the static message sets, so returning the object by value from ColumnsOf
    // leaves it valid.
    const TOrviInterchangeTexts &FTexts;
    std::vector<TInterchangeColumn> FColumns;
    QHash<QString, int> FIndex;
};

const std::vector<plat::TJsonMember> &MembersOf(const plat::JsonPtr &ARowJo)
{
    // Gives rows that are null or not objects an empty member list that outlives the call; such a
    // row adds no columns but still becomes a table row.
    static const std::vector<plat::TJsonMember> none;
    return ARowJo && ARowJo->IsKind(plat::TJsonKind::Object) ? ARowJo->Members() : none;
}

void TInterchangeColumns::AddRow(int ARow, const plat::JsonPtr &ARowJo)
{
    int position = 0;
    // The position counts each member, nulls included, so a null value also claims a column and
    // has its order checked.
    for (const plat::TJsonMember &member : MembersOf(ARowJo))
        Settle(ARow, ColumnAt(ARow, ++position, member.Key), member.Value);
}

// Finds or creates the column and checks its place. After {"a":1,"b":2}, a row {"b":3} has "b" at
// position 1 instead of 2 and raises the order error for row 2, while {"a":3} passes. The
// reference points into FColumns and holds until the next new column, so the caller uses it at
// once.
TInterchangeColumn &TInterchangeColumns::ColumnAt(int ARow, int APosition, const QString &AName)
{
    const int index = IndexOf(AName);
    if (index < 0) {
        // The size before the push is the new column's slot, so the index must be recorded first.
        FIndex.insert(AName, int(FColumns.size()));
        FColumns.push_back({AName, APosition});
        return FColumns.back();
    }
    if (FColumns[std::size_t(index)].Position != APosition)
        throw EOrviException(Text(FTexts.Order).arg(ARow).arg(AName));
    return FColumns[std::size_t(index)];
}

void TInterchangeColumns::Settle(int ARow, TInterchangeColumn &AColumn, const plat::JsonPtr &AValue)
{
    if (!AValue || AValue->IsKind(plat::TJsonKind::Null))
        return;
    const TOrviFieldType type = TOrviField::GetValueFieldType(AColumn.Name, AValue);
    // Accepts a first value, an equal type, or an integer in a float column. So 1.5 then 2 stays
    // float, 1 then 2.5 widens to float in the branch below, and 1 then "x" raises the type error.
    if (!AColumn.Typed || AColumn.Type == type || (AColumn.Type == lftFloat && type == lftInteger)) {
        if (!AColumn.Typed)
            AColumn.Type = type;
        AColumn.Typed = true;
        return;
    }
    if (AColumn.Type == lftInteger && type == lftFloat) {
        AColumn.Type = lftFloat;
        return;
    }
    throw EOrviException(Text(FTexts.Type).arg(ARow).arg(AColumn.Name));
}

// AType is the settled type of the column, not that of the value: in a column holding 1 and 2.5,
// the 1 is stored as a float too.
void StoreValue(TOrviDataRow &ARow, int AIndex, TOrviFieldType AType, const plat::JsonPtr &AValue)
{
    if (!AValue || AValue->IsKind(plat::TJsonKind::Null))
        return ARow.SetNull(AIndex);
    switch (AType) {
    case lftInteger: return ARow.SetAsInt64(AIndex, AValue->AsInteger());
    case lftFloat: return ARow.SetAsFloat(AIndex, AValue->AsDouble());
    case lftBoolean: return ARow.SetAsBoolean(AIndex, AValue->AsBoolean());
    default: return ARow.SetAsString(AIndex, AValue->AsString());
    }
}

// Checks from the outside in, so each way of being malformed gets its own message. These errors
// are raised outside ColumnsOf and are not wrapped.
plat::JsonPtr DataSetOf(const QString &AData, const TOrviInterchangeTexts &ATexts)
{
    const plat::JsonPtr json = plat::TJsonNode::Parse(AData);
    if (!json || !json->IsKind(plat::TJsonKind::Object))
        throw EOrviException(Text(ATexts.NotJson));
    const plat::JsonPtr dataSet = json->Get(QStringLiteral("dataSet"));
    if (!dataSet)
        throw EOrviException(Text(ATexts.NoDataSet));
    if (!dataSet->IsKind(plat::TJsonKind::Array))
        throw EOrviException(Text(ATexts.NotArray));
    if (dataSet->Count() == 0)
        throw EOrviException(Text(ATexts.Empty));
    return dataSet;
}

TInterchangeColumns ColumnsOf(const plat::JsonPtr &ADataSet, const TOrviInterchangeTexts &ATexts)
{
    TInterchangeColumns columns(ATexts);
    try {
        for (int row = 0; row < ADataSet->Count(); ++row)
            columns.AddRow(row + 1, ADataSet->At(row));
    } catch (const std::exception &E) {
        // The row and member error becomes the reason inside the source's general loading message.
        throw EOrviException(Text(ATexts.Wrap).arg(InterchangeErrorText(E)));
    }
    return columns;
}

std::unique_ptr<TOrviTableMap> TableMapOf(const std::vector<TInterchangeColumn> &AColumns)
{
    auto tableMap = std::make_unique<TOrviTempTableMap>();
    tableMap->FillDirection = lfdVect;
    for (const TInterchangeColumn &column : AColumns) {
        std::unique_ptr<TOrviFieldMap> field = tableMap->CreateDataField();
        field->SetName(column.Name);
        field->SetCaption(column.Name);
        field->SetFieldType(column.Type);
        // Uses the recorded member position, which counts from 1, rather than the index in
        // AColumns.
        field->Col = column.Position;
        field->Row = 1;
        tableMap->Add(std::move(field));
    }
    // Three columns give {1, 1, 4, 1}.
    tableMap->GridRange = {1, 1, int(AColumns.size()) + 1, 1};
    return tableMap;
}

} // namespace OrviDataInterchangeModule

void TOrviInterchangeEventArgs::BuildDataTable(std::unique_ptr<TOrviDataTable> &ADataTable,
                                               std::unique_ptr<TOrviTableMap> &ATableMap) const
{
    using namespace OrviDataInterchangeModule;
    const plat::JsonPtr dataSet = DataSetOf(FData, FTexts);
    const TInterchangeColumns columns = ColumnsOf(dataSet, FTexts);
    auto table = std::make_unique<TOrviDataTable>();
    // Columns are added in the order of FColumns, so an index from IndexOf is also the cell index
    // in a data row.
    for (const TInterchangeColumn &column : columns.Columns())
        table->AddColumn(column.Name, column.Name, column.Type);
    for (int row = 0; row < dataSet->Count(); ++row) {
        TOrviDataRow &dataRow = *table->AddDataRow();
        for (const plat::TJsonMember &member : MembersOf(dataSet->At(row))) {
            // Found for every member, because ColumnsOf has already been through the same rows.
            // For [{"a":1,"b":null},{"a":2.5}], "a" is float and "b" text; the second row stores
            // nothing for "b".
            const int index = columns.IndexOf(member.Key);
            StoreValue(dataRow, index, columns.Columns()[std::size_t(index)].Type, member.Value);
        }
    }
    // The results are handed over last, so a text that fails to load leaves the caller's pointers
    // as they were.
    ATableMap = TableMapOf(columns.Columns());
    ADataTable = std::move(table);
}

TOrviClipboardChangedEventArgs::TOrviClipboardChangedEventArgs(const QString &AClipboardData, const QString &ADataName)
    : TOrviInterchangeEventArgs(AClipboardData, ADataName, OrviDataInterchangeModule::ClipboardTexts)
{
}

std::unique_ptr<TOrviEventArgs> TOrviClipboardChangedEventArgs::Clone() const
{
    return std::make_unique<TOrviClipboardChangedEventArgs>(Data(), GetDataName());
}

TOrviDeviceEventDataArgs::TOrviDeviceEventDataArgs(const QString &ADeviceName, const QString &ADeviceData,
                                                   const QString &ADataName)
    : TOrviInterchangeEventArgs(ADeviceData, ADataName, OrviDataInterchangeModule::DeviceTexts),
      FDeviceName(ADeviceName)
{
}

std::unique_ptr<TOrviEventArgs> TOrviDeviceEventDataArgs::Clone() const
{
    // Passes the text on unparsed; the clone builds its own table when asked.
    return std::make_unique<TOrviDeviceEventDataArgs>(FDeviceName, Data(), GetDataName());
}
