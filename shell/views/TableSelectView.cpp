/*
 * Turns the current node of a template and table tree into the user's choice. Accepting a node
 * ends in one of two ways: while RunModal has FIsShowModal set, the dialog just closes with result
 * 1 and the modal caller reads the tree's current node afterwards; otherwise OnSelectTable
 * receives template, table and path, and the drop-down hides. Nodes of the local template take
 * their own route, because their path is built from node captions and not from the template's
 * name. The lookups by path or caption move the current node first, so a later accept works on
 * what they found.
 */
#include "TableSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviCatalogTree.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateHelper.h"
#include "OrviUserTemplate.h"
#include "VornTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>

#include <algorithm>

bool TTableSelectView::GetSelectTableMap(TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATableMap,
                                         QString &ATablePath) const
{
    return GetNodeSelection(tvTable->CurNode(), ATemplate, ATableMap, ATablePath);
}

int TTableSelectView::GetTableImageIndex(const IOrviBizClass &ABizClass) const
{
    const TGxTree &tree = tvTable->Tree();
    for (int index = 0; index < tree.Count(); ++index) {
        const TGxTreeNode *node = tree.FindItem(index);
        const TOrviTableMap *table = GetNodeTableMap(node);
        // A template node is passed over even if GetNodeTableMap answers a table for it, so the
        // image is that of a table's own node.
        if (table && !IsTemplateNode(*node) && table->GetBizObject() == ABizClass.GetBizObject())
            return node->ImageIndex();
    }
    return -1;
}

bool TTableSelectView::GetTableMapByPath(const QString &ATablePath, TOrviUserTemplate *&ATemplate,
                                         TOrviTableMap *&ATableMap) const
{
    if (!TemplateBuffer())
        return false;
    // Exceptions derived from std::exception become false. The out parameters are not reset here,
    // so look at the result before using them.
    try {
        return TemplateBuffer()->GetTableMapByPath(ATablePath, ATemplate, ATableMap);
    } catch (const std::exception &) {
        return false;
    }
}

QString TTableSelectView::GetTablePath(const TOrviTableMap *ATableMap) const
{
    const TOrviUserTemplate *local = LocalTemplate();
    // Dereferences local, so it may run only after the null test to its left in the condition
    // below.
    const auto isLocal = [&] {
        return std::find(local->TableMaps().begin(), local->TableMaps().end(), ATableMap) != local->TableMaps().end();
    };
    if (local && isLocal()) {
        QString path;
        // The local template's path starts with its node's caption, the same name GetTablePath
        // gives for the template itself.
        TOrviTemplateFuncHelper::BuildOwnerTablePath(local, ATableMap, path, LocalTemplateNode()->Caption());
        return path;
    }
    return TemplateBuffer() ? TemplateBuffer()->GetTablePath(ATableMap) : QString();
}

QString TTableSelectView::GetTablePath(const TOrviUserTemplate *ATemplate) const
{
    if (!ATemplate)
        return QString();
    return ATemplate == LocalTemplate() ? LocalTemplateNode()->Caption() : ATemplate->GetName();
}

bool TTableSelectView::LocateTemplateNode(const QString &AName)
{
    // The current node is tested first so that, when several nodes share the caption, the
    // selection does not jump to the first of them.
    const TGxTreeNode *current = tvTable->CurNode();
    if (current && current->Caption() == AName)
        return true;
    TGxTreeNode *node = FindNode(AName, nkCaption);
    if (node)
        MakeCurrentNode(*node);
    return node != nullptr;
}

void TTableSelectView::InitPopupView(const TOrviSelectTableEvent &AOnSelectTable, TOrviUserTemplateBuffer *ABuffer,
                                     bool AOwned)
{
    MakeBorderless();
    SetShowBorder(true);
    OnSelectTable = AOnSelectTable;
    InitTemplateBuffer(ABuffer, AOwned);
    InitCatalogTree();
}

bool TTableSelectView::RunModal()
{
    // The accept methods read this flag while the dialog is open, so it is set before ShowDlg. The
    // guard clears it even on an exception; left true, a later drop-down choice would set a modal
    // result and never reach OnSelectTable.
    FIsShowModal = true;
    const auto reset = qScopeGuard([this] { FIsShowModal = false; });
    return ShowDlg();
}

bool TTableSelectView::ShowModalGetTableMap(TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATableMap)
{
    SetCaption(QStringLiteral("选择数据表"));
    if (!RunModal())
        return false;
    // Reached only after an accepted dialog; on cancel both out parameters keep their old values.
    // The table can be null, as the other users of GetNodeTableMap here allow for.
    const TGxTreeNode *node = tvTable->CurNode();
    ATemplate = GetNodeTemplate(node);
    ATableMap = GetNodeTableMap(node);
    return true;
}

bool TTableSelectView::ShowModalGetTemplate(TOrviUserTemplate *&ATemplate)
{
    if (!RunModal())
        return false;
    ATemplate = GetNodeTemplate(tvTable->CurNode());
    return true;
}

void TTableSelectView::SelectNodeByTablePath(const QString &ATablePath, bool ATakeValue)
{
    // Splits at the first dot: "Orders.Lines" has dot 6, giving template "Orders" and caption
    // "Lines". Later dots stay in the caption. An unknown template returns early, so nothing is
    // accepted.
    const qsizetype dot = ATablePath.indexOf(u'.');
    TGxTreeNode *node = FindNode(dot < 0 ? ATablePath : ATablePath.left(dot), nkNote);
    if (!node)
        return;
    MakeCurrentNode(*node);
    node->Expand();
    if (dot >= 0) {
        const QString caption = ATablePath.mid(dot + 1);
        for (int index = 0; index < node->ChildCount(); ++index) {
            TGxTreeNode *child = node->Items(index);
            // Compares the table's own caption, not the node's. Without a match the template node
            // stays current, and ATakeValue then accepts that one.
            if (const TOrviTableMap *table = GetNodeTableMap(child); table && table->Caption() == caption) {
                MakeCurrentNode(*child);
                break;
            }
        }
    }
    if (ATakeValue)
        AcceptCurrentNode();
}

void TTableSelectView::AcceptCurrentNode()
{
    const TGxTreeNode *node = tvTable->CurNode();
    if (!node)
        return;
    if (IsLocalNode(node)) {
        AcceptLocalNode(*node);
        return;
    }
    // Set before the loading test and left true when the node is still loading, so the pending
    // accept is remembered. The guard comes after that return and clears the flag once the accept
    // is carried out, even if the handler throws.
    FNeedTriggeDbClick = true;
    if (IsLoadingNode(*node))
        return;
    const auto clear = qScopeGuard([this] { FNeedTriggeDbClick = false; });
    AcceptTemplateNode(*node);
}

// The path of a local node is its captions from the top, joined with ".".
void TTableSelectView::AcceptLocalNode(const TGxTreeNode &ANode)
{
    if (FIsShowModal) {
        SetModalResult(1);
        return;
    }
    QStringList captions;
    for (const TGxTreeNode *node = &ANode; node; node = node->Parent())
        captions.prepend(node->Caption());
    if (OnSelectTable)
        OnSelectTable(LocalTemplate(), GetNodeTableMap(&ANode), captions.join(u'.'));
    // Hides even without a handler, whereas AcceptTemplateNode stays open in that case.
    DoAutoHide();
}

void TTableSelectView::AcceptTemplateNode(const TGxTreeNode &ANode)
{
    TOrviUserTemplate *templ = GetNodeTemplate(&ANode);
    if (!templ)
        return;
    // Comes after the template test, so a node without a template cannot close the dialog.
    if (FIsShowModal) {
        SetModalResult(1);
        return;
    }
    if (!OnSelectTable)
        return;
    // In template-only mode the template's master table and plain name stand for the choice,
    // whichever node below it is current.
    if (OnlyShowTemplateName()) {
        OnSelectTable(templ, templ->GetMasterTableMap(), templ->GetName());
    } else {
        TOrviTableMap *table = nullptr;
        QString path;
        // A node that gives no selection leaves the drop-down open.
        if (!GetNodeSelection(&ANode, templ, table, path))
            return;
        OnSelectTable(templ, table, path);
    }
    DoAutoHide();
}

void TTableSelectView::GotoPrompterNode(TGxTreeNode *ASrcNode)
{
    TTableSelectBaseView::GotoPrompterNode(ASrcNode);
    // Runs after the base call, because it accepts whichever node is current by then.
    if (OnlyShowTemplateName())
        AcceptCurrentNode();
}

void TTableSelectView::PrompterFilter(TGxTreeNode *AParentNode, bool &IsFilter, bool &IsContinueSubWhenFilter)
{
    TTableSelectBaseView::PrompterFilter(AParentNode, IsFilter, IsContinueSubWhenFilter);
    // Replaces the base's answer for IsFilter but keeps its IsContinueSubWhenFilter. A null parent
    // gives false.
    if (OnlyShowTemplateName())
        IsFilter = AParentNode && IsTemplateNode(*AParentNode);
}

bool TTableSelectView::CanListTemplate(const TOrviCatalogNode &ANode)
{
    // Starts true, so a template is listed when there is no handler or the handler leaves the flag
    // alone.
    bool isLoad = true;
    if (OnBeforeLoadTemplateNode)
        OnBeforeLoadTemplateNode(ANode.TemplateName, ANode.FormID, isLoad);
    return isLoad;
}
