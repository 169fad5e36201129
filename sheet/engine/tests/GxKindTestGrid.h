#pragma once
// A shown data grid for the cell kinds' tests: kinds made by type, keys
// sent to the grid itself, and the undo history's step names.

#include "../../grid/tests/GxEditorTestGrid.h"
#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxStdCells.h"
#include "SheetRegistration.h"

#include <QtCore/QStringList>

#include <functional>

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

    // AAct runs inside ACell's drop-down loop on the drop-down APopup gives;
    // AClose then closes one it left open. AOpen opens it and runs the loop,
    // the cell's DropDown when not given.
    template <class TCell, class TPopup>
    static void WhileDropped(TCell &ACell, TPopup *(TCell::*APopup)() const, void (*AClose)(TCell &),
                             const std::function<void(TPopup &)> &AAct, const std::function<void()> &AOpen)
    {
        QMetaObject::invokeMethod(
            qApp,
            [&ACell, APopup, AAct, AClose] {
                TPopup *popup = (ACell.*APopup)();
                ASSERT_NE(popup, nullptr);
                AAct(*popup);
                if (ACell.InDropLoop())
                    AClose(ACell);
            },
            Qt::QueuedConnection);
        if (AOpen)
            AOpen();
        else
            ACell.DropDown();
    }
    // A cell's button in screen coordinates.
    QRect GlobalButton(const TGxBaseComboCell &ACell) const
    {
        const QRect local = ACell.GetButtonRect();
        return QRect(Grid.viewport()->mapToGlobal(local.topLeft()), local.size());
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
