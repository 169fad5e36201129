#pragma once
// "图表编辑": the chart editing dialog of the template designer. It edits a
// copy of the chart, one grid row per series: add series by style and
// field, delete and reorder them, change a series' type, field or colour,
// and choose the series-title field that labels the points of every
// series. OK hands the copy back to the chart; Cancel drops it.

#include "frmGridChartBindBasePage.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class TOrviField;

class TChartDefineConfigView : public TfrmGridChartBindBasePage
{
    Q_OBJECT
public:
    static constexpr int FSeriesTypeCol = 1;
    static constexpr int FSeriesFieldCol = 2;
    static constexpr int FSeriesColorCol = 3;

    explicit TChartDefineConfigView(QWidget *AOwner = nullptr);
    ~TChartDefineConfigView() override;

    // True when the user confirmed; AShape then holds the edited copy.
    static bool Execute(QWidget *AOwner, IOrviBizTemplate *ADataSrcTemplate, GxShapeBases::TGxGridChartShape &AShape);

    TVornDataGrid &GetBindGrid() const override { return *gridSeries; }
    void SetAdvancedMode(bool AValue) override;
    // Needs a series row; then every series takes the series-title field.
    bool Save() override;

    // The dialog "增加新图例" and one series per field it gives.
    void AddSeries();
    void DeleteSelectedSeries();
    // The cell button (and double click) of a series row by column.
    void CellButtonClick(int ACol, int ARow);
    // The field picker for the series-title field.
    void ChooseTitle();
    // Asks "是否置空系列标题?" and clears the series-title field on Yes.
    void ClearTitle();
    TOrviField *TitleField() const { return FTitleField; }

    QToolButton *btnAdd = nullptr;
    QToolButton *btnDel = nullptr;
    QToolButton *btnUp = nullptr;
    QToolButton *btnDown = nullptr;
    QToolButton *btnChangeConfigType = nullptr;
    TVornDataGrid *gridSeries = nullptr;
    QLineEdit *edtBtnTitle = nullptr;
    QToolButton *btnClearTitle = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void ShapeChanged(GxShapeBases::TGxGridChartShape *AShape) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();
    void FillRows();
    void ShowSeriesRow(int ARow, TGxCustomValueSeries &ASeries);
    void ShowTitleField(TOrviField *AField);
    QString FieldPath(const TOrviField *AField) const;
    plat::TColor UnusedPaletteColor() const;
    void ChangeSeriesType(int ARow, TGxCustomValueSeries &ASeries);
    void ChangeSeriesField(int ARow, TGxCustomValueSeries &ASeries);
    void ChangeSeriesColor(int ARow, TGxCustomValueSeries &ASeries);

    TOrviField *FTitleField = nullptr;
};
