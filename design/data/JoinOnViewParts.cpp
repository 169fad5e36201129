/*
 * Builds the tool bars, menus, grids and dialog parts that the join-on views share, and hands the
 * controls back in plain structs. Buttons, menu items and the double click lead to the same
 * caller-supplied commands, run through Guarded so that an exception ends as a message. The
 * widgets belong to their Qt parents, not to the structs. The other helpers write load states into
 * cells, list field captions and point a condition side at a picked table.
 */
#include "JoinOnViewParts_p.h"

#include "BizClassSelectView.h"
#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviBizClass.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "WidgetKit.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace JoinOnViewParts {

namespace {

struct TStateLook
{
    const char16_t *Caption;
    TColor Color;
};

// Indexed by TJoinOnLoadState, so the entries must stay in the enum's order: lsMissing is 2 and
// picks "不存在".
constexpr TStateLook StateLooks[] = {
    {u"已加载", 0x008000}, {u"加载失败", 0x0000FF}, {u"不存在", 0x0000FF}, {u"已删除", 0x800000}};

} // namespace

QAction *AddMenuItem(QMenu &AMenu, const char *AName, const QString &ACaption)
{
    QAction *item = AMenu.addAction(ACaption);
    item->setObjectName(QString::fromLatin1(AName));
    return item;
}

QString StateCaption(TJoinOnLoadState AState)
{
    return QString::fromUtf16(StateLooks[AState].Caption);
}

bool WriteStateCell(TGxCell &ACell, TJoinOnLoadState AState, TStateWeight AWeight)
{
    const QString caption = StateCaption(AState);
    const QString note = ACell.Note();
    const QString text = note.isEmpty() ? caption : u'[' + caption + u']' + note;
    // Compared before the write, so the result speaks of the text alone; colour and weight are set
    // on each call. State lsLoadFailed with note "x" gives "[加载失败]x".
    const bool changed = ACell.GetAsString() != text;
    ACell.SetAsString(text);
    ACell.GetStyle().SetFontColor(StateLooks[AState].Color);
    ACell.GetStyle().SetFontStyle(AWeight == TStateWeight::Bold ? TFontStyles{fsBold} : TFontStyles{});
    return changed;
}

QStringList FieldCaptions(const IOrviBizClass *ABizClass)
{
    QStringList captions;
    // The null test sits in the loop condition, so a missing class gives an empty list.
    for (int i = 0; ABizClass && i < ABizClass->GetBasePropDefineCount(); ++i)
        captions << ABizClass->GetBasePropDefine(i)->Caption();
    return captions;
}

QWidget *AddPanel(QWidget &AParent, QBoxLayout &ALayout, const char *AName, int AStretch)
{
    QWidget *panel = WidgetKit::Named<QWidget>(AParent, AName);
    ALayout.addWidget(panel, AStretch);
    return panel;
}

TButtonPanel AddButtonPanel(QWidget &AParent, QBoxLayout &ALayout, const QString &AOkCaption)
{
    QWidget *panel = AddPanel(AParent, ALayout, "pnlButtons", 0);
    auto *buttons = new QHBoxLayout(panel);
    // The stretch takes the free width and keeps both buttons at the trailing edge. Their clicks
    // are left for the caller to connect.
    buttons->addStretch();
    TButtonPanel result{panel, new QPushButton(AOkCaption, panel), new QPushButton(QStringLiteral("取消"), panel)};
    result.btnOk->setObjectName(QStringLiteral("btnOk"));
    result.btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(result.btnOk);
    buttons->addWidget(result.btnCancel);
    return result;
}

TTableListControls CreateTableList(QWidget &APanel, QWidget &AMenuOwner, int ATableColWidth, TGridOptions AOptions,
                                   const TTableListCommands &ACommands)
{
    auto *layout = new QVBoxLayout(&APanel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toolBarDataSrc = new QToolBar(&APanel);
    toolBarDataSrc->setObjectName(QStringLiteral("toolBarDataSrc"));
    TTableListControls controls{AddToolButton(*toolBarDataSrc, "btnDelDataSrc", QStringLiteral("删除")),
                                AddToolButton(*toolBarDataSrc, "btnReplace", QStringLiteral("更换")),
                                AddToolButton(*toolBarDataSrc, "btnReloadBizClass", QStringLiteral("重新加载")),
                                new TVornDataGrid(&APanel), new QMenu(&AMenuOwner)};
    layout->addWidget(toolBarDataSrc);
    TVornDataGrid &grid = *controls.gridTableList;
    grid.setObjectName(QStringLiteral("gridTableList"));
    layout->addWidget(&grid, 1);
    grid.SetOptions(grid.Options() + AOptions);
    grid.SetShowDefaultPopupMenu(false);
    // Column 0 comes before TableCol and TableStateCol, which makes three. The single row is row
    // 0; the repair view's items start at row 1.
    grid.SetColCount(3);
    grid.SetRowCount(1);
    AddColumn(grid, TableCol, QStringLiteral("已选择的表单数据"), ATableColWidth, cellTextBox);
    AddColumn(grid, TableStateCol, QStringLiteral("加载情况"), 80, cellTextBox);
    // ACommands is captured by value because the handlers outlive the caller's reference. CurRow
    // is read when the command runs, so the picker drops at the row current then.
    const auto replaceAtRow = [&grid, ACommands](TCommandOrigin AOrigin) {
        Guarded([&grid, ACommands, AOrigin] { ACommands.Replace(&grid.GetCells(TableCol, grid.CurRow()), AOrigin); });
    };
    // The double click acts on the grid's current row; the coordinates passed in are not used.
    grid.OnMouseDown = [replaceAtRow](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            replaceAtRow(TCommandOrigin::DoubleClick);
    };
    QMenu &menu = *controls.pmTableList;
    menu.setObjectName(QStringLiteral("pmTableList"));
    // AMenuOwner is the context object of these connections, so they end when it is destroyed, as
    // does the menu it owns.
    QObject::connect(AddMenuItem(menu, "mniReloadTableJoin", QStringLiteral("重新加载")), &QAction::triggered,
                     &AMenuOwner, [ACommands] { Guarded(ACommands.Reload); });
    QObject::connect(AddMenuItem(menu, "mniReplaceTableJoin", QStringLiteral("更换")), &QAction::triggered,
                     &AMenuOwner, [replaceAtRow] { replaceAtRow(TCommandOrigin::Menu); });
    QObject::connect(AddMenuItem(menu, "mniDeleteTableJoin", QStringLiteral("删除")), &QAction::triggered,
                     &AMenuOwner, [ACommands] { Guarded(ACommands.Delete); });
    grid.SetPopupMenu(&menu);
    // A copy of the pointer, since controls is a local that is gone when the click arrives. The
    // button itself is the place where the picker drops.
    QToolButton *replace = controls.btnReplace;
    QObject::connect(controls.btnDelDataSrc, &QToolButton::clicked, &AMenuOwner, [ACommands] { Guarded(ACommands.Delete); });
    QObject::connect(replace, &QToolButton::clicked, &AMenuOwner, [ACommands, replace] {
        Guarded([ACommands, replace] { ACommands.Replace(replace, TCommandOrigin::Button); });
    });
    QObject::connect(controls.btnReloadBizClass, &QToolButton::clicked, &AMenuOwner,
                     [ACommands] { Guarded(ACommands.Reload); });
    return controls;
}

// Columns and condition rows are left to the caller. ADelete is copied into both handlers, so the
// caller's function object need not outlive this call.
TJoinOnListControls CreateJoinOnList(QWidget &AParent, QBoxLayout &ALayout, QWidget &AMenuOwner,
                                     const std::function<void()> &ADelete)
{
    auto *toolBar = new QToolBar(&AParent);
    toolBar->setObjectName(QStringLiteral("RzToolbar1"));
    TJoinOnListControls controls{AddToolButton(*toolBar, "btnDeleteJoinOnList", QStringLiteral("删除")),
                                 new TVornDataGrid(&AParent), new QMenu(&AMenuOwner)};
    ALayout.addWidget(toolBar);
    controls.gridJoinOnList->setObjectName(QStringLiteral("gridJoinOnList"));
    controls.gridJoinOnList->SetShowDefaultPopupMenu(false);
    ALayout.addWidget(controls.gridJoinOnList, 1);
    controls.pmJoinOnList->setObjectName(QStringLiteral("pmJoinOnList"));
    QObject::connect(AddMenuItem(*controls.pmJoinOnList, "mniDeleteJoinOn", QStringLiteral("删除")),
                     &QAction::triggered, &AMenuOwner, [ADelete] { Guarded(ADelete); });
    controls.gridJoinOnList->SetPopupMenu(controls.pmJoinOnList);
    QObject::connect(controls.btnDeleteJoinOnList, &QToolButton::clicked, &AMenuOwner, [ADelete] { Guarded(ADelete); });
    return controls;
}

// Passes its argument through, so a caller can warn and leave with one test.
bool WarnUnlessTablesLoaded(bool AAllLoaded)
{
    if (!AAllLoaded)
        ShowWarningMsg(QStringLiteral("请先修正表数据."), QStringLiteral("警告"));
    return AAllLoaded;
}

bool PickSideTable(IOrviBizTemplate *ALocalTemplate, const TBizClassList &ATables, const TGxCell &ACell,
                   TJoinOnFieldAssociated &ASide)
{
    TBizClassSelectView picker;
    picker.InitLocalTemplate(ALocalTemplate, LocalTitle);
    // The tables are added within one update block, which is closed before the picker opens.
    picker.BeginUpdate();
    for (const auto &[bizTemplate, bizClass] : ATables)
        picker.AddBizClass(bizTemplate, bizClass);
    picker.EndUpdate();
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    QString path;
    // A cancelled pick returns before ASide is touched, so its path, template and class stay as
    // they were.
    if (!picker.Select(&ACell, bizTemplate, bizClass, path, {}))
        return false;
    ASide.TablePath = path;
    ASide.Template = bizTemplate;
    ASide.SetBizClass(bizClass);
    return true;
}

void Guarded(const std::function<void()> &AHandler)
{
    // Qt does not support exceptions thrown from slots through its event loop, so they are stopped
    // here. An empty command raises std::bad_function_call, which is a std::exception and is shown
    // too.
    try {
        AHandler();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void EmbedClientAligned(QWidget &AParent, QWidget &AView)
{
    // Qt::Widget drops the window flags, so the view becomes a plain child. setParent also hides
    // it, hence the show() at the end.
    AView.setParent(&AParent, Qt::Widget);
    // A box layout already on AParent is reused along with its other children; a parent without a
    // layout gets one with no margins or spacing.
    auto *layout = qobject_cast<QBoxLayout *>(AParent.layout());
    if (!layout) {
        layout = new QVBoxLayout(&AParent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(&AView, 1);
    AView.show();
}

} // namespace JoinOnViewParts
