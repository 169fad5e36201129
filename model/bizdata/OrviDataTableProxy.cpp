#include "OrviDataTableProxy.h"

#include "OrviDataRow.h"

EDataProxyMethodDisable::EDataProxyMethodDisable(const QString &AMethodName)
    : TOrviRaisable(QStringLiteral("数据表代理不能调用%1, 请联系开发人员检查！").arg(AMethodName))
{
}

// Without a source a proxy answers as an empty table of its own.
TOrviDataTableProxy::TOrviDataTableProxy(TOrviDataTable *ADataSrc) : TOrviDataTable(TRowList::Borrowing), FDataSrc(ADataSrc)
{
}

QString TOrviDataTableProxy::GetTableCaption() const
{
    return FDataSrc ? FDataSrc->GetTableCaption() : TOrviDataTable::GetTableCaption();
}

void TOrviDataTableProxy::SetTableCaption(const QString &)
{
    throw EDataProxyMethodDisable(QStringLiteral("TableCaption"));
}

int TOrviDataTableProxy::GetDataRowCount() const
{
    return FDataSrc ? FDataSrc->GetDataRowCount() : 0;
}

TOrviDataRow *TOrviDataTableProxy::DataRows(int AIndex) const
{
    return FDataSrc ? FDataSrc->DataRows(AIndex) : TOrviDataTable::DataRows(AIndex);
}

int TOrviDataTableProxy::GetDataColumnCount() const
{
    return FDataSrc ? FDataSrc->GetDataColumnCount() : TOrviDataTable::GetDataColumnCount();
}

TOrviDataColumn *TOrviDataTableProxy::DataColumns(int AIndex) const
{
    return FDataSrc ? FDataSrc->DataColumns(AIndex) : TOrviDataTable::DataColumns(AIndex);
}

QString TOrviDataTableProxy::GetFieldName(int AIndex) const
{
    return FDataSrc ? FDataSrc->GetFieldName(AIndex) : TOrviDataTable::GetFieldName(AIndex);
}

int TOrviDataTableProxy::FindDataColumnIndex(const QString &AFieldName) const
{
    return FDataSrc ? FDataSrc->FindDataColumnIndex(AFieldName) : TOrviDataTable::FindDataColumnIndex(AFieldName);
}

int TOrviDataTableProxy::FindDataColumnIndexByFieldCaption(const QString &ACaption) const
{
    return FDataSrc ? FDataSrc->FindDataColumnIndexByFieldCaption(ACaption)
                    : TOrviDataTable::FindDataColumnIndexByFieldCaption(ACaption);
}

TOrviDataColumn *TOrviDataTableProxy::FindDataColumn(const QString &AFieldName) const
{
    return FDataSrc ? FDataSrc->FindDataColumn(AFieldName) : TOrviDataTable::FindDataColumn(AFieldName);
}

TOrviDataColumn *TOrviDataTableProxy::FindDataColumnByFieldCaption(const QString &ACaption) const
{
    return FDataSrc ? FDataSrc->FindDataColumnByFieldCaption(ACaption)
                    : TOrviDataTable::FindDataColumnByFieldCaption(ACaption);
}

int TOrviDataTableProxy::GetDataColumnIndexByFieldCaption(const QString &ACaption) const
{
    return FDataSrc ? FDataSrc->GetDataColumnIndexByFieldCaption(ACaption)
                    : TOrviDataTable::GetDataColumnIndexByFieldCaption(ACaption);
}

int TOrviDataTableProxy::GetDataColumnIndex(const QString &AFieldName) const
{
    return FDataSrc ? FDataSrc->GetDataColumnIndex(AFieldName) : TOrviDataTable::GetDataColumnIndex(AFieldName);
}

TOrviDataColumn *TOrviDataTableProxy::GetDataColumn(const QString &AFieldName) const
{
    return FDataSrc ? FDataSrc->GetDataColumn(AFieldName) : TOrviDataTable::GetDataColumn(AFieldName);
}

TOrviDataColumn *TOrviDataTableProxy::GetDataColumnByFieldCaption(const QString &ACaption) const
{
    return FDataSrc ? FDataSrc->GetDataColumnByFieldCaption(ACaption)
                    : TOrviDataTable::GetDataColumnByFieldCaption(ACaption);
}

void TOrviDataTableProxy::Add(TOrviDataRow *)
{
    throw EDataProxyMethodDisable(QStringLiteral("Add"));
}

TOrviDataColumn *TOrviDataTableProxy::AddColumn(const QString &, const QString &, TOrviFieldType)
{
    throw EDataProxyMethodDisable(QStringLiteral("AddColumn"));
}

TOrviDataRow *TOrviDataTableProxy::AddDataRow()
{
    throw EDataProxyMethodDisable(QStringLiteral("AddDataRow"));
}

void TOrviDataTableProxy::AddDataRow(TOrviDataRow *)
{
    throw EDataProxyMethodDisable(QStringLiteral("AddDataRow"));
}

void TOrviDataTableProxy::AssignColumns(const TOrviDataTable &)
{
    throw EDataProxyMethodDisable(QStringLiteral("AssignColumns"));
}

void TOrviDataTableProxy::ClearColumn()
{
    throw EDataProxyMethodDisable(QStringLiteral("ClearColumn"));
}

int TOrviSingleRowProxy::GetDataRowCount() const
{
    return TOrviDataTableProxy::GetDataRowCount() > 0 ? 1 : 0;
}

void TOrviUniqueDataRows::ExecuteUnique(const std::vector<int> &AColumnIndexes)
{
    FRows.clear();
    for (int i = 0; i < TOrviDataTableProxy::GetDataRowCount(); ++i) {
        TOrviDataRow *row = TOrviDataTableProxy::DataRows(i);
        if (!IsRepeat(*row, AColumnIndexes))
            FRows.push_back(row);
    }
}

// With no columns listed every row after the first repeats it.
bool TOrviUniqueDataRows::IsRepeat(const TOrviDataRow &ARow, const std::vector<int> &AColumnIndexes) const
{
    for (const TOrviDataRow *kept : FRows) {
        bool same = true;
        for (int column : AColumnIndexes)
            same = same && kept->IsSameValue(column, DataColumns(column)->FieldType(), ARow, column);
        if (same)
            return true;
    }
    return false;
}

TOrviDataRow *TOrviUniqueDataRows::DataRows(int AIndex) const
{
    if (AIndex < 0 || std::size_t(AIndex) >= FRows.size())
        throw EListError(AIndex);
    return FRows[std::size_t(AIndex)];
}

TOrviAssignValueDataSrcProxy::TOrviAssignValueDataSrcProxy(TOrviDataTable *ADataSrc)
    : TOrviDataTableProxy(ADataSrc), FVirtualRow(ADataSrc ? nullptr : std::make_unique<TOrviVirtualRow>())
{
}

TOrviAssignValueDataSrcProxy::~TOrviAssignValueDataSrcProxy() = default;

QString TOrviAssignValueDataSrcProxy::GetTableCaption() const
{
    return DataSrc() ? DataSrc()->GetTableCaption() : FTableCaption;
}

void TOrviAssignValueDataSrcProxy::SetTableCaption(const QString &AValue)
{
    if (DataSrc())
        DataSrc()->SetTableCaption(AValue);
    else
        FTableCaption = AValue;
}

int TOrviAssignValueDataSrcProxy::GetDataRowCount() const
{
    return DataSrc() ? DataSrc()->GetDataRowCount() : 1;
}

TOrviDataRow *TOrviAssignValueDataSrcProxy::DataRows(int AIndex) const
{
    if (DataSrc())
        return DataSrc()->DataRows(AIndex);
    if (AIndex != 0)
        throw EListError(AIndex);
    return FVirtualRow.get();
}
