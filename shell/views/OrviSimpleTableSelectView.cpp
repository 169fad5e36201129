/*
 * Turns the drop-down into a blocking call. Both Select overloads differ only in how they pop the
 * view up; RunSelect then pumps events until the view is hidden. Meanwhile the base class calls
 * AcceptCurrentNode, which leaves its pick in FSelectedNode, and RunSelect resolves that node into
 * template, table and path.
 */
#include "OrviSimpleTableSelectView.h"

#include "GxTreeNode.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "VornTreeView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>

bool TOrviSimpleTableSelectView::Select(QWidget &APopupCtrl, IOrviBizTemplate *&ATemplate, IOrviBizClass *&ATable,
                                        QString &ATablePath, const TOrviAcceptSelectEvent &AHandler)
{
    return RunSelect([this, &APopupCtrl] { PopupDef(APopupCtrl); }, ATemplate, ATable, ATablePath, AHandler);
}

bool TOrviSimpleTableSelectView::Select(const TGxCell &APopupCell, IOrviBizTemplate *&ATemplate,
                                        IOrviBizClass *&ATable, QString &ATablePath,
                                        const TOrviAcceptSelectEvent &AHandler)
{
    return RunSelect([this, &APopupCell] { PopupAtCell(APopupCell); }, ATemplate, ATable, ATablePath, AHandler);
}

bool TOrviSimpleTableSelectView::RunSelect(const std::function<void()> &APopup, IOrviBizTemplate *&ATemplate,
                                           IOrviBizClass *&ATable, QString &ATablePath,
                                           const TOrviAcceptSelectEvent &AHandler)
{
    // The guard below puts the former handler back on either return.
    const TOrviAcceptSelectEvent previous = std::exchange(OnAcceptSelect, AHandler);
    const auto restore = qScopeGuard([this, &previous] { OnAcceptSelect = previous; });
    // Cleared first, so an earlier pick can't pass for an answer when the view closes without one.
    FSelectedNode = nullptr;
    APopup();
    while (isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    TOrviUserTemplate *templ = nullptr;
    TOrviTableMap *table = nullptr;
    // Template and table go through locals and the path is built last, so on false the caller's
    // three outputs keep their values.
    if (!FSelectedNode || !GetNodeSelection(FSelectedNode, templ, table, ATablePath))
        return false;
    ATemplate = templ;
    ATable = table;
    return true;
}

void TOrviSimpleTableSelectView::AcceptCurrentNode()
{
    TGxTreeNode *node = tvTable->CurNode();
    if (!node)
        return;
    if (!IsLocalNode(node)) {
        // Set before the loading test: if the tables are still being loaded, the flag outlives
        // this return and tvTableTreeNodeDelayLoad calls back here when they are in.
        FNeedTriggeDbClick = true;
        if (IsLoadingNode(*node))
            return;
    }
    const auto clear = qScopeGuard([this] { FNeedTriggeDbClick = false; });
    TOrviUserTemplate *templ = GetNodeTemplate(node);
    TOrviTableMap *table = GetNodeTableMap(node);
    // A folder has no template, so accepting one leaves the view open.
    if (!templ || !table)
        return;
    // Stored before the handler runs, so the handler can read SelectedNode(); a refusal resets it.
    FSelectedNode = node;
    bool isAccept = true;
    if (OnAcceptSelect)
        OnAcceptSelect(this, templ, table, isAccept);
    if (isAccept)
        hide();
    else
        FSelectedNode = nullptr;
}
