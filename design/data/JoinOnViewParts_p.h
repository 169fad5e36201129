#pragma once
// What the join-on views build their tool bars, menus and grids from, and
// the load states their table and condition rows show.

#include "GxCellTypes.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;
class TGxCell;
class TVornDataGrid;

// A table or condition row: loaded, failed for want of an answer, missing
// on the server, or deleted by the designer.
enum TJoinOnLoadState : std::uint8_t { lsLoaded, lsLoadFailed, lsMissing, lsDeleted };

namespace JoinOnViewParts {

enum class TStateWeight { Regular, Bold };

QToolButton *AddToolButton(QToolBar &ABar, const char *AName, const QString &ACaption);
QAction *AddMenuItem(QMenu &AMenu, const char *AName, const QString &ACaption);
void AddColumn(TVornDataGrid &AGrid, int ACol, const QString &ATitle, int AWidth, TGxCellType AType);

QString StateCaption(TJoinOnLoadState AState);
// Writes the state's caption in its colour; a cell with a note reads
// "[<caption>]<note>". True when the cell's text changed.
bool WriteStateCell(TGxCell &ACell, TJoinOnLoadState AState, TStateWeight AWeight);

// Runs a control's handler, showing what it raises.
void Guarded(const std::function<void()> &AHandler);
// Makes AView a borderless child of AParent that fills what the panel's
// other children leave free, and shows it.
void EmbedClientAligned(QWidget &AParent, QWidget &AView);

} // namespace JoinOnViewParts
