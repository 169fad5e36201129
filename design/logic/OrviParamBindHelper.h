#pragma once
// Parameter binding grids: a data grid with one row per parameter that a
// procedure or a data interface passes on, kept in step with the binding
// list (TOrviParamBindManager) of what is being edited.
//
// The grid's columns are found by name: "name" (the parameter),
// "express" (the bound expression; its button opens the expression
// editor over the column) and "mustFill". Row 0 is the header. A row's
// object (its row handle's data) is the binding it shows: such a row is
// bound and painted 16772846. TOrviParamBindHelper shows the bindings
// themselves as free rows; TOrviFieldParamHelper keeps fixed rows, one per
// parameter, each carrying its key (the parameter, or the field of a
// business class) as the object of its name cell, and binds a row only
// while it has a value. The business-class helpers also write "=" into an
// optional "operator" column. Grid and list are borrowed. Main thread only.

#include "OrviGridController.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class IOrviBizClass;
class TExpressView;
class TGxCustomDataGrid;
class TOrviField;
class TOrviFieldParam;
class TOrviFieldParamManager;
class TOrviParamBind;
class TOrviParamBindManager;

class TOrviParamBindHelper
{
public:
    TOrviParamBindHelper();
    virtual ~TOrviParamBindHelper();
    TOrviParamBindHelper(const TOrviParamBindHelper &) = delete;
    TOrviParamBindHelper &operator=(const TOrviParamBindHelper &) = delete;

    // Finds the columns (a missing one raises the grid helper's error),
    // takes the grid's cell events and keeps only its header row.
    virtual void Init(TGxCustomDataGrid &AGrid);
    // Shows the bindings and keeps the list.
    virtual void UpdateParamBindGrid(TOrviParamBindManager *AParamBindManager);
    // A new last row with a new binding.
    virtual void AppendRow();
    // Asks "是否要删除选中项?" when a selected row is bound; on Yes every
    // selected row loses its binding.
    virtual void DelSelectRow();
    virtual void MoveUpSelectRow();
    virtual void MoveDownSelectRow();
    // Only the header stays; the list is emptied.
    virtual void DeleteAll();

    TOrviParamBindManager *ParamBindManager() const { return FParamBindManager; }

    // The host's expression editor, or none.
    std::function<TExpressView *()> OnGetParamExpressionView;
    // After each change of the list.
    std::function<void(TOrviParamBindManager &AParamBindManager)> OnChanged;
    // For each saved binding that names no row (it is dropped).
    std::function<void(const TOrviParamBind &ABind)> OnLoadParamBindError;

protected:
    // The row's binding, made (with the row's name and must-fill flag) when
    // it has none.
    virtual TOrviParamBind &EnsureBind(int ARow);
    virtual void RemoveBind(int ARow);
    virtual QString GetParamName(int ARow) const;
    virtual void CellValueChanged(int ACol, int ARow);
    virtual void CellButtonClick(int ACol, int ARow);

    TOrviParamBind *RowBind(int ARow) const;
    void SetRowBind(int ARow, TOrviParamBind *ABind);
    void Changed();
    TGxCustomDataGrid &Grid() const { return *FParamBindGrid; }
    TOrviGridRowController<TOrviParamBind> &RowAdjuster() const { return *FRowAdjuster; }

    TGxCustomDataGrid *FParamBindGrid = nullptr;
    TOrviParamBindManager *FParamBindManager = nullptr;
    int FParamBind_NameCol = -1;
    int FParamBind_ValueCol = -1;
    int FParamBind_MustFill = -1;

private:
    void QuickEditRow(int ARow);

    std::unique_ptr<TOrviGridRowController<TOrviParamBind>> FRowAdjuster;
};

// Fixed rows, one per parameter: a binding finds its row by the parameter's
// name or caption.
class TOrviFieldParamHelper : public TOrviParamBindHelper
{
public:
    // Binds the rows, walking the list from its end so that the earlier of
    // two bindings of one parameter wins; a binding that names no row is
    // reported, dropped and freed.
    void UpdateParamBindGrid(TOrviParamBindManager *AParamBindManager) override;

protected:
    QString GetParamName(int ARow) const override;
    // The parameter or field a row stands for.
    TOrviField *RowKey(int ARow) const;
    // Only the header, then one unbound row per key, carrying it, with an
    // empty expression; AFillRow writes the row's other cells.
    void InitKeyRows(int ACount, const std::function<TOrviField &(int AIndex)> &AKeyAt,
                     const std::function<void(int ARow, const TOrviField &AKey)> &AFillRow);

private:
    int FindParamRow(const QString &AParam) const;
};

// One row per parameter of a data interface's definition.
class TOrviDataSpecParamBindHelper : public TOrviFieldParamHelper
{
public:
    // Only the header with no list; else a row per parameter with its name
    // and must-fill flag and an empty expression.
    void InitParamBindGrid(TOrviFieldParamManager *AParams);
};

// One row per field of a business class: its caption, "=" and an empty
// expression; bindings name the field.
class TOrviBizClassParamBindHelper : public TOrviFieldParamHelper
{
public:
    void Init(TGxCustomDataGrid &AGrid) override;
    // Only the header without a class.
    void InitParamBindGrid(IOrviBizClass *ABizClass);

protected:
    int FParamBind_Operator = -1;
};

// The initial values of a new form: the bound rows stand in the order of
// the list (and move with it), empty rows below them.
class TOrviBizClasInitValueParamBindHelper : public TOrviBizClassParamBindHelper
{
public:
    void UpdateParamBindGrid(TOrviParamBindManager *AParamBindManager) override;
    void DelSelectRow() override;

protected:
    // Empty rows go down once the grid has finished the current edit.
    void RemoveBind(int ARow) override;
};
