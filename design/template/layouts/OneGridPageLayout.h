#pragma once
// "默认布局器", layout type "page": a form of one sheet. At design time the
// grid fills the layout with one fixed row and column; at run time it lies
// like a sheet of paper on the page panel. In dialog style the grid fills
// the layout at both times. Main thread only.

#include "OrviFormContent.h"

#include <QtCore/QSize>

class QPushButton;
class TVornPagePanel;

// The space layout's build from a one-grid form: installed by the space
// layout designer, which the convert button hands the new layout, the grid
// and the content size with margin.
using TOrviBuildByGrid =
    std::function<void(TOrviFormContent &ASpaceLayout, TGxCustomDataGrid *AGrid, const QSize &AContentSize)>;
void SetOrviBuildByGrid(TOrviBuildByGrid ABuild);
bool HasOrviBuildByGrid();

class TOneGridPageLayout : public TOrviFormContent
{
public:
    static QString GetLayoutType() { return QStringLiteral("page"); }

    TOneGridPageLayout(QWidget *AOwner, bool AIsDesignTime);
    ~TOneGridPageLayout() override;

    QString LayoutType() const override { return GetLayoutType(); }
    void SetFormLayoutStyle(TOrviFormStyle AValue) override;
    void AddFormExtrInfoPnl(TFormExtraInfoPnl *APnl) override;
    void InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate) override;
    // The grid of the first sheet; raises "Error Message" without one.
    void Build(const plat::JsonPtr &AData) override;
    // One sheet "main" (caption "主表格", docker "main") of 25 × 10.
    void InitDef() override;
    void InitDlgStyle() override;
    void DoShowLayout() override;
    void InitPropertyPage(QWidget *AParent) override;
    bool DlgSizeIsClientRect() const override { return true; }
    // The one grid has no tool bars: no name is found.
    int IndexOfToolBar(const QString &) const override { return -1; }

    TGxCustomDataGrid *DataGrid() const;
    TVornPagePanel *RunTimePagePanel() const;
    bool IsDlgStyle() const { return FIsDlgStyle; }
    // The total column width and row height, each + 20 with margin.
    QSize GetContentSize(bool AWithMargin) const;
    QWidget *pnlProp() const { return FPnlProp.data(); }
    QPushButton *btnConvertToSpaceTree() const { return FBtnConvertToSpaceTree; }
    // Asks before converting to the space layout, which cannot be undone.
    void btnConvertToSpaceTreeClick();

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void FillWithGrid();
    void PlaceGridInLayout();
    void DesignFixedCells();
    void RunTimeGridLook();
    TVornPagePanel &EnsurePagePanel();

    bool FIsDlgStyle = false;
    QPointer<TGxCustomDataGrid> FDataGrid;
    QPointer<TVornPagePanel> FRunTimePagePanel;
    QPointer<QWidget> FPnlProp;
    QPushButton *FBtnConvertToSpaceTree = nullptr;
};
