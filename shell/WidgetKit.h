#pragma once
// The widget kit of the client's dialogs: the Qt-only core (named widgets,
// rows, groups, button edits; platform/WidgetKitCore.h), a double-click
// action and the columns of a data grid.

#include "GxCellTypes.h"
#include "WidgetKitCore.h"

#include <functional>
#include <initializer_list>

class TVornDataGrid;

namespace WidgetKit {

// A double click on the widget runs the action too (a button edit's
// picker); the watcher lives with the widget.
void OnDoubleClick(QWidget &AWidget, std::function<void()> AAction);

struct TGridColumn
{
    const char *Name;
    const char16_t *Title;
    TGxCellType Type;
    int Width;
};

// A grid of the columns after the row-number column, with only its header
// row; a read-only column's cells are locked.
TVornDataGrid *ColumnGrid(QWidget &AParent, const char *AName, std::initializer_list<TGridColumn> AColumns,
                          std::initializer_list<const char *> AReadOnly = {});

} // namespace WidgetKit
