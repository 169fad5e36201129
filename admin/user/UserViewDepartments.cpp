// The user view's departments and posts, and its batch page.

#include "DepartmentSelectView.h"
#include "ErrorView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviDepartment.h"
#include "OrviDepartmentTreeFiller.h"
#include "OrviExceptionMessage.h"
#include "OrviFormPersister.h"
#include "OrviGroupPanel.h"
#include "OrviMessageLayer.h"
#include "OrviRoleFiller.h"
#include "OrviServiceControls_p.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"
#include "OrviUserInfo.h"
#include "UserView.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

enum TUserBatchCol { ubcStatus, ubcAccount, ubcName, ubcPassword };
constexpr int UserBatchRows = 100;

// The password column of the batch page: dots shown, a password edit typed in.
class TUserBatchPasswordDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &AValue, const QLocale &) const override
    {
        return QString(AValue.toString().size(), QChar(0x25CF));
    }
    QWidget *createEditor(QWidget *AParent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(AParent);
        edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
};

// The user's reference to a post of the organisation.
std::unique_ptr<TOrviPostRef> UserPostRef(const TOrviPostRef &APost)
{
    auto result = std::make_unique<TOrviPostRef>();
    result->Assign(APost);
    return result;
}

QString UserBatchText(const QTableWidget &AGrid, int ARow, int ACol)
{
    const QTableWidgetItem *item = AGrid.item(ARow, ACol);
    return item ? item->text() : QString();
}

} // namespace

TOrviDepartmentBuffer::TOrviDepartmentBuffer(TOrviBaseFormDlg &AView) : FView(AView) {}

TOrviDepartmentBuffer::~TOrviDepartmentBuffer() = default;

TOrviDepartment *TOrviDepartmentBuffer::GetDepartment(const QString &AID)
{
    for (const auto &department : FDepartments)
        if (department->FormID() == AID)
            return department.get();
    auto department = std::make_unique<TOrviDepartment>(QString::fromUtf16(OrviOrganizationTemplate));
    try {
        TOrviFormReader::LoadForm(FView.CreateBizPageService(), department->ClassTemplateName(), AID, *department);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("加载岗位出错"), E, true);
        return nullptr;
    }
    department->SetFormID(AID);
    FDepartments.push_back(std::move(department));
    return FDepartments.back().get();
}

QWidget *TUserView::CreateDepartmentPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *tools = new QHBoxLayout;
    btnAddDepartment = OrviNamed(new QPushButton(QStringLiteral("添加"), page), "btnAddDepartment");
    btnDelDepartment = OrviNamed(new QPushButton(QStringLiteral("删除"), page), "btnDelDepartment");
    btnSetMainDepartment = OrviNamed(new QPushButton(QStringLiteral("设置为主部门"), page), "btnSetMainDepartment");
    btnSetMainPost = OrviNamed(new QPushButton(QStringLiteral("设置为主岗位"), page), "btnSetMainPost");
    for (QPushButton *button : {btnAddDepartment, btnDelDepartment, btnSetMainDepartment, btnSetMainPost})
        tools->addWidget(button);
    tools->addStretch(1);
    layout->addLayout(tools);
    FDepartmentGroupPanel = new TOrviGroupPanel(page);
    FDepartmentGroupPanel->installEventFilter(this);
    DepartmentTree().SetTreeImageList(&TOrviDepartmentTreeFiller::OrganizationImages());
    auto *content = new QHBoxLayout(FDepartmentGroupPanel->ContentPnl());
    content->setContentsMargins(10, 0, 0, 0);
    FPostView = new TOrviVornGridNaviTreeView(FDepartmentGroupPanel->ContentPnl());
    FPostView->setObjectName(QStringLiteral("FPostView"));
    FPostView->SetBgColor(FDepartmentGroupPanel->BgColor());
    FPostView->ActiveRowStyle().SetBgColor(0x7CB1CB);
    FPostView->SetHotTrackColor(0xFEFDFC);
    content->addWidget(FPostView);
    layout->addWidget(FDepartmentGroupPanel, 1);
    DepartmentTree().SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        TGxTreeNode *node = DepartmentTree().GetRowNode(ARow);
        DepartmentChanged(node ? static_cast<TOrviDepartmentRef *>(node->Data()) : nullptr);
    });
    FPostView->OnTreeNodeCheckChanged = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { PostCheckChanged(*ANode); };
    connect(btnAddDepartment, &QPushButton::clicked, this, [this] { AddDepartments(); });
    connect(btnDelDepartment, &QPushButton::clicked, this, [this] { DeleteDepartment(); });
    connect(btnSetMainDepartment, &QPushButton::clicked, this, [this] { SetMainDepartment(); });
    connect(btnSetMainPost, &QPushButton::clicked, this, [this] { SetMainPost(); });
    return page;
}

TOrviVornGridNaviTreeView &TUserView::DepartmentTree() const
{
    return *FDepartmentGroupPanel->GroupTree();
}

void TUserView::OrderDepartments()
{
    TOrviDepartmentRefManager &departments = FUserInfo->FDepartList;
    if (departments.Count() == 0)
        return;
    TOrviDepartmentRef *main = departments.FindMainDepartment();
    if (!main) {
        main = departments.First();
        departments.SetMainDepartment(main);
        if (main->FPostList.Count() > 0 && !main->FindMainPost())
            main->SetMainPost(main->FPostList.First());
    }
    departments.Move(departments.IndexOf(main), 0);
    if (TOrviPostRef *post = main->FindMainPost())
        main->FPostList.Move(main->FPostList.IndexOf(post), 0);
}

void TUserView::RebuildDepartmentList()
{
    TOrviVornGridNaviTreeView &tree = DepartmentTree();
    {
        const TOrviUpdateScope update(tree);
        tree.Tree().Clear();
        for (TOrviDepartmentRef *department : FUserInfo->FDepartList)
            tree.Tree().AddNode(nullptr)->SetData(department);
    }
    RefreshDepartmentCaptions();
    tree.SetCurRow(tree.TreeRow());
    DepartmentChanged(FUserInfo->FDepartList.Count() > 0 ? FUserInfo->FDepartList.First() : nullptr);
}

void TUserView::RefreshDepartmentCaptions()
{
    TGxTree &tree = DepartmentTree().Tree();
    for (int index = 0; index < tree.Count(); ++index) {
        TGxTreeNode &node = *tree.FindItem(index);
        const auto *department = static_cast<TOrviDepartmentRef *>(node.Data());
        node.SetCaption(department->FName + (department->FIsMain ? QStringLiteral("(主)") : QStringLiteral("(兼职)")));
        node.SetImageIndex(department->FIsMain ? 0 : 1);
    }
}

void TUserView::DepartmentChanged(TOrviDepartmentRef *ADepartment)
{
    FCurrDepmartment = ADepartment;
    btnSetMainDepartment->setEnabled(ADepartment && !ADepartment->FIsMain);
    btnSetMainPost->setVisible(ADepartment && ADepartment->FIsMain);
    if (ADepartment)
        ShowPosts(*ADepartment);
    else
        FPostView->Tree().Clear();
}

// The organisation's posts, the user's first (in their order) and checked;
// a held post that left its department is dropped from the user.
void TUserView::ShowPosts(TOrviDepartmentRef &ADepartment)
{
    const TOrviUpdateScope update(*FPostView);
    const TOrviUpdateScope quiet(GetUpdateCtrl());
    FPostView->Tree().Clear();
    TOrviDepartment *organ = FDepartmentBuffer->GetDepartment(ADepartment.FID);
    FPostView->setEnabled(organ != nullptr);
    if (!organ) {
        for (TOrviPostRef *post : ADepartment.FPostList)
            FPostView->Tree().AddNode(nullptr)->SetCaption(post->GetDisplay());
        return;
    }
    for (int index = ADepartment.FPostList.Count() - 1; index >= 0; --index) {
        TOrviPostRef *held = ADepartment.FPostList.Items(index);
        const TOrviOrganPost *post = organ->FPostManager.FindByID(held->FID);
        if (!post) {
            ADepartment.FPostList.Delete(index);
            continue;
        }
        held->FName = post->FName;
        held->FCode = post->FCode;
    }
    for (TOrviPostRef *held : ADepartment.FPostList) {
        TGxTreeNode *node = FPostView->Tree().AddNode(nullptr);
        node->SetNote(held->FID);
        node->SetData(held);
        node->SetCheckState(csChecked);
    }
    for (const TOrviOrganPost *post : organ->FPostManager)
        if (!ADepartment.FindPostByID(post->FID)) {
            TGxTreeNode *node = FPostView->Tree().AddNode(nullptr);
            node->SetNote(post->FID);
            node->SetCheckState(csUnChecked);
        }
    RefreshPostCaptions();
}

void TUserView::RefreshPostCaptions()
{
    TOrviDepartment *organ = FCurrDepmartment ? FDepartmentBuffer->GetDepartment(FCurrDepmartment->FID) : nullptr;
    TGxTree &tree = FPostView->Tree();
    for (int index = 0; organ && index < tree.Count(); ++index) {
        TGxTreeNode &node = *tree.FindItem(index);
        const TOrviOrganPost *post = organ->FPostManager.FindByID(node.Note());
        const auto *held = static_cast<TOrviPostRef *>(node.Data());
        node.SetCaption((post ? post->FName : QString()) + (held && held->FIsMain ? QStringLiteral("(主)") : QString()));
    }
}

void TUserView::PostCheckChanged(TGxTreeNode &ANode)
{
    if (GetUpdateCtrl().IsUpdating() || !FCurrDepmartment)
        return;
    TOrviDepartment *organ = FDepartmentBuffer->GetDepartment(FCurrDepmartment->FID);
    const TOrviOrganPost *post = organ ? organ->FPostManager.FindByID(ANode.Note()) : nullptr;
    if (!post)
        return;
    if (ANode.Checked()) {
        ANode.SetData(FCurrDepmartment->FPostList.Add(UserPostRef(*post)));
    } else if (auto *held = static_cast<TOrviPostRef *>(ANode.Data())) {
        ANode.SetData(nullptr);
        FCurrDepmartment->FPostList.Remove(held);
    }
    SetIsChanged(true);
    RefreshPostCaptions();
}

bool TUserView::EnsureDepartmentPicker()
{
    if (FDepartmentSelectView)
        return true;
    auto picker = std::make_unique<TDepartmentSelectView>(this);
    picker->InitBizPageService(CreateBizPageService());
    try {
        picker->InitView();
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("加载部门岗位列表出错:"), E, true);
        return false;
    }
    FDepartmentSelectView = std::move(picker);
    return true;
}

void TUserView::TakeDepartment(const QString &AID, const QString &AName, const QString &ACode)
{
    TOrviDepartmentRefManager &departments = FUserInfo->FDepartList;
    if (TOrviDepartmentRef *held = departments.FindByID(AID)) {
        held->FName = AName;
        held->FCode = ACode;
        return;
    }
    TOrviDepartmentRef *added =
        departments.Add(TOrviDepartmentRef::CreateByAssign(TOrviDepartmentCommInfo(AID, ACode, AName)));
    if (departments.FindMainDepartment())
        return;
    departments.SetMainDepartment(added);
    TOrviDepartment *organ = FDepartmentBuffer->GetDepartment(AID);
    if (!organ || organ->FPostManager.Count() == 0)
        return;
    added->SetMainPost(added->FPostList.Add(UserPostRef(*organ->FPostManager.First())));
}

void TUserView::FixupForm(const plat::JsonPtr &AContent)
{
    if (!FUserInfo->IsNew() || !AContent)
        return;
    const plat::JsonPtr init = AContent->Get(QStringLiteral("initValueList"));
    const QString id = init ? init->GetString(QStringLiteral("m_org_id")) : QString();
    TOrviDepartmentCommInfo info;
    if (!id.isEmpty() && EnsureDepartmentPicker() && FDepartmentSelectView->Get(id, info))
        TakeDepartment(info.FID, info.FName, info.FCode);
}

void TUserView::AddDepartments()
{
    if (!EnsureDepartmentPicker())
        return;
    TOrviDepartmentInfoList chosen;
    if (!FDepartmentSelectView->Select(QStringList{}, chosen))
        return;
    for (const auto &info : chosen)
        TakeDepartment(info->FID, info->FName, info->FCode);
    RebuildDepartmentList();
    TOrviVornGridNaviTreeView &tree = DepartmentTree();
    tree.SetCurRow(tree.TreeRow() + tree.Tree().Count() - 1);
    DepartmentChanged(FUserInfo->FDepartList.Count() > 0 ? FUserInfo->FDepartList.Last() : nullptr);
    SetIsChanged(true);
}

void TUserView::DeleteDepartment()
{
    if (!FCurrDepmartment || !QueryYesNoMsg(QStringLiteral("是否删除所选部门?"), QStringLiteral("询问")))
        return;
    TOrviDepartmentRefManager &departments = FUserInfo->FDepartList;
    departments.Remove(FCurrDepmartment);
    FCurrDepmartment = nullptr;
    if (departments.Count() > 0 && !departments.FindMainDepartment())
        departments.SetMainDepartment(departments.First());
    RebuildDepartmentList();
    SetIsChanged(true);
}

void TUserView::SetMainDepartment()
{
    if (!FCurrDepmartment || FCurrDepmartment->FIsMain ||
        !QueryYesNoMsg(QStringLiteral("是否设置%1为主部门?").arg(FCurrDepmartment->FName), QStringLiteral("询问")))
        return;
    FUserInfo->FDepartList.SetMainDepartment(FCurrDepmartment);
    RefreshDepartmentCaptions();
    DepartmentChanged(FCurrDepmartment);
    SetIsChanged(true);
}

void TUserView::SetMainPost()
{
    TGxTreeNode *node = FPostView->GetRowNode(FPostView->CurRow());
    if (!node || !FCurrDepmartment)
        return;
    if (!FCurrDepmartment->FIsMain) {
        ShowWarningMsg(QStringLiteral("当前部门非主部门，请检查！"), QStringLiteral("警告"));
        return;
    }
    auto *held = static_cast<TOrviPostRef *>(node->Data());
    if ((held && held->FIsMain) ||
        !QueryYesNoMsg(QStringLiteral("是否设置%1为主岗位?").arg(node->Caption()), QStringLiteral("询问")))
        return;
    if (!held) {
        TOrviDepartment *organ = FDepartmentBuffer->GetDepartment(FCurrDepmartment->FID);
        const TOrviOrganPost *post = organ ? organ->FPostManager.FindByID(node->Note()) : nullptr;
        if (!post)
            return;
        held = UserPostRef(*post).release();
        FCurrDepmartment->FPostList.Insert(0, held);
        const TOrviUpdateScope quiet(GetUpdateCtrl());
        node->SetData(held);
        node->SetCheckState(csChecked);
    }
    FCurrDepmartment->SetMainPost(held);
    RefreshPostCaptions();
    SetIsChanged(true);
}

QWidget *TUserView::CreateBatchPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    gridBatch = OrviNamed(new QTableWidget(UserBatchRows, 4, page), "gridBatch");
    gridBatch->setHorizontalHeaderLabels(
        {QStringLiteral("状态"), QStringLiteral("帐号"), QStringLiteral("姓名"), QStringLiteral("密码")});
    gridBatch->setItemDelegateForColumn(ubcPassword, new TUserBatchPasswordDelegate(gridBatch));
    for (int row = 0; row < UserBatchRows; ++row) {
        auto *status = new QTableWidgetItem;
        status->setFlags(Qt::ItemIsEnabled);
        status->setCheckState(Qt::Unchecked);
        gridBatch->setItem(row, ubcStatus, status);
    }
    layout->addWidget(gridBatch, 1);
    auto *roleRow = new QHBoxLayout;
    edtBatchRole = OrviNamed(new QLineEdit(page), "edtBatchRole");
    edtBatchRole->setReadOnly(true);
    edtBatchRole->installEventFilter(this);
    btnBatchRole = OrviNamed(new QPushButton(QStringLiteral("..."), page), "btnBatchRole");
    btnBatchAdd = OrviNamed(new QPushButton(QStringLiteral("批量添加"), page), "btnBatchAdd");
    roleRow->addWidget(new QLabel(QStringLiteral("权限"), page));
    roleRow->addWidget(edtBatchRole, 1);
    roleRow->addWidget(btnBatchRole);
    roleRow->addWidget(btnBatchAdd);
    layout->addLayout(roleRow);
    connect(btnBatchRole, &QPushButton::clicked, this, [this] { PickBatchRole(); });
    connect(btnBatchAdd, &QPushButton::clicked, this, [this] { BatchAdd(); });
    return page;
}

void TUserView::PickBatchRole()
{
    try {
        if (!RoleFiller().GetRole(FBatchRoleID, FBatchRoleName, FBatchRoleDesc))
            return;
    } catch (const std::exception &E) {
        ShowException(E);
        return;
    }
    edtBatchRole->setText(QStringLiteral("%1(%2)").arg(FBatchRoleName, FBatchRoleDesc));
}

// Each row is held to the view's password rule before it is sent; a row
// that breaks it, or that the server refuses, gets status false and the
// message as its note.
void TUserView::BatchAdd()
{
    for (int row = 0; row < UserBatchRows; ++row) {
        QTableWidgetItem &status = *gridBatch->item(row, ubcStatus);
        status.setCheckState(Qt::Unchecked);
        status.setToolTip(QString());
    }
    for (int row = 0; row < UserBatchRows; ++row) {
        const QString account = UserBatchText(*gridBatch, row, ubcAccount);
        if (account.isEmpty())
            continue;
        QTableWidgetItem &status = *gridBatch->item(row, ubcStatus);
        TOrviUserInfo user;
        user.SetClassTemplateName(FUserInfo->ClassTemplateName());
        user.FAccount = account;
        user.FName = UserBatchText(*gridBatch, row, ubcName);
        user.FPassword = UserBatchText(*gridBatch, row, ubcPassword);
        if (!FBatchRoleID.isEmpty()) {
            auto role = std::make_unique<TOrviRole>();
            role->Id = FBatchRoleID;
            role->Name = FBatchRoleName;
            role->Description = FBatchRoleDesc;
            user.FRoleManager.Add(std::move(role));
        }
        QString broken = PasswordRuleBroken(user.FPassword, user.FPassword);
        if (broken.isEmpty()) {
            try {
                TOrviFormSaver::SaveForm(*this, Url(), user);
            } catch (const std::exception &E) {
                broken = ExceptionMessage(E);
            }
        }
        status.setCheckState(broken.isEmpty() ? Qt::Checked : Qt::Unchecked);
        status.setToolTip(broken);
    }
    ShowHintMsg(QStringLiteral("批量添加完成!"), QStringLiteral("提示"));
}
