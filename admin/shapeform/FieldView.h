#pragma once
// "图形数据项定义": edits the data items (field maps) of one table of a shape
// form. Each grid row carries its field; edits go straight into the field
// (Cancel keeps them), the tool bar adds, removes and reorders fields in the
// table. The table is borrowed. Main thread.

#include "ApiView.h"

class QToolBar;
class TOrviFieldMap;
class TOrviTableMap;
class TVornDataGrid;

class TFieldView : public TApiView
{
public:
    explicit TFieldView(QWidget *AOwner = nullptr);
    ~TFieldView() override;

    // Every field of the table; true on OK.
    static bool Execute(TOrviTableMap *ATableMap);
    // Only AFieldMap, without the tool bar; true on OK.
    static bool Execute(TOrviTableMap *ATableMap, TOrviFieldMap *AFieldMap);

    void InitView(TOrviTableMap *ATableMap);
    void InitView(TOrviTableMap *ATableMap, TOrviFieldMap *AFieldMap);
    // "添加数据项": a new data field with its row, made current.
    void AddField();
    // "删除数据项": after asking, the selected rows' fields.
    void DeleteField();
    // "上移" / "下移": the current field with its neighbour.
    void MoveField(bool AIsUp);

    TVornDataGrid &FieldGrid() const { return *FFieldGrid; }
    QToolBar &ToolBar() const { return *FToolBar; }

private:
    TOrviFieldMap *RowField(int ARow) const;
    void AppendRow(TOrviFieldMap *AFieldMap);
    void ShowRow(int ARow);
    void CellChanged(int ACol, int ARow);

    QToolBar *FToolBar = nullptr;
    TVornDataGrid *FFieldGrid = nullptr;
    TOrviTableMap *FOperateTableMap = nullptr;
    bool FFilling = false;
};
