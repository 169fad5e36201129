/*
 * Edits one post in a modal dialog, working on a copy until the user confirms. Execute sets the
 * page service, lets InitView clone the post or start a blank one, and shows the dialog. Roles and
 * superior are changed in FTempOrgnPost at once, while name, code and description stay in their
 * editors until ConfirmPost writes them. On OK, Execute assigns the copy back to the given post or
 * hands it out as the new one; on cancel the copy is dropped.
 */
#include "PostView.h"

#include "ErrorView.h"
#include "OrviDataGrid.h"
#include "OrviDlgButtonPanel.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviPost.h"
#include "OrviRoleFiller.h"
#include "PostSelectView.h"
#include "WidgetKit.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QToolButton *PostToolButton(QWidget *AParent, const char *AName, const QString &AText, const QString &AHint)
{
    auto *button = WidgetKit::Captioned<QToolButton>(*AParent, AName, AText);
    button->setToolTip(AHint);
    return button;
}

} // namespace

TPostView::TPostView(QWidget *AOwner)
    : TOrviBizPageServiceView(AOwner), edtName(new QLineEdit(this)), edtCode(new QLineEdit(this)),
      edtSuperior(new QLineEdit(this)), mmoDesc(new QPlainTextEdit(this)), pcPages(new QTabWidget(this)),
      gridRole(new TOrviDataGrid(this)), gridUser(new TOrviDataGrid(this))
{
    setWindowTitle(QStringLiteral("岗位"));
    resize(460, 480);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtSuperior->setObjectName(QStringLiteral("edtSuperior"));
    // The text only mirrors the superior kept in FTempOrgnPost, so it must change through picking
    // or deleting, not typing.
    edtSuperior->setReadOnly(true);
    edtSuperior->setToolTip(QStringLiteral("双击上级岗位"));
    // The three line editors are watched for Enter, and this one for a double click too. The
    // description is not watched, so Enter there still starts a new line.
    edtSuperior->installEventFilter(this);
    edtName->installEventFilter(this);
    edtCode->installEventFilter(this);
    btnSuperior = PostToolButton(this, "btnSuperior", QStringLiteral("..."), QString());
    btnDelSuperior = PostToolButton(this, "btnDelSuperior", QStringLiteral("×"), QStringLiteral("删除上级岗位"));
    auto *superior = new QHBoxLayout;
    superior->addWidget(edtSuperior, 1);
    superior->addWidget(btnSuperior);
    superior->addWidget(btnDelSuperior);
    auto *rows = new QFormLayout;
    rows->addRow(QStringLiteral("名称:"), edtName);
    rows->addRow(QStringLiteral("编号:"), edtCode);
    rows->addRow(QStringLiteral("上级:"), superior);
    rows->addRow(QStringLiteral("描述:"), mmoDesc);
    // Must run before ConnectButtons, which connects the two role buttons made here.
    CreatePages();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(pcPages, 1);
    layout->addWidget(TOrviDlgButtonPanel::CreateOKCancel(*this, QStringLiteral("btnToolBar"), [this] { ConfirmPost(); }));
    ConnectButtons();
}

TPostView::~TPostView() = default;

void TPostView::CreatePages()
{
    auto *rolePage = new QWidget(this);
    auto *roleLayout = new QVBoxLayout(rolePage);
    auto *roleTools = new QHBoxLayout;
    btnAddRole = new QPushButton(QStringLiteral("添加"), rolePage);
    btnDelRole = new QPushButton(QStringLiteral("删除"), rolePage);
    roleTools->addWidget(btnAddRole);
    roleTools->addWidget(btnDelRole);
    roleTools->addStretch(1);
    roleLayout->addLayout(roleTools);
    roleLayout->addWidget(gridRole, 1);
    // Titles stand in columns 1 and 2 of row 0; the single row means that no role is listed yet.
    gridRole->SetColCount(3);
    gridRole->SetRowCount(1);
    gridRole->GetCells(1, 0).SetText(QStringLiteral("角色"));
    gridRole->GetCells(2, 0).SetText(QStringLiteral("描述"));
    gridUser->SetColCount(2);
    gridUser->SetRowCount(1);
    gridUser->GetCells(1, 0).SetText(QStringLiteral("用户名"));
    for (TOrviDataGrid *grid : {gridRole, gridUser})
        TGridBaseImp::SetGridPasteValueMode(*grid);
    pcPages->addTab(rolePage, QStringLiteral("角色"));
    pcPages->addTab(gridUser, QStringLiteral("用户"));
}

// The slots use FTempOrgnPost and FRoleFiller, which InitView creates, so InitView must have run
// before a button can be clicked.
void TPostView::ConnectButtons()
{
    connect(btnSuperior, &QToolButton::clicked, this, [this] { PickSuperior(); });
    connect(btnDelSuperior, &QToolButton::clicked, this, [this] {
        FTempOrgnPost->SetSuperior(nullptr);
        edtSuperior->clear();
    });
    // Errors are shown here because an exception must not leave a slot into Qt's event loop. Both
    // connections below hold their own copy of this lambda, so it may go out of scope.
    const auto roles = [this](bool IsAdd) {
        try {
            IsAdd ? FRoleFiller->AddRole() : FRoleFiller->DelRole();
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    connect(btnAddRole, &QPushButton::clicked, this, [roles] { roles(true); });
    connect(btnDelRole, &QPushButton::clicked, this, [roles] { roles(false); });
}

// The service must be set before InitView, which passes it on to the role filler. ARoleTableMap is
// handed over by address and has to live until the dialog closes.
bool TPostView::Execute(TOrviOrganPost *AOrganPost, std::unique_ptr<TOrviOrganPost> &ANewPost,
                        const TOrviBizPageService &ABizPageService, TOrviTableMap &ARoleTableMap)
{
    TPostView view;
    view.InitBizPageService(ABizPageService);
    view.InitView(AOrganPost, ARoleTableMap);
    if (!view.ShowDlg())
        return false;
    // An existing post is changed in place, so pointers to it stay valid and ANewPost is left
    // alone. A new post passes to the caller with an empty id, as nothing here sets one.
    if (AOrganPost)
        AOrganPost->Assign(view.TempPost());
    else
        ANewPost = view.TakeTempPost();
    return true;
}

void TPostView::InitView(TOrviOrganPost *AOrganPost, TOrviTableMap &ARoleTableMap)
{
    FOrgnPost = AOrganPost;
    // The clone keeps the caller's post unchanged if the user cancels.
    FTempOrgnPost = AOrganPost ? AOrganPost->Clone() : std::make_unique<TOrviOrganPost>();
    setWindowTitle(AOrganPost ? QStringLiteral("岗位[%1]").arg(AOrganPost->FName) : QStringLiteral("新建岗位"));
    edtName->setText(FTempOrgnPost->FName);
    edtCode->setText(FTempOrgnPost->FCode);
    mmoDesc->setPlainText(FTempOrgnPost->Description());
    edtSuperior->setText(FTempOrgnPost->SuperiorName());
    FRoleFiller = std::make_unique<TOrviRoleFiller>();
    FRoleFiller->InitBizPageService(FBizPageService);
    FRoleFiller->Init(gridRole, &ARoleTableMap);
    // The filler works directly on the role manager inside the copy. Replacing FTempOrgnPost later
    // would need this call again, or the filler would hold a pointer into a deleted post.
    FRoleFiller->UpdateRoleManager(&FTempOrgnPost->RoleManager());
    FRoleFiller->UpdateRoleListGrid();
    ShowUsers();
}

// The accounts are for display: ConfirmPost reads nothing back from this grid. Two accounts give
// three rows, the first being the title.
void TPostView::ShowUsers()
{
    const QStringList &users = FTempOrgnPost->UserList();
    gridUser->SetRowCount(int(users.size()) + 1);
    for (int index = 0; index < users.size(); ++index)
        gridUser->GetCells(1, index + 1).SetText(users[index]);
}

void TPostView::PickSuperior()
{
    // The picker is built on first use and kept, so it reopens with its department tree already
    // loaded.
    if (!FPostSelectView) {
        auto picker = std::make_unique<TPostSelectView>(this);
        picker->InitBizPageService(FBizPageService);
        try {
            picker->InitView();
        } catch (const std::exception &E) {
            ShowException(E);
            return;
        }
        picker->FOnObservePostEvent = [this](TOrviOrganPost &APost) { ChooseSuperior(APost); };
        // Stored only after InitView succeeded; after a failed query the member stays empty and
        // the next attempt starts afresh.
        FPostSelectView = std::move(picker);
    }
    // The answer is not needed, because the choice has already arrived through the callback.
    FPostSelectView->ShowDlg();
}

void TPostView::ChooseSuperior(const TOrviOrganPost &APost)
{
    // Ids are compared, not names, so another post with the same name is accepted.
    if (APost.FID == FTempOrgnPost->FID) {
        ShowWarningMsg(QStringLiteral("岗位不能做自己的上级!"), QStringLiteral("警告"));
        return;
    }
    // APost belongs to the department loaded in the picker and ends with it, so a reference of its
    // own is made. It takes just id, name and code, not the roles or users.
    auto superior = std::make_unique<TOrviPostRef>();
    superior->Assign(APost);
    FTempOrgnPost->SetSuperior(std::move(superior));
    edtSuperior->setText(APost.FName);
}

void TPostView::ConfirmPost()
{
    // Tested before anything is written, so a refusal leaves the copy as it was. A name of spaces
    // counts as empty; " Clerk " is stored as "Clerk". The code may be empty, and the description
    // keeps its spaces.
    if (edtName->text().trimmed().isEmpty()) {
        edtName->setFocus();
        ShowHintMsg(QStringLiteral("名称为空，请输入名称!"), QStringLiteral("提示"));
        return;
    }
    FTempOrgnPost->FName = edtName->text().trimmed();
    FTempOrgnPost->FCode = edtCode->text().trimmed();
    FTempOrgnPost->SetDescription(mmoDesc->toPlainText());
    done(mrOk);
}

bool TPostView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A read-only editor still receives the double click, which serves as a second way to open the
    // picker.
    if (AEvent->type() == QEvent::MouseButtonDblClick && AWatched == edtSuperior) {
        PickSuperior();
        return true;
    }
    if (AEvent->type() != QEvent::KeyPress)
        return TOrviBizPageServiceView::eventFilter(AWatched, AEvent);
    const int key = static_cast<QKeyEvent *>(AEvent)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return TOrviBizPageServiceView::eventFilter(AWatched, AEvent);
    // Enter moves from name to code, then to superior, then to description. Returning true
    // consumes the key, so it does not travel on to the dialog and press a default button.
    QWidget *next = AWatched == edtName ? static_cast<QWidget *>(edtCode)
                    : AWatched == edtCode ? static_cast<QWidget *>(edtSuperior)
                                          : static_cast<QWidget *>(mmoDesc);
    next->setFocus();
    return true;
}
