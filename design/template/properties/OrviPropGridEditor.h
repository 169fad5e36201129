#pragma once
// A property grid on a data grid: one row per registered property of the
// edited object (sub-properties follow as rows of their own), column 1 the
// caption, column 2 the value. The caption cell keeps its property as cell
// data, the value cell the property's editor (null without one). Rows are
// filled inside the grid's update bracket, so that filling is no edit; an
// edit of a value cell or a press on its button writes the property. The
// grid and the edited object are not owned; main thread only.

#include "OrviControlEditorEx.h"

#include <QtCore/QPointer>

#include <functional>

class TGxCustomDataGrid;
class TGxCustomGrid;
class TGxTreeNode;

class TOrviPropGridEditor : public TOrviControlEditorEx
{
public:
    using TNotifyEvent = std::function<void(TOrviPropGridEditor *ASender)>;

    // Three columns, column 0 and row 0 hidden, the caption column locked
    // and at least 105 wide, the last column filling the width, no formulas.
    explicit TOrviPropGridEditor(TGxCustomDataGrid *APropGrid);
    ~TOrviPropGridEditor() override;
    TOrviPropGridEditor(const TOrviPropGridEditor &) = delete;
    TOrviPropGridEditor &operator=(const TOrviPropGridEditor &) = delete;

    TGxCustomDataGrid *PropGrid() const;
    // Null hides the grid.
    void Initial(IPropertySupport *AControl) override;
    void LoadClassInfo(TOrviClassInfo *AClassInfo) override;

    // After every value written from the grid.
    TNotifyEvent OnPropValueChanged;

protected:
    virtual void CellButtonClick(TGxCustomGrid *ASender, int ACol, int ARow);
    virtual void CellValueChanged(TGxCustomGrid *ASender, int ACol, int ARow);
    virtual void ClearView();
    virtual void InitCaptionCell(int ARow, TOrviClassPty *APty, TOrviClassPtyEditor *AEditor);
    virtual void InitValueCell(int ARow, TOrviClassPty *APty, TOrviClassPtyEditor *AEditor);
    // Adds the row of a property under AParent (null: at the top); answers
    // its item, the row in ARow.
    virtual TGxTreeNode *AddPropRow(TGxTreeNode *AParent, int &ARow) = 0;
    virtual void BeforeLoadPropertys(TOrviClassInfo *) {}
    virtual void LoadProperty(TGxTreeNode *AParent, TOrviClassPty *APty);
    virtual void AfterLoadSubPropertys(TGxTreeNode *, TOrviClassPty *) {}
    virtual void AfterLoadPropertys(TOrviClassInfo *) {}

    bool IsLockedValue(TOrviClassPty *APty);
    TOrviClassPty *RowProperty(int ARow) const;

private:
    void AttachValueChanged();
    // The handlers run from the grid's events: what the object raises is
    // reported as the grid reports its own and goes no further.
    void Guarded(void (TOrviPropGridEditor::*AHandler)(TGxCustomGrid *, int, int), TGxCustomGrid *ASender,
                 int ACol, int ARow);

    QPointer<TGxCustomDataGrid> FPropGrid;
};
