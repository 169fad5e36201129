#pragma once
// The organisation's departments in a tree grid, from the form list of the
// organisation template: branches and top departments show picture 0, the
// others picture 1, rows are sorted by column 1, and unless disabled
// departments are kept, each disabled department is removed from the tree
// with its whole subtree. Main thread only.

#include "OrviTreeFormListFiller.h"

#include <memory>
#include <vector>

namespace plat {
class TImageList;
}
class TOrviBizPageService;
class TOrviListForm;

// The name of the organisation template, whose forms are the departments.
inline constexpr char16_t OrviOrganizationTemplate[] = u"组织机构";

class TOrviDepartmentTreeFiller : public TOrviFormListTreeFiller
{
public:
    void UpdateFillData(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable, TGxCustomTreeGrid &ALoadGrid);
    // Picture 0 for a branch (the row's third column true) or a node without
    // parent node, 1 for any other department.
    void InitDeapartmnetNodeImg(TGxTreeNode &ANode) const;
    // The two pictures of the organisation tree.
    static plat::TImageList &OrganizationImages();

    // True keeps disabled departments.
    bool FIsIgnoreDisabledItem = false;

protected:
    void InitFieldIndexes(const TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable) override;
    void FillTreeNode(TGxTreeNode &ANode, TOrviDataRow &ADataRow) override;

private:
    void RemoveHiddenNodes();

    std::vector<TGxTreeNode *> FHideNodeList;
    TGxCustomTreeGrid *FLoadGrid = nullptr;
    int FDisabledDataColIndex = -1;
};

// Queries the organisation template's form list (page size 9999, made on
// first use in AListForm) through the record and fills AGrid; raises when
// the query or the fill fails.
void OrviFillOrganizationTree(const TOrviBizPageService &ABizPageService, std::unique_ptr<TOrviListForm> &AListForm,
                              TOrviDepartmentTreeFiller &AFiller, TGxCustomTreeGrid &AGrid);
