#pragma once
// The bind step of the new-chart wizard: the numeric fields of one table
// of the template, one grid row each. Checking a row asks the host for a
// new series (OnQueryCreateNewSeries) bound to the row's field and puts it
// in the chart at the place of its row, so that the series keep the row
// order; unchecking removes it. Each row's colour cell is the default
// colour its series gets.

#include "frmGridChartBindBasePage.h"

#include <QtCore/QString>

#include <vector>

class QComboBox;
class QPushButton;
class QToolButton;
class TOrviField;
class TOrviObjectField;

class TfrmGridChartBindPage : public TfrmGridChartBindBasePage
{
    Q_OBJECT
public:
    static constexpr int FBindCheckCol = 1;
    static constexpr int FBindFieldCol = 2;
    static constexpr int FBindColorCol = 3;
    // Roles of the table list's items.
    static constexpr int TableRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;
    static constexpr int IndentRole = Qt::UserRole + 2;

    explicit TfrmGridChartBindPage(QWidget *AOwner = nullptr);
    ~TfrmGridChartBindPage() override;

    // Also fills the table list.
    void SetDataSrcTemplate(IOrviBizTemplate *AValue) override;
    TVornDataGrid &GetBindGrid() const override { return *gridTableMapList; }
    void SetAdvancedMode(bool AValue) override;
    // Remembers the checked rows (with value colours that have ranges) and
    // unchecks them; Reset checks them again, making new series.
    void ClearCheckedMarksInGrid() override;
    void ResetCheckedMarksInGrid() override;

    // Lists the table's numeric fields.
    void InitDefDataSrcClass(TOrviObjectField *ADefDataSrcClass);
    TOrviObjectField *DefDataSrcDefine() const { return FDefDataSrcDefine; }
    // The table of the list item at AIndex; another table than the listed
    // one removes every series of the chart.
    void ChooseTable(int AIndex);
    // Needs a checked row; then every series takes the chosen series-title field.
    bool Save() override;

    // What the page does when the check cell of a row changed.
    void CheckChanged(int ARow);
    // The colour cell's button of a row.
    void ColorButtonClick(int ARow);
    void SetRowChecked(int ARow, bool AValue);
    bool IsRowChecked(int ARow) const;
    TOrviField *RowField(int ARow) const;
    plat::TColor RowColor(int ARow) const;

    QToolButton *btnMoveUp = nullptr;
    QToolButton *btnMoveDown = nullptr;
    QToolButton *btnDel = nullptr;
    QToolButton *btnChangeConfigType = nullptr;
    QWidget *pnlTable = nullptr;
    QComboBox *cbbTable = nullptr;
    TVornDataGrid *gridTableMapList = nullptr;
    QComboBox *cbbSeriesTitle = nullptr;

private:
    void CreateControls();
    void FillTableList();
    void FillFieldRows();
    void FillSeriesTitleList();

    std::vector<int> FSelectedRowNumberList;
    // Per grid row: the value colour JSON kept across Back and Next.
    std::vector<QString> FRowTags;
    TOrviObjectField *FDefDataSrcDefine = nullptr;
};
