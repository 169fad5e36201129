#pragma once
// "表格布局单元": the unit view of a data grid sheet ("dataGrid") and of a
// file list sheet ("fileList"). It holds the sheet's grid under its title
// bar and tool bar; the designer edits the view through its property proxy,
// each change of the grid an undoable grid property command. At run time
// the view applies the sheet's run-time settings to its grid.
//
// The grid is the sheet's, placed on the view and freed with it; freeing the
// view also drops its sheet from the form's sheets. Main thread only.

#include "GridDockSheetUnitViewIntf.h"
#include "OrviLayoutAlignIntf.h"
#include "TitledDockSheetUnitView.h"

#include <QtCore/QPointer>

#include <memory>

class TGxGridCommand;
class TOrviGridUnitViewControlProxy;

class TGridDockSheetUnitView : public TTitledDockSheetUnitView, public IGridDockSheetUnitView, public IOrviLayoutAlign
{
public:
    explicit TGridDockSheetUnitView(QWidget *AOwner = nullptr);
    ~TGridDockSheetUnitView() override;

    TOrviGridUnitViewControlProxy *Proxy() const { return FControlProxy.get(); }
    bool IsFileList() const { return FIsFileList; }

    // Takes the sheet's grid onto the view, filling it below the bars.
    void BindSheetInfo(TOrviSheetInfo *ASheetInfo) override;
    // The grid's name.
    QString GetInnerName() const override;
    // The view itself for the class "grid" and its inner name.
    QObject *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) override;
    // Also focuses the grid.
    void SelectView() override;
    // Also the sheet's run-time settings reach the grid.
    void UpdateToRunTimeMode() override;

    TVornDataGrid *Grid() const override;
    TOrviGridExInfo *GridExInfo() const override { return FGridExInfo; }
    QMargins GridMargins() const override;
    void SetGridMargins(const QMargins &AValue) override;
    void SetGridFixRowVisible(bool AVisible) override;
    void SetGridFixColVisible(bool AVisible) override;
    QString GetGridOptions() const override;
    void SetGridOptions(const QString &AOptions) override;
    void SetGridColor(plat::TColor AColor) override;
    void SetGridBgColor(plat::TColor AColor) override;
    void SetGridBorderVisible(bool AVisible) override;
    void SetHideGridLineAtRuneTime(bool AValue) override;
    void SetHideTreeLineAtRuneTime(bool AValue) override;

    // The view's colour and its grid's margins.
    void SetBgColor(plat::TColor AValue) override { SetColor(AValue); }
    plat::TColor GetBgColor() const override { return Color(); }
    void SetPaddingLeft(int AValue) override;
    void SetPaddingTop(int AValue) override;
    void SetPaddingRight(int AValue) override;
    void SetPaddingBottom(int AValue) override;
    int GetPaddingLeft() const override { return GridMargins().left(); }
    int GetPaddingTop() const override { return GridMargins().top(); }
    int GetPaddingRight() const override { return GridMargins().right(); }
    int GetPaddingBottom() const override { return GridMargins().bottom(); }
    // "bgColor" (black when absent) and "margins".
    void SaveAlignInfoToJson(const plat::JsonPtr &AJson) const override;
    void LoadAlignInfoFromJson(const plat::JsonPtr &AJson) override;

private:
    // Through the designer's history when there is one.
    void RunGridCommand(std::unique_ptr<TGxGridCommand> ACommand, const QString &ACaption);

    // The grid, forgotten when it is destroyed.
    QPointer<QWidget> FGridWidget;
    TVornDataGrid *FGrid = nullptr;
    bool FIsFileList = false;
    TOrviGridExInfo *FGridExInfo = nullptr;
    std::unique_ptr<TOrviGridUnitViewControlProxy> FControlProxy;
};

// "dataGrid" and "fileList"; a second call registers nothing.
void RegisterGridDockSheetUnitView();
