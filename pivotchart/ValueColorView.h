#pragma once
// "颜色设置": edits a value colouring (its default colour, its compare
// field and its colour ranges) on a copy that goes back to the caller only
// on OK. Grid row r shows range r - 1 of the copy; rows below the ranges are
// empty, and typing into one makes a new range there. Every range is
// checked against the compare field's data type before the dialog accepts.

#include "OrviBaseDlg.h"
#include "OrviGridController.h"
#include "OrviValueColor.h"

#include <memory>

class IOrviBizClass;
class QComboBox;
class QPushButton;
class QToolButton;
class TOrviChartColorEdit;
class TOrviObjectField;
class TVornDataGrid;

class TValueColorView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    class TRangeColorGridCtrller : public TOrviGridRowController<TOrviValueColorItem>
    {
    public:
        using TOrviGridItemController::GetInsertIndex;
        using TOrviGridRowController::TOrviGridRowController;
    };

    explicit TValueColorView(QWidget *AOwner = nullptr);
    ~TValueColorView() override;

    // True when the user confirmed; AValueColor then holds the edits.
    static bool Execute(TOrviValueColor &AValueColor, const IOrviBizClass *ASrcBizClass);

    // Raises EOrviDevMethodParamIsNullException without a business class.
    void InitView(const TOrviValueColor &AValueColor, const IOrviBizClass *ASrcBizClass);
    // The check; on success the copy takes the default colour and the
    // dialog is no longer changed.
    bool Save() override;

    const TOrviValueColor &OperateValueColor() const { return *FOperateValueColor; }
    // The compare field of the list item at AIndex ("当前系列" is none).
    void ChooseBindField(int AIndex);
    // The colour button of a row's colour cell.
    void ColorButtonClick(int ARow);
    void DeleteSelectedRanges();

    static constexpr int FColOpertor = 1;
    static constexpr int FColLeftValue = 2;
    static constexpr int FColRightValue = 3;
    static constexpr int FColColor = 4;

    TOrviChartColorEdit *edtDefColor = nullptr;
    QComboBox *cbbBindField = nullptr;
    TVornDataGrid *gridRangeColor = nullptr;
    QToolButton *btnMoveUp = nullptr;
    QToolButton *btnMoveDown = nullptr;
    QToolButton *btnDel = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void CreateControls();
    QWidget *CreateDefColorPanel();
    QWidget *CreateRangeToolBar();
    QWidget *CreateBindFieldPanel();
    QWidget *CreateRangeColorGrid();
    void ConnectRangeColorGrid(TVornDataGrid &AGrid);
    void FillBindFieldList(const IOrviBizClass &ASrcBizClass);
    void FillGrid();
    TOrviValueBindDataType DataType() const;
    bool ShowsNumbers() const;
    void ShowRange(int ARow, const TOrviValueColorItem &AItem);
    QString ValueText(const TOrviColorCompareValue &AValue) const;
    void CellValueChanged(int ACol, int ARow);
    TOrviValueColorItem &RangeOfRow(int ARow, bool &AIsNew);
    void ReadOperator(int ARow, TOrviValueColorItem &AItem);
    void ReadValue(int ACol, int ARow, TOrviColorCompareValue &AValue);
    plat::TColor NewRangeColor() const;
    bool Check();
    bool CheckRange(int ARow, const TOrviValueColorItem &AItem);
    bool CheckValue(int ACol, int ARow, const QString &AWhich);
    bool Fail(int ACol, int ARow, const QString &AText);

    std::unique_ptr<TOrviValueColor> FOperateValueColor;
    TOrviObjectField *FBinBizObj = nullptr;
    const IOrviBizClass *FSrcBizClass = nullptr;
    std::unique_ptr<TRangeColorGridCtrller> FRangeColorGridCtrller;
    plat::TColor FLastDialogColor = 0xFFFFFF;
};
