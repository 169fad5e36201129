#pragma once
// The data binding of shape forms as the controls see it: data cells with
// the controls linked to them, rows, tables, the root of a shape form and
// the controls that stand for a table. The tables and cells themselves
// belong to the shape forms.

#include "OrviControlIntfs.h"

#include <QtCore/QUuid>

class IOrviDBControl;

// An observer of data cells: told when a cell's value changed through one of its controls.
class IOrviDataMonitor : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x7F11964B, 0x41C1, 0x4B89, 0xA1, 0x02, 0xB6, 0x6E, 0xAE, 0x42, 0x35, 0x03};

    virtual void DataChanged(IOrviData *AData) = 0;
};

// What a data-bound control tells its cell when the user changed it.
class IOrviCtlMonitor : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x7B273117, 0xDCC5, 0x4EF0, 0x9E, 0xA2, 0xEB, 0x90, 0xAC, 0xBE, 0xF2, 0x10};

    virtual void AssignValueFrom(IOrviDBControl *AControl) = 0;
    virtual void AssignObjectFrom(IOrviDBControl *AControl) = 0;
};

// One data cell.
class IOrviData : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xA5EC23E6, 0xEEBA, 0x4A59, 0xA8, 0x29, 0xE4, 0x02, 0xD2, 0xF7, 0x0B, 0x11};

    virtual TOrviVariant GetValue() = 0;
    virtual TspRef<IInterface> GetObjectValue() = 0;
    virtual void SetValue(const TOrviVariant &AValue) = 0;
    virtual void SetObjectValue(const TspRef<IInterface> &AValue) = 0;
    virtual void SetMonitor(IOrviDataMonitor *AMonitor) = 0;
};

// The link face of a data cell: the controls that show it.
class IOrviDataLink : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x3548ECB5, 0x1BB2, 0x4563, 0x90, 0x00, 0x51, 0xE9, 0xF1, 0x67, 0xF7, 0xA2};

    // The control's index among the linked ones; -1 for null or a control
    // already in the list.
    virtual int AddLink(IOrviDBControl *AControl) = 0;
    // Whether something was removed; true for null.
    virtual bool RemoveLink(IOrviDBControl *AControl) = 0;
};

// One row of cells.
class IOrviRow : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x6D8ACC60, 0x8E6F, 0x4899, 0xA0, 0x42, 0x78, 0xB0, 0xB1, 0x38, 0x30, 0xC7};

    virtual int GetCount() = 0;
    // Null out of range.
    virtual TspRef<IOrviData> GetData(int AIndex) = 0;
    virtual void ResetLinks() = 0;
};

// One table: its fields and rows, and the data source control whose rows it holds.
class IOrviTable : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x238B1229, 0xACB4, 0x41C5, 0xB7, 0x69, 0x1C, 0x67, 0x90, 0xA9, 0x90, 0x7E};

    virtual QString GetDataSourceName() = 0;
    virtual int GetRowCount() = 0;
    virtual int GetFieldCount() = 0;
    virtual TspRef<IOrviRow> GetRow(int AIndex) = 0;
    virtual TspRef<IInterface> GetField(int AIndex) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void BindingControl(IOrviRow *ARow, IOrviDBRowControl *ARowCtl) = 0;
    virtual TspRef<IOrviRow> AddRowFormControl(IOrviDBRowControl *ARowCtl) = 0;
    virtual TspRef<IOrviRow> InsertRowFormControl(int AIndex, IOrviDBRowControl *ARowCtl) = 0;
    virtual TspRef<IOrviRow> AddRow() = 0;
    virtual TspRef<IOrviRow> InsertRow(int AIndex) = 0;
    virtual void ClearRows() = 0;
    virtual void DeleteRow(int AIndex) = 0;
    virtual void RemoveRow(IOrviRow *ARow) = 0;
    virtual void AddField(const QString &AFieldName) = 0;
    virtual bool RemoveField(const QString &AFieldName) = 0;
    virtual int IndexOfFieldName(const QString &AFieldName) = 0;
};

// The root shape of a shape form, which owns its tables.
class IOrviShapeRoot : public virtual IRoot
{
public:
    static constexpr QUuid IID{0xE7A03184, 0x1A4F, 0x4322, 0x8A, 0x37, 0xA7, 0x00, 0x8A, 0x52, 0xFD, 0x29};

    // Every control of the document depth first; true when the enumerator stopped.
    virtual bool EnumControls(IOrviControlEnumerator *AEnumerator) = 0;
    virtual TspRef<IOrviTable> FindDataSource(const QString &ADataSourceName) = 0;
    virtual TspRef<IOrviTable> AddDataSource(IOrviDataSource *ADataSource) = 0;
    virtual int GetTableCount() = 0;
    virtual TspRef<IOrviTable> GetTable(int AIndex) = 0;
};

// A control that stands for a table and makes one row control per record.
class IOrviDataSource : public virtual IOrviUIControl
{
public:
    static constexpr QUuid IID{0x3300684B, 0x9A6D, 0x4A6A, 0x9F, 0x52, 0x61, 0x86, 0xB9, 0x82, 0x0C, 0x07};

    virtual QString GetDataSourceName() = 0;
    virtual TspRef<IOrviDBRowControl> NewRowControl() = 0;
    virtual TspRef<IOrviDBRowControl> InsertRowControl(int AIndex) = 0;
    virtual void DeleteRowControl(int AIndex) = 0;
    virtual void ClearRowControls() = 0;
    virtual TspRef<IOrviShapeRoot> GetShapeRoot() = 0;
    // Adds its table to the root and registers its children's fields there.
    virtual void AttachRoot(IOrviShapeRoot *ARoot) = 0;
    virtual void CollectFieldNames(IOrviTable *ATable) = 0;
};
