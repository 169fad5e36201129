#pragma once
// "提示框" of "messageDlg": a question box whose buttons the designer picks,
// each returning a value (an expression); the box is a data source of one
// row whose field "返回值" (an integer) carries the pressed button's value.
//
// The button grid (columns 1 button, 2 result value, 3 default; row 0 the
// header, nine rows below) is read back whole on Save: a row without a
// known button caption is dropped, and the default falls to the smallest
// button saved when the ticked one is not among them.

#include "NamedDataSrcConfigView.h"

#include <vector>

class QLineEdit;
class QToolButton;
class TOrviMessageDlgDataSrcDefine;
class TOrviMessageDlgProcedure;
class TVornDataGrid;

class TMessageDlgDefineView : public TProcedureViewOf<TOrviMessageDlgProcedure, TNamedDataSrcConfigView>
{
public:
    explicit TMessageDlgDefineView(QWidget *AOwner = nullptr);

    // The button rows in order; see the class comment.
    QObject *Save() override;
    // The one-field table, made on first request.
    IOrviBizClass *GetDataSrcClass() override;

protected:
    void InnerInitView() override;

private:
    void CreateButtonGrid();
    void CreateButtonBar();
    TOrviMessageDlgDataSrcDefine &Define() const;
    void CellValueChanged(int ACol, int ARow);
    void EditResultCell(int ARow);
    void DeleteSelectedRows();
    // Fills the rows from 1 with the captions of the button codes; the last one is the default.
    void ApplyButtonSet(const std::vector<int> &AButtons);
    void MoveSelectedRow(bool IsUp);

    QLineEdit *edtViewCaption;
    QLineEdit *edtMsg;
    QToolButton *btnDelete;
    TVornDataGrid *gridButton;

    const int FBtnCaptionCol = 1;
    const int FBtnResultCol = 2;
    const int FDefBtnCol = 3;
};
