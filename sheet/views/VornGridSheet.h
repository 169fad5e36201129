#pragma once
// One page of a workbook control: a data grid that shares the control's
// pictures, command history, evaluator and event handlers, and names itself
// to formulas by its global sheet index.

#include "GxCustomDataGrid.h"
#include "GxGridFormulas.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class TGxGridCalcExpress;
class TVornGridSheet;
class TVornSheetControl;

// A workbook sheet's formulas: compiled with the workbook's evaluator (none
// while the sheet has no control) and on the sheet's global index.
class TGxSheetFormulas : public TGxGridFormulas
{
public:
    explicit TGxSheetFormulas(TVornGridSheet &AGridSheet) : TGxGridFormulas(nullptr), FGridSheet(AGridSheet) {}
    ~TGxSheetFormulas() override { ClearFormulas(); }

    std::int32_t GetSheetIndex() const override;
    void SetEngine(TGxGridCalcExpress *AEngine) { SetCalcExpress(AEngine); }

private:
    TVornGridSheet &FGridSheet;
};

class TVornGridSheet : public TGxCustomDataGrid
{
public:
    explicit TVornGridSheet(QWidget *AParent = nullptr);
    ~TVornGridSheet() override;

    TVornSheetControl *SheetControl() const { return FSheetControl; }
    // Detaches from the old control and attaches to the new one.
    void SetSheetControl(TVornSheetControl *AValue);
    // Position among the control's sheets; an index past the last raises
    // EListError. Without a control -1.
    std::int32_t SheetIndex() const;
    void SetSheetIndex(std::int32_t AValue);
    const QString &SheetName() const { return FSheetName; }
    // A name another sheet of the control has (ignoring case) raises and
    // keeps the old name.
    void SetSheetName(const QString &AValue);
    const QString &Caption() const { return FSheetName; }
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool AValue);
    bool TabShowing() const { return FTabShowing; }
    // Number of tab-showing sheets before this one; -1 without a tab.
    std::int32_t TabIndex() const;
    std::int32_t GetGlobalSheetIndex() const;
    bool IsFormulaRefSelecting() const { return FIsFormulaRefSelecting; }
    void SetFormulaRefSelecting(bool AValue);
    // Hands the horizontal scroll information to the sinks again.
    void RefreshHorzScrollInfo();

    std::function<void(QObject *)> OnShow, OnHide;

    // Pictures are the control's; a sheet without control keeps its own.
    std::int32_t AddImage(const TGxGraphic *AImage) override;
    std::int32_t LoadImage(const QString &AFileName) override;
    std::int32_t GetImageCount() const override;
    const TGxGraphic *GetImages(std::int32_t AIndex) const override;
    bool ImageIndexValid(std::int32_t AIndex) const override;
    void ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage) override;
    void ReplaceImage(std::int32_t AIndex, const QString &ANewFileName) override;
    void ClearImages() override;

    // A sheet that shows its editor is its control's editing sheet.
    void DoShowEditor() override;
    void DoHideEditor() override;
    // While picking for another sheet's formula, the pick goes into that
    // sheet's editor with this sheet's name.
    void UpdateEditorFormulaRef(const QRect &APickedRange) override;

protected:
    virtual void DoShow();
    virtual void DoHide();
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    friend class TVornSheetControl;
    void UpdateTabShowing();
    void CreateDefaultPopupMenu();
    // The sheet whose formula this picking sheet feeds; none when not picking.
    TVornGridSheet *PickTarget() const;
    void ReportHandlerFailure(const std::function<void(QObject *)> &AHandler);

    TGxSheetFormulas *FSheetFormulas = nullptr; // owned by the data grid
    TVornSheetControl *FSheetControl = nullptr;
    QString FSheetName;
    bool FTabShowing = false;
    bool FTabVisible = true;
    bool FIsFormulaRefSelecting = false;
};
