#pragma once
// Read-only views of a source table. They answer rows, columns and caption
// from the source, never own rows, and must not outlive the source.

#include "OrviDataTable.h"
#include "OrviException.h"

#include <memory>
#include <vector>

class TOrviVirtualRow;

// Raised by the operations a proxy refuses.
class EDataProxyMethodDisable : public TOrviRaisable<EDataProxyMethodDisable, EOrviException>
{
public:
    explicit EDataProxyMethodDisable(const QString &AMethodName);
};

class TOrviDataTableProxy : public TOrviDataTable
{
public:
    explicit TOrviDataTableProxy(TOrviDataTable *ADataSrc);

    TOrviDataTable *DataSrc() const { return FDataSrc; }

    QString GetTableCaption() const override;
    void SetTableCaption(const QString &AValue) override;
    int GetDataRowCount() const override;
    TOrviDataRow *DataRows(int AIndex) const override;
    int GetDataColumnCount() const override;
    TOrviDataColumn *DataColumns(int AIndex) const override;
    QString GetFieldName(int AIndex) const override;
    int FindDataColumnIndex(const QString &AFieldName) const override;
    int FindDataColumnIndexByFieldCaption(const QString &ACaption) const override;
    TOrviDataColumn *FindDataColumn(const QString &AFieldName) const override;
    TOrviDataColumn *FindDataColumnByFieldCaption(const QString &ACaption) const override;
    int GetDataColumnIndexByFieldCaption(const QString &ACaption) const override;
    int GetDataColumnIndex(const QString &AFieldName) const override;
    TOrviDataColumn *GetDataColumn(const QString &AFieldName) const override;
    TOrviDataColumn *GetDataColumnByFieldCaption(const QString &ACaption) const override;

    // Each raises "数据表代理不能调用<operation>, 请联系开发人员检查！".
    void Add(TOrviDataRow *ARow) override;
    TOrviDataColumn *AddColumn(const QString &AFieldName, const QString &AFieldCaption,
                               TOrviFieldType AFieldType) override;
    TOrviDataRow *AddDataRow() override;
    void AddDataRow(TOrviDataRow *ARow) override;
    void AssignColumns(const TOrviDataTable &ASource) override;
    void ClearColumn() override;

private:
    TOrviDataTable *FDataSrc;
};

// Shows at most the source's first row.
class TOrviSingleRowProxy : public TOrviDataTableProxy
{
public:
    using TOrviDataTableProxy::TOrviDataTableProxy;
    int GetDataRowCount() const override;
};

// The source's rows without repeats over chosen columns.
class TOrviUniqueDataRows : public TOrviDataTableProxy
{
public:
    using TOrviDataTableProxy::TOrviDataTableProxy;

    // Keeps each source row, in order, unless a kept row equals it on every
    // listed column; an empty list keeps only the first row.
    void ExecuteUnique(const std::vector<int> &AColumnIndexes);

    int GetDataRowCount() const override { return int(FRows.size()); }
    TOrviDataRow *DataRows(int AIndex) const override;

private:
    bool IsRepeat(const TOrviDataRow &ARow, const std::vector<int> &AColumnIndexes) const;

    std::vector<TOrviDataRow *> FRows;
};

// With a source a plain proxy whose caption is the source's (and settable);
// without one, a table of one row that has no properties, with its own caption.
class TOrviAssignValueDataSrcProxy : public TOrviDataTableProxy
{
public:
    explicit TOrviAssignValueDataSrcProxy(TOrviDataTable *ADataSrc);
    ~TOrviAssignValueDataSrcProxy() override;

    QString GetTableCaption() const override;
    void SetTableCaption(const QString &AValue) override;
    int GetDataRowCount() const override;
    TOrviDataRow *DataRows(int AIndex) const override;

private:
    std::unique_ptr<TOrviVirtualRow> FVirtualRow;
    QString FTableCaption;
};
