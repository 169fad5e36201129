#pragma once
// "设置数据行单元格样式" of "setDataRowCellStyle": in the chosen rows of a
// detail table, the cells of chosen fields get their own styles. The style
// grid (column 1 "数据项", column 2 "单元格样式") shows the target table's
// fields; the styles, kept by field name, are edited in place in the
// procedure's list. Changing the table shows the new table's fields and
// keeps the items of the old one in the list.

#include "SetDataRowStyleBaseView.h"

#include <memory>
#include <vector>

class QToolBar;
class TOrviField;
struct TOrviGridCellStyleItem;
class TOrviSetDataRowCellStyleProcedure;
class TVornDataGrid;
namespace OrviFieldStyleRows {
template <class TItem>
class TOrviFieldStyleRows;
}

class TSetDataRowCellStyleProcedureView : public TSetDataRowStyleBaseView
{
public:
    explicit TSetDataRowCellStyleProcedureView(QWidget *AOwner = nullptr);
    ~TSetDataRowCellStyleProcedureView() override;

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    void CreateToolBar();
    // One row per field of the target table, each bound to its field's item.
    void ShowFieldStyles();
    TOrviField *FieldOfRow(int ARow) const;

    TVornDataGrid *gridFieldStyle;
    QToolBar *tbrStyle;

    TOrviSetDataRowCellStyleProcedure *FOperateProcedure = nullptr;
    std::unique_ptr<OrviFieldStyleRows::TOrviFieldStyleRows<TOrviGridCellStyleItem>> FFieldStyleCtrler;
    // The field of grid row r at r - 1.
    std::vector<TOrviField *> FRowFields;
    const int FStyleCol = 2;
    const int FFieldCol = 1;
};
