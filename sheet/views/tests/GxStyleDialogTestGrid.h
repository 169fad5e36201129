#pragma once
// The cell style dialog's test beds: a 10 x 10 data grid with the sheet
// classes registered and the messages the exception reporter was given;
// the page tests add the dialog, opened on the selected cells.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridSelection.h"
#include "GxGridStyleDialog.h"
#include "SheetRegistration.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

class TGxStyleDialogGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        Grid.SetColCount(10);
        Grid.SetRowCount(10);
        SetGxExceptionReporter([this](const QString &AMessage) { Reported << AMessage; });
    }
    void TearDown() override { SetGxExceptionReporter({}); }

    TGxCell &Cell(int ACol, int ARow) { return Grid.GetCells(ACol, ARow); }

    TVornDataGrid Grid;
    QStringList Reported;
};

class TGxStyleDialogPageTest : public TGxStyleDialogGridTest
{
protected:
    // Selects ARange (inclusive bounds) and shows the dialog on APage.
    void OpenPage(const QRect &ARange, TGxCellStylePageIndex APage)
    {
        Grid.Selection().Select(ARange, false);
        Dialog.LoadSelection(Grid);
        Dialog.OpenOn(APage);
        Dialog.ShowPage(APage);
    }

    TGxGridStyleDialog Dialog;
};
