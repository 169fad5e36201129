/*
 * Shows the department tree beside an edit panel and keeps the two in step. InitBizView reads the
 * list form, loads the template and fills the tree; a change of current row then goes through
 * OpenRow to the panel's OpenUrl, which fetches that department. A save comes back through
 * AfterDepartmentSaved, which updates the one row or refills the tree. Code that changes rows
 * itself does so under a TOrviUpdateScope, which silences the row handlers, and opens the
 * department afterwards. A node's Note holds its form id, and an empty one marks a department not
 * yet saved.
 */
#include "OrgnizationView.h"

#include "ErrorView.h"
#include "Exception.h"
#include "GxDataGridColumn.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBatchFormListView.h"
#include "OrviBizViewUrl.h"
#include "OrviDataGrid.h"
#include "OrviDepartmentTreeFiller.h"
#include "OrviExceptionMessage.h"
#include "OrviFormActionExecutor.h"
#include "OrviDataTable.h"
#include "OrviFormPermission.h"
#include "OrviFormPersister.h"
#include "OrviListForm.h"
#include "OrviMessageLayer.h"
#include "OrviPageInfo.h"
#include "OrviNetResponse.h"
#include "OrviTableMap.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"

#include <QtCore/QUrl>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TOrgnizationDepartmentView::TOrgnizationDepartmentView(TOrgnizationView &AOrgnizationView, QWidget *AOwner)
    : TDepartmentView(AOwner), FOrgnizationView(AOrgnizationView)
{
}

bool TOrgnizationDepartmentView::Save()
{
    if (!TDepartmentView::Save())
        return false;
    // The first save gives a new department its form id, so the panel's address changes from the
    // blank form to the edit form. OpenUrl and CanLeaveRow compare against this address to tell
    // which department is shown.
    if (SrcDepartment() && !SrcDepartment()->IsNew())
        FEditUrl = FOrgnizationView.GetEditUrl(SrcDepartment()->FormID());
    return true;
}

void TOrgnizationDepartmentView::OpenUrl(const QString &AUrl)
{
    // The same address means no new fetch, so edits in the panel survive when its own row is
    // opened again.
    if (AUrl == FEditUrl)
        return;
    TOrviPageService *service = FOrgnizationView.GetPageService();
    TOrviStringResponse response;
    TOrviGetFormExecutor::Execute(*service, FOrgnizationView.GetFullUrl(AUrl), QString(), response);
    if (!GetPageService())
        InitPageService(service);
    InitView(response, QString());
    // Kept as the parent at load time, so that AfterDepartmentSaved can tell whether the save
    // moved the department.
    FOpenedParentFormID = SrcDepartment()->FSuperiorFormID;
    // Set only after the fetch and InitView have passed. If either throws, the old address stays
    // and the same row can be opened again.
    FEditUrl = AUrl;
    QTabWidget &tab = FOrgnizationView.DepartmentTab();
    tab.setTabText(0, SrcDepartment()->IsNew() ? QStringLiteral("新建部门")
                                               : QStringLiteral("编辑部门[%1]").arg(SrcDepartment()->FName));
}

void TOrgnizationDepartmentView::AfterDepartmentSaved()
{
    // A new parent moves the row and its descendants to another place, so the whole tree is
    // queried again. Otherwise rewriting the one row is enough.
    if (SrcDepartment()->FSuperiorFormID != FOpenedParentFormID) {
        FOpenedParentFormID = SrcDepartment()->FSuperiorFormID;
        FOrgnizationView.FillTree(true);
    } else {
        TOrviTableMap &table = *FOrgnizationView.ListForm().TableMap();
        const std::unique_ptr<TOrviFormDataTable> row =
            SrcDepartment()->BuildDataTable(table.TreeKeyFieldName(), table.TreeParentKeyFieldName());
        // Writes to the current row, so that row must still be the saved department's. CanLeaveRow
        // keeps this true by saving before the move takes place.
        FOrgnizationView.UpdateFormRow(*row);
    }
    FOrgnizationView.DepartmentTab().setTabText(0, QStringLiteral("编辑部门[%1]").arg(SrcDepartment()->FName));
}

bool TOrgnizationDepartmentView::LoadSuperiorList(const QString &, TOrviDepartmentTagList &AList)
{
    TOrviTreeGrid &tree = FOrgnizationView.Tree();
    int nameCol = -1;
    int codeCol = -1;
    // Runs from right to left, so the leftmost column wins when a title occurs twice. A title that
    // is not found leaves -1, and the candidate gets an empty text for it.
    for (int col = tree.ColCount() - 1; col >= 1; --col) {
        if (tree.Columns(col).Title() == QStringLiteral("名称"))
            nameCol = col;
        else if (tree.Columns(col).Title() == QStringLiteral("代码"))
            codeCol = col;
    }
    const QString self = SrcDepartment() ? SrcDepartment()->FormID() : QString();
    TGxTreeNode *node = tree.TreeVirtualRoot()->FirstChild();
    while (node) {
        // A department placed under itself or a descendant would make a loop. Going on from the
        // node after the last descendant skips the whole subtree; a node without descendants just
        // steps to the next.
        if (!self.isEmpty() && node->Note() == self) {
            node = node->LastPosterity() ? node->LastPosterity()->NextNode() : node->NextNode();
            continue;
        }
        const int row = tree.TreeRow() + node->MajorIndex();
        // A row without a form id is an unsaved department and cannot be named as a parent.
        if (!node->Note().isEmpty())
            AList.AddInfo(nameCol < 0 ? QString() : tree.GetCells(nameCol, row).GetText(),
                          codeCol < 0 ? QString() : tree.GetCells(codeCol, row).GetText(), node->Note());
        node = node->NextNode();
    }
    return true;
}

TOrgnizationView::TOrgnizationView(QWidget *AOwner)
    : TOrviBizView(AOwner), FFiller(std::make_unique<TOrviDepartmentTreeFiller>()),
      FPermissions(std::make_unique<TOrviFormPermissions>()), FTree(new TOrviTreeGrid(this)),
      FFindEdit(new QLineEdit(this)), FDepartmentTab(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("组织机构"));
    FFiller->FIsIgnoreDisabledItem = true;
    FTree->setObjectName(QStringLiteral("tvDepartment"));
    FFindEdit->setObjectName(QStringLiteral("edtFind"));
    FDepartmentView = new TOrgnizationDepartmentView(*this, FDepartmentTab);
    FDepartmentTab->addTab(FDepartmentView, QStringLiteral("新建部门"));
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *findRow = new QHBoxLayout;
    auto *find = new QToolButton(left);
    find->setText(QStringLiteral("查找"));
    findRow->addWidget(FFindEdit, 1);
    findRow->addWidget(find);
    leftLayout->addLayout(findRow);
    leftLayout->addWidget(FTree, 1);
    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(FDepartmentTab);
    split->setSizes({300, 500});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateToolBar());
    layout->addWidget(split, 1);
    connect(find, &QToolButton::clicked, this, [this] { FindNext(); });
    connect(FFindEdit, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    // Asked before the current row changes; refusing keeps the selection, and with it the panel,
    // where it is.
    FTree->OnCellCanSelect = [this](TGxCustomGrid *, std::int32_t, std::int32_t ARow, bool &AAllow) {
        AAllow = CanLeaveRow(ARow);
    };
    // Stays quiet during an update scope. FillTree, AddDepartment and DeleteDepartment move the
    // row inside one and then open the right address themselves.
    FTree->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        if (!GetUpdateCtrl().IsUpdating())
            OpenRow(ARow);
    });
    // A click on the row that is already current changes nothing, so a double click offers a way
    // to open it, for instance after a failed fetch.
    FTree->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            OpenRow(FTree->CurRow());
    };
}

TOrgnizationView::~TOrgnizationView() = default;

QToolBar *TOrgnizationView::CreateToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbOrganization"));
    bar->addAction(QStringLiteral("保存"), this, [this] { Save(); });
    // Save also returns true when nothing was changed, so the view stays open only when a save did
    // not go through.
    bar->addAction(QStringLiteral("退出"), this, [this] {
        if (Save())
            CloseView();
    });
    bar->addAction(QStringLiteral("添加部门"), this, [this] { AddDepartment(false); });
    bar->addAction(QStringLiteral("添加子部门"), this, [this] { AddDepartment(true); });
    bar->addAction(QStringLiteral("编辑部门"), this, [this] { OpenRow(FTree->CurRow()); });
    bar->addAction(QStringLiteral("删除部门"), this, [this] { DeleteDepartment(); });
    bar->addAction(QStringLiteral("刷新"), this, [this] { Refresh(); });
    FBatchImportAction = bar->addAction(QStringLiteral("批量导入"), this, [this] { BatchImport(); });
    return bar;
}

void TOrgnizationView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    UpdateCaption(QStringLiteral("组织机构"));
    // The list form is made once and reused when the view is initialised again.
    if (!FListForm) {
        FListForm = std::make_unique<TOrviListForm>(QString(), 9999);
        FListForm->InitPageService(CreateBizPageService());
    }
    FListForm->ReadFromJson(AContent);
    // Must come before FillTree, which opens a department through an address built from
    // FTemplateName, and before the permission test on the next line.
    LoadTemplate();
    FBatchImportAction->setVisible(FPermissions->HasPermission(QStringLiteral("batchImport")));
    FillTree(false);
    if (FTree->Tree().VirtualRoot()->ChildCount() == 1)
        FTree->Expand(1);
    FFindEdit->setFocus();
}

void TOrgnizationView::LoadTemplate()
{
    try {
        QString templateJson;
        TOrviFormReader::LoadTemplate(*this, *FListForm, templateJson);
        const plat::JsonPtr json = plat::TJsonNode::Parse(templateJson);
        FTemplateName = json->GetString(QStringLiteral("templateName"));
        FListForm->SetTemplateName(FTemplateName);
        // Cleared first so that permissions from an earlier load do not linger. A template without
        // a permission list leaves the set empty.
        FPermissions->Clear();
        if (const plat::JsonPtr permissions = json->Get(QStringLiteral("permissionList")))
            for (const plat::JsonPtr &permission : permissions->Elements())
                FPermissions->Add(permission->AsString());
    } catch (const std::exception &E) {
        throw Exception(QStringLiteral("加载组织机构模板时出错.") + ExceptionMessage(E));
    }
}

// Looks the row up without making nodes for the rows below the tree, so that
// the row a deleted department leaves is not taken for a new department.
const TGxTreeNode *TOrgnizationView::RowNode(int ARow) const
{
    // Turns a grid row into an index in the tree: with the tree starting at row 1, row 4 is node
    // 3.
    return FTree->Tree().FindItem(ARow - FTree->TreeRow());
}

QString TOrgnizationView::RowFormID(int ARow) const
{
    const TGxTreeNode *node = RowNode(ARow);
    return node ? node->Note() : QString();
}

// RowFormID is empty both for a new department and for a row without a node, so the node is
// checked as well.
bool TOrgnizationView::IsNewRow(int ARow) const
{
    return RowNode(ARow) && RowFormID(ARow).isEmpty();
}

void TOrgnizationView::FillTree(bool IsRefresh)
{
    // Read before the fill, which can change the rows. It is the fallback when the panel's
    // department is not in the new tree.
    const int noted = FTree->Tree().Count() == 0 ? FTree->TreeRow() : FTree->CurRow();
    try {
        const TOrviUpdateScope update(GetUpdateCtrl());
        if (IsRefresh) {
            FListForm->PageInfo().PageSize = -1;
            FListForm->UpdateForm();
        }
        FFiller->UpdateFillData(*FListForm->TableMap(), *FListForm->DataTable(), *FTree);
        // Room for the tree's indent beside the names.
        FTree->SetColWidths(FTree->TreeColumn(), 180);
        if (FTree->Tree().Count() == 0) {
            FDepartmentTab->hide();
            return;
        }
        // Prefers the department shown in the panel, wherever its row is now. Otherwise the old
        // row is kept within the tree: with 5 nodes from row 1, an old row 9 becomes row 5.
        const QString shown = FDepartmentView->SrcDepartment() ? FDepartmentView->SrcDepartment()->FormID() : QString();
        const TGxTreeNode *node = shown.isEmpty() ? nullptr : TOrviFormListTreeFiller::FindNode(shown, *FTree);
        const int row = node ? FTree->TreeRow() + node->MajorIndex()
                             : qBound(FTree->TreeRow(), noted, FTree->TreeRow() + FTree->Tree().Count() - 1);
        FTree->ChangeCurrent(QPoint(1, row), true, true);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("更新组织机构出错"), E, true);
        return;
    }
    // Runs after the update scope has ended, since the move above opened nothing. If the panel
    // already shows this department, OpenUrl returns without fetching it again.
    OpenRow(FTree->CurRow());
}

QString TOrgnizationView::GetEditUrl(const QString &AFormID)
{
    if (AFormID.isEmpty())
        return GetNewUrl(QString());
    return TOrviFormUrl::GetFormUri(nullptr, *this, FTemplateName, AFormID);
}

QString TOrgnizationView::GetNewUrl(const QString &AParentID)
{
    const QString url = TOrviFormUrl::GetNewFormUri(nullptr, *this, FTemplateName);
    if (AParentID.isEmpty())
        return url;
    // Encoding keeps the id in one piece: "a&b" becomes "a%26b". All three texts go into one arg
    // call, because chained calls could take a percent escape in an earlier text for a
    // placeholder.
    return QStringLiteral("%1?%2=%3").arg(url, QStringLiteral("parentId"),
                                          QString::fromLatin1(QUrl::toPercentEncoding(AParentID)));
}

void TOrgnizationView::UpdateFormRow(TOrviDataTable &ADataTable)
{
    FFiller->UpdateFillRowData(*FListForm->TableMap(), ADataTable, *FTree, FTree->CurRow());
}

void TOrgnizationView::OpenRow(int ARow)
{
    const QString id = RowFormID(ARow);
    // Covers rows without a node and new departments, whose panel AddDepartment opens itself.
    if (id.isEmpty())
        return;
    FDepartmentTab->show();
    try {
        FDepartmentView->OpenUrl(GetEditUrl(id));
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// Decides on a move by what the current row holds. A saved department is saved without asking, and
// a failed save blocks the move; a new one is saved or discarded as the user answers.
bool TOrgnizationView::CanLeaveRow(int ARow)
{
    const int current = FTree->CurRow();
    if (GetUpdateCtrl().IsUpdating() || ARow == current)
        return true;
    // The row is not new here, so an empty id means it has no node and there is nothing to lose.
    // No save is needed either when the panel already shows the target.
    if (!IsNewRow(current))
        return RowFormID(current).isEmpty() || FDepartmentView->EditUrl() == GetEditUrl(RowFormID(ARow)) ||
               FDepartmentView->Save();
    if (QueryYesNoMsg(QStringLiteral("是否对新建部门进行保存"), QStringLiteral("询问")))
        return FDepartmentView->Save();
    // The unsaved row goes; the move then lands on the department it aimed at.
    const QString target = RowFormID(ARow);
    {
        const TOrviUpdateScope update(GetUpdateCtrl());
        FTree->GetRowNode(current)->Delete(true);
    }
    // Queued so that the new move starts after the grid has finished the one being refused here.
    QMetaObject::invokeMethod(
        this, [this, target] { MoveToDepartment(target); }, Qt::QueuedConnection);
    return false;
}

void TOrgnizationView::MoveToDepartment(const QString &AFormID)
{
    if (const TGxTreeNode *node = TOrviFormListTreeFiller::FindNode(AFormID, *FTree))
        FTree->ChangeCurrent(QPoint(1, FTree->TreeRow() + node->MajorIndex()), true, true);
}

void TOrgnizationView::AddDepartment(bool IsChild)
{
    // Only one unsaved row may exist at a time, as the panel holds a single department.
    if (IsNewRow(FTree->CurRow())) {
        ShowHintMsg(QStringLiteral("您正在新建部门,在新建过程中无法新建其他部门"), QStringLiteral("提示"));
        return;
    }
    if (!Save())
        return;
    TGxTreeNode *current = FTree->GetRowNode(FTree->CurRow());
    // A child goes under the current node, a sibling under that node's parent. The virtual root is
    // turned into null, which stands for the top level below.
    TGxTreeNode *parent = IsChild ? current : (current ? current->Parent() : nullptr);
    if (parent == FTree->TreeVirtualRoot())
        parent = nullptr;
    TGxTreeNode *node = nullptr;
    {
        // Inside the scope the move to the new row neither asks to leave the old one nor opens
        // anything; the blank form is fetched afterwards with the parent's id.
        const TOrviUpdateScope update(GetUpdateCtrl());
        if (parent)
            parent->Expand();
        node = FTree->Tree().AddNode(parent);
        node->SetImageIndex(parent ? 1 : 0);
        FTree->ChangeCurrent(QPoint(1, FTree->TreeRow() + node->MajorIndex()), true, true);
    }
    FDepartmentTab->show();
    try {
        FDepartmentView->OpenUrl(GetNewUrl(parent ? parent->Note() : QString()));
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TOrgnizationView::DeleteDepartment()
{
    TGxTreeNode *node = FTree->GetRowNode(FTree->CurRow());
    if (!node)
        return;
    if (node->HasChildren()) {
        ShowWarningMsg(QStringLiteral("该节点下有子节点，不允许删除"), QStringLiteral("警告"));
        return;
    }
    if (!QueryYesNoMsg(QStringLiteral("确定删除选中部门节点吗?"), QStringLiteral("询问")))
        return;
    // Both values are read now because the node is gone after Delete.
    const int index = node->MajorIndex();
    const bool isSaved = !node->Note().isEmpty();
    // The stored department is deleted first, so a failure leaves the row in place. An unsaved one
    // exists only in the tree and needs no call.
    if (isSaved) {
        try {
            TOrviFormSaver::DelForm(*this, FTemplateName, node->Note());
        } catch (const std::exception &E) {
            ShowExceptionWithText(QStringLiteral("删除部门失败"), E, true);
            return;
        }
    }
    {
        const TOrviUpdateScope update(GetUpdateCtrl());
        node->Delete(true);
    }
    ShowHintMsg(QStringLiteral("删除成功!"), QStringLiteral("提示"));
    const int count = FTree->Tree().Count();
    if (count == 0)
        return;
    // After a saved department the row that moved up is taken, or the last one: index 4 of 5 rows
    // gives min(4, 3) = 3. After an unsaved one it is the row before, so index 3 gives 2 and index
    // 0 stays 0.
    const int next = isSaved ? qMin(index, count - 1) : qMax(index - 1, 0);
    {
        const TOrviUpdateScope update(GetUpdateCtrl());
        FTree->ChangeCurrent(QPoint(1, FTree->TreeRow() + next), true, true);
    }
    OpenRow(FTree->TreeRow() + next);
}

// Shows any exception and reports it as false, so callers can simply stop and leave the edits in
// the panel.
bool TOrgnizationView::Save()
{
    if (!FDepartmentView->GetIsChanged())
        return true;
    try {
        return FDepartmentView->Save();
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("保存部门时出错!"), E, true);
        return false;
    }
}

bool TOrgnizationView::CanClose()
{
    if (!FDepartmentView->GetIsChanged())
        return true;
    const int answer = QueryYesNoCancelMsg(QStringLiteral("是否保存部门信息"), QStringLiteral("询问"));
    // No closes and drops the edits, yes closes only if the save succeeds, and cancel keeps the
    // view open.
    return answer == mrNo || (answer == mrYes && Save());
}

void TOrgnizationView::Refresh()
{
    if (Save())
        FillTree(true);
}

void TOrgnizationView::BatchImport()
{
    if (!Save())
        return;
    try {
        TBatchFormListView::Execute(*this);
    } catch (const std::exception &E) {
        ShowException(E);
    }
    // Runs after a failed import as well as a successful one, so the tree is queried again either
    // way.
    FillTree(true);
}

void TOrgnizationView::FindNext()
{
    const QString text = FFindEdit->text().toUpper();
    const int first = FTree->TreeRow();
    const int rows = FTree->Tree().Count();
    if (text.isEmpty() || rows == 0)
        return;
    const int cols = FTree->ColCount() - FTree->FixedColCount();
    // Numbers the cells row by row without the fixed columns. With 4 rows of 2 such columns, the
    // last cell is 3 * 2 + 1 = 7, and the next step wraps to 8 % 8 = 0, the first cell.
    const int start = (FTree->CurRow() - first) * cols + (FTree->CurCol() - FTree->FixedColCount());
    // The last step lands on the starting cell, so a match there is found when no other exists.
    for (int step = 1; step <= rows * cols; ++step) {
        const int cell = (start + step) % (rows * cols);
        const int row = first + cell / cols;
        const int col = FTree->FixedColCount() + cell % cols;
        const QString value = FTree->GetCells(col, row).GetText();
        if (value.isEmpty() || !FTree->GetColVisible(col) || !value.toUpper().contains(text))
            continue;
        // The match may lie under collapsed nodes, so its ancestors are opened before it becomes
        // current.
        for (TGxTreeNode *parent = FTree->GetRowNode(row)->Parent(); parent; parent = parent->Parent())
            parent->Expand();
        FTree->ChangeCurrent(QPoint(col, row), true, true);
        return;
    }
}
