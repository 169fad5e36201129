#pragma once
// A shown data grid for the cell kinds' tests: kinds made by type, keys
// sent to the grid itself, and the undo history's step names.

#include "../../grid/tests/GxEditorTestGrid.h"
#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "SheetRegistration.h"

#include <QtCore/QStringList>

class TGxKindTestGrid : public TGxEditorTestGridOf<TVornDataGrid>
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        TGxEditorTestGridOf<TVornDataGrid>::SetUp();
    }

    template <class TCell> TCell &Make(std::int32_t ACol, std::int32_t ARow, TGxCellType AType)
    {
        Grid.SetCellTypes(ACol, ARow, AType);
        return Grid.template CellAs<TCell>(ACol, ARow);
    }

    // A key typed while the grid (not an editor) has the focus.
    void GridKey(int AKey, const QString &AText = QString())
    {
        QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier, AText);
        QCoreApplication::sendEvent(&Grid, &press);
        QKeyEvent release(QEvent::KeyRelease, AKey, Qt::NoModifier, AText);
        QCoreApplication::sendEvent(&Grid, &release);
    }

    void UseHistory() { Grid.SetCommandHistory(&History); }
    QStringList UndoList() const
    {
        QStringList items;
        History.GetUndoList(items);
        return items;
    }

    TVornGridCommandHistory History;
};
