/*
 * Lets the user pick one post, or check several, from a department tree and a post grid. InitView
 * fills the tree; a change of row loads that department into FSrcDepartment, and ShowPosts lists
 * its posts. In single mode ConfirmPost hands the current post to the callback and closes. Select
 * turns on multi mode by setting FCheckCol, after which FCheckedPosts holds the choice, since the
 * grid shows one department at a time. InitBizPageService must come before InitView, which queries
 * through that service.
 */
#include "PostSelectView.h"

#include "ErrorView.h"
#include "GxTreeNode.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviDataGrid.h"
#include "OrviDepartment.h"
#include "OrviDepartmentTreeFiller.h"
#include "OrviDlgButtonPanel.h"
#include "OrviFormPersister.h"
#include "OrviListForm.h"
#include "OrviMessageLayer.h"
#include "OrviTreeGridPopupMenuHelper.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// Titles start at column 1. A column count of pscCheck (4) covers columns 0 to 3, so the check
// column does not exist until Select asks for one more.
enum TPostSelectCol { pscName = 1, pscSuperior, pscDesc, pscCheck };

// Checks are compared by the whole line: "7=Clerk" does not match post 7 once it is named "Senior
// clerk".
QString PostLine(const TOrviOrganPost &APost)
{
    return APost.FID + u'=' + APost.FName;
}

} // namespace

TPostSelectView::TPostSelectView(QWidget *AOwner)
    : TOrviDropDownBaseView(AOwner, TConstruction::WithoutAppEvents), FDepartmentGrid(new TOrviTreeGrid(this)),
      FPostGrid(new TOrviDataGrid(this))
{
    setWindowFlags(Qt::Dialog);
    SetAutoHide(false);
    setWindowTitle(QStringLiteral("岗位选择"));
    resize(640, 420);
    FDepartmentGrid->setObjectName(QStringLiteral("gridDepartment"));
    TOrviTreeGridPopupMenuHelper::BuildDefPopMenu(*FDepartmentGrid);
    FPostGrid->setObjectName(QStringLiteral("gridPost"));
    FPostGrid->SetColCount(pscCheck);
    FPostGrid->SetRowCount(1);
    for (const auto &[col, title, width] : {std::tuple{int(pscName), u"岗位名称", 140},
                                            std::tuple{int(pscSuperior), u"上级岗位", 120},
                                            std::tuple{int(pscDesc), u"描述", 160}}) {
        FPostGrid->GetCells(col, 0).SetText(QString::fromUtf16(title));
        FPostGrid->Columns(col).Style().SetLocked(true);
        FPostGrid->SetColWidths(col, width);
    }
    FDepartmentGrid->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        ShowDepartmentOfRow(ARow);
    });
    // The mode is tested at the time of the click because Select may switch it after construction.
    // A row count of 1 means the title row alone, with no post to act on.
    FPostGrid->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble) && FPostGrid->RowCount() > 1)
            IsMultiSelect() ? TogglePostCheck(FPostGrid->CurRow()) : ConfirmPost();
    };
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    lists->addWidget(FDepartmentGrid, 2);
    lists->addWidget(FPostGrid, 3);
    layout->addLayout(lists, 1);
    // In multi mode the checks are already in FCheckedPosts, so OK just closes; in single mode
    // ConfirmPost may refuse and keep the dialog open.
    layout->addWidget(TOrviDlgButtonPanel::CreateOKCancel(*this, QStringLiteral("btnToolBar"), [this] {
        if (IsMultiSelect())
            done(mrOk);
        else
            ConfirmPost();
    }));
}

// Defined here because the unique_ptr members need the full types, which the header only declares.
TPostSelectView::~TPostSelectView() = default;

void TPostSelectView::InitView()
{
    if (!FFiller)
        FFiller = std::make_unique<TOrviDepartmentTreeFiller>();
    OrviFillOrganizationTree(FBizPageService, FListForm, *FFiller, *FDepartmentGrid);
    for (int col = 2; col < FDepartmentGrid->ColCount(); ++col)
        FDepartmentGrid->SetColVisible(col, false);
    FDepartmentGrid->SetCurRow(FDepartmentGrid->TreeRow());
    // Called directly so that the posts appear whether or not the grid reported a change of row.
    // If it did, the form id already matches and the department is not loaded twice.
    ShowDepartmentOfRow(FDepartmentGrid->TreeRow());
}

void TPostSelectView::ShowDepartmentOfRow(int ARow)
{
    const TGxTreeNode *node = FDepartmentGrid->GetRowNode(ARow);
    const QString id = node ? node->Note() : QString();
    if (id.isEmpty()) {
        FSrcDepartment.reset();
    } else if (!FSrcDepartment || FSrcDepartment->FormID() != id) {
        // Loaded into a local first. On failure the error is shown and FSrcDepartment becomes
        // null, so the grid empties rather than showing another department's posts, and choosing
        // the row again retries the load.
        auto department = std::make_unique<TOrviDepartment>(QString::fromUtf16(OrviOrganizationTemplate));
        try {
            TOrviFormReader::LoadForm(FBizPageService, QString::fromUtf16(OrviOrganizationTemplate), id, *department);
        } catch (const std::exception &E) {
            ShowException(E);
            department.reset();
        }
        FSrcDepartment = std::move(department);
    }
    ShowPosts();
}

void TPostSelectView::ShowPosts()
{
    const int count = FSrcDepartment ? FSrcDepartment->FPostManager.Count() : 0;
    // Row 0 holds the titles, so post index 2 stands in row 3, and three posts need four rows.
    FPostGrid->SetRowCount(count + 1);
    for (int index = 0; index < count; ++index) {
        const TOrviOrganPost &post = *FSrcDepartment->FPostManager.Items(index);
        FPostGrid->GetCells(pscName, index + 1).SetText(post.FName);
        FPostGrid->GetCells(pscSuperior, index + 1).SetText(post.SuperiorName());
        FPostGrid->GetCells(pscDesc, index + 1).SetText(post.Description());
        if (IsMultiSelect()) {
            FPostGrid->SetCellTypes(FCheckCol, index + 1, cellCheckBox);
            FPostGrid->GetCells(FCheckCol, index + 1).SetValue(FCheckedPosts.contains(PostLine(post)));
        }
    }
}

// The title row gives index -1 and so no post. The result belongs to FSrcDepartment and ends when
// another department is loaded.
TOrviOrganPost *TPostSelectView::CurrentPost() const
{
    const int index = FPostGrid->CurRow() - 1;
    if (!FSrcDepartment || index < 0 || index >= FSrcDepartment->FPostManager.Count())
        return nullptr;
    return FSrcDepartment->FPostManager.Items(index);
}

void TPostSelectView::ConfirmPost()
{
    TOrviOrganPost *post = CurrentPost();
    if (!post) {
        ShowHintMsg(QStringLiteral("请选择一个岗位!"), QStringLiteral("提示"));
        return;
    }
    // The callback runs while the post is still loaded; a receiver that wants to keep it must copy
    // it. The dialog closes whatever the callback decides.
    if (FOnObservePostEvent)
        FOnObservePostEvent(*post);
    done(mrOk);
}

void TPostSelectView::TogglePostCheck(int ARow)
{
    TGxCell &cell = FPostGrid->GetCells(FCheckCol, ARow);
    // FCheckedPosts is not changed here; the value handler set in Select follows the cell.
    cell.SetValue(!cell.GetAsBoolean());
}

bool TPostSelectView::Select(QStringList &APostList)
{
    // The check column, the checked lines and the handler must all be in place before ShowPosts,
    // which reads the first two while it fills the boxes. The view stays in multi mode afterwards.
    FCheckCol = pscCheck;
    FPostGrid->SetColCount(pscCheck + 1);
    FPostGrid->GetCells(FCheckCol, 0).SetText(QStringLiteral("选择"));
    FPostGrid->SetColWidths(FCheckCol, 50);
    FCheckedPosts = APostList;
    // Filling sets each box to its post's membership, so this stays true.
    FPostGrid->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        const int index = ARow - 1;
        if (ACol != FCheckCol || !FSrcDepartment || index < 0 || index >= FSrcDepartment->FPostManager.Count())
            return;
        const QString line = PostLine(*FSrcDepartment->FPostManager.Items(index));
        // Removing before adding keeps a line from appearing twice when a box is set to true
        // again.
        FCheckedPosts.removeAll(line);
        if (FPostGrid->GetCells(ACol, ARow).GetAsBoolean())
            FCheckedPosts << line;
    };
    ShowPosts();
    if (!ShowDlg())
        return false;
    // The caller's list is replaced only on OK. Lines whose department was never opened are still
    // in it.
    APostList = FCheckedPosts;
    return true;
}
