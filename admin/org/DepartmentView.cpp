/*
 * Edits one department and its posts on a working copy. InitBizView reads the document into
 * FSrcDepartment, and ShowDepartment clones that into FTempDepartment and fills the controls from
 * the clone. Superior and post edits go straight into the clone, while code, name and flags stay
 * in their controls until CheckForm copies them over. Save sends the clone and assigns it back to
 * FSrcDepartment only when that succeeded; a reset simply clones again. InitBizView has to run
 * before the superior and post buttons are used, because their handlers work on the clone.
 */
#include "DepartmentView.h"

#include "ErrorView.h"
#include "Exception.h"
#include "OrviDataGrid.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviServiceControls_p.h"
#include "OrviSrcTemplate.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"
#include "PostView.h"
#include "StringListSelectView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Grid columns of the post list. They start at 1, which leaves column 0 without a title or post
// data; dpcDesc is the last, so the grid is sized from it as dpcDesc + 1, that is 5 columns.
enum TDepartmentPostCol { dpcName = 1, dpcCode, dpcSuperior, dpcDesc };

} // namespace

void TOrviDepartmentTagList::AddInfo(const QString &AName, const QString &ACode, const QString &AID)
{
    Add(std::make_unique<TOrviDepartmentCommInfo>(AID, ACode, AName));
}

// Linear search; the first entry with the id wins, and -1 means there is none.
int TOrviDepartmentTagList::IndexOfID(const QString &AID) const
{
    for (int index = 0; index < Count(); ++index)
        if (Items(index)->FID == AID)
            return index;
    return -1;
}

// The pointer refers to an entry of this list, so it must not be used once the list is gone.
TOrviDepartmentCommInfo *TOrviDepartmentTagList::FindByID(const QString &AID) const
{
    const int index = IndexOfID(AID);
    return index < 0 ? nullptr : Items(index);
}

// The grid and the edits are created before the layouts because CreateFieldRows and CreatePostPage
// place them, and ConnectEditing comes last because it connects buttons that those two create.
TDepartmentView::TDepartmentView(QWidget *AOwner)
    : TOrviBizView(AOwner), edtSuperior(OrviNamed(new QLineEdit(this), "edtSuperior")),
      edtCode(OrviNamed(new QLineEdit(this), "edtCode")), edtName(OrviNamed(new QLineEdit(this), "edtName")),
      chkBranch(OrviNamed(new QCheckBox(QStringLiteral("分支机构"), this), "chkBranch")),
      chkDisabled(OrviNamed(new QCheckBox(QStringLiteral("禁用"), this), "chkDisabled")),
      pcPost(new QTabWidget(this)), gridPost(OrviNamed(new TOrviDataGrid(this), "gridPost"))
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(CreateFieldRows());
    layout->addWidget(CreatePostPage(), 1);
    auto *buttons = new QHBoxLayout;
    btnSave = OrviNamed(new QPushButton(QStringLiteral("保存"), this), "btnSave");
    btnReset = OrviNamed(new QPushButton(QStringLiteral("重置"), this), "btnReset");
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnReset);
    layout->addLayout(buttons);
    ConnectEditing();
}

QFormLayout *TDepartmentView::CreateFieldRows()
{
    // The text is only a display of name and code. The superior's id is kept in FTempDepartment,
    // so it may change only through the two buttons, which update id and text together.
    edtSuperior->setReadOnly(true);
    btnSuperior = OrviNamed(new QToolButton(this), "btnSuperior");
    btnSuperior->setText(QStringLiteral("..."));
    btnClearSuperior = OrviNamed(new QPushButton(QStringLiteral("置空"), this), "btnClearSuperior");
    auto *superior = new QHBoxLayout;
    superior->addWidget(edtSuperior, 1);
    superior->addWidget(btnSuperior);
    superior->addWidget(btnClearSuperior);
    auto *rows = new QFormLayout;
    rows->addRow(QStringLiteral("上级部门:"), superior);
    rows->addRow(QStringLiteral("部门编号:"), edtCode);
    rows->addRow(QStringLiteral("部门名称:"), edtName);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chkBranch);
    flags->addWidget(chkDisabled);
    flags->addStretch(1);
    rows->addRow(QString(), flags);
    return rows;
}

QTabWidget *TDepartmentView::CreatePostPage()
{
    auto *postPage = new QWidget(this);
    auto *postLayout = new QVBoxLayout(postPage);
    auto *postTools = new QHBoxLayout;
    btnAddPost = OrviNamed(new QPushButton(QStringLiteral("添加岗位"), postPage), "btnAddPost");
    btnEditPost = OrviNamed(new QPushButton(QStringLiteral("编辑"), postPage), "btnEditPost");
    btnDelPost = OrviNamed(new QPushButton(QStringLiteral("删除岗位"), postPage), "btnDelPost");
    for (QPushButton *button : {btnAddPost, btnEditPost, btnDelPost})
        postTools->addWidget(button);
    postTools->addStretch(1);
    postLayout->addLayout(postTools);
    postLayout->addWidget(gridPost, 1);
    gridPost->SetColCount(dpcDesc + 1);
    // Row 0 holds the titles, so an empty list still has one row.
    gridPost->SetRowCount(1);
    for (const auto &[col, title] : {std::pair{int(dpcName), u"岗位名称"}, std::pair{int(dpcCode), u"岗位编号"},
                                     std::pair{int(dpcSuperior), u"上级岗位"}, std::pair{int(dpcDesc), u"描述"}}) {
        gridPost->GetCells(col, 0).SetText(QString::fromUtf16(title));
        gridPost->SetColWidths(col, col == dpcDesc ? 220 : 110);
    }
    pcPost->addTab(postPage, QStringLiteral("岗位设置"));
    return pcPost;
}

void TDepartmentView::ConnectEditing()
{
    // The controls report through MarkChanged, not SetIsChanged directly, because ShowDepartment
    // also sets them from code.
    FChangeWatch.Watch({edtCode, edtName, chkBranch, chkDisabled}, [this] { MarkChanged(); });
    connect(edtCode, &QLineEdit::returnPressed, edtName, [this] { edtName->setFocus(); });
    connect(btnSuperior, &QToolButton::clicked, this, [this] { PickSuperior(); });
    connect(btnClearSuperior, &QPushButton::clicked, this, [this] {
        FTempDepartment->FSuperiorFormID.clear();
        edtSuperior->clear();
        MarkChanged();
    });
    connect(btnAddPost, &QPushButton::clicked, this, [this] { AddPost(); });
    connect(btnEditPost, &QPushButton::clicked, this, [this] { EditPost(); });
    connect(btnDelPost, &QPushButton::clicked, this, [this] { DeletePost(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { ResetDepartment(); });
    gridPost->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        // A double click edits the grid's current row, just as the edit button does.
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            EditPost();
    };
}

TDepartmentView::~TDepartmentView() = default;

// Ignores changes made while the update controller is active; without the test, filling the
// controls would already count as an edit.
void TDepartmentView::MarkChanged()
{
    if (!GetUpdateCtrl().IsUpdating())
        SetIsChanged(true);
}

void TDepartmentView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    if (!FSrcDepartment)
        FSrcDepartment = std::make_unique<TOrviDepartment>(QString());
    FSrcDepartment->ReadFromJson(AContent);
    // A parentId among the initial values replaces the superior just read. It goes into the source
    // department before the clone is made, so it belongs to the starting state and a reset keeps
    // it.
    if (const plat::JsonPtr init = AContent->Get(QStringLiteral("initValueList")))
        if (init->Contains(QStringLiteral("parentId")))
            FSrcDepartment->FSuperiorFormID = init->GetString(QStringLiteral("parentId"));
    ShowDepartment();
}

// Drops the working copy and all control contents in favour of FSrcDepartment. It serves the first
// display, the reset and the redisplay after a save.
void TDepartmentView::ShowDepartment()
{
    FTempDepartment = FSrcDepartment->Clone();
    {
        // Keeps the controller updating for this block, so that the setText and setChecked calls
        // below do not pass through MarkChanged as user edits.
        const TOrviUpdateScope update(GetUpdateCtrl());
        ShowSuperior();
        edtCode->setText(FTempDepartment->FCode);
        edtName->setText(FTempDepartment->FName);
        chkBranch->setChecked(FTempDepartment->FIsBranch);
        chkDisabled->setChecked(FTempDepartment->FIsDisabled);
        const TOrviOrganPostManager &posts = FTempDepartment->FPostManager;
        // One row more than there are posts, for the titles: 3 posts need 4 rows, and post index 0
        // goes to row 1.
        gridPost->SetRowCount(posts.Count() + 1);
        for (int index = 0; index < posts.Count(); ++index)
            ShowPostRow(index + 1, *posts.Items(index));
    }
    // Comes last, so the freshly shown department starts out unchanged.
    SetIsChanged(false);
}

void TDepartmentView::ShowPostRow(int ARow, const TOrviOrganPost &APost)
{
    gridPost->GetCells(dpcName, ARow).SetText(APost.FName);
    gridPost->GetCells(dpcCode, ARow).SetText(APost.FCode);
    gridPost->GetCells(dpcSuperior, ARow).SetText(APost.SuperiorName());
    gridPost->GetCells(dpcDesc, ARow).SetText(APost.Description());
}

// Reports that no list was loaded. On this result ShowSuperior falls back to the name and code
// held by the department, and PickSuperior stops with its hint.
bool TDepartmentView::LoadSuperiorList(const QString &, TOrviDepartmentTagList &)
{
    return false;
}

void TDepartmentView::ShowSuperior()
{
    // Has to live until the end of the method, as parent points into it.
    TOrviDepartmentTagList candidates;
    const TOrviDepartmentCommInfo *parent = LoadSuperiorList(FTempDepartment->FSuperiorFormID, candidates)
                                                ? candidates.FindByID(FTempDepartment->FSuperiorFormID)
                                                : nullptr;
    // These are used when the list could not be loaded or does not contain the superior's id; if
    // both are empty, the field is cleared.
    const QString &name = FTempDepartment->FSuperiorName;
    const QString &code = FTempDepartment->FSuperiorCode;
    if (parent)
        edtSuperior->setText(parent->GetDisplay());
    else if (!name.isEmpty() || !code.isEmpty())
        edtSuperior->setText(OrviDisplayOf(name, code));
    else
        edtSuperior->clear();
}

void TDepartmentView::PickSuperior()
{
    TOrviDepartmentTagList candidates;
    if (!LoadSuperiorList(FTempDepartment->FSuperiorFormID, candidates)) {
        ShowHintMsg(QStringLiteral("未能加载上级列表!"), QStringLiteral("提示"));
        return;
    }
    // Built in the order of candidates, so that one index serves both the texts and the entries.
    QStringList texts;
    for (const TOrviDepartmentCommInfo *candidate : candidates)
        texts << candidate->GetDisplay();
    // Preselects the present superior, or is -1 when it is not in the list. The dialog changes
    // this same variable, so it is tested again before it is used as an index.
    int index = candidates.IndexOfID(FTempDepartment->FSuperiorFormID);
    if (!TStringListSelectView::Select(QStringLiteral("选择上级部门"), texts, index) || index < 0 ||
        index >= candidates.Count())
        return;
    FTempDepartment->FSuperiorFormID = candidates.Items(index)->FID;
    edtSuperior->setText(texts[index]);
    SetIsChanged(true);
}

// Checks the input and then moves it into the working copy. Nothing is copied until both checks
// have passed, so a refused form leaves FTempDepartment as it was.
bool TDepartmentView::CheckForm()
{
    const auto refuse = [](QLineEdit &AEdit, const QString &AMsg) {
        AEdit.setFocus();
        ShowHintMsg(AMsg, QStringLiteral("提示"));
        return false;
    };
    // Text is trimmed for the test as well as for storing: a code of blanks only is refused, and "
    // D01 " is kept as "D01".
    if (edtCode->text().trimmed().isEmpty())
        return refuse(*edtCode, QStringLiteral("部门编号为空，请输入部门编号!"));
    if (edtName->text().trimmed().isEmpty())
        return refuse(*edtName, QStringLiteral("部门名称为空，请输入部门名称!"));
    FTempDepartment->FName = edtName->text().trimmed();
    FTempDepartment->FCode = edtCode->text().trimmed();
    FTempDepartment->FIsBranch = chkBranch->isChecked();
    FTempDepartment->FIsDisabled = chkDisabled->isChecked();
    return true;
}

// Returns true when nothing is left to save, which includes a view without a department or without
// changes, and false when the input is refused or saving fails.
bool TDepartmentView::Save()
{
    if (!FSrcDepartment || !GetIsChanged())
        return true;
    if (!CheckForm())
        return false;
    try {
        TOrviFormSaver::SaveForm(*this, Url(), *FTempDepartment);
    } catch (const std::exception &E) {
        // After a failure the working copy, the controls and the changed mark all stay, so the
        // user can correct the input and save again.
        ShowException(E);
        return false;
    }
    // Must come before ShowDepartment, which clones FSrcDepartment; in the other order the form
    // would go back to the values from before the save.
    FSrcDepartment->Assign(*FTempDepartment);
    AfterDepartmentSaved();
    ShowDepartment();
    return true;
}

void TDepartmentView::ResetDepartment()
{
    if (FSrcDepartment)
        ShowDepartment();
}

// Finds the role table that the post dialog needs. The source template is loaded on first use and
// kept, and the returned reference points into it.
TOrviTableMap &TDepartmentView::RoleTable()
{
    if (!FSrcTemplate) {
        auto source = std::make_unique<TOrviSrcTemplate>();
        TOrviFormReader::LoadTemplate(*this, *FSrcDepartment, *source);
        // Stored only after loading succeeded; if LoadTemplate throws, FSrcTemplate stays empty
        // and the next call tries again.
        FSrcTemplate = std::move(source);
    }
    TOrviTableMap *roles = FSrcTemplate->FindTableMapByName(QStringLiteral("role"));
    if (!roles)
        throw Exception(QStringLiteral("源模板中未找到角色表，请检查!"));
    return *roles;
}

void TDepartmentView::AddPost()
{
    try {
        std::unique_ptr<TOrviOrganPost> post;
        // The null first argument means there is no post to edit yet; the dialog hands the new one
        // back through post.
        if (TPostView::Execute(nullptr, post, CreateBizPageService(), RoleTable())) {
            TOrviOrganPostManager &posts = FTempDepartment->FPostManager;
            // The count is still the old one here: with 3 posts this makes 5 rows, for the titles,
            // the three posts and the new one.
            gridPost->SetRowCount(posts.Count() + 2);
            ShowPostRow(posts.Count() + 1, *posts.Add(std::move(post)));
            SetIsChanged(true);
        }
    } catch (const std::exception &E) {
        ShowException(E);
        // Leaves at once, so that an error does not run on into the save below.
        return;
    }
    Save();
}

void TDepartmentView::EditPost()
{
    const int row = gridPost->CurRow();
    TOrviOrganPostManager &posts = FTempDepartment->FPostManager;
    // Row 0 is the title row and post n sits in row n + 1, so only rows from 1 to the number of
    // posts can be edited.
    if (row < 1 || row > posts.Count())
        return;
    try {
        std::unique_ptr<TOrviOrganPost> unused;
        // The dialog works on the existing post itself, so only its row has to be redrawn. The
        // second argument is there for new posts and stays unused.
        if (TPostView::Execute(posts.Items(row - 1), unused, CreateBizPageService(), RoleTable())) {
            ShowPostRow(row, *posts.Items(row - 1));
            // Unlike AddPost, an edit is only marked here and waits for the save button.
            SetIsChanged(true);
        }
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TDepartmentView::DeletePost()
{
    const int row = gridPost->CurRow();
    TOrviOrganPostManager &posts = FTempDepartment->FPostManager;
    // The question stands last in the condition, so the user is asked only when a post row is
    // current and no update is running.
    if (GetUpdateCtrl().IsUpdating() || row < 1 || row > posts.Count() ||
        !QueryYesNoMsg(QStringLiteral("确定删除选中岗位吗?"), QStringLiteral("询问")))
        return;
    // Post and grid row are removed together, as the other handlers work out the post from the row
    // number. Deleting row 2 removes post 1, and later posts and rows both move up by one.
    posts.Delete(row - 1);
    gridPost->DeleteRow(row, 1);
    SetIsChanged(true);
}
