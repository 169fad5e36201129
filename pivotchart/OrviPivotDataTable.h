#pragma once
// The tabular source a pivot is computed from: columns by index with a
// name, a value kind and a caption lookup, rows read by column index. The
// computation reads only display texts (to group) and float values (to
// aggregate).

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviDataRow
{
public:
    virtual ~IOrviDataRow() = default;
    virtual bool GetBooleanValue(int AColIndex) const = 0;
    virtual double GetDateValue(int AColIndex) const = 0;
    virtual double GetFloatValue(int AColIndex) const = 0;
    virtual std::int64_t GetIntegerValue(int AColIndex) const = 0;
    virtual QString GetStringValue(int AColIndex) const = 0;
    virtual QString GetDisplayText(int AColIndex) const = 0;
    virtual void SetBooleanValue(int AColIndex, bool AValue) = 0;
    virtual void SetDateValue(int AColIndex, double AValue) = 0;
    virtual void SetFloatValue(int AColIndex, double AValue) = 0;
    virtual void SetIntegerValue(int AColIndex, std::int64_t AValue) = 0;
    virtual void SetStringValue(int AColIndex, const QString &AValue) = 0;
    virtual void SetDisplayText(int AColIndex, const QString &AValue) = 0;
};

class IOrviDataTable
{
public:
    virtual ~IOrviDataTable() = default;
    virtual int GetColumnCount() const = 0;
    virtual QString GetColumnName(int AColIndex) const = 0;
    // 1 integers, 2 floating numbers, 3 dates and times, 4 Booleans, 0 others.
    virtual int GetColumnType(int AColIndex) const = 0;
    virtual int GetRowCount() const = 0;
    // Borrowed from the table; valid until the table changes.
    virtual IOrviDataRow &GetRow(int ARowIndex) const = 0;
    // -1 for a caption no column has.
    virtual int IndexOfColumn(const QString &ACaption) const = 0;
    virtual bool IsEmptyRow(int ARowIndex) const = 0;
};
