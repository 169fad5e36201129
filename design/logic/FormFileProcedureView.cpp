/*
 * Edits the names a form's tables and fields have in a file, for saving and loading alike.
 * InitProcedure stores the procedure, InitParam builds the tree, and InnerInitView binds the
 * stored mapping to its nodes. From then on each edit of a name goes straight into the procedure's
 * mapping, while the caption and file path are written only in Save. Two maps keyed by tree node
 * link rows to mapping items, and they also decide which rows are tinted. InitProcedure has to run
 * before InitParam, because the direction text is taken from the procedure's type.
 */
#include "FormFileProcedureView.h"

#include "GxCell.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviBizTemplateTreeBuilder.h"
#include "OrviFormFileProcedure.h"
#include "OrviImportMapConfig.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviPropDefine.h"
#include "OrviUserTemplateDesignHelper.h"
#include "WidgetKit.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace FormFileProcedureViewP {

// The tint of a row bound to a mapping (RGB 238, 238, 255).
constexpr TColor BoundRowColor = 16772846;

} // namespace FormFileProcedureViewP

TFormFileProcedureView::TFormFileProcedureView(QWidget *AOwner) : TParamProcedureView(AOwner)
{
    using namespace WidgetKit;
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtCaption);
    edtBtnFileName =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("文件路径"), "edtBtnFileName", "btnFileName");
    body->addWidget(Label(*this, QStringLiteral("数据项映射")));
    treeGridTable = Named<TVornTreeGrid>(*this, "treeGridTable");
    treeGridTable->SetShowDefaultPopupMenu(false);
    treeGridTable->SetShowHeaderMenu(false);
    // Columns count from 0, so the last index, 3, needs four columns.
    treeGridTable->SetColCount(FOutFormCol + 1);
    treeGridTable->SetTreeColumn(FSelfFormCol);
    treeGridTable->SetExpandRowCount(0);
    treeGridTable->SetColWidths(FSelfFormCol, 200);
    treeGridTable->SetColWidths(FDirectionCol, 40);
    treeGridTable->SetColWidths(FOutFormCol, 200);
    treeGridTable->Columns(FSelfFormCol).SetTitle(QStringLiteral("本表单数据项"));
    treeGridTable->Columns(FSelfFormCol).Style().SetLocked(true);
    treeGridTable->Columns(FDirectionCol).Style().SetLocked(true);
    treeGridTable->Columns(FOutFormCol).SetTitle(QStringLiteral("表单文件中的数据项"));
    body->addWidget(treeGridTable, 1);
    treeGridTable->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
    // The tint is worked out from the two maps at paint time, so code that adds or drops a binding
    // also has to repaint the row.
    treeGridTable->OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
        const TGxTreeNode *node = treeGridTable->GetRowNode(ACoord.y());
        if (ACoord.x() >= treeGridTable->FixedColCount() && node && (FTableMaps.count(node) || FFieldMaps.count(node)))
            AColor = FormFileProcedureViewP::BoundRowColor;
    };
}

TFormFileProcedureView::~TFormFileProcedureView() = default;

void TFormFileProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    // The reference cast throws std::bad_cast for a procedure of another type, whereas the pointer
    // cast below just yields null, which means loading. Only the address is kept, so the procedure
    // must outlive its use here.
    FOperateProcedure = &dynamic_cast<TOrviFormFileProcedure &>(AProcedure);
    const bool saving = dynamic_cast<TOrviSaveFormFileProcedure *>(FOperateProcedure) != nullptr;
    setWindowTitle(saving ? QStringLiteral("保存表单到文件") : QStringLiteral("加载本地表单文件"));
}

QString TFormFileProcedureView::DirectionText() const
{
    return dynamic_cast<TOrviSaveFormFileProcedure *>(FOperateProcedure) ? QStringLiteral(">>") : QStringLiteral("<<");
}

void TFormFileProcedureView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                       TOrviClientFormula *AClientFormula,
                                       TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate)
{
    TParamProcedureView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    BuildTree();
}

// The maps are emptied first because their keys are addresses of nodes from the previous tree. The
// bindings come back only when InnerInitView runs.
void TFormFileProcedureView::BuildTree()
{
    FTableMaps.clear();
    FFieldMaps.clear();
    TOrviBizTemplateTreeBuilder builder;
    builder.FOnLoadingSubBizClass = [](IOrviBizClass *ABizClass, bool &IsAllow) {
        IsAllow = !TOrviUserTemplateDesignHelper::IsSysTable(ABizClass->GetCaption());
    };
    builder.BuildTemplateFieldTree(SrcTemplate(), *treeGridTable, true);
    treeGridTable->ExpandAll();
    treeGridTable->Columns(FDirectionCol).SetTitle(DirectionText());
    // The cell is set as well as the caption, since the checks read names from cells.
    if (TGxTreeNode *root = RootNode()) {
        root->SetCaption(QStringLiteral("本表单"));
        treeGridTable->GetCells(FSelfFormCol, RowOf(root)).SetText(root->Caption());
    }
    for (int row = treeGridTable->TreeRow(); row < treeGridTable->RowCount(); ++row)
        if (TOrviBizTemplateTreeBuilder::IsFieldNode(treeGridTable->GetRowNode(row)))
            treeGridTable->GetCells(FDirectionCol, row).SetText(DirectionText());
}

TGxTreeNode *TFormFileProcedureView::RootNode() const
{
    return treeGridTable->TreeVirtualRoot()->FindItem(0);
}

// Searches row by row and gives -1 for a node that is not in the grid. Callers use the result as a
// row without testing it, so they must pass nodes of the current tree.
int TFormFileProcedureView::RowOf(const TGxTreeNode *ANode) const
{
    for (int row = treeGridTable->TreeRow(); row < treeGridTable->RowCount(); ++row)
        if (treeGridTable->GetRowNode(row) == ANode)
            return row;
    return -1;
}

QString TFormFileProcedureView::CellText(int ACol, const TGxTreeNode *ANode) const
{
    return treeGridTable->GetCells(ACol, RowOf(ANode)).GetText();
}

void TFormFileProcedureView::InnerInitView()
{
    edtCaption->setText(FOperateProcedure->Caption);
    edtBtnFileName->setText(FOperateProcedure->FileName);
    if (TGxTreeNode *root = RootNode())
        BindTable(*root, FOperateProcedure->MapConfig());
}

// Binds a table node and then, recursively, its detail tables. Stored entries whose field or table
// is no longer in the tree are removed, and the removal is reported as a change.
void TFormFileProcedureView::BindTable(TGxTreeNode &ANode, TOrviImportMapConfigItem &AItem)
{
    FTableMaps[&ANode] = &AItem;
    treeGridTable->GetCells(FOutFormCol, RowOf(&ANode)).SetText(AItem.ClassMap().DestProp);
    TOrviPropMapItemList &fields = AItem.PropMapList();
    // Runs backwards because the body may remove the current entry: with three entries, removing
    // index 1 shifts only index 2, already handled, and index 0 is still reached.
    for (int i = fields.Count() - 1; i >= 0; --i) {
        TOrviPropMapItem &map = fields.At(i);
        int row = treeGridTable->TreeRow();
        while (row < treeGridTable->RowCount() &&
               (!TOrviBizTemplateTreeBuilder::IsFieldNode(treeGridTable->GetRowNode(row)) ||
                treeGridTable->GetRowNode(row)->Data() != map.MapedSrc()))
            ++row;
        if (row < treeGridTable->RowCount()) {
            treeGridTable->GetCells(FOutFormCol, row).SetText(map.DestProp);
            FFieldMaps[treeGridTable->GetRowNode(row)] = &map;
        } else {
            fields.Remove(&map);
            DoChanged();
        }
    }
    TOrviImportMapConfigItemList &tables = AItem.SubMapConfigList();
    for (int i = tables.Count() - 1; i >= 0; --i) {
        TOrviImportMapConfigItem &sub = tables.At(i);
        TGxTreeNode *child = nullptr;
        // Only direct children are compared, by the definition they carry. A stored table without
        // a match is dropped together with everything nested in it.
        for (int c = 0; !child && c < ANode.ChildCount(); ++c)
            if (TOrviBizTemplateTreeBuilder::IsTableNode(ANode.Items(c)) && ANode.Items(c)->Data() == sub.ClassDefine())
                child = ANode.Items(c);
        if (child) {
            BindTable(*child, sub);
        } else {
            tables.Remove(&sub);
            DoChanged();
        }
    }
}

// Climbs to the nearest bound ancestor, then creates the missing items on the way back down. With
// only the root bound and B inside A, a call for B creates A's item first and B's within it. The
// root must already be bound, as that is what ends the recursion.
TOrviImportMapConfigItem &TFormFileProcedureView::MappingOf(TGxTreeNode &ATableNode)
{
    if (const auto found = FTableMaps.find(&ATableNode); found != FTableMaps.end())
        return *found->second;
    TOrviImportMapConfigItem &parent = MappingOf(*ATableNode.Parent());
    TOrviImportMapConfigItem *item =
        parent.SubMapConfigList().AddMapConfigItem(static_cast<TOrviObjectField *>(ATableNode.Data()));
    FTableMaps[&ATableNode] = item;
    // The edited row may be a field's, so the table's own row needs its repaint here.
    treeGridTable->InvalidateRow(RowOf(&ATableNode), 1);
    return *item;
}

void TFormFileProcedureView::CellValueChanged(int ACol, int ARow)
{
    TGxTreeNode *node = treeGridTable->GetRowNode(ARow);
    // Cell writes made while the view is updating must not be stored back as edits.
    if (UpdateCtrl().IsUpdating() || ACol != FOutFormCol || !node || !RootNode())
        return;
    const QString text = treeGridTable->GetCells(ACol, ARow).GetText().trimmed();
    const bool isTable = TOrviBizTemplateTreeBuilder::IsTableNode(node);
    // This runs before the text is looked at, so even clearing a cell can create an empty table
    // mapping; RemoveEmptyMappings takes it out again in CheckSave.
    TOrviImportMapConfigItem &table = MappingOf(isTable ? *node : *node->Parent());
    if (isTable) {
        table.ClassMap().DestProp = text;
    } else if (!text.isEmpty()) {
        // The subscript inserts a null pointer for an unbound node, and the reference lets the new
        // item fill that slot at once.
        TOrviPropMapItem *&map = FFieldMaps[node];
        if (!map)
            map = table.PropMapList().AddPropMapItem(TOrviBizTemplateTreeBuilder::GetField(node), text);
        map->DestProp = text;
    } else if (const auto found = FFieldMaps.find(node); found != FFieldMaps.end()) {
        // List entry and binding go together, so no pointer to a removed item stays behind and the
        // row loses its tint.
        table.PropMapList().Remove(found->second);
        FFieldMaps.erase(found);
    }
    treeGridTable->InvalidateRow(ARow, 1);
    DoChanged();
}

void TFormFileProcedureView::Warn(const QString &AMsg, int ARow)
{
    treeGridTable->ChangeCurrent(QPoint(FOutFormCol, ARow), true, true);
    ShowWarningMsg(AMsg, QStringLiteral("警告"));
}

// A row without a mapped name counts under its own caption. If field A is mapped to "B" and its
// sibling B is unmapped, both count as "B" and the check fails. Fields and detail tables of one
// parent share the same set of names; nested tables are checked separately.
bool TFormFileProcedureView::CheckDuplicates(const TGxTreeNode &ATableNode)
{
    const auto effectiveName = [this](const TGxTreeNode *ANode) {
        const QString mapped = CellText(FOutFormCol, ANode);
        return mapped.isEmpty() ? CellText(FSelfFormCol, ANode) : mapped;
    };
    std::map<QString, int> seen;
    for (int i = 0; i < ATableNode.ChildCount(); ++i) {
        const TGxTreeNode *child = ATableNode.Items(i);
        if (TOrviBizTemplateTreeBuilder::IsTableNode(child) && !CheckDuplicates(*child))
            return false;
        const QString name = effectiveName(child);
        // A failed emplace returns the existing entry, so the message quotes the row of the first
        // occurrence while the cursor goes to the second.
        const auto [first, isNew] = seen.emplace(name, RowOf(child));
        if (!isNew) {
            Warn(QStringLiteral("表[%1]的映射属性值[%2]在第%3行重复出现,请检查!")
                     .arg(effectiveName(&ATableNode), name)
                     .arg(first->second),
                 RowOf(child));
            return false;
        }
    }
    return true;
}

bool TFormFileProcedureView::CheckTableNames()
{
    // Only the direct parent of a named field needs a name. A table that merely contains such a
    // table does not, and the root is exempt.
    std::set<const TGxTreeNode *> namedTables;
    for (const auto &[node, map] : FFieldMaps)
        namedTables.insert(node->Parent());
    for (int row = treeGridTable->TreeRow(); row < treeGridTable->RowCount(); ++row) {
        const TGxTreeNode *node = treeGridTable->GetRowNode(row);
        if (node != RootNode() && namedTables.count(node) &&
            treeGridTable->GetCells(FOutFormCol, row).GetText().trimmed().isEmpty()) {
            Warn(QStringLiteral("表[%1]的映射值不能为空！请检查!").arg(CellText(FSelfFormCol, node)), row);
            return false;
        }
    }
    return true;
}

// Nested tables are cleaned before their parent is judged, so one pass is enough: if unnamed A
// holds only an empty B, B goes first and A then counts as empty too. The item passed in is itself
// never removed, which keeps the root bound.
void TFormFileProcedureView::RemoveEmptyMappings(TOrviImportMapConfigItem &AItem)
{
    TOrviImportMapConfigItemList &tables = AItem.SubMapConfigList();
    for (int i = tables.Count() - 1; i >= 0; --i) {
        TOrviImportMapConfigItem &sub = tables.At(i);
        RemoveEmptyMappings(sub);
        if (!sub.ClassMap().DestProp.isEmpty() || sub.PropMapList().Count() > 0 || sub.SubMapConfigList().Count() > 0)
            continue;
        // The binding has to go too, or MappingOf would hand out the removed item.
        std::erase_if(FTableMaps, [&sub](const auto &ABinding) { return ABinding.second == &sub; });
        tables.Remove(&sub);
    }
}

bool TFormFileProcedureView::CheckSave()
{
    TGxTreeNode *root = RootNode();
    if (!root)
        return true;
    if (!CheckDuplicates(*root) || !CheckTableNames())
        return false;
    // Reached only after both checks pass, so a refused save leaves the mappings as they were.
    RemoveEmptyMappings(FOperateProcedure->MapConfig());
    treeGridTable->update();
    return true;
}

// The name mappings are already in the procedure by now.
QObject *TFormFileProcedureView::Save()
{
    FOperateProcedure->Caption = edtCaption->text();
    FOperateProcedure->FileName = edtBtnFileName->text().trimmed();
    FChanged = false;
    return nullptr;
}
