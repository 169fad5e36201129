#pragma once
// The editor of a list's conditional row styles, embedded borderless in
// its host's page: one grid row per style (its condition, whether the row
// colour applies, the row colour and the font colour) and an empty last
// row where a new style is typed. Colour cells show their colour as their
// font colour and as the text "(r,g,b)"; the condition cell previews the
// style. The editor holds no copy: InitView reads the list, Save rewrites
// it. Every edit calls OnChanged.
//
// While any loaded style is an older sheet formula the editor is in formula
// mode ("公式", with the button that converts formulas to expressions);
// otherwise in expression mode ("条件表达式"). Main thread only.

#include "Screen.h"

#include <QtWidgets/QWidget>

#include <functional>

class QPushButton;
class TExpressView;
class TOrviConditionRowStyleManager;
class TVornDataGrid;

class TFormlistRowStyleSetView : public QWidget
{
    Q_OBJECT
public:
    explicit TFormlistRowStyleSetView(QWidget *AOwner = nullptr);
    ~TFormlistRowStyleSetView() override;

    // Both borrowed; the list is loaded at once.
    void InitView(TExpressView *AExpressView, TOrviConditionRowStyleManager *ARowStyleSetManager);
    // Every data row with a condition becomes a style, in row order.
    void Save();
    bool IsFormulaMode() const { return FIsFormulaMode; }

    std::function<void()> FOnChanged;

    TVornDataGrid *gridFormListColor = nullptr;
    QPushButton *btnConvert = nullptr;

private:
    void CreateGrid();
    void CreateButtons();
    void LoadGrid();
    void WriteRow(int ARow, const QString &ACondition, bool IsApplyBgColor, plat::TColor ABgColor,
                  plat::TColor AFontColor);
    void AppendEmptyRow();
    void SetMode(bool IsFormulaMode);
    void UpdatePreview(int ARow);
    void ExpressBtnClick(int ARow);
    void ColorBtnClick(int ACol, int ARow);
    void CellValueChanged(int ACol, int ARow);
    void InsertRow();
    void DeleteRows();
    void MoveRow(int AOffset);
    void ConvertToExpression();
    int LastRow() const;
    void Changed();

    TExpressView *FExpressView = nullptr;
    TOrviConditionRowStyleManager *FRowStyleSetManager = nullptr;
    int FExpressCol = 0;
    int FApplyRowBgColorCol = 0;
    int FRowBgColorCol = 0;
    int FFontColorCol = 0;
    int FApplyFontColorCol = 0;
    bool FIsFormulaMode = false;
    int FUpdating = 0;
};
