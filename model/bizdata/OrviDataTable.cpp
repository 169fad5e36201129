#include "OrviDataTable.h"

#include "Exception.h"
#include "OrviDataRow.h"
#include "OrviException.h"

#include <algorithm>

namespace OrviTableP {

QString CaptionKey(const QString &ACaption)
{
    return ACaption.toCaseFolded();
}

bool SameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void RaiseFormatError()
{
    RaiseOrviError(QStringLiteral("返回的数据集格式不正确，请联系软件开发员检查!"));
}

void CheckIndex(int AIndex, std::size_t ACount)
{
    if (AIndex < 0 || std::size_t(AIndex) >= ACount)
        throw EListError(AIndex);
}

} // namespace OrviTableP

TOrviDataColumn::TOrviDataColumn(TOrviDataTable &ADataTable, const QString &AFieldName, const QString &AFieldCaption,
                                 TOrviFieldType AFieldType)
    : FDataTable(ADataTable), FFieldName(AFieldName), FFieldCaption(AFieldCaption), FFieldType(AFieldType)
{
}

int TOrviDataColumn::ColumnIndex() const
{
    for (int i = 0; i < FDataTable.GetDataColumnCount(); ++i)
        if (FDataTable.DataColumns(i) == this)
            return i;
    return -1;
}

std::int32_t TOrviDataColumn::GetCount() const
{
    return FDataTable.GetDataRowCount();
}

QString TOrviDataColumn::GetItemStr(std::int32_t AIndex)
{
    return FDataTable.DataRows(AIndex)->GetAsString(ColumnIndex());
}

TGxFormulaValue TOrviDataColumn::GetItemValue(std::int32_t AIndex)
{
    return FDataTable.DataRows(AIndex)->AsPropValueByIndex(ColumnIndex(), FFieldType);
}

void TOrviDataColEnumer::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    ClearFormulaValue(AResult);
    AResult.ValueType = fvObject;
    AResult.VObject = FDataTable.GetDataColumnByFieldCaption(APropCaption);
}

void TOrviDataTableCalcProxy::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    FDataTable.DataRows(CalcIndex)->GetPropValue(APropCaption, AResult);
}

TOrviDataTable::TOrviDataTable() = default;

TOrviDataTable::TOrviDataTable(TRowList AKind) : FRowListOwning(AKind == TRowList::Owning), FOwnsRows(FRowListOwning)
{
}

TOrviDataTable::~TOrviDataTable()
{
    for (TOrviDataRow *row : FRows)
        FreeRow(row);
}

void TOrviDataTable::FreeRow(TOrviDataRow *ARow) const
{
    if (OwnsRows())
        delete ARow;
}

std::unique_ptr<TOrviDataTable> TOrviDataTable::CreateInit(const TOrviDataTable &ASource,
                                                           const std::vector<TOrviDataRow *> &ARows)
{
    auto result = std::make_unique<TOrviDataTable>();
    result->SetTableCaption(ASource.GetTableCaption());
    result->AssignColumns(ASource);
    for (TOrviDataRow *row : ARows)
        result->Add(row);
    return result;
}

TOrviDataRow *TOrviDataTable::DataRows(int AIndex) const
{
    OrviTableP::CheckIndex(AIndex, FRows.size());
    return FRows[std::size_t(AIndex)];
}

TOrviDataColumn *TOrviDataTable::DataColumns(int AIndex) const
{
    OrviTableP::CheckIndex(AIndex, FDataColumnList.size());
    return FDataColumnList[std::size_t(AIndex)].get();
}

void TOrviDataTable::ClearColumn()
{
    FDataColumnList.clear();
    ColumnsChanged();
}

void TOrviDataTable::InitDataTable(const plat::JsonPtr &AJson)
{
    SetTableCaption(AJson ? AJson->GetString(QStringLiteral("tableCaption")) : QString());
    LoadRowsFromJson(true, AJson ? AJson->Get(QStringLiteral("valueList")) : plat::JsonPtr());
    ClearColumn();
    if (!AJson)
        return;
    if (const plat::JsonPtr metaList = AJson->Get(QStringLiteral("metaList")))
        InitColumnsFromFieldList(metaList);
    else if (const plat::JsonPtr fieldList = AJson->Get(QStringLiteral("fieldList")))
        InitColumnsFromNames(fieldList);
}

void TOrviDataTable::LoadRowsFromJson(bool AClearFirst, const plat::JsonPtr &AValueList)
{
    if (AClearFirst)
        Clear();
    if (!AValueList || AValueList->IsNull())
        return;
    if (!AValueList->IsKind(plat::TJsonKind::Array))
        OrviTableP::RaiseFormatError();
    // Checked before any row is added, so a bad element adds nothing.
    for (const plat::JsonPtr &element : AValueList->Elements())
        if (!element->IsNull() && !element->IsKind(plat::TJsonKind::Array))
            OrviTableP::RaiseFormatError();
    for (const plat::JsonPtr &element : AValueList->Elements())
        if (!element->IsNull())
            Add(new TOrviDataRow(element));
}

void TOrviDataTable::InitColumnsFromFieldList(const plat::JsonPtr &AMetaList)
{
    ClearColumn();
    if (!AMetaList)
        return;
    for (const plat::JsonPtr &meta : AMetaList->Elements()) {
        std::int64_t type = lftString;
        meta->ReadInteger(QStringLiteral("fieldType"), type);
        AddColumn(meta->GetString(QStringLiteral("fieldName")), meta->GetString(QStringLiteral("fieldCaption")),
                  OrviFieldTypeOf(type));
    }
}

void TOrviDataTable::InitColumnsFromNames(const plat::JsonPtr &AFieldList)
{
    ClearColumn();
    if (!AFieldList)
        return;
    for (const plat::JsonPtr &name : AFieldList->Elements())
        AddColumn(name->AsString(), lftString);
}

void TOrviDataTable::Clear()
{
    for (TOrviDataRow *row : std::exchange(FRows, {}))
        FreeRow(row);
}

TOrviDataColumn *TOrviDataTable::AddColumn(const QString &AFieldName, const QString &AFieldCaption,
                                           TOrviFieldType AFieldType)
{
    FDataColumnList.push_back(std::make_unique<TOrviDataColumn>(*this, AFieldName, AFieldCaption, AFieldType));
    ColumnsChanged();
    return FDataColumnList.back().get();
}

TOrviDataColumn *TOrviDataTable::AddColumn(const QString &AFieldName, TOrviFieldType AFieldType)
{
    return AddColumn(AFieldName, AFieldName, AFieldType);
}

TOrviDataRow *TOrviDataTable::AddDataRow()
{
    auto *row = new TOrviDataRow();
    Add(row);
    return row;
}

void TOrviDataTable::AddDataRow(TOrviDataRow *ARow)
{
    if (ARow)
        Add(ARow);
}

void TOrviDataTable::Add(TOrviDataRow *ARow)
{
    FRows.push_back(ARow);
    ARow->FOwner = this;
}

void TOrviDataTable::Delete(int AIndex)
{
    OrviTableP::CheckIndex(AIndex, FRows.size());
    TOrviDataRow *row = FRows[std::size_t(AIndex)];
    FRows.erase(FRows.begin() + AIndex);
    FreeRow(row);
}

void TOrviDataTable::Remove(TOrviDataRow *ARow)
{
    const int index = Indexof(ARow);
    if (index >= 0)
        Delete(index);
}

int TOrviDataTable::Indexof(const TOrviDataRow *ARow) const
{
    for (int i = 0; i < GetDataRowCount(); ++i)
        if (DataRows(i) == ARow)
            return i;
    return -1;
}

void TOrviDataTable::Move(int ACurIndex, int ANewIndex)
{
    OrviTableP::CheckIndex(ACurIndex, FRows.size());
    OrviTableP::CheckIndex(ANewIndex, FRows.size());
    TOrviDataRow *row = FRows[std::size_t(ACurIndex)];
    FRows.erase(FRows.begin() + ACurIndex);
    FRows.insert(FRows.begin() + ANewIndex, row);
}

QString TOrviDataTable::GetFieldName(int AIndex) const
{
    return DataColumns(AIndex)->FieldName();
}

int TOrviDataTable::FindDataColumnIndex(const QString &AFieldName) const
{
    for (int i = 0; i < GetDataColumnCount(); ++i)
        if (OrviTableP::SameText(DataColumns(i)->FieldName(), AFieldName))
            return i;
    return -1;
}

int TOrviDataTable::FindDataColumnIndexByFieldCaption(const QString &ACaption) const
{
    if (ACaption.isEmpty())
        return -1;
    for (int i = 0; i < GetDataColumnCount(); ++i)
        if (OrviTableP::SameText(DataColumns(i)->FieldCaption(), ACaption))
            return i;
    return -1;
}

TOrviDataColumn *TOrviDataTable::FindDataColumn(const QString &AFieldName) const
{
    const int index = FindDataColumnIndex(AFieldName);
    return index < 0 ? nullptr : DataColumns(index);
}

TOrviDataColumn *TOrviDataTable::FindDataColumnByFieldCaption(const QString &ACaption) const
{
    const int index = FindDataColumnIndexByFieldCaption(ACaption);
    return index < 0 ? nullptr : DataColumns(index);
}

int TOrviDataTable::GetDataColumnIndexByFieldCaption(const QString &ACaption) const
{
    if (!FColumnCaptionHashList) {
        QHash<QString, int> index;
        index.reserve(qsizetype(FDataColumnList.size()));
        for (int i = int(FDataColumnList.size()) - 1; i >= 0; --i)
            index.insert(OrviTableP::CaptionKey(FDataColumnList[std::size_t(i)]->FieldCaption()), i);
        FColumnCaptionHashList = std::move(index);
    }
    // Keys are folded and folding is idempotent, so a caption found as it
    // stands is the one its folded form would find; most are found so.
    auto found = FColumnCaptionHashList->constFind(ACaption);
    if (found == FColumnCaptionHashList->cend())
        found = FColumnCaptionHashList->constFind(OrviTableP::CaptionKey(ACaption));
    if (found == FColumnCaptionHashList->cend())
        RaiseColumnNotFound(ACaption);
    return found.value();
}

int TOrviDataTable::GetDataColumnIndex(const QString &AFieldName) const
{
    const int index = FindDataColumnIndex(AFieldName);
    if (index < 0)
        RaiseColumnNotFound(AFieldName);
    return index;
}

TOrviDataColumn *TOrviDataTable::GetDataColumn(const QString &AFieldName) const
{
    return DataColumns(GetDataColumnIndex(AFieldName));
}

TOrviDataColumn *TOrviDataTable::GetDataColumnByFieldCaption(const QString &ACaption) const
{
    return DataColumns(GetDataColumnIndexByFieldCaption(ACaption));
}

void TOrviDataTable::RaiseColumnNotFound(const QString &ANameOrCaption) const
{
    RaiseOrviErrorFmt(QStringLiteral("数据表[%1]中数据列[%2]未找到，请联系设计人员!"), GetTableCaption(),
                      ANameOrCaption);
}

void TOrviDataTable::AssignColumns(const TOrviDataTable &ASource)
{
    ClearColumn();
    for (int i = 0; i < ASource.GetDataColumnCount(); ++i) {
        const TOrviDataColumn *column = ASource.DataColumns(i);
        AddColumn(column->FieldName(), column->FieldCaption(), column->FieldType());
    }
}

void TOrviDataTable::TakeOverRows(TOrviDataTable &ASource)
{
    AssignColumns(ASource);
    ASource.SetOwnsRows(false);
    for (int row = 0; row < ASource.GetDataRowCount(); ++row)
        Add(ASource.DataRows(row));
}

plat::JsonPtr TOrviDataTable::ToCummitJSON()
{
    RaiseOrviError(QStringLiteral("DataTable对象的ToCummitJSON接口未实现, 请联系开发人员检查！"));
}

int TOrviDataTable::GetClientIDColumnIndex() const
{
    return FindDataColumnIndex(QStringLiteral("orviClientId"));
}

void TOrviDataTable::CheckIdField()
{
    if (FindDataColumnIndex(QStringLiteral("orviId")) < 0)
        AddColumn(QStringLiteral("orviId"), lftBigInt);
}

void TOrviDataTable::SetOwnsRows(bool AValue)
{
    if (!FRowListOwning)
        RaiseOrviError(QStringLiteral("DataTable类被重载了，无法设置OwnsRows属性, 请联系开发人员检查！"));
    FOwnsRows = AValue;
}

void TOrviDataTable::AddPropValue(const QString &AName, const TGxFormulaValue &AValue)
{
    FPropValueList.insert(OrviTableP::CaptionKey(AName), AValue);
}

void TOrviDataTable::AddPropValue(const QString &AName, std::int64_t AValue)
{
    AddPropValue(AName, NumberValue(fvNumber, AValue));
}

const TGxFormulaValue *TOrviDataTable::FindPropValue(const QString &AName) const
{
    if (FPropValueList.isEmpty())
        return nullptr;
    const auto found = FPropValueList.constFind(OrviTableP::CaptionKey(AName));
    return found == FPropValueList.cend() ? nullptr : &found.value();
}

plat::JsonPtr TOrviDataTable::GetFieldNameListJo() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (int i = 0; i < GetDataColumnCount(); ++i)
        result->Append(plat::TJsonNode::String(DataColumns(i)->FieldName()));
    return result;
}

plat::JsonPtr TOrviDataTable::GetFieldListJo() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (int i = 0; i < GetDataColumnCount(); ++i) {
        plat::JsonPtr field = plat::TJsonNode::Object();
        field->SetString(QStringLiteral("fieldName"), DataColumns(i)->FieldName());
        field->SetInteger(QStringLiteral("fieldType"), DataColumns(i)->FieldType());
        result->Append(field);
    }
    return result;
}

void TOrviFormDataTable::InitDataTable(const plat::JsonPtr &AJson)
{
    TOrviDataTable::InitDataTable(AJson);
    CheckIdField();
}

void TOrviFormDataTable::CheckLockedField()
{
    if (GetLockedColIndex() < 0)
        AddColumn(QStringLiteral("orviLocked"), lftBoolean);
}

int TOrviFormDataTable::GetLockedColIndex() const
{
    return FindDataColumnIndex(QStringLiteral("orviLocked"));
}

TOrviDataTableList::~TOrviDataTableList()
{
    Clear();
}

void TOrviDataTableList::Add(TOrviDataTable *ATable)
{
    FList.push_back(ATable);
}

void TOrviDataTableList::Clear()
{
    for (TOrviDataTable *table : std::exchange(FList, {}))
        if (FOwnsTables)
            delete table;
}

TOrviDataTable *TOrviDataTableList::GetItem(int AIndex) const
{
    OrviTableP::CheckIndex(AIndex, FList.size());
    return FList[std::size_t(AIndex)];
}

TOrviDataTable *TOrviDataTableList::Find(const QString &ACaption) const
{
    const auto found = std::find_if(FList.begin(), FList.end(), [&](const TOrviDataTable *table) {
        return OrviTableP::SameText(table->GetTableCaption(), ACaption);
    });
    return found == FList.end() ? nullptr : *found;
}

TOrviDataTableDataList::TOrviDataTableDataList(const TOrviDataTable &ASource) : TOrviDataTable(TRowList::Borrowing)
{
    for (int i = 0; i < ASource.GetDataRowCount(); ++i)
        Rows().push_back(ASource.DataRows(i));
}

void TOrviDataTableDataList::ExecuteRemove()
{
    // An index recorded twice is removed once: deleting it again would take
    // the row that moved into its place.
    std::sort(FRemoveList.begin(), FRemoveList.end());
    FRemoveList.erase(std::unique(FRemoveList.begin(), FRemoveList.end()), FRemoveList.end());
    for (auto index = FRemoveList.rbegin(); index != FRemoveList.rend(); ++index)
        Delete(*index);
    FRemoveList.clear();
}
