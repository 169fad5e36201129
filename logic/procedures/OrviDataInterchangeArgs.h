#pragma once
// The arguments of the clipboard-changed and device events: the copied or
// received text in the data interchange format and its data name. A step
// that wants the rows builds a table from the text's "dataSet" array:
//
//     {"quillgrid": {"version": 1, "dataName": ...},
//      "dataSet": [{<caption>: <string, integer, number, boolean or null>...}...]}
//
// One column per member name, in order of first appearance; a name keeps
// the position at which it first appeared, a column keeps the type of its
// first non-null value (integers widen to floats), and a column of nulls
// only is text. Errors name the row (from 1) and the member.

#include "OrviEventArgs.h"

#include <QtCore/QString>

#include <memory>

class TOrviDataTable;
class TOrviTableMap;

// The messages of one kind of source.
struct TOrviInterchangeTexts
{
    const char16_t *NotJson;
    const char16_t *NoDataSet;
    const char16_t *NotArray;
    const char16_t *Empty;
    // The row number and member name in place of %1 and %2.
    const char16_t *Order;
    const char16_t *Type;
    // The first error in place of %1.
    const char16_t *Wrap;
};

class TOrviInterchangeEventArgs : public TOrviEventArgs
{
public:
    const QString &GetDataName() const { return FDataName; }
    const QString &Data() const { return FData; }

    // A new table of the rows and a new temporary table map over its
    // columns (filling vertically, a field at the column where its name
    // first stood in row 1, the grid range from (1, 1) to one past the
    // last field); both are the caller's. A text that
    // cannot be loaded raises EOrviException.
    void BuildDataTable(std::unique_ptr<TOrviDataTable> &ADataTable, std::unique_ptr<TOrviTableMap> &ATableMap) const;

protected:
    TOrviInterchangeEventArgs(const QString &AData, const QString &ADataName, const TOrviInterchangeTexts &ATexts)
        : FData(AData), FDataName(ADataName), FTexts(ATexts)
    {
    }

private:
    QString FData;
    QString FDataName;
    const TOrviInterchangeTexts &FTexts;
};

class TOrviClipboardChangedEventArgs : public TOrviInterchangeEventArgs
{
public:
    TOrviClipboardChangedEventArgs(const QString &AClipboardData, const QString &ADataName);
    std::unique_ptr<TOrviEventArgs> Clone() const override;
};

class TOrviDeviceEventDataArgs : public TOrviInterchangeEventArgs
{
public:
    TOrviDeviceEventDataArgs(const QString &ADeviceName, const QString &ADeviceData, const QString &ADataName);

    const QString &DeviceName() const { return FDeviceName; }
    std::unique_ptr<TOrviEventArgs> Clone() const override;

private:
    QString FDeviceName;
};
