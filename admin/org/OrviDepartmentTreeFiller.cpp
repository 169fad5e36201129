/*
 * Fills a tree grid with departments, then prunes the disabled ones. OrviFillOrganizationTree
 * refreshes the list form and passes its tables to UpdateFillData, which leaves the rows to the
 * base filler. The overrides add to that fill: InitFieldIndexes finds the disabled column,
 * FillTreeNode sets pictures and notes disabled nodes in FHideNodeList. Deletion waits until the
 * fill is over, and sorting comes last.
 */
#include "OrviDepartmentTreeFiller.h"

#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "ImageList.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviGridUpdateBracket.h"
#include "OrviListForm.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <algorithm>

void TOrviDepartmentTreeFiller::UpdateFillData(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable,
                                               TGxCustomTreeGrid &ALoadGrid)
{
    FHideNodeList.clear();
    // InitDeapartmnetNodeImg reads cells through FLoadGrid, so it must be set before the base fill
    // starts.
    FLoadGrid = &ALoadGrid;
    ALoadGrid.SetShowTreeLine(false);
    {
        const TOrviGridUpdateBracket bracket(ALoadGrid);
        ALoadGrid.SetTreeImageList(&OrganizationImages());
    }
    TOrviFormListTreeFiller::UpdateFillData(ATableMap, ADataTable, ALoadGrid);
    if (!FIsIgnoreDisabledItem)
        RemoveHiddenNodes();
    FHideNodeList.clear();
    ALoadGrid.SortTree(1, 1, true);
}

// A disabled node under another disabled node goes with that one's subtree.
void TOrviDepartmentTreeFiller::RemoveHiddenNodes()
{
    const auto isNoted = [this](const TGxTreeNode *ANode) {
        return std::find(FHideNodeList.begin(), FHideNodeList.end(), ANode) != FHideNodeList.end();
    };
    // Tops are collected before anything is deleted, as the walk needs live parents. If A and its
    // descendant B are both noted, the walk from B stops at A, so only A is deleted and B goes
    // with it.
    std::vector<TGxTreeNode *> tops;
    for (TGxTreeNode *node : FHideNodeList) {
        TGxTreeNode *parent = node->Parent();
        while (parent && !isNoted(parent))
            parent = parent->Parent();
        if (!parent)
            tops.push_back(node);
    }
    for (TGxTreeNode *node : tops)
        node->Delete(true);
}

void TOrviDepartmentTreeFiller::InitDeapartmnetNodeImg(TGxTreeNode &ANode) const
{
    // With the tree starting at row 1, major index 4 reads row 5. A grid without column 3 yields
    // no branches.
    const std::int32_t row = FLoadGrid->TreeRow() + ANode.MajorIndex();
    const bool isBranch = FLoadGrid->ColCount() > 3 && FLoadGrid->GetCells(3, row).GetAsBoolean();
    const bool isTop = !ANode.Parent() || ANode.Parent() == FLoadGrid->TreeVirtualRoot();
    ANode.SetImageIndex(isBranch || isTop ? 0 : 1);
}

void TOrviDepartmentTreeFiller::InitFieldIndexes(const TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable)
{
    TOrviFormListTreeFiller::InitFieldIndexes(ATableMap, ADataTable);
    FDisabledDataColIndex =
        FIsIgnoreDisabledItem ? -1 : ADataTable.FindDataColumnIndex(QStringLiteral("m_disabled"));
}

void TOrviDepartmentTreeFiller::FillTreeNode(TGxTreeNode &ANode, TOrviDataRow &ADataRow)
{
    TOrviFormListTreeFiller::FillTreeNode(ANode, ADataRow);
    InitDeapartmnetNodeImg(ANode);
    if (FDisabledDataColIndex >= 0 && ADataRow.GetAsBoolean(FDisabledDataColIndex))
        FHideNodeList.push_back(&ANode);
}

plat::TImageList &TOrviDepartmentTreeFiller::OrganizationImages()
{
    // Built on the first call, which needs the QApplication for its style, and kept from then on.
    // The icon order sets the picture numbers: home 0, folder 1.
    static plat::TImageList *images = [] {
        auto *list = new plat::TImageList(16, 16);
        const QStyle &style = *QApplication::style();
        for (const QStyle::StandardPixmap icon : {QStyle::SP_DirHomeIcon, QStyle::SP_DirIcon}) {
            const QImage image = style.standardIcon(icon).pixmap(16, 16).toImage();
            list->Add(image, QImage());
        }
        return list;
    }();
    return *images;
}

void OrviFillOrganizationTree(const TOrviBizPageService &ABizPageService, std::unique_ptr<TOrviListForm> &AListForm,
                              TOrviDepartmentTreeFiller &AFiller, TGxCustomTreeGrid &AGrid)
{
    // The page service is handed over only when the form is made; later calls reuse that form and
    // just refresh it.
    if (!AListForm) {
        AListForm = std::make_unique<TOrviListForm>(QString::fromUtf16(OrviOrganizationTemplate), 9999);
        AListForm->InitPageService(ABizPageService);
    }
    AListForm->UpdateForm();
    AFiller.UpdateFillData(*AListForm->TableMap(), *AListForm->DataTable(), AGrid);
}
