#pragma once
// "字段位置设置": a drop-down that shows the fields of a table side by side as
// the columns of a small grid, so that a designer sets widths by dragging,
// hides fields by a check box and reorders them by dragging columns. It
// edits nothing itself: each gesture is reported through an event, and its
// owner applies it. Column k (from 1) stands for the k-th field of the
// table and carries it as the column's data; row 0 holds the captions,
// row 1 a check box checked when the field is hidden. Main thread only.

#include "OrviDropDownBaseView.h"

#include <functional>

class TOrviFieldMap;
class TOrviTableMap;
class TVornDataGrid;

class TFieldPositionConfigView : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    using TFieldWidthSetEvent = std::function<void(TOrviFieldMap &AField, int AWidth)>;
    using TFieldVisibleSetEvent = std::function<void(TOrviFieldMap &AField, bool AVisible)>;
    // The field now at the column's old place and the one now at its new place.
    using TFieldMoveSetEvent = std::function<void(TOrviFieldMap &ASrcField, TOrviFieldMap &AMoveTo)>;

    explicit TFieldPositionConfigView(QWidget *AOwner = nullptr);
    ~TFieldPositionConfigView() override;

    // The table is borrowed; the grid is rebuilt from its fields.
    void InitView(TOrviTableMap *ATableMap);

    TVornDataGrid &GridTable() const { return *gridTable; }

    TFieldWidthSetEvent OnWidthChange;
    TFieldVisibleSetEvent OnVisibleChange;
    TFieldMoveSetEvent OnFieldMove;

private:
    void CreateGrid();
    void FillColumn(int ACol, TOrviFieldMap &AField);
    TOrviFieldMap *ColField(int ACol) const;
    void ColWidthChanged(int ACol, int AWidth) const;
    void CellValueChanged(int ACol, int ARow) const;
    void ColMoved(int AFromIndex, int AToIndex) const;

    TOrviTableMap *FTableMap = nullptr;
    // While the grid is filled its own events report nothing.
    bool FFilling = false;
    TVornDataGrid *gridTable = nullptr;
};
