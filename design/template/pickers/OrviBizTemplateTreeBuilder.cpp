/*
 * Builds trees of a template's tables and fields, or of its class hierarchy, and reads definitions
 * back from the nodes. Building marks each node with a note for its kind and stores the matching
 * definition as its data; the lookups test the note first and only then cast the data. Field trees
 * go one level of detail tables deep, while the class trees follow either one path from the top
 * down to a class or the whole hierarchy. The builders change the tree inside an update bracket.
 */
#include "OrviBizTemplateTreeBuilder.h"

#include "GxCell.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviBizClassViewHelper.h"
#include "OrviGridUpdateBracket.h"
#include "OrviPropDefine.h"
#include "VornTreeView.h"

#include <vector>

namespace OrviBizTemplateTreeBuilderP {

// The data must be a TOrviObjectField, because GetFieldTableMapClassObj casts it back to that type
// on the strength of the table note alone. A null parent is passed for a root.
TGxTreeNode *AddTableNode(TGxCustomTreeGrid &ATreeView, TGxTreeNode *AParent, const QString &ACaption,
                          TOrviObjectField *ADefine, int AImageIndex)
{
    TGxTreeNode *node = ATreeView.Tree().AddNode(AParent);
    node->SetCaption(ACaption);
    node->SetNote(TOrviBizTemplateTreeBuilder::TableNote);
    node->SetData(ADefine);
    node->SetImageIndex(AImageIndex);
    return node;
}

// Works on the nodes already in the tree, so it has to run after filling. Nodes that get no state
// here keep the one they were created with.
void GiveCheckBoxes(TGxTree &ATree, bool AOnTables)
{
    for (int i = 0; i < ATree.Count(); ++i) {
        TGxTreeNode *node = ATree.Items(i);
        if (TOrviBizTemplateTreeBuilder::IsFieldNode(node) ||
            (AOnTables && TOrviBizTemplateTreeBuilder::IsTableNode(node)))
            node->SetCheckState(csUnChecked);
    }
}

// The chain from ABizClass up to the top, top first; a class that stands
// for the template is the template.
std::vector<IOrviBizClass *> ClassChain(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass)
{
    std::vector<IOrviBizClass *> chain;
    // Inserting at the front turns the upward walk around: for C inside B inside A the chain
    // becomes A, B, C. A null class gives an empty chain.
    for (IOrviBizClass *bizClass = ABizClass; bizClass; bizClass = bizClass->GetParent())
        chain.insert(chain.begin(), ATemplate && ATemplate->IsSame(bizClass) ? ATemplate : bizClass);
    return chain;
}

TGxTreeNode *RootFor(TGxCustomTreeGrid &ATreeView, const IOrviBizClass &ATop)
{
    TGxTreeNode *root = ATreeView.TreeVirtualRoot();
    // Compares definition pointers, not captions, and looks only at the top level. Null tells the
    // caller to add a new root.
    for (int i = 0; i < root->ChildCount(); ++i)
        if (root->Items(i)->Data() == ATop.GetBizClassPropDefine())
            return root->Items(i);
    return nullptr;
}

} // namespace OrviBizTemplateTreeBuilderP

void TOrviBizTemplateTreeBuilder::BuildTemplateFieldTree(IOrviBizTemplate *ATemplate, TVornTreeView &ATreeView,
                                                         TOrviFieldTypes AFieldTypeRestrict, bool AIsShowCheckBox,
                                                         bool AIsShowTableCheckBox, bool AIsShowStateField,
                                                         bool IsRootSelfForm) const
{
    const TOrviGridUpdateBracket bracket(ATreeView);
    // Cleared before the template is tested, so a null template leaves an empty tree and not the
    // previous one.
    ATreeView.Tree().Clear();
    if (!ATemplate)
        return;
    FillTemplateTree(*ATemplate, ATreeView, IsRootSelfForm ? QStringLiteral("本表单") : ATemplate->GetName(),
                     AFieldTypeRestrict, AIsShowStateField);
    // AIsShowTableCheckBox has an effect only when AIsShowCheckBox is set too.
    if (AIsShowCheckBox)
        OrviBizTemplateTreeBuilderP::GiveCheckBoxes(ATreeView.Tree(), AIsShowTableCheckBox);
}

void TOrviBizTemplateTreeBuilder::BuildTemplateFieldTree(IOrviBizTemplate *ATemplate, TVornTreeGrid &ATreeView,
                                                         bool AIsShowStateField) const
{
    const TOrviGridUpdateBracket bracket(ATreeView);
    ATreeView.Tree().Clear();
    if (!ATemplate)
        return;
    // The empty restriction admits fields of every type.
    FillTemplateTree(*ATemplate, ATreeView, ATemplate->GetName(), {}, AIsShowStateField);
    const TGxTree &tree = ATreeView.Tree();
    // The grid's cells get their own copy of the captions. Node i of the tree's flat order belongs
    // to row TreeRow() + i, so this runs once all nodes exist.
    for (int i = 0; i < tree.Count(); ++i)
        ATreeView.GetCells(ATreeView.TreeColumn(), ATreeView.TreeRow() + i).SetText(tree.Items(i)->Caption());
}

void TOrviBizTemplateTreeBuilder::FillTemplateTree(IOrviBizTemplate &ATemplate, TGxCustomTreeGrid &ATreeView,
                                                   const QString &ARootCaption, TOrviFieldTypes AFieldTypeRestrict,
                                                   bool AIsShowStateField) const
{
    using OrviBizTemplateTreeBuilderP::AddTableNode;
    TGxTreeNode *root =
        AddTableNode(ATreeView, nullptr, ARootCaption, ATemplate.GetBizClassPropDefine(), FSingleTableImageIndex);
    // Must come before the detail tables are added: UpdateTableDataProps first deletes all
    // children of the node it fills, and would take table nodes under the root with them. It also
    // puts the template's own fields ahead of its tables.
    TOrviBizClassViewHelper::UpdateTableDataProps(root, &ATemplate, AIsShowStateField, AFieldTypeRestrict,
                                                  FFieldImageIndex, FStateFieldImageIndex);
    TOrviBizClassViewHelper::InitSubBizClassCtrl(&ATemplate, [&](TOrviObjectField *ATable) {
        if (!IsSubBizClassAllowed(ATable->BizClass()))
            return;
        TGxTreeNode *node = AddTableNode(ATreeView, root, ATable->Caption(), ATable, FVertTableImageIndex);
        TOrviBizClassViewHelper::UpdateTableDataProps(node, ATable->BizClass(), AIsShowStateField,
                                                      AFieldTypeRestrict, FFieldImageIndex, FStateFieldImageIndex);
    });
}

bool TOrviBizTemplateTreeBuilder::IsSubBizClassAllowed(IOrviBizClass *ABizClass) const
{
    // Without a handler every detail table is admitted. The handler receives whatever BizClass()
    // returned, which may be null for a table without a class.
    bool allow = true;
    if (FOnLoadingSubBizClass)
        FOnLoadingSubBizClass(ABizClass, allow);
    return allow;
}

int TOrviBizTemplateTreeBuilder::FillDirectionImage(const IOrviBizClass &ABizClass) const
{
    switch (ABizClass.GetFillDirection()) {
    case lfdVect: return FVertTableImageIndex;
    case lfdHorz: return FHornTableImageIndex;
    case lfdCross: return FCrossTableImageIndex;
    case lfdNone: break;
    }
    // Reached for lfdNone and for any value outside the listed directions.
    return FSingleTableImageIndex;
}

TGxTreeNode *TOrviBizTemplateTreeBuilder::AddClassNode(TGxCustomTreeGrid &ATreeView, TGxTreeNode *AParent,
                                                       const IOrviBizClass &ABizClass, const QString &ACaption) const
{
    return OrviBizTemplateTreeBuilderP::AddTableNode(ATreeView, AParent, ACaption, ABizClass.GetBizClassPropDefine(),
                                                     FillDirectionImage(ABizClass));
}

void TOrviBizTemplateTreeBuilder::BuildBizClassTree(IOrviBizTemplate *ATemplate, IOrviBizTemplate *ALocalTemplate,
                                                    const QString &ALocalTemplateAlias, IOrviBizClass *ABizClass,
                                                    TGxCustomTreeGrid &ATreeView, bool IsClearBeforeBuild) const
{
    const std::vector<IOrviBizClass *> chain = OrviBizTemplateTreeBuilderP::ClassChain(ATemplate, ABizClass);
    // Returns before clearing, so a null class leaves the tree as it was even when
    // IsClearBeforeBuild is set.
    if (chain.empty())
        return;
    const TOrviGridUpdateBracket bracket(ATreeView);
    if (IsClearBeforeBuild)
        ATreeView.Tree().Clear();
    TGxTreeNode *parent = IsClearBeforeBuild ? nullptr : OrviBizTemplateTreeBuilderP::RootFor(ATreeView, *chain[0]);
    // A root that was found stands for chain[0], so adding starts at 1. With the chain A, B, C and
    // A already in the tree, B goes under A and C under B. Only the root is looked up; the classes
    // below it get new nodes on each call.
    for (std::size_t i = parent ? 1 : 0; i < chain.size(); ++i) {
        const IOrviBizClass &bizClass = *chain[i];
        const bool isLocal = ALocalTemplate && ALocalTemplate->IsSame(&bizClass);
        parent = AddClassNode(ATreeView, parent, bizClass, isLocal ? ALocalTemplateAlias : bizClass.GetCaption());
    }
}

void TOrviBizTemplateTreeBuilder::BuildBizClassTree(IOrviBizTemplate *ATemplate, const QString &ATempalteAlias,
                                                    TGxCustomTreeGrid &ATreeView, bool IsClearBeforeBuild) const
{
    const TOrviGridUpdateBracket bracket(ATreeView);
    // Here clearing comes before the null test, so a null template with IsClearBeforeBuild empties
    // the tree. Without clearing, a further root is added with no search for an existing one.
    if (IsClearBeforeBuild)
        ATreeView.Tree().Clear();
    if (!ATemplate)
        return;
    TGxTreeNode *root =
        AddClassNode(ATreeView, nullptr, *ATemplate, ATempalteAlias.isEmpty() ? ATemplate->GetCaption() : ATempalteAlias);
    AddSubClassNodes(ATreeView, root, *ATemplate);
}

void TOrviBizTemplateTreeBuilder::AddSubClassNodes(TGxCustomTreeGrid &ATreeView, TGxTreeNode *AParent,
                                                   const IOrviBizClass &ABizClass) const
{
    for (int i = 0; i < ABizClass.GetObjPropDefineCount(); ++i) {
        const TOrviObjectField *table = ABizClass.GetObjPropDefine(i);
        // A table without a class is skipped, as there is nothing to take an image, a definition
        // or further tables from.
        if (!table || !table->BizClass())
            continue;
        TGxTreeNode *node = AddClassNode(ATreeView, AParent, *table->BizClass(), table->Caption());
        // Goes down to any depth and ends at classes with no detail tables, so it relies on no
        // class containing itself.
        AddSubClassNodes(ATreeView, node, *table->BizClass());
    }
}

bool TOrviBizTemplateTreeBuilder::IsTableNode(const TGxTreeNode *ANode)
{
    return ANode && ANode->Note() == TableNote;
}

bool TOrviBizTemplateTreeBuilder::IsFieldNode(const TGxTreeNode *ANode)
{
    return ANode && ANode->Note() == FieldNote;
}

TOrviField *TOrviBizTemplateTreeBuilder::GetField(const TGxTreeNode *ANode)
{
    // The note guards the cast: a table node's data is a different type.
    return IsFieldNode(ANode) ? static_cast<TOrviField *>(ANode->Data()) : nullptr;
}

TOrviObjectField *TOrviBizTemplateTreeBuilder::GetFieldTableMapClassObj(const TGxTreeNode *ANode)
{
    // A field node hangs directly under its table's node, so one step up is enough. A table node
    // answers for itself.
    if (IsFieldNode(ANode))
        ANode = ANode->Parent();
    return IsTableNode(ANode) ? static_cast<TOrviObjectField *>(ANode->Data()) : nullptr;
}

IOrviBizClass *TOrviBizTemplateTreeBuilder::GetFieldTableMapClass(const TGxTreeNode *ANode)
{
    const TOrviObjectField *define = GetFieldTableMapClassObj(ANode);
    return define ? define->BizClass() : nullptr;
}

IOrviBizTemplate *TOrviBizTemplateTreeBuilder::GetFieldTableTemplate(const TGxTreeNode *ANode)
{
    IOrviBizClass *top = GetFieldTableMapClass(ANode);
    // Climbs the class hierarchy, not the tree, so the result does not depend on how many levels
    // the tree shows.
    while (top && top->GetParent())
        top = top->GetParent();
    return top ? top->QueryBizTemplate() : nullptr;
}

QString TOrviBizTemplateTreeBuilder::GetNodeExpress(const TGxTreeNode *ANode)
{
    QString express;
    for (const TGxTreeNode *node = ANode; node; node = node->Parent())
        express = express.isEmpty() ? node->Caption() : QStringLiteral("%1.%2").arg(node->Caption(), express);
    return express;
}

void TOrviBizTemplateTreeBuilder::UpdateFieldPropCaption(const TOrviField *AField, TGxCustomTreeGrid &ATreeView)
{
    const TGxTree &tree = ATreeView.Tree();
    // Goes on after a match, so every node showing the field is renamed. The null test keeps a
    // null field from matching nodes that have no data.
    for (int i = 0; AField && i < tree.Count(); ++i)
        if (tree.Items(i)->Data() == AField)
            tree.Items(i)->SetCaption(AField->Caption());
}
