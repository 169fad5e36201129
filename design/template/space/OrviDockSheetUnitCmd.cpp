/*
 * Adds and deletes sheet views of a space layout so that either step can be undone and redone.
 * Both commands keep the current view in FView, and taking a view away goes through ReleaseView. A
 * deleted view is not kept: its description is copied when the command is made, and undo builds a
 * new view from it.
 */
#include "OrviDockSheetUnitCmd.h"

#include "GridDockSheetUnitView.h"
#include "GxCustomDataGrid.h"
#include "OrviSheetInfo.h"
#include "OrviSpaceBaseLayout.h"
#include "VornSheetPageSetup.h"

void TOrviDockSheetUnitCmd::AfterExec()
{
    FSpaceLayout.UpdateCtrls();
}

void TOrviDockSheetUnitCmd::AfterUndo()
{
    FSpaceLayout.UpdateCtrls();
}

// FView is cleared before the layout is called, so the command no longer refers to the view while
// it is being released, and a second call does nothing.
void TOrviDockSheetUnitCmd::ReleaseView()
{
    if (TDockSheetUnitView *view = FView) {
        FView = nullptr;
        FSpaceLayout.ReleaseSheetUnitView(view);
    }
}

TOrviAddDockSheetUnitCmd::TOrviAddDockSheetUnitCmd(TOrviSpaceBaseLayout &ASpaceLayout, const QString &ASheetType)
    : TOrviDockSheetUnitCmd(ASpaceLayout), FLastNameSeed(ASpaceLayout.SheetInfoList()->NameSeed()),
      FSheetType(ASheetType)
{
}

TDockSheetUnitView *TOrviAddDockSheetUnitCmd::AddDockSheet(TOrviSpaceBaseLayout &ASpaceLayout,
                                                           const QString &ASheetType)
{
    TDockSheetUnitView *view = ASpaceLayout.AddSheetUnitView(ASheetType);
    // Views of other kinds, or a grid view without a grid, skip this setting.
    if (auto *gridView = dynamic_cast<TGridDockSheetUnitView *>(view); gridView && gridView->Grid())
        gridView->Grid()->PageSetup().IsPrintGridLines = false;
    return view;
}

void TOrviAddDockSheetUnitCmd::Exec()
{
    FView = AddDockSheet(FSpaceLayout, FSheetType);
    if (!IsFirstExec())
        FView->show();
}

void TOrviAddDockSheetUnitCmd::Undo()
{
    FSpaceLayout.SheetInfoList()->SetNameSeed(FLastNameSeed);
    ReleaseView();
}

TOrviDeleteDockSheetUnitCmd::TOrviDeleteDockSheetUnitCmd(TOrviSpaceBaseLayout &ASpaceLayout,
                                                         TDockSheetUnitView &AView)
    : TOrviDockSheetUnitCmd(ASpaceLayout)
{
    FView = &AView;
    TOrviUnitViewBaseHolder &holder = FUnitViewBaseHolder;
    holder.NameSeed = ASpaceLayout.SheetInfoList()->NameSeed();
    // Without sheet information the four texts stay empty; the position and the name counter are
    // recorded either way.
    if (const TOrviSheetInfo *info = AView.SheetInfo()) {
        holder.Name = info->Name();
        holder.Caption = info->Caption();
        holder.DockerName = info->DockerName();
        holder.SheetType = info->SheetType();
    }
    const QRect bounds = AView.geometry();
    holder.Left = bounds.left();
    holder.Top = bounds.top();
    holder.Width = bounds.width();
    holder.Height = bounds.height();
}

void TOrviDeleteDockSheetUnitCmd::Undo()
{
    const TOrviUnitViewBaseHolder &holder = FUnitViewBaseHolder;
    TDockSheetUnitView *view = FSpaceLayout.AddSheetUnitView(holder.SheetType);
    TOrviSheetInfo &info = *view->SheetInfo();
    info.SetName(holder.Name);
    info.SetCaption(holder.Caption);
    info.SetDockerName(holder.DockerName);
    if (auto *gridView = dynamic_cast<TGridDockSheetUnitView *>(view); gridView && gridView->Grid())
        gridView->Grid()->setObjectName(holder.Name);
    // Set after the view is added, since making a sheet can advance the name counter.
    FSpaceLayout.SheetInfoList()->SetNameSeed(holder.NameSeed);
    view->setObjectName(info.DockerName());
    view->UpdateCaption(info.Caption());
    view->setGeometry(holder.Left, holder.Top, holder.Width, holder.Height);
    view->show();
    // A redo must release this new view; the one first deleted no longer exists.
    FView = view;
}
