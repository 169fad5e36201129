/*
 * Builds data grids from a short column list and attaches double-click actions to widgets through
 * an event filter. The two helpers are independent of each other; the grid is set up in one pass,
 * its size first, then its columns, then how it pastes.
 */
#include "WidgetKit.h"

#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"

#include <QtCore/QEvent>

#include <cstring>

namespace WidgetKit {

namespace {

class TDoubleClickFilter : public QObject
{
public:
    TDoubleClickFilter(QWidget &AWidget, std::function<void()> AAction) : QObject(&AWidget), FAction(std::move(AAction))
    {
        AWidget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::MouseButtonDblClick)
            FAction();
        // False lets the event go on, so the widget still handles the double click itself after
        // the action has run.
        return false;
    }

private:
    std::function<void()> FAction;
};

} // namespace

void OnDoubleClick(QWidget &AWidget, std::function<void()> AAction)
{
    // The widget, as QObject parent, deletes the filter. A second call adds another filter, so
    // both actions then run.
    new TDoubleClickFilter(AWidget, std::move(AAction));
}

TVornDataGrid *ColumnGrid(QWidget &AParent, const char *AName, std::initializer_list<TGridColumn> AColumns,
                          std::initializer_list<const char *> AReadOnly)
{
    auto *grid = Named<TVornDataGrid>(AParent, AName);
    grid->SetShowDefaultPopupMenu(false);
    grid->SetShowHeaderMenu(false);
    grid->SetOptions(grid->Options() + TGridOptions{goRangeSelect, goColSizing, goFixedColShowNo, goAlwaysShowSelection});
    // Column 0 holds the row numbers, so three source columns make four, filled at 1 to 3.
    grid->SetColCount(int(AColumns.size()) + 1);
    grid->SetRowCount(1);
    int col = 1;
    for (const TGridColumn &source : AColumns) {
        TGxDataGridColumn &column = grid->Columns(col);
        column.ColName = QString::fromLatin1(source.Name);
        column.SetTitle(QString::fromUtf16(source.Title));
        column.SetCellType(source.Type);
        // Names are compared by text, case included; one that matches no column locks nothing.
        for (const char *readOnly : AReadOnly)
            if (std::strcmp(readOnly, source.Name) == 0)
                column.Style().SetLocked(true);
        grid->SetColWidths(col++, source.Width);
    }
    // A paste into a field grid takes the values as text, never the styles.
    grid->SetDefaultPasteMode(pmPasteValue);
    grid->SetDefaultPasteFormat(pfText);
    return grid;
}

} // namespace WidgetKit
