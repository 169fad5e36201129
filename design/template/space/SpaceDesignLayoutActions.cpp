// The designer's actions on its views: adding as splits, tab pages or into
// an empty panel, floating, deleting, and the "布局" menu.

#include "SpaceDesignLayout.h"

#include "GridDockSheetUnitView.h"
#include "GxCustomDataGrid.h"
#include "OrviAddTableCmd.h"
#include "OrviCmd.h"
#include "OrviDockClient.h"
#include "OrviDockConjoinHostForm.h"
#include "OrviDockServer.h"
#include "OrviDockSheetUnitCmd.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "OrviFileDlg.h"
#include "OrviMessageLayer.h"
#include "OrviSheetInfo.h"
#include "OrviSpaceDesignTreeControllor.h"
#include "OrviTableMap.h"
#include "OrviTemplateCmd.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace SpaceDesignLayoutActionParts {

// Size given to the new view in AddTabOverDocked before it joins the tab host. The other two ways
// of adding a tab page leave the view's size alone.
constexpr QSize NewTabPageSize(486, 162);
// Left edge at which SplitView shows a new view, away from the layout, until the dock tree gives
// it its real place.
constexpr int NewViewLeft = -1000;

// The cast of a null site gives null, so a window without a host site counts as not being in a tab
// host.
bool InTabHost(const QWidget &AWindow)
{
    return dynamic_cast<TOrviDockTabPageControl *>(OrviHostDockSite(&AWindow));
}

// Accepts either the tab host itself or a unit view that is a page in one. A view docked directly
// in a panel, or floating alone, gives null.
TOrviDockTabHostForm *TabHostOf(QWidget &AWindow)
{
    if (auto *host = dynamic_cast<TOrviDockTabHostForm *>(&AWindow))
        return host;
    auto *view = dynamic_cast<TDockSheetUnitView *>(&AWindow);
    return view && InTabHost(*view) ? dynamic_cast<TOrviDockTabHostForm *>(view->GetGrabberForm()) : nullptr;
}

// The table of kind file list whose grid is AGrid; none when there is none.
TOrviTableMap *FileListTableOf(TOrviUserTemplate *ATemplate, const TGxCustomDataGrid *AGrid)
{
    if (!ATemplate || !AGrid)
        return nullptr;
    // A table is tied to its grid only by name, GridName against the grid's object name; the first
    // file list table that matches wins.
    for (TOrviTableMap *table : ATemplate->TableMaps())
        if (table->TableType == lttFileList && table->GridName == AGrid->objectName())
            return table;
    return nullptr;
}

} // namespace SpaceDesignLayoutActionParts

using namespace SpaceDesignLayoutActionParts;

// ---------------------------------------------------------------- new views

TDockSheetUnitView *TSpaceDesignLayout::AddViewCommand(const QString &ASheetType)
{
    // The command is moved into the manager below, so the reference is taken first to read the
    // created view afterwards. This relies on the manager keeping the command alive once it has
    // run.
    auto command = std::make_unique<TOrviAddDockSheetUnitCmd>(*this, ASheetType);
    TOrviAddDockSheetUnitCmd &add = *command;
    if (ASheetType != TOrviFileListSheetInfo::GetSheetType()) {
        const bool browser = ASheetType == TOrviBrowserSheetInfo::GetSheetType();
        CommandManager()->ExecuteCommand(std::move(command),
                                         browser ? QStringLiteral("添加浏览器") : QStringLiteral("添加表格"));
        return add.View();
    }
    // A file list grid needs a table map as well. Running both commands as one compound makes them
    // a single history step, with the grid added first because the table command builds on it.
    CommandManager()->ExecuteCompoundCommand(
        std::move(command), std::make_unique<TOrviAddFileListTableMapAfterAddGridCmd>(Template(), SheetInfoList()),
        QStringLiteral("添加文件表格"));
    // The caption comes from the last table map, so this depends on the compound having appended
    // its table at the end.
    if (add.View() && Template() && Template()->TableMaps().Count() > 0)
        add.View()->UpdateCaption(Template()->TableMaps().Last()->Caption());
    return add.View();
}

// Without a command manager a plain grid or browser view is still added, just with no history
// step. A file list is refused with a hint, since its table map is only made by the compound
// command in AddViewCommand.
TDockSheetUnitView *TSpaceDesignLayout::AddViewOfKind(const QString &ASheetType)
{
    if (CommandManager())
        return AddViewCommand(ASheetType);
    if (ASheetType == TOrviFileListSheetInfo::GetSheetType()) {
        ShowHintMsg(QStringLiteral("没有命令行集，请联系开发人员检查!"), QStringLiteral("提示"));
        return nullptr;
    }
    return TOrviAddDockSheetUnitCmd::AddDockSheet(*this, ASheetType);
}

// ---------------------------------------------------------------- splits

void TSpaceDesignLayout::SplitView(TOrviDockAlign AAlign, const QString &ASheetType)
{
    // Adding a view runs a command that may destroy the activated window, hence the guarded
    // pointer and the second test after the add.
    QPointer<QWidget> window = FActivatedView;
    // A view that is a tab page is not split; the tab host window itself passes this test.
    if (!window || InTabHost(*window))
        return;
    TDockSheetUnitView *view = AddViewOfKind(ASheetType);
    if (!view || !window)
        return;
    // The new view gets half of the split window along the split direction: a window 600 wide and
    // 400 high gives 300 for Right and 200 for Bottom.
    const bool sideBySide = AAlign == TOrviDockAlign::Right;
    const int size = sideBySide ? window->width() / 2 : window->height() / 2;
    // A unit view floating alone has no dock tree to insert into, so a conjoin host is created
    // around it and the new view.
    if (dynamic_cast<TDockSheetUnitView *>(window.data()) && window->isWindow()) {
        TOrviDockClient *client = TOrviDockClient::Of(window);
        TOrviDockConjoinHostForm *host = client->CreateConjoinHostAndDockControl(window, view, AAlign);
        host->show();
        host->ConjoinPanel()->DockManager().Realign();
    } else {
        // With a conjoin host activated, the new view goes into the host's own tree with no
        // neighbour named, so it is placed against the whole content. Otherwise it goes into the
        // site holding the window, right next to that window.
        auto *conjoin = dynamic_cast<TOrviDockConjoinHostForm *>(window.data());
        TOrviDockSite *site = conjoin ? conjoin->ConjoinPanel() : TOrviDockSite::Of(window);
        if (!site)
            return;
        TOrviDockTree &tree = site->DockManager();
        // InsertControl takes the new zone's size from this value, so it is set before the
        // insertion and put back to 0 after it, or later insertions would inherit it.
        tree.SetDropDockSize(size);
        view->setGeometry(NewViewLeft, 0, sideBySide ? size : view->width(), sideBySide ? view->height() : size);
        view->show();
        tree.InsertControl(view, AAlign, conjoin ? nullptr : window.data());
        tree.Realign();
        tree.SetDropDockSize(0);
    }
    UpdateCtrls();
    // The new view is what the next action is about (删除 right after a
    // split removes it), whether or not the focus reached its grid.
    ViewActivated(view);
    DoChanged(true);
}

// ---------------------------------------------------------------- tab pages

// The tab host takes the docked view's place in its site.
void TSpaceDesignLayout::AddTabOverDocked(TDockSheetUnitView &ADocked, TDockSheetUnitView &ANew)
{
    TOrviDockSite *site = TOrviDockSite::Of(&ADocked);
    TOrviDockZone *zone = site ? site->DockManager().FindControlZone(&ADocked) : nullptr;
    if (!zone)
        return;
    ANew.resize(NewTabPageSize);
    // The zone is emptied before the docked view moves into the tab host and is then given the
    // host, so the host takes over the same place in the tree and the neighbouring zones stay as
    // they are.
    zone->SetChildControl(nullptr);
    TOrviDockTabHostForm *host = ADocked.DockClient()->CreateTabHostAndDockControl(&ADocked, &ANew);
    host->InitDockObserver(this);
    zone->SetChildControl(host);
    host->setParent(site);
    host->show();
    site->DockManager().Realign();
    host->SelectDock(&ANew);
}

// Three cases: an existing tab host just gets another page, a view floating alone is wrapped in a
// new floating tab host, and a view docked in a site is replaced there by a tab host. A conjoin
// host is neither a unit view nor a tab host, so nothing is added for it.
void TSpaceDesignLayout::AddTabPage(const QString &ASheetType)
{
    QPointer<QWidget> window = FActivatedView;
    auto *docked = dynamic_cast<TDockSheetUnitView *>(window.data());
    TOrviDockTabHostForm *host = window ? TabHostOf(*window) : nullptr;
    if (!docked && !host)
        return;
    TDockSheetUnitView *view = AddViewOfKind(ASheetType);
    if (!view || !window)
        return;
    if (host) {
        host->AddTab(view);
    } else if (docked->isWindow()) {
        TOrviDockClient &client = *docked->DockClient();
        TOrviDockTabHostForm *floating = client.CreateTabHostAndDockControl(docked, view);
        floating->InitDockObserver(this);
        // The new floating host takes its docking width and height from the added view, not from
        // the one that was floating.
        floating->DockClient()->LRDockWidth = view->DockClient()->LRDockWidth;
        floating->DockClient()->TBDockHeight = view->DockClient()->TBDockHeight;
        floating->show();
        floating->SelectDock(view);
    } else {
        AddTabOverDocked(*docked, *view);
    }
    UpdateCtrls();
    DoChanged(true);
}

// ---------------------------------------------------------------- panels

void TSpaceDesignLayout::btnAddViewClick()
{
    TOrviDockPanel *panel = FSpaceTreeControllor->GetSelectDockServerPanel();
    // Only an empty panel accepts a view this way; a panel that already holds windows is extended
    // by splits or tab pages.
    if (!panel || panel->HoldsWindows())
        return;
    if (TDockSheetUnitView *view = AddViewOfKind(DataGridType())) {
        DockIntoPanel(*panel, *view);
        UpdateCtrls();
        DoChanged(true);
    }
}

void TSpaceDesignLayout::btnAddFileListClick()
{
    TDockSheetUnitView *view = AddViewOfKind(TOrviFileListSheetInfo::GetSheetType());
    if (!view)
        return;
    // Unlike btnAddViewClick, no panel is required: without a selected one the view floats at the
    // centre of the designer, in screen coordinates.
    if (TOrviDockPanel *panel = FSpaceTreeControllor->GetSelectDockServerPanel())
        DockIntoPanel(*panel, *view);
    else if (TOrviDockClient *client = view->DockClient())
        client->MakeFloat(mapToGlobal(rect().center()));
    UpdateCtrls();
    DoChanged(true);
}

// ---------------------------------------------------------------- float, delete

void TSpaceDesignLayout::btnFloatClick()
{
    if (!FActivatedView)
        return;
    // The window's own top left corner in screen coordinates is passed, so it floats where it was
    // docked.
    if (TOrviDockClient *client = TOrviDockClient::Of(FActivatedView))
        client->MakeFloat(FActivatedView->mapToGlobal(QPoint(0, 0)));
    UpdateCtrls();
    DoChanged(true);
}

// The close reaches the designer as a closed view, which records the step.
void TSpaceDesignLayout::btnDelViewClick()
{
    QPointer<QWidget> window = FActivatedView;
    if (!window || !CanCloseView(window))
        return;
    // A docked window is floated first so that it leaves its site before it is closed; a window
    // already floating is closed directly.
    if (TOrviDockClient *client = TOrviDockClient::Of(window); client && !window->isWindow())
        client->MakeFloat(window->mapToGlobal(QPoint(0, 0)));
    // Cleared before the close so that handlers running during it no longer find the window as the
    // activated one; the local pointer still reaches it.
    FActivatedView = nullptr;
    if (window)
        window->close();
    DoChanged(true);
}

void TSpaceDesignLayout::RecordDeleteView(QWidget *AClosedView)
{
    // Host windows are not unit views and leave no step here.
    auto *view = dynamic_cast<TDockSheetUnitView *>(AClosedView);
    if (!view)
        return;
    if (!CommandManager()) {
        ReleaseSheetUnitView(view);
        UpdateCtrls();
        return;
    }
    auto command = std::make_unique<TOrviDeleteDockSheetUnitCmd>(*this, *view);
    const auto *gridView = dynamic_cast<const TGridDockSheetUnitView *>(view);
    // For a file list grid the table map is deleted before the view, while the grid it refers to
    // still exists, and both form one history step. Any other view is deleted by a single command.
    if (TOrviTableMap *table = gridView ? FileListTableOf(Template(), gridView->Grid()) : nullptr)
        CommandManager()->ExecuteCompoundCommand(
            std::make_unique<TOrviDeleFileListTableMapBeforeDeleGridCmd>(Template(), table, SheetInfoList()),
            std::move(command), QStringLiteral("删除文件列表"));
    else
        CommandManager()->ExecuteCommand(std::move(command), QStringLiteral("关闭表格"));
}

// ---------------------------------------------------------------- layout menu

void TSpaceDesignLayout::UpdatePopupMenu(QAction *ALoadMenuItem)
{
    if (!ALoadMenuItem)
        return;
    if (!FActivatedView) {
        ALoadMenuItem->setVisible(false);
        return;
    }
    ALoadMenuItem->setVisible(true);
    ALoadMenuItem->setText(QStringLiteral("布局"));
    QMenu *menu = ALoadMenuItem->menu();
    if (!menu) {
        menu = new QMenu(this);
        ALoadMenuItem->setMenu(menu);
    }
    // The menu is kept between calls, so it is emptied first; otherwise each call would append the
    // same items again.
    menu->clear();
    menu->addAction(QStringLiteral("导出表格的样式文件"), this, [this] { ExportUnitStyle(); });
    menu->addAction(QStringLiteral("导入样式文件到表格"), this, [this] { ImportUnitStyle(); });
    // Each item clicks its button and copies text and enabled state at this moment, so the buttons
    // must be up to date before the menu is built.
    for (QToolButton *button : {btnAddHorz, btnAddVert, btnAddPage, btnFloat, btnDelView}) {
        QAction *item = menu->addAction(button->text(), button, &QToolButton::click);
        item->setEnabled(button->isEnabled());
    }
}

void TSpaceDesignLayout::ExportUnitStyle()
{
    auto *view = dynamic_cast<TGridDockSheetUnitView *>(FActivatedView.data());
    QString fileName;
    // The tests run left to right, so the file dialog opens only when a grid view is activated,
    // and cancelling it saves nothing.
    if (!view || !view->Grid() ||
        !TOrviFileDlg::GetSaveFile(QStringLiteral("请选择要导入的样式模板"), GetExportFileFiler(), view->windowTitle(),
                                   QStringLiteral(".qgs"), fileName))
        return;
    view->Grid()->SaveToFile(fileName, true);
}

void TSpaceDesignLayout::ImportUnitStyle()
{
    auto *view = dynamic_cast<TGridDockSheetUnitView *>(FActivatedView.data());
    QString fileName;
    if (!view || !view->Grid() ||
        !TOrviFileDlg::GetOpenFile(QStringLiteral("请选择要导入的样式模板"), GetImportFileFiler(), fileName))
        return;
    auto command = std::make_unique<TOrviImportFileCmd2>(view->Grid(), fileName);
    // A cancelled import is dropped before it reaches the manager, so it leaves no empty step in
    // the history.
    if (command->IsCancelled())
        return;
    if (CommandManager())
        CommandManager()->ExecuteCommand(std::move(command), QStringLiteral("导入表格样式"));
}
