#pragma once
// The data of a shape form at run time: tables of named fields and rows of
// cells, each cell linked to the controls that show it. A cell carries a
// value typed into one of its controls to the others and tells its
// observer; a value set on the cell reaches every linked control without a
// notice. The root of the form owns its tables; a table owns its fields and
// rows, a row its cells, a cell its linked controls (counted references).
//
// A control points back at its cell as its monitor without holding it, so
// no cycle keeps either alive: a cell clears the monitor of the controls it
// lets go (RemoveLink, ResetLinks, or its own end), and a deleted control
// unlinks itself. Main thread only.

#include "OrviDataIntfs.h"
#include "spInterfacedObject.h"

#include <functional>
#include <optional>
#include <vector>

class TOrviDBSource;

class TOrviDBData : public TspInterfacedObject,
                    public virtual IOrviCtlMonitor,
                    public virtual IOrviData,
                    public virtual IOrviDataLink
{
public:
    ~TOrviDBData() override;

    // IOrviDataLink. The first control links alone; a second distinct one
    // turns the link into a list, which stays a list from then on.
    int AddLink(IOrviDBControl *AControl) override;
    bool RemoveLink(IOrviDBControl *AControl) override;
    // Every linked control, the last first, loses its monitor and is
    // deleted from its parent; the cell keeps no link.
    void ResetLinks();

    // IOrviData. The value of the single or first linked control; none
    // without one. Setting reaches every control (the last first) while the
    // observer is set aside.
    TOrviVariant GetValue() override;
    TspRef<IInterface> GetObjectValue() override;
    void SetValue(const TOrviVariant &AValue) override;
    void SetObjectValue(const TspRef<IInterface> &AValue) override;
    void SetMonitor(IOrviDataMonitor *AMonitor) override { FMonitor = AMonitor; }

    // IOrviCtlMonitor. With a list, the value read from AControl goes to
    // every other listed control; then the observer hears of it.
    void AssignValueFrom(IOrviDBControl *AControl) override;
    void AssignObjectFrom(IOrviDBControl *AControl) override;

private:
    // The linked controls in link order.
    std::vector<TspRef<IOrviDBControl>> Linked() const;
    // Puts the value on every linked control but ASkip, the last first.
    void Spread(IOrviDBControl *ASkip, const std::function<void(IOrviDBControl *)> &ASet);
    void Notify();

    TspRef<IOrviDBControl> FControl;
    std::optional<std::vector<TspRef<IOrviDBControl>>> FList;
    TspRef<IOrviDataMonitor> FMonitor;
};

class TOrviDBRow : public TspInterfacedObject, public virtual IOrviRow
{
public:
    // AColumn new cells without links.
    explicit TOrviDBRow(int AColumn);

    int Count() const { return int(FList.size()); }
    std::vector<TspRef<TOrviDBData>> &Cells() { return FList; }

    int GetCount() override { return Count(); }
    TspRef<IOrviData> GetData(int AIndex) override;
    // The cells' links, the last cell first.
    void ResetLinks() override;

private:
    std::vector<TspRef<TOrviDBData>> FList;
};

class TOrviDBField : public TspInterfacedObject
{
public:
    TOrviDBField(TOrviDBSource *AOwner, const QString &AFieldName) : FOwner(AOwner), FFieldName(AFieldName) {}

    // The index in the owner's fields; -1 once the field left its table.
    int GetFieldIndex();
    const QString &GetFieldName() const { return FFieldName; }
    void Orphan() { FOwner = nullptr; }

private:
    TOrviDBSource *FOwner;
    QString FFieldName;
};

// One table: the main table of a form has no data source; the table of a
// data source makes a row control of it for every row it adds.
class TOrviDBSource : public TspInterfacedObject, public virtual IOrviTable
{
public:
    explicit TOrviDBSource(IOrviDataSource *ADBSource);
    ~TOrviDBSource() override;

    IOrviDataSource *DataSource() const { return FDBSource.get(); }
    int FieldCount() const { return int(FFields.size()); }
    int RowCount() const { return int(FRows.size()); }

    // "" for the main table.
    QString GetDataSourceName() override;
    int GetRowCount() override { return RowCount(); }
    int GetFieldCount() override { return FieldCount(); }
    // Null out of range.
    TspRef<IOrviRow> GetRow(int AIndex) override;
    TspRef<IInterface> GetField(int AIndex) override;
    // The data source's update and realign brackets; nothing for the main table.
    void BeginUpdate() override;
    void EndUpdate() override;
    // Links each cell to the controls at or below ARowCtl named by its
    // field, when the row has one cell per field.
    void BindingControl(IOrviRow *ARow, IOrviDBRowControl *ARowCtl) override;
    // A new row bound to the row control; null without one or without fields.
    TspRef<IOrviRow> AddRowFormControl(IOrviDBRowControl *ARowCtl) override;
    TspRef<IOrviRow> InsertRowFormControl(int AIndex, IOrviDBRowControl *ARowCtl) override;
    // With a data source, a row with a new row control; without, a row of
    // unlinked cells. Null without fields or row control.
    TspRef<IOrviRow> AddRow() override;
    // Only with a data source; null for the main table.
    TspRef<IOrviRow> InsertRow(int AIndex) override;
    void ClearRows() override;
    // Raises EListError out of range.
    void DeleteRow(int AIndex) override;
    void RemoveRow(IOrviRow *ARow) override;
    // Nothing for a name already there (letter case ignored).
    void AddField(const QString &AFieldName) override;
    // False for an unknown name; else the field and its cell in every row go.
    bool RemoveField(const QString &AFieldName) override;
    // Searched from the last field, letter case ignored; -1 when absent.
    int IndexOfFieldName(const QString &AFieldName) override;

private:
    // A new row at AIndex (appended for -1) bound to ARowCtl.
    TspRef<IOrviRow> NewBoundRow(int AIndex, IOrviDBRowControl *ARowCtl);
    void BindCells(const std::function<TspRef<IOrviData>(int)> &ACell, IOrviDBRowControl *ARowCtl);

    TspRef<IOrviDataSource> FDBSource;
    std::vector<TspRef<TOrviDBRow>> FRows;
    std::vector<TspRef<TOrviDBField>> FFields;
};

// The enumerator of a form's binding pass: every data source it meets adds
// its table to the root. It never stops the walk.
class TOrviEnumTable : public TspInterfacedObject, public virtual IOrviControlEnumerator
{
public:
    explicit TOrviEnumTable(IOrviShapeRoot *ARoot) : FRoot(ARoot) {}

    bool Visit(IOrviUIControl *AControl) override;

private:
    IOrviShapeRoot *FRoot;
};
