#pragma once
// What the join-on views build their tool bars, menus and grids from, and
// the load states their table and condition rows show.

#include "DataDesignControls_p.h"
#include "GxCellTypes.h"
#include "GxCustomGrid.h"
#include "OrviBizClassSelector.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class IOrviBizClass;
class IOrviBizTemplate;
class QAction;
class QBoxLayout;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;
class TGxCell;
class TJoinOnFieldAssociated;
class TVornDataGrid;

// A table or condition row: loaded, failed for want of an answer, missing
// on the server, or deleted by the designer.
enum TJoinOnLoadState : std::uint8_t { lsLoaded, lsLoadFailed, lsMissing, lsDeleted };

namespace JoinOnViewParts {

// The name the own template goes by in pickers and paths.
inline const QString LocalTitle = QStringLiteral("本模板");
// The columns of the table lists.
constexpr int TableCol = 1;
constexpr int TableStateCol = 2;
// The columns of the condition grids of the editor and the repair view.
constexpr int LeftTableCol = 1;
constexpr int LeftFieldCol = 2;
constexpr int RelationCol = 3;
constexpr int RightTableCol = 4;
constexpr int RightFieldCol = 5;

enum class TStateWeight { Regular, Bold };

using DataDesignControls::AddToolButton;
QAction *AddMenuItem(QMenu &AMenu, const char *AName, const QString &ACaption);
using DataDesignControls::AddColumn;

QString StateCaption(TJoinOnLoadState AState);
// Writes the state's caption in its colour; a cell with a note reads
// "[<caption>]<note>". True when the cell's text changed.
bool WriteStateCell(TGxCell &ACell, TJoinOnLoadState AState, TStateWeight AWeight);

// The captions of the class's fields in its order; none without class.
QStringList FieldCaptions(const IOrviBizClass *ABizClass);

// A named panel added to ALayout.
QWidget *AddPanel(QWidget &AParent, QBoxLayout &ALayout, const char *AName, int AStretch);

// The buttons at the foot of a dialog: OK (btnOk) and "取消" (btnCancel).
struct TButtonPanel
{
    QWidget *pnlButtons;
    QPushButton *btnOk;
    QPushButton *btnCancel;
};
TButtonPanel AddButtonPanel(QWidget &AParent, QBoxLayout &ALayout, const QString &AOkCaption);

// Where a table list command came from.
enum class TCommandOrigin { Button, Menu, DoubleClick };
struct TTableListCommands
{
    std::function<void()> Delete;
    // APopupAt is where the picker drops: the button, or the row's table cell.
    std::function<void(const TOrviPopupObject &APopupAt, TCommandOrigin AOrigin)> Replace;
    std::function<void()> Reload;
};
struct TTableListControls
{
    QToolButton *btnDelDataSrc;
    QToolButton *btnReplace;
    QToolButton *btnReloadBizClass;
    TVornDataGrid *gridTableList;
    QMenu *pmTableList;
};
// Into APanel: the tool bar "删除", "更换", "重新加载" and the table list
// (column 1 "已选择的表单数据" ATableColWidth wide, column 2 "加载情况"),
// whose menu (owned by AMenuOwner) holds the same commands; a double click
// replaces. Each command runs guarded.
TTableListControls CreateTableList(QWidget &APanel, QWidget &AMenuOwner, int ATableColWidth, TGridOptions AOptions,
                                   const TTableListCommands &ACommands);

struct TJoinOnListControls
{
    QToolButton *btnDeleteJoinOnList;
    TVornDataGrid *gridJoinOnList;
    QMenu *pmJoinOnList;
};
// Into ALayout: a tool bar with "删除" above the condition grid, whose menu
// (owned by AMenuOwner) deletes too.
TJoinOnListControls CreateJoinOnList(QWidget &AParent, QBoxLayout &ALayout, QWidget &AMenuOwner,
                                     const std::function<void()> &ADelete);

// A condition's table may be chosen only once every table loads: else the
// warning "请先修正表数据." and false.
bool WarnUnlessTablesLoaded(bool AAllLoaded);

// Tables a condition side may name: template and table.
using TBizClassList = std::vector<std::pair<IOrviBizTemplate *, IOrviBizClass *>>;
// The side names the table the designer picks among ATables from a picker
// dropped under ACell (the own template titled "本模板"); false when
// nothing was picked.
bool PickSideTable(IOrviBizTemplate *ALocalTemplate, const TBizClassList &ATables, const TGxCell &ACell,
                   TJoinOnFieldAssociated &ASide);

// Runs a control's handler, showing what it raises.
void Guarded(const std::function<void()> &AHandler);
// Makes AView a borderless child of AParent that fills what the panel's
// other children leave free, and shows it.
void EmbedClientAligned(QWidget &AParent, QWidget &AView);

} // namespace JoinOnViewParts
