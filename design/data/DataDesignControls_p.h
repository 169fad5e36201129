#pragma once
// Controls that the data designer's views make alike.

#include "ErrorView.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"

#include <QtCore/QString>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <exception>
#include <functional>

namespace DataDesignControls {

// A tool button named AName at the end of ABar.
inline QToolButton *AddToolButton(QToolBar &ABar, const char *AName, const QString &ACaption)
{
    auto *button = new QToolButton(&ABar);
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(ACaption);
    ABar.addWidget(button);
    return button;
}

// Titles column ACol of a data grid, with its cell kind and width.
inline void AddColumn(TVornDataGrid &AGrid, int ACol, const QString &ATitle, int AWidth, TGxCellType AType)
{
    TGxDataGridColumn &column = AGrid.Columns(ACol);
    column.SetTitle(ATitle);
    column.SetCellType(AType);
    AGrid.SetColWidths(ACol, AWidth);
}

// Runs a control's handler; what it raises is shown, never passed to the
// event loop.
inline void ShowingErrors(const std::function<void()> &AHandler)
{
    try {
        AHandler();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

} // namespace DataDesignControls
