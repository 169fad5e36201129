/*
 * Builds the template design page and ties its parts together. The constructor creates toolbars
 * and panels, then connects the commands, and only then makes the style layout that fills the
 * panels; handlers therefore look the layout up when they run. Questions about grids and
 * components go on to that layout, while those about toolbars go to FToolBarContent, which may be
 * null. A selection asked for by a tree click takes a detour through a posted message. The
 * destructor takes the parts down in a set order, and a registration function at the end makes the
 * views and hooks known to the program.
 */
#include "TemplateDesignView.h"

#include "ExpressView.h"
#include "FileLog.h"
#include "FixedRowColDesigner.h"
#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "OrviBizContentProcess.h"
#include "OrviBizTemplateTreeBuilder.h"
#include "OrviChartManager.h"
#include "OrviDesignCtrlSupports.h"
#include "OrviDevHabit.h"
#include "OrviMacroDefiner.h"
#include "OneGridPageLayout.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviMsgReceiver.h"
#include "OrviPageService.h"
#include "OrviPreviewTemplateProcedure.h"
#include "OrviTableMarkPainter.h"
#include "OrviToolBar2000.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviUserTemplateDragControllor.h"
#include "ResourceManager.h"
#include "TemplateObjFieldSelectView.h"
#include "TemplateDesignActions_p.h"
#include "TemplateDesignStyleLayout.h"
#include "VornTreeView.h"
#include "WidgetKit.h"

#include <Window.h>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QTimer>
#include <QtGui/QFontDatabase>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <deque>
#include <utility>

namespace TemplateDesignViewParts {

// Offered as text because the combo box is editable: a size missing here, such as 11, can still be
// typed in.
const char *const FontSizes[] = {"6",  "8",  "9",  "10", "12", "14", "16", "18",
                                 "20", "22", "24", "26", "28", "36", "48", "72"};

// Captions are UTF-8 and object names plain Latin-1, so the two are decoded differently. Mixing
// them up would garble the Chinese captions.
QToolBar *NewToolBar(QWidget *AParent, const char *AName, const char *ACaption)
{
    auto *bar = new QToolBar(QString::fromUtf8(ACaption), AParent);
    bar->setObjectName(QString::fromLatin1(AName));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

// An action whose button opens a menu of the given items.
QAction *AddMenuAction(QToolBar *ABar, const char *AName, const char *ACaption,
                       std::initializer_list<std::pair<const char *, const char *>> AItems)
{
    QAction *action = AddAction(ABar, AName, ACaption);
    auto *menu = new QMenu(ABar);
    // The items are created under the menu, which is what lets MenuItem find them again as its
    // children.
    for (const auto &[name, caption] : AItems)
        menu->addAction(NewAction(menu, name, caption));
    action->setMenu(menu);
    return action;
}

// Finds an item by object name, not by caption. An unknown name gives null, and an action without
// a menu must not be passed.
QAction *MenuItem(QAction *AMenuAction, const char *AName)
{
    return AMenuAction->menu()->findChild<QAction *>(QString::fromLatin1(AName));
}

void AddLabel(QToolBar *ABar, const char *ACaption)
{
    ABar->addWidget(new QLabel(QString::fromUtf8(ACaption), ABar));
}

// Gives the widget a layout without margins or gaps, so that nested panels lie edge to edge. The
// widget takes ownership of the layout and is returned, which lets callers create and assign it in
// one expression.
QWidget *WithLayout(QWidget *AWidget, QLayout *ALayout)
{
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->setSpacing(0);
    AWidget->setLayout(ALayout);
    return AWidget;
}

} // namespace TemplateDesignViewParts

using namespace TemplateDesignViewParts;

// Message 3039: the field's area is selected once the tree click is done.
// The captions are resolved when the message is handled, so that a table
// or field removed by then selects nothing.
class TTemplateDesignView::TDesignMsgReceiver : public TOrviMsgReceiver
{
public:
    // Delivery is asynchronous, so the message is handled after the code that posted it has
    // returned.
    explicit TDesignMsgReceiver(TTemplateDesignView &AOwner)
        : TOrviMsgReceiver(TOrviMsgDelivery::ASync), FOwner(AOwner)
    {
    }

    // Queues the captions before posting, so that a message never arrives ahead of its data. Each
    // post adds one entry and one message.
    void PostSelectFieldArea(const QString &ATableCaption, const QString &AFieldCaption)
    {
        FPending.emplace_back(ATableCaption, AFieldCaption);
        plat::PostMessage(Handle(), WM_SELECT_FIELD_AREA);
    }

protected:
    void Dispatch(plat::TMessage &AMessage) override
    {
        // Other messages go to the base class, and so does a selection message that finds the
        // queue empty; front() on an empty queue would be undefined.
        if (AMessage.Msg != WM_SELECT_FIELD_AREA || FPending.empty())
            return TOrviMsgReceiver::Dispatch(AMessage);
        // The entry is taken out before the selection runs. If SelectFieldArea throws, or posts
        // another request while it works, the queue already stands at the next entry and the
        // failed one is not tried again.
        const auto [table, field] = std::move(FPending.front());
        FPending.pop_front();
        // An error is shown by the view and does not travel on into the message loop.
        try {
            FOwner.SelectFieldArea(table, field);
        } catch (const std::exception &E) {
            FOwner.HandleException(E);
        }
    }

private:
    TTemplateDesignView &FOwner;
    // Oldest first: messages carry no data of their own, so the first message handled belongs to
    // the first pair queued.
    std::deque<std::pair<QString, QString>> FPending;
};

// The order of the steps matters. The toolbars and panels come first because the command builders
// use their actions and menus without null checks, and the style layout comes after the panels it
// puts its content into.
TTemplateDesignView::TTemplateDesignView(QWidget *AOwner)
    : TOrviFormTemplateDesignerView(AOwner), FCommandHistory(std::make_unique<TVornGridCommandHistory>()),
      FTemplateFieldTreeBuilder(std::make_unique<TOrviBizTemplateTreeBuilder>()),
      FTreeNodeActionHelper(std::make_unique<TOrviTreeNodeActionHelper>()),
      FTemplateCommandHelper(std::make_unique<TOrviUserTemplateCommandHelper>()),
      FTableMarkPainter(std::make_unique<TOrviTableMarkPainter>(nullptr, nullptr))
{
    setWindowTitle(QStringLiteral("模板设计-"));
    FMsgReceiver = TOrviProxy::Create<TDesignMsgReceiver>(*this);
    BuildToolBars();
    BuildMainPanels();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dockMain);
    layout->addWidget(pnlMain, 1);
    BuildSheetCommands();
    BuildFileCommands();
    BuildStyleCommands();
    BuildInputCommands();
    BuildTemplateCommands();
    BuildRowColCommands();
    BuildCellCommands();
    BuildSheetPopup();
    FStyleLayout = std::make_unique<TOrviInnerStyleLayout>(*this);
    // A click in the tree is passed on to the view, which can answer it with PostSelectFieldArea.
    FTreeNodeActionHelper->Init(
        *tvTableMap, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { tvTableMapNodeClick(ANode); }, false, false,
        true);
    // Wraps the bar made in BuildMainPanels by reference, so the wrapper is released in the
    // destructor while the bar, a child widget, still exists.
    FFormMainToolBar = std::make_unique<TOrviToolBar2000>(*toolBarFormMain);
    // Loading a template from edited JSON is offered to developers only.
    btnGetValue->setVisible(TOrviDevHabit::GetIsDeveloper());
    // The sender is the application, which outlives the page, so the destructor cuts this
    // connection by hand.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *AOld, QWidget *ANow) { FocusChanged(AOld, ANow); });
    // The data interfaces' views change the count while the page waits idle.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                // This runs each time the event loop is about to wait, which is very often. Both
                // calls have to stay cheap, and work that posts new events here would keep the
                // loop from ever resting.
                RefreshFuncsCaption();
                RefreshUndoRedo();
            });
}

// The parts go in their order: what the layout's grids still reach first,
// the style layout last.
TTemplateDesignView::~TTemplateDesignView()
{
    // An exception leaving a destructor would end the program, so it is logged here. The remaining
    // resets are then skipped, and those members are released when the object's members are
    // destroyed.
    try {
        // Cut first: releasing the parts can move the focus, and FocusChanged must not run on a
        // view that is half taken down.
        disconnect(qApp, nullptr, this, nullptr);
        disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
        FTableMarkPainter.reset();
        FFormMainToolBar.reset();
        FDragControllor.reset();
        FChartShapeManager.reset();
        FMasterExpressView.reset();
        FTemplateFieldTreeBuilder.reset();
        FTreeNodeActionHelper.reset();
        FTemplateCommandHelper.reset();
        FStyleLayout.reset();
    } catch (const std::exception &E) {
        WriteLog(QStringLiteral("模板窗体数据对象释放出错") + ExceptionMessage(E), TLogLevel::Error);
    }
}

// The page.

void TTemplateDesignView::BuildToolBars()
{
    dockMain = WithLayout(new QWidget(this), new QVBoxLayout);
    dockMain->setObjectName(QStringLiteral("dockMain"));
    BuildFileToolBar();
    BuildStyleToolBars();
    BuildTemplateToolBar();
    BuildInputToolBar();
    // The list copies the pointers as they are now, so the four builders above must have run. Each
    // inner list is one line of the dock, with the file and template bars sharing the first.
    const std::initializer_list<std::initializer_list<QToolBar *>> rows{
        {toolBarSave, toolBarTemplate}, {toolBarStyle}, {toolBarGridRowCol}, {toolBarInput}};
    for (const auto &row : rows) {
        auto *line = WithLayout(new QWidget(dockMain), new QHBoxLayout);
        for (QToolBar *bar : row) {
            bar->setParent(line);
            line->layout()->addWidget(bar);
        }
        // The stretch takes the spare width, which keeps the bars together at the left.
        static_cast<QHBoxLayout *>(line->layout())->addStretch();
        dockMain->layout()->addWidget(line);
    }
}

void TTemplateDesignView::BuildFileToolBar()
{
    toolBarSave = NewToolBar(this, "toolBarSave", "文件");
    btnSave = AddAction(toolBarSave, "btnSave", "保存");
    btnSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Ctrl+S works only while the focus is in this view or one of its children, so several open
    // designers do not compete for the key. For that the action must also belong to the view
    // itself, hence the addAction below.
    btnSave->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(btnSave);
    connect(btnSave, &QAction::triggered, this, [this] { Save(); });
    btnImportFile = AddStyleFileAction("btnImportFile", "导入样式文件", "导入", "导入模板出错!",
                                       &TOrviInnerStyleLayout::ImportFile);
    btnExportFile = AddStyleFileAction("btnExportFile", "导出样式文件", "导出", "另存样式模板时出错",
                                       &TOrviInnerStyleLayout::ExportFile);
    actImportStyleFileToGrid = NewAction(this, "actImportStyleFileToGrid", "导入样式文件到选中表格");
    actExportStyleFromGrid = NewAction(this, "actExportStyleFromGrid", "导出选中表格的样式文件");
    // The menus take up the import and export actions made above, so this call must follow them.
    BuildImportExportMenus();
    btnUndo = AddAction(toolBarSave, "btnUndo", "撤销");
    btnRedo = AddAction(toolBarSave, "btnRedo", "再做");
}

// A command of the style layout on "文件"; an error shows after AErrorText.
QAction *TTemplateDesignView::AddStyleFileAction(const char *AName, const char *ACaption, const char *AHint,
                                                 const char *AErrorText, void (TOrviInnerStyleLayout::*ACommand)())
{
    QAction *action = AddAction(toolBarSave, AName, ACaption);
    action->setToolTip(QString::fromUtf8(AHint));
    // The layout is fetched at the click, since it does not exist yet when the bars are built. The
    // error text is kept as a bare pointer and must therefore be a string literal or live as long
    // as the action.
    connect(action, &QAction::triggered, this, [this, AErrorText, ACommand] {
        try {
            (FStyleLayout.get()->*ACommand)();
        } catch (const std::exception &E) {
            HandleException(QString::fromUtf8(AErrorText), E);
        }
    });
    return action;
}

// The hidden sub-menus "导入" and "导出"; the grid items show only when the
// content layout has more than the one grid.
void TTemplateDesignView::BuildImportExportMenus()
{
    // Both menus are inserted before btnImportFile, one after the other, so the import menu ends
    // up left of the export menu. The same QAction may sit in the bar and in a menu, so hiding or
    // disabling it acts on both places.
    const auto addMenu = [this](const char *AName, const char *ACaption, std::initializer_list<QAction *> AItems) {
        QAction *action = NewAction(toolBarSave, AName, ACaption);
        toolBarSave->insertAction(btnImportFile, action);
        action->setVisible(false);
        auto *menu = new QMenu(toolBarSave);
        menu->addActions(AItems);
        connect(menu, &QMenu::aboutToShow, this, [this] {
            // Decided at each opening, because the content layout can be replaced. With no content
            // layout the cast gives null, which counts as not one-grid, and the two items show.
            const bool isOneGrid = dynamic_cast<TOneGridPageLayout *>(FStyleLayout->ContentLayout());
            actImportStyleFileToGrid->setVisible(!isOneGrid);
            actExportStyleFromGrid->setVisible(!isOneGrid);
        });
        action->setMenu(menu);
        return action;
    };
    btnImport = addMenu("btnImport", "导入", {btnImportFile, actImportStyleFileToGrid});
    QAction *exportTemplate = NewAction(toolBarSave, "btnExportTemplate", "导出模板");
    exportTemplate->setVisible(false);
    btnExport = addMenu("btnExport", "导出", {exportTemplate, btnExportFile, actExportStyleFromGrid});
}

void TTemplateDesignView::BuildStyleToolBars()
{
    toolBarStyle = NewToolBar(this, "toolBarStyle", "样式1");
    comboFontName = new QComboBox(toolBarStyle);
    comboFontName->setObjectName(QStringLiteral("comboFontName"));
    comboFontName->addItems(QFontDatabase::families());
    // Long family names would take the toolbar's room.
    comboFontName->setMaximumWidth(160);
    toolBarStyle->addWidget(comboFontName);
    cbbFontSize = new QComboBox(toolBarStyle);
    cbbFontSize->setObjectName(QStringLiteral("cbbFontSize"));
    cbbFontSize->setEditable(true);
    for (const char *size : FontSizes)
        cbbFontSize->addItem(QString::fromLatin1(size));
    toolBarStyle->addWidget(cbbFontSize);

    toolBarGridRowCol = NewToolBar(this, "toolBarGridRowCol", "样式2");
    // No member keeps these five actions; code that needs one has to look it up, so their names
    // must stay stable.
    for (const auto &[name, caption] : {std::pair{"btnMerge", "合并"}, {"btnUnMerge", "取消合并"},
                                        {"btnHorzMerge", "横向合并"}, {"btnVertMerge", "纵向合并"},
                                        {"btnMergecenter", "合并和居中"}})
        AddAction(toolBarGridRowCol, name, caption);
    btnSum = AddMenuAction(toolBarGridRowCol, "btnSum", "求和",
                           {{"btnSumBothSide", "双向求和"}, {"btnHorzSum", "横向求和"}, {"btnVertSum", "纵向求和"}});
    btnInsertBomRow = AddAction(toolBarGridRowCol, "btnInsertBomRow", "向下插入行");
    btnInserToptRow = AddAction(toolBarGridRowCol, "btnInserToptRow", "向上插入行");
    btnDelRow = AddAction(toolBarGridRowCol, "btnDelRow", "删除行");
    btnDelBottomAllRow = AddAction(toolBarGridRowCol, "btnDelBottomAllRow", "删除下边的所有行");
    btnInsertLeftCol = AddAction(toolBarGridRowCol, "btnInsertLeftCol", "向左插入列");
    btnInsertRightCol = AddAction(toolBarGridRowCol, "btnInsertRightCol", "向右插入列");
    btnDelCol = AddAction(toolBarGridRowCol, "btnDelCol", "删除列");
    btnDelRightAllCol = AddAction(toolBarGridRowCol, "btnDelRightAllCol", "删除右边的所有列");
    btnDelField = AddAction(toolBarGridRowCol, "btnDelField", "删除数据项");
    btnViewLock = AddMenuAction(toolBarGridRowCol, "btnViewLock", "冻结窗格",
                                {{"btnLockSelectionView", "冻结拆分窗格"}, {"btnLockRow", "冻结首行"}, {"btnLockCol", "冻结首列"}});
    colorBoxBorderLine = AddColorAction(toolBarGridRowCol, "btnBorderLineColor", "colorBoxBorderLine", "框线颜色", 0);
    btnBorderLineStyle = AddAction(toolBarGridRowCol, "btnBorderLineStyle", "线型");
    btnBorderLine = AddAction(toolBarGridRowCol, "btnBorderLine", "所有框线");
    AddLabel(toolBarGridRowCol, "单元格背景图片");
    btnAddCellBgImg = AddAction(toolBarGridRowCol, "btnAddCellBgImg", "设置单元格背景图片");
    btnDeleCellBgImg = AddAction(toolBarGridRowCol, "btnDeleCellBgImg", "删除单元格背景图片");
    btnImageAlign = AddAction(toolBarGridRowCol, "btnImageAlign", "对齐");
    AddLabel(toolBarGridRowCol, "浮动图片");
    actAddFloatImg = AddAction(toolBarGridRowCol, "actAddFloatImg", "添加浮动图片");
    actDelFloatImg = AddAction(toolBarGridRowCol, "actDelFloatImg", "删除浮动图片");
    AddLabel(toolBarGridRowCol, "图表");
    btnAddChart = AddAction(toolBarGridRowCol, "btnAddChart", "添加图表");
    btnEditChart = AddAction(toolBarGridRowCol, "btnEditChart", "编辑图表");
    btnDelChart = AddAction(toolBarGridRowCol, "btnDelChart", "删除图表");
    actSetCellStyle = NewAction(this, "actSetCellStyle", "设置单元格格式");
}

void TTemplateDesignView::BuildTemplateToolBar()
{
    toolBarTemplate = NewToolBar(this, "toolBarTemplate", "模板");
    btnTemplateInfo = AddMenuAction(toolBarTemplate, "btnTemplateInfo", "模板属性",
                                    {{"btnBase", "基本属性"},
                                     {"btnLockExpress", "锁定条件"},
                                     {"btnSortTree", "总表设置"},
                                     {"btnUserTemplateWorkFlow", "工作流设置"},
                                     {"btnUserTemplateAttachment", "附件"}});
    btnTemplateInfo->setToolTip(QStringLiteral("模板信息"));
    // These two items get a member of their own although the menu owns them; the search works only
    // after AddMenuAction has filled the menu.
    btnSortTree = MenuItem(btnTemplateInfo, "btnSortTree");
    btnUserTemplateAttachment = MenuItem(btnTemplateInfo, "btnUserTemplateAttachment");
    btnNewMasterTable = AddAction(toolBarTemplate, "btnNewMasterTable", "定义基本信息");
    btnNewDetailTable = AddAction(toolBarTemplate, "btnNewDetailTable", "定义明细表");
    btnNewCrossTable = AddAction(toolBarTemplate, "btnNewCrossTable", "定义交叉表");
    btnTableManager = AddAction(toolBarTemplate, "btnTableManager", "数据表管理");
    btnStateField = AddAction(toolBarTemplate, "btnStateField", "状态设置(0)");
    // The zero is only the starting caption. RefreshFuncsCaption, called whenever the event loop
    // goes idle, keeps the count current.
    btnFuncs = AddAction(toolBarTemplate, "btnFuncs", "数据接口(0)");
    btnClientFormula = AddAction(toolBarTemplate, "btnClientFormula", "填表公式(0)");
    btnBizCode = AddAction(toolBarTemplate, "btnBizCode", "业务公式(0)");
    btnGridPreview = AddAction(toolBarTemplate, "btnGridPreview", "打印预览");
    // Left empty here. BuildTemplateCommands fills it on opening with one item per grid, and uses
    // the menu without a null check, so it must be set now, as must the one of btnPrintSetup.
    btnGridPreview->setMenu(new QMenu(toolBarTemplate));
    btnPrintSetup = AddAction(toolBarTemplate, "btnPrintSetup", "打印设置");
    btnPrintSetup->setMenu(new QMenu(toolBarTemplate));
    btnPrivilege = AddAction(toolBarTemplate, "btnPrivilege", "权限");
    // BuildTemplateCommands finds both items by these names and connects them without a check.
    subItemDebug = AddMenuAction(toolBarTemplate, "subItemDebug", "调试",
                                 {{"btnNewForm", "新建表单"}, {"btnOpenForm", "打开总表"}});
    subMenuItemHelp = AddMenuAction(toolBarTemplate, "subMenuItemHelp", "帮助",
                                    {{"btnEdu", "视频教程"}, {"btnWiki", "帮助文档"}, {"btnBBS", "我要提问"}});
    btnGetValue = AddAction(toolBarTemplate, "btnGetValue", "手动加载对象");
}

void TTemplateDesignView::BuildInputToolBar()
{
    toolBarInput = NewToolBar(this, "toolBarInput", "输入");
    comboSelection = new QComboBox(toolBarInput);
    comboSelection->setObjectName(QStringLiteral("comboSelection"));
    comboSelection->setEditable(true);
    comboSelection->setMinimumWidth(90);
    toolBarInput->addWidget(comboSelection);
    btnInputCancel = AddAction(toolBarInput, "btnInputCancel", "取消");
    btnInputOk = AddAction(toolBarInput, "btnInputOk", "确定");
    AddAction(toolBarInput, "btnFormula", "公式");
    edtCellInput = new QLineEdit(toolBarInput);
    edtCellInput->setObjectName(QStringLiteral("edtCellInput"));
    edtCellInput->setMinimumWidth(600);
    toolBarInput->addWidget(edtCellInput);
}

void TTemplateDesignView::BuildMainPanels()
{
    // The splitter holds the designed form at the left and the side pages at the right. Widgets
    // are added in that order, and the stretch factor below goes by position.
    pnlMain = new QSplitter(Qt::Horizontal, this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMainData = WithLayout(new QWidget(pnlMain), new QVBoxLayout);
    pnlMainData->setObjectName(QStringLiteral("pnlMainData"));
    dockForm = WithLayout(new QWidget(pnlMainData), new QHBoxLayout);
    dockForm->setObjectName(QStringLiteral("dockForm"));
    // Sits above the designed sheets and shows the form's own toolbar, apart from the designer's
    // bars in dockMain.
    toolBarFormMain = NewToolBar(dockForm, "toolBarFormMain", "工具栏");
    dockForm->layout()->addWidget(toolBarFormMain);
    pnlStyle = new QWidget(pnlMainData);
    pnlStyle->setObjectName(QStringLiteral("pnlStyle"));
    pnlMainData->layout()->addWidget(dockForm);
    pnlMainData->layout()->addWidget(pnlStyle);
    // Index 1 is pnlStyle, the second widget added: it takes the spare height and the toolbar
    // keeps its own. Adding a widget before it would shift the index.
    static_cast<QVBoxLayout *>(pnlMainData->layout())->setStretch(1, 1);
    // A child of pnlStyle that is in none of its layouts, so the tip can float over the sheets at
    // a position of its own. It stays hidden until a drag needs it.
    pnlDragTip = WithLayout(new QWidget(pnlStyle), new QHBoxLayout);
    pnlDragTip->setObjectName(QStringLiteral("pnlDragTip"));
    pnlDragTip->setStyleSheet(QStringLiteral("background-color: #FFFFE1; border: 1px solid #808080;"));
    lblDrag = new QLabel(pnlDragTip);
    lblDrag->setObjectName(QStringLiteral("lblDrag"));
    pnlDragTip->layout()->addWidget(lblDrag);
    pnlDragTip->hide();
    tmrDragInfo = new QTimer(this);
    // One second between ticks. The timer is not started here.
    tmrDragInfo->setInterval(1000);
    connect(tmrDragInfo, &QTimer::timeout, this, [this] { tmrDragInfoTimer(); });
    // Creates pnlRight, so it must come before the panel is added to the splitter below.
    BuildSidePages();
    pnlMain->addWidget(pnlMainData);
    pnlMain->addWidget(pnlRight);
    // When the window grows, the extra width goes to the form at index 0 and not to the side
    // pages.
    pnlMain->setStretchFactor(0, 1);
    pmTemplate = new QMenu(this);
    pmTemplate->setObjectName(QStringLiteral("pmTemplate"));
    mniExtendFunc = NewAction(pmTemplate, "mniExtendFunc", "扩展功能");
    // For now the only item; BuildTemplateCommands puts the three table commands in front of it.
    pmTemplate->addAction(mniExtendFunc);
}

void TTemplateDesignView::BuildSidePages()
{
    pnlRight = WithLayout(new QWidget(pnlMain), new QVBoxLayout);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    // Dragging the splitter can fold the panel away but not leave it narrower than 260 pixels.
    pnlRight->setMinimumWidth(260);
    pgcTemp = new QTabWidget(pnlRight);
    pgcTemp->setObjectName(QStringLiteral("pgcTemp"));
    pnlRight->layout()->addWidget(pgcTemp);
    tsLayout = WithLayout(new QWidget(pgcTemp), new QVBoxLayout);
    tsLayout->setObjectName(QStringLiteral("tsLayout"));
    pnlSize = BuildSizePanel(tsLayout);
    pnlLayoutProp = new QWidget(tsLayout);
    pnlLayoutProp->setObjectName(QStringLiteral("pnlLayoutProp"));
    tsLayout->layout()->addWidget(pnlSize);
    tsLayout->layout()->addWidget(pnlLayoutProp);
    // Index 1 is pnlLayoutProp, which takes the height left over by the size panel.
    static_cast<QVBoxLayout *>(tsLayout->layout())->setStretch(1, 1);
    pgcTemp->addTab(tsLayout, QStringLiteral("布 局"));

    tsTableMap = WithLayout(new QWidget(pgcTemp), new QVBoxLayout);
    tsTableMap->setObjectName(QStringLiteral("tsTableMap"));
    auto *spl1 = new QSplitter(Qt::Vertical, tsTableMap);
    tvTableMap = new TVornTreeView(spl1);
    tvTableMap->setObjectName(QStringLiteral("tvTableMap"));
    tvTableMap->SetRowVisible(0, false);
    tvTableMap->SetColWidths(1, 240);
    // Without a resource manager the tree still works, only without this image list.
    if (TResourceManager *resources = TResourceManager::Instance())
        tvTableMap->SetImageList(&resources->imgListTable);
    tvTableMap->SetShowNodeIcon(true);
    auto *pnlField = WithLayout(new QWidget(spl1), new QVBoxLayout);
    pnlFieldTitle = new QLabel(QStringLiteral("数据项属性"), pnlField);
    pnlFieldTitle->setObjectName(QStringLiteral("pnlFieldTitle"));
    pnlField->layout()->addWidget(pnlFieldTitle);
    // Creates gridField, which the next lines move into the panel.
    BuildFieldGrid();
    gridField->setParent(pnlField);
    pnlField->layout()->addWidget(gridField);
    // Both widgets already have the splitter as parent; adding them in this order fixes the tree
    // above the field properties, which the sizes below rely on.
    spl1->addWidget(tvTableMap);
    spl1->addWidget(pnlField);
    // The splitter treats these as weights when the real height differs: 360 to 240 is 3 to 2, so
    // 900 pixels, the handle aside, give 540 and 360.
    spl1->setSizes({360, 240});
    tsTableMap->layout()->addWidget(spl1);
    pgcTemp->addTab(tsTableMap, QStringLiteral("数据表"));
}

// Lays the panel out as a grid: label in column 0, edit in column 1, buttons from column 2. Row 0
// is for the row height and row 1 for the column width.
QWidget *TTemplateDesignView::BuildSizePanel(QWidget *AParent)
{
    auto *panel = new QWidget(AParent);
    panel->setObjectName(QStringLiteral("pnlSize"));
    auto *grid = new QGridLayout(panel);
    // The edit is passed back through a reference to the member pointer, so edtRowHeight and
    // edtColWidth are set by the two calls below.
    const auto addRow = [&](int ARow, const char *ALabel, const char *AEdit, QLineEdit *&AEditField) {
        grid->addWidget(new QLabel(QString::fromUtf8(ALabel), panel), ARow, 0);
        AEditField = WidgetKit::Named<QLineEdit>(*panel, AEdit);
        grid->addWidget(AEditField, ARow, 1);
    };
    addRow(0, "当前行行高:", "edtRowHeight", edtRowHeight);
    addRow(1, "当前列列宽:", "edtColWidth", edtColWidth);
    // The buttons are not kept in members; they can be reached through the panel by object name.
    const auto addButton = [&](const char *AName, const char *ACaption, int ARow, int ACol) {
        auto *button = WidgetKit::Captioned<QPushButton>(*panel, AName, QString::fromUtf8(ACaption));
        grid->addWidget(button, ARow, ACol);
    };
    addButton("btnSetRowHeight", "设置", 0, 2);
    addButton("btnAutoHeight", "自动", 0, 3);
    addButton("btnSetColWidth", "设置", 1, 2);
    return panel;
}

// Returns at once; the selection follows when the message is handled, and errors appear then and
// not at the caller.
void TTemplateDesignView::PostSelectFieldArea(const QString &ATableCaption, const QString &AFieldCaption)
{
    FMsgReceiver->PostSelectFieldArea(ATableCaption, AFieldCaption);
}

// Simple answers.

bool TTemplateDesignView::IsReportDesigner() const
{
    // Asks the object's real type. Within this class's constructor and destructor the answer is
    // false even for a report designer, since the derived part does not exist then, so nothing
    // built there may depend on it.
    return dynamic_cast<const TOrviReportDesignView *>(this);
}

TGxCustomDataGrid *TTemplateDesignView::ActiveGrid() const
{
    // Null when no grid is active; callers have to check.
    return FActiveGrid;
}

TOrviGridTitleEditor *TTemplateDesignView::GridTitleEditor() const
{
    return FGridTitleEditor;
}

void TTemplateDesignView::ReLoadInitView(TOrviStringResponse &AData, const QString &ABookmark)
{
    // Dropped before the layout is cleared, because the content it points to goes with the layout.
    // Until it is set again the toolbar questions below answer as for a form without toolbars.
    FToolBarContent = nullptr;
    FStyleLayout->Clear();
    // The new data is loaded last, into a layout that is already empty.
    TOrviFormTemplateDesignerView::ReLoadInitView(AData, ABookmark);
}

void TTemplateDesignView::ActivateView()
{
    TOrviFormTemplateDesignerView::ActivateView();
    FStyleLayout->ActivateView();
}

void TTemplateDesignView::DeActivateView()
{
    TOrviFormTemplateDesignerView::DeActivateView();
    FStyleLayout->DeActivateView();
}

QString TTemplateDesignView::GetComponentIDByName(const QString &)
{
    // Raises in every case, for any name, which is why no value is returned; GetComponentNameByID
    // does the same.
    EOrviDevMethodNoImpException(QStringLiteral("TTemplateDesignView"), QStringLiteral("GetComponentIDByName")).Raise();
}

QString TTemplateDesignView::GetComponentNameByID(const QString &)
{
    EOrviDevMethodNoImpException(QStringLiteral("TTemplateDesignView"), QStringLiteral("GetComponentNameByID")).Raise();
}

void TTemplateDesignView::GetComponentClasses(bool IsFormList, QStringList &AClassList)
{
    // For the form list the caller's list is left untouched, neither filled nor cleared.
    if (!IsFormList)
        FStyleLayout->GetComponentClasses(AClassList);
}

bool TTemplateDesignView::GetComponentsFromClassName(const QString &AClassName, std::vector<IOrviCtrlSupport *> &AList,
                                                     bool &IsSingleton)
{
    return FStyleLayout->GetComponentsFromClassName(AClassName, AList, IsSingleton);
}

IOrviCtrlSupport *TTemplateDesignView::FindComponent(const QString &AClassName, const QString &AName)
{
    return FStyleLayout->FindComponent(AClassName, AName);
}

void TTemplateDesignView::GetGridNameList(const TGridNameCaptionProc &AProc)
{
    // The callback runs during this call, so holding AProc by reference is enough. A callback that
    // is stored for later would need a copy.
    FStyleLayout->GetContentGridNameList([this, &AProc](const QString &AGridName) {
        // A fresh string for each grid, so that one without a caption does not inherit that of the
        // grid before it.
        QString caption;
        FStyleLayout->GetGridCaption(AGridName, caption);
        AProc(AGridName, caption);
    });
}

bool TTemplateDesignView::HasGrid(const QString &AGridName)
{
    return FStyleLayout->FindGrid(AGridName);
}

int TTemplateDesignView::ToolBarCount()
{
    // Zero without a content, so that a loop over the toolbars simply does not run.
    return FToolBarContent ? FToolBarContent->ToolBarCount() : 0;
}

QString TTemplateDesignView::GetToolBarName(int AIndex)
{
    return FToolBarContent ? FToolBarContent->GetToolBarName(AIndex) : QString();
}

QString TTemplateDesignView::GetToolBarCaption(int AIndex)
{
    return FToolBarContent ? FToolBarContent->GetToolBarCaption(AIndex) : QString();
}

int TTemplateDesignView::IndexOfToolBar(const QString &AName)
{
    // -1 stands for not found, and also for no content at all.
    return FToolBarContent ? FToolBarContent->IndexOfToolBar(AName) : -1;
}

// Makes both design views known by content type and fills the hooks through which the shared
// designer code reaches them. It has to run before such a page is opened or a hook is used.
void RegisterTemplateDesignViews()
{
    RegisterContentTypeView<TTemplateDesignView>();
    RegisterContentTypeView<TOrviReportDesignView>();
    RegisterDesignCtrlSupports();
    SetTemplatePreviewer(&TTemplateDesignView::PreviewTemplate);
    // The designers' "调试" opens the template's list in a page of its own.
    TOrviTemplateDesignerHooks::FormOpener = [](TOrviBizView &AView, const QString &AUrl) {
        // A view without a page service opens nothing and reports no error.
        if (TOrviPageService *service = AView.GetPageService())
            service->OpenUrl(AUrl, QString(), QStringLiteral("_blank"), false);
    };
    TOrviTemplateDesignerHooks::FieldSelector = &TTemplateObjFieldSelectView::ExecuteForTemplate;
    TOrviTemplateDesignerHooks::TemplateSaveRecorder = [](TOrviUserTemplateCommandHelper &AHelper,
                                                          const TOrviUserTemplate &AChanged, const QString &ACaption) {
        // The hook passes the caption last while SaveTemplate takes it first, so the arguments are
        // reordered here. Grids are not adjusted on this way of saving.
        AHelper.SaveTemplate(ACaption, AChanged, TOrviAdjustGrid::No);
    };
}
