/*
 * Shows a drop-down tree of business classes and returns the one the user double-clicks. The owner
 * fills the tree through AddBizClass, then calls Select, which opens the popup and pumps events
 * until it is hidden. The double-click handler and Select communicate through FSelectedNode: a
 * node there means a choice, null means the popup closed without one. The tree builder both
 * creates the nodes and reads the template and class back from them.
 */
#include "BizClassSelectView.h"

#include "GxDataGridColumn.h"
#include "GxTree.h"
#include "OrviBizClass.h"
#include "OrviBizTemplateTreeBuilder.h"
#include "ResourceManager.h"
#include "VornTreeView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QVBoxLayout>

TBizClassSelectView::TBizClassSelectView(QWidget *AOwner)
    : TOrviDropDownBaseView(AOwner), FTreeBuilder(std::make_unique<TOrviBizTemplateTreeBuilder>())
{
    setWindowTitle(QStringLiteral("对象选择"));
    resize(211, 166);
    CreateControls();
}

TBizClassSelectView::~TBizClassSelectView() = default;

void TBizClassSelectView::CreateControls()
{
    auto *pnlBg = new QWidget(this);
    pnlBg->setObjectName(QStringLiteral("pnlBg"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlBg);
    auto *bg = new QVBoxLayout(pnlBg);
    bg->setContentsMargins(0, 0, 0, 0);
    tvSelectTable = new TVornTreeView(pnlBg);
    tvSelectTable->setObjectName(QStringLiteral("tvSelectTable"));
    bg->addWidget(tvSelectTable);
    tvSelectTable->SetOptions(tvSelectTable->Options() + TGridOptions{goRowSelect, goShowTreeLine});
    tvSelectTable->SetAllowEdit(false);
    tvSelectTable->SetShowNodeIcon(true);
    // Without a resource manager the tree simply gets no image list.
    if (TResourceManager *resources = TResourceManager::Instance())
        tvSelectTable->SetImageList(&resources->imgListTable);
    tvSelectTable->Columns(tvSelectTable->TreeColumn()).SetTitle(QStringLiteral("已选择的表单数据"));
    tvSelectTable->SetColWidths(tvSelectTable->TreeColumn(), 207);
    // Double clicks arrive as a mouse press with ssDouble in the shift state; other buttons are
    // ignored.
    tvSelectTable->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int,
                                        int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            tvSelectTableDblClick();
    };
}

// Call this before adding classes by pointer, because that AddBizClass overload hands both values
// to the builder as it runs. Select uses them again to build the path.
void TBizClassSelectView::InitLocalTemplate(IOrviBizTemplate *ATemplate, const QString &ATitle)
{
    FLocalTemplate = ATemplate;
    FLocalTemplateTitle = ATitle;
}

// The selected node belongs to the tree, so the pointer is dropped before the nodes go.
void TBizClassSelectView::Clear()
{
    FSelectedNode = nullptr;
    tvSelectTable->Tree().Clear();
}

void TBizClassSelectView::BeginUpdate()
{
    tvSelectTable->BeginUpdate();
}

void TBizClassSelectView::EndUpdate()
{
    tvSelectTable->EndUpdate();
}

void TBizClassSelectView::AddBizClass(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass)
{
    FTreeBuilder->BuildBizClassTree(ATemplate, FLocalTemplate, FLocalTemplateTitle, ABizClass, *tvSelectTable, false);
}

void TBizClassSelectView::AddBizClass(IOrviBizTemplate *ATemplate, const QString &aAliasName)
{
    FTreeBuilder->BuildBizClassTree(ATemplate, aAliasName, *tvSelectTable, false);
}

bool TBizClassSelectView::Select(const TOrviPopupObject &APopupObject, IOrviBizTemplate *&ABizTemplate,
                                 IOrviBizClass *&ABizClass, QString &APath, const TOnAcceptSelectEvent &ASelectProc)
{
    // The outputs are reset first, so a false result always leaves null pointers and an empty
    // path.
    ABizTemplate = nullptr;
    ABizClass = nullptr;
    APath.clear();
    // A handler passed in replaces OnAcceptSelect for this call only; the guard puts the earlier
    // one back on each return path. Without one, the handler already set stays in force.
    const TOnAcceptSelectEvent previous = ASelectProc ? std::exchange(OnAcceptSelect, ASelectProc) : OnAcceptSelect;
    const auto restore = qScopeGuard([this, &previous] { OnAcceptSelect = previous; });
    // Forgets the choice of an earlier call, which would otherwise be returned when this popup is
    // closed without one.
    FSelectedNode = nullptr;
    if (!Popup(APopupObject))
        return false;
    // Blocks the caller while the rest of the program keeps handling events, so other code can run
    // before Select returns. Waiting for events keeps the loop from spinning. If Clear runs
    // meanwhile, FSelectedNode is null and Select reports no choice.
    while (isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!FSelectedNode)
        return false;
    ABizClass = TOrviBizTemplateTreeBuilder::GetFieldTableMapClass(FSelectedNode);
    ABizTemplate = TOrviBizTemplateTreeBuilder::GetFieldTableTemplate(FSelectedNode);
    APath = TOrviBizTemplateHelper::BuildTablePath(ABizTemplate, FLocalTemplate, ABizClass, FLocalTemplateTitle);
    return true;
}

// The target is either a widget or a grid cell. A null pointer of either kind opens nothing and
// gives false, which makes Select return at once.
bool TBizClassSelectView::Popup(const TOrviPopupObject &APopupObject)
{
    if (QWidget *const *control = std::get_if<QWidget *>(&APopupObject); control && *control) {
        PopupDef(**control);
        return true;
    }
    if (const TGxCell *const *cell = std::get_if<const TGxCell *>(&APopupObject); cell && *cell) {
        PopupAtCell(**cell);
        return true;
    }
    return false;
}

void TBizClassSelectView::tvSelectTableDblClick()
{
    TGxTreeNode *node = tvSelectTable->CurNode();
    if (!node)
        return;
    IOrviBizTemplate *templ = TOrviBizTemplateTreeBuilder::GetFieldTableTemplate(node);
    IOrviBizClass *table = TOrviBizTemplateTreeBuilder::GetFieldTableMapClass(node);
    // A node that lacks a template or a class can't be chosen; the popup stays open.
    if (!templ || !table)
        return;
    // Starts as true so that a choice is accepted when no handler is set. A handler that clears it
    // keeps the popup open for another pick.
    bool allow = true;
    if (OnAcceptSelect)
        OnAcceptSelect(this, templ, table, allow);
    if (!allow)
        return;
    FSelectedNode = node;
    // Hiding the popup is what ends the event loop in Select.
    hide();
}
