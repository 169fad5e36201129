#pragma once
// The undoable unit view changes of the space layout designer: adding a
// view of a sheet type and deleting a view. After each run, first and
// again, and after each undo the layout shows its arrangement anew. The
// layout is borrowed; the view, the layout's, is held only between the
// command's making or bringing it back and its releasing it.

#include "OrviCmd.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>

class TDockSheetUnitView;
class TOrviSpaceBaseLayout;

class TOrviDockSheetUnitCmd : public TOrviCmd
{
public:
    TDockSheetUnitView *View() const { return FView; }

protected:
    explicit TOrviDockSheetUnitCmd(TOrviSpaceBaseLayout &ASpaceLayout) : FSpaceLayout(ASpaceLayout) {}

    void AfterExec() override;
    void AfterUndo() override;
    // The layout frees the view; nothing without one.
    void ReleaseView();

    TOrviSpaceBaseLayout &FSpaceLayout;
    QPointer<TDockSheetUnitView> FView;
};

class TOrviAddDockSheetUnitCmd : public TOrviDockSheetUnitCmd
{
public:
    // ASheetType: "dataGrid", "fileList" or "browser".
    TOrviAddDockSheetUnitCmd(TOrviSpaceBaseLayout &ASpaceLayout, const QString &ASheetType);

    // A new sheet of the type with its view; a grid view's grid prints no
    // grid lines.
    static TDockSheetUnitView *AddDockSheet(TOrviSpaceBaseLayout &ASpaceLayout, const QString &ASheetType);

protected:
    // The first run leaves the new view to the caller to place and show; a
    // redo shows it.
    void Exec() override;
    // The name counter goes back, so that a redo makes the same sheet name.
    void Undo() override;

private:
    std::int64_t FLastNameSeed;
    QString FSheetType;
};

// What a deleted view needs to come back.
struct TOrviUnitViewBaseHolder
{
    std::int64_t NameSeed = 1;
    QString Name;
    QString Caption;
    QString DockerName;
    QString SheetType;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

class TOrviDeleteDockSheetUnitCmd : public TOrviDockSheetUnitCmd
{
public:
    TOrviDeleteDockSheetUnitCmd(TOrviSpaceBaseLayout &ASpaceLayout, TDockSheetUnitView &AView);

    const TOrviUnitViewBaseHolder &Holder() const { return FUnitViewBaseHolder; }

protected:
    void Exec() override { ReleaseView(); }
    // A new view of the sheet type under the old sheet's name, caption and
    // docker, floating where the old one was. Its grid is a new one of that
    // name, so that the grid commands recorded before find it.
    void Undo() override;

private:
    TOrviUnitViewBaseHolder FUnitViewBaseHolder;
};
