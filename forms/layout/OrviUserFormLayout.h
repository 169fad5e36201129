#pragma once
// The run-time layout of a sheet-grid form: it loads the template's style
// file into the form layout (through the page's view buffer when the view
// reads through it), readies every grid for data entry, and gives the cells
// of the template's table maps the cell kinds their data specs need and the
// number format of each field's first cell. It also hands the form's
// extra-info panel (not owned) to the content layout. Main thread only.

#include "OrviDataAccessType.h"
#include "OrviFormLayout.h"

#include <QtCore/QPointer>

#include <functional>

class IOrviBizView;
class TFormExtraInfoPnl;
class TGxCustomDataGrid;
class TOrviFormExtraInfoLayout;
class TOrviTableMap;

class TOrviUserFormLayout : public TOrviFormLayout
{
public:
    explicit TOrviUserFormLayout(QWidget *AParent);
    ~TOrviUserFormLayout() override;

    // Nothing for a template without a style address or id (the grids stay);
    // a fetch that fails raises the file loader's error and buffers nothing.
    void LoadStyleFile(IOrviBizView &ABizView, TOrviDataAccessType ADataAccessType);
    // The content's binding of the table maps, then their cell kinds and
    // formats; a fill direction beyond the four raises "Error Message".
    void InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate) override;
    TGxCustomDataGrid *TopGrid() const;
    void AddExtraInfoPnl(TFormExtraInfoPnl *AExtraInfoPnl);
    // The content's area for the panel, the panel handed to it on the first
    // call; none without a panel or a content layout.
    TOrviFormExtraInfoLayout *ExtraInfoLayout();
    // Nothing without a panel or a content layout.
    void UpdateFormExtraInfoVisible(bool AVisible);
    bool DlgSizeIsClientRect() const;
    void InitDlgStyle();
    // Taken by the next content layout.
    void SetDlgMode(bool IsDlgMode) { FIsDlgMode = IsDlgMode; }
    bool IsDlgMode() const { return FIsDlgMode; }

    QWidget *GetContentParent() override { return FParent; }
    void Clear() override;
    void InitContentLayout(TOrviFormContent *ALayout) override;
    // After every load: the grids' entry settings, then the content's positions.
    void FixupLayout() override;

    // Raised for every grid once its entry settings are applied.
    std::function<void(TGxCustomDataGrid *AGrid)> OnInitGrid;

private:
    void InitGridSettings(TGxCustomDataGrid &AGrid);
    void FixupTable(TOrviTableMap &ATable);

    bool FIsDlgMode = false;
    QPointer<QWidget> FParent;
    bool FAddedExtraInfoPnl = false;
    QPointer<TFormExtraInfoPnl> FExtraInfoPnl;
    // The template whose style file the grids show.
    QString FLoadedTemplateName;
};
