// The commands of the toolbar "模板" that open the editors of the designed
// template: its properties, its table manager, its client formula, its
// privileges, the print preview of its grids and, for developers, its JSON.

#include "TemplateDesignView.h"

#include "OrviDesignerScopes_p.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviHelpSite.h"
#include "OrviPath.h"
#include "OrviPageService.h"
#include "OrviMessageLayer.h"
#include "OrviUserTemplate.h"
#include "DycTableView.h"
#include "ErrorView.h"
#include "GxCustomDataGrid.h"
#include "OrviSrcTemplate.h"
#include "OrviTableMap.h"
#include "OrviUserTemplateCommandHelper.h"
#include "StateFieldMapView.h"
#include "TableMapsManagerView.h"
#include "TextShowView.h"
#include "TemplateDesignStyleLayout.h"
#include "UserTemplateInfoView.h"

#include <IniFile.h>
#include <JsonNode.h>

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace TemplateDesignTemplateParts {

// The items of "模板属性" with the page each opens.
struct TTemplateInfoItem
{
    // Object name of the menu item, as BuildTemplateToolBar gives it. BuildTemplateCommands uses
    // the found action without a null check, so a name changed on one side only breaks the start
    // of the view.
    const char *Name;
    TOrviTemplatePageType Page;
};

// Each row needs an item of the same name in the menu of btnTemplateInfo; a new page takes an
// entry in both lists.
constexpr TTemplateInfoItem TemplateInfoItems[] = {
    {"btnBase", ltpBase},
    {"btnLockExpress", ltpLockExpress},
    {"btnSortTree", ltpFormList},
    {"btnUserTemplateWorkFlow", ltpWorkFlow},
    {"btnUserTemplateAttachment", ltpAttachment},
};

} // namespace TemplateDesignTemplateParts

using namespace TemplateDesignTemplateParts;
using namespace OrviHelpSite;

// Wires the actions to their handlers. It runs in the constructor after the bars, their menus and
// pmTemplate exist but before FStyleLayout does, so the handlers may reach the layout only when
// they are triggered, never while they are being connected.
void TTemplateDesignView::BuildTemplateCommands()
{
    for (const TTemplateInfoItem &item : TemplateInfoItems) {
        QAction *action = btnTemplateInfo->menu()->findChild<QAction *>(QString::fromLatin1(item.Name));
        action->setData(int(item.Page));
        // The chosen page is stored on the main button before the dialog opens. After a click on
        // btnLockExpress the button's data is ltpLockExpress, so the next click on the button
        // itself opens that page again.
        connect(action, &QAction::triggered, this, [this, page = item.Page] {
            btnTemplateInfo->setData(int(page));
            EditTemplateInfo();
        });
    }
    // Until an item has been used the button opens the base page.
    btnTemplateInfo->setData(int(ltpBase));
    connect(btnTemplateInfo, &QAction::triggered, this, [this] { EditTemplateInfo(); });
    connect(btnTableManager, &QAction::triggered, this, [this] { ManageTables(); });
    const std::pair<QAction *, TOrviFillDirection> tableKinds[] = {
        {btnNewMasterTable, lfdNone}, {btnNewDetailTable, lfdVect}, {btnNewCrossTable, lfdCross}};
    // Read once, before the loop, and used as a fixed anchor: each insertion goes directly before
    // it, which gives master, detail, cross and then mniExtendFunc. Reading the first action again
    // in each round would reverse the three.
    QAction *firstPopupItem = pmTemplate->actions().value(0);
    for (const auto &[action, kind] : tableKinds) {
        connect(action, &QAction::triggered, this, [this, kind = kind] { DefineTable(kind); });
        pmTemplate->insertAction(firstPopupItem, action);
    }
    connect(btnStateField, &QAction::triggered, this, [this] { EditStateFields(); });
    connect(subItemDebug->menu()->findChild<QAction *>(QStringLiteral("btnNewForm")), &QAction::triggered, this,
            [this] { DebugNewForm(); });
    connect(subItemDebug->menu()->findChild<QAction *>(QStringLiteral("btnOpenForm")), &QAction::triggered, this,
            [this] { OpenFormList(); });
    connect(btnClientFormula, &QAction::triggered, this, [this] {
        // The form's toolbars are rebuilt only when the formula editor reports a change, while the
        // captions are refreshed whatever it answers.
        if (EditClientFormula(nullptr, FTemplateCommandHelper.get()))
            RebuildFormToolBars();
        RefreshBtnCaptions();
    });
    connect(btnBizCode, &QAction::triggered, this, [this] { EditBizFormula(); });
    connect(btnPrivilege, &QAction::triggered, this, [this] { EditPrivileges(FTemplateCommandHelper.get()); });
    connect(btnFuncs, &QAction::triggered, this, [this] {
        ShowingException([this] { DesignDataSpecs(); });
        RefreshBtnCaptions();
    });
    // Each command has two ways in. The button itself works on the active grid and does nothing
    // when RequireActiveGrid gives none; its menu offers the grids of the layout by caption and
    // runs the same member function on the one picked.
    for (const auto &[action, command] : {std::pair{btnGridPreview, &TTemplateDesignView::PreviewGrid},
                                          std::pair{btnPrintSetup, &TTemplateDesignView::PageSetupGrid}}) {
        connect(action, &QAction::triggered, this, [this, command = command] {
            if (TGxCustomDataGrid *grid = RequireActiveGrid())
                (this->*command)(*grid);
        });
        QMenu *grids = action->menu();
        // The menu is filled anew at each opening, because the grids change with the layout while
        // the action stays.
        connect(grids, &QMenu::aboutToShow, this, [this, grids, command = command] { FillGridMenu(*grids, command); });
    }
    connect(btnGetValue, &QAction::triggered, this, [this] { LoadTemplateObject(); });
    // The names of HelpItems must match those given to subMenuItemHelp in BuildTemplateToolBar,
    // since the search is by object name. The page is copied into the lambda, which outlives the
    // loop.
    for (const auto &[name, page] : HelpItems)
        connect(subMenuItemHelp->menu()->findChild<QAction *>(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, page = page] { OpenHelpPage(GetPageService(), page); });
    connect(subMenuItemHelp->menu(), &QMenu::aboutToShow, this, [this] { EnableHelpItems(); });
    EnableHelpItems();
}

// The editor is reached through a hook, so the designer does not depend on it directly. With no
// hook set the command returns before it ends the current edit.
void TTemplateDesignView::EditBizFormula()
{
    if (!TOrviTemplateDesignerHooks::BizFormulaManager)
        return;
    StopFormEdit();
    InitDataSpecHelper();
    TOrviTemplateDesignerHooks::BizFormulaManager(*TemplateForm(), FTemplateCommandHelper.get(),
                                                  CreateBizPageService(), DataSpecHelper());
    RefreshBtnCaptions();
}

// Without a help site address every item is disabled. This runs once while the commands are built
// and again at each opening of the menu, so an address set later takes effect without reopening
// the page.
void TTemplateDesignView::EnableHelpItems()
{
    const bool hasSite = !HelpSiteURL().isEmpty();
    for (QAction *item : subMenuItemHelp->menu()->actions())
        item->setEnabled(hasSite);
}

// One dialog serves the three kinds of table: lfdNone for the master table, lfdVect for a detail
// table, lfdCross for a cross table. The selection of the active grid is passed in, so without an
// active grid nothing opens.
void TTemplateDesignView::DefineTable(TOrviFillDirection AKind)
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    if (!grid)
        return;
    StopFormEdit();
    InitDataSpecHelper();
    bool confirmed = false;
    {
        // The inner block ends the update scope as soon as the dialog closes, so that the content
        // refresh below runs outside it. That is why the answer is declared before the block.
        const TOrviViewUpdateScope update(*this);
        confirmed = TDycTableView::Execute(DataSpecHelper(), TemplateForm(), CreateBizPageService(),
                                           FTemplateCommandHelper.get(), AKind, grid->Selection(),
                                           &FStyleLayout->GridManager(), &FStyleLayout->ContentSheetInfoList());
    }
    if (confirmed)
        if (TOrviFormContent *content = FStyleLayout->ContentLayout())
            content->RefreshEx();
    RefreshBtnCaptions();
}

// Needs both privilege tables of the source template; when the template or the tables are not
// found, the command ends without opening anything.
void TTemplateDesignView::EditStateFields()
{
    LoadSrcTemplate();
    TOrviTableMap *roleTable = nullptr;
    TOrviTableMap *policyTable = nullptr;
    if (!SrcTemplate() || !TOrviSrcTemplateHelper::FindPrivilegeTables(*SrcTemplate(), roleTable, policyTable))
        return;
    if (FActiveGrid)
        FActiveGrid->HideEditor(true);
    InitDataSpecHelper();
    // The dialog edits a copy of the master table. Cancelling drops the copy and leaves the
    // template as it was; only a confirmed copy goes to SaveStateTableMap.
    const std::unique_ptr<TOrviTableMap> master = TemplateForm()->GetMasterTableMap()->Clone();
    if (!TStateFieldMapView::Execute(CreateBizPageService(), TemplateForm(), roleTable, master.get(), DataSpecHelper()))
        return;
    FTemplateCommandHelper->SaveStateTableMap(master.get());
    RebuildFormMainToolBar();
}

// Opens a new form of this template in a dialog. CanClose is asked first, and a refusal stops the
// command before anything is switched off.
void TTemplateDesignView::DebugNewForm()
{
    if (!CanClose())
        return;
    TOrviFormContent *content = FStyleLayout->ContentLayout();
    setEnabled(false);
    if (content)
        content->DeActivateView();
    // The guard undoes the two steps above on every way out, also when OpenDlg throws; otherwise
    // the designer could stay disabled with its content inactive.
    const auto restore = qScopeGuard([this, content] {
        setEnabled(true);
        if (content)
            content->ActivateView();
    });
    TOrviFormProcedureExecutor::OpenDlg(this, GetPageService(), this, nullptr,
                                        TOrviBizPageServiceUrl::GetNewFormUri(CreateBizPageService(), TemplateForm()->GetName()),
                                        QString(), false);
}

// One item per grid of the layout, by its caption.
void TTemplateDesignView::FillGridMenu(QMenu &AMenu, void (TTemplateDesignView::*ACommand)(TGxCustomDataGrid &))
{
    // Removes the items of the last opening, which would otherwise pile up.
    AMenu.clear();
    GetGridNameList([this, &AMenu, ACommand](const QString &AName, const QString &ACaption) {
        // The item keeps the grid's name and not a pointer. The grid is looked up when the item is
        // clicked, so one removed in the meantime is not found and the click does nothing.
        connect(AMenu.addAction(ACaption), &QAction::triggered, this, [this, AName, ACommand] {
            if (TGxCustomDataGrid *grid = FStyleLayout->FindGrid(AName))
                (this->*ACommand)(*grid);
        });
    });
}

// Shows the template as JSON, lets the user change the text and reads it back in three steps:
// parse, trial on a copy, then the real template. An error in any of them is shown and ends the
// command before the template is marked as changed.
void TTemplateDesignView::LoadTemplateObject()
{
    QString text = TemplateForm()->SaveToJson()->AsJson();
    if (!TTextShowView::Execute(QStringLiteral("加载模板数据"), text))
        return;
    try {
        const plat::JsonPtr document = plat::TJsonNode::Parse(text);
        if (!document)
            RaiseOrviError(QStringLiteral("模板数据不是有效的JSON"));
        // A text the template cannot read leaves the template as it was.
        TemplateForm()->Clone()->ReadFromJson(document);
        TemplateForm()->ReadFromJson(document);
    } catch (const std::exception &E) {
        HandleException(E);
        return;
    }
    // The view still shows the old template at this point, so it is fixed up and redrawn only
    // after the new data is in.
    FixupTemplate();
    SetIsChanged(true);
    UpdateView();
}

// The properties dialog on the page of the item used last.
void TTemplateDesignView::EditTemplateInfo()
{
    StopFormEdit();
    // The button's data holds the page as an int, put there by BuildTemplateCommands, and is
    // turned back into the enum here.
    TUserTemplateInfoView::Execute(TemplateInfoParam(), TOrviTemplatePageType(btnTemplateInfo->data().toInt()),
                                   OrviAllTemplatePages);
    RefreshBtnCaptions();
}

void TTemplateDesignView::ManageTables()
{
    // Checked first, so that with no tables the hint appears and a cell edit in progress is left
    // alone.
    if (TemplateForm()->TableMaps().Count() == 0) {
        ShowHintMsg(QStringLiteral("还未创建表！"), QStringLiteral("提示"));
        return;
    }
    StopFormEdit();
    InitDataSpecHelper();
    bool confirmed = false;
    {
        const TOrviViewUpdateScope update(*this);
        confirmed = TTableMapsManagerView::Execute(DataSpecHelper(), TemplateForm(), CreateBizPageService(),
                                                   FTemplateCommandHelper.get(), FStyleLayout.get());
    }
    if (confirmed)
        if (TOrviFormContent *content = FStyleLayout->ContentLayout())
            content->RefreshEx();
    RefreshBtnCaptions();
}
