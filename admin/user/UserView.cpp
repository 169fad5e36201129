/*
 * Edits one user in a tabbed dialog. UpdateFormView copies FUserInfo into the controls, CheckForm
 * validates the controls, and BeforeSave copies them back into FUserInfo, which GetForm exposes to
 * the base dialog. The box for local login, the new or existing state and the password link
 * together decide which account rows show; UpdateAccountArea applies that and then positions the
 * rows by hand. Control changes reach MarkChanged through FChangeWatch, except during an update.
 * Roles go through a filler that RoleFiller builds on first use.
 */
#include "UserView.h"

#include "DepartmentSelectView.h"
#include "ErrorView.h"
#include "Exception.h"
#include "OrviFormPersister.h"
#include "OrviGroupPanel.h"
#include "OrviDataGrid.h"
#include "OrviDevHabit.h"
#include "OrviMessageLayer.h"
#include "OrviPWDVisibleCtrler.h"
#include "OrviRegExExamples.h"
#include "OrviRoleFiller.h"
#include "OrviServiceControls_p.h"
#include "OrviSrcTemplate.h"
#include "OrviTextUtils.h"
#include "OrviUpdateController.h"
#include "OrviUserInfo.h"
#include "UserPasswordView.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString UserHintCaption = QStringLiteral("提示");
// Eleven digits starting with 1, optionally preceded by 86 or +86. Blanks or dashes between the
// digits do not match.
const QString PhonePattern = QStringLiteral(R"(^((\+86)|(86))?(1)\d{10}$|^(1)\d{10}$)");
const QString EmailPattern =
    QStringLiteral(R"(^[a-z0-9]+([._\\-]*[a-z0-9])*@([a-z0-9]+[-a-z0-9]*[a-z0-9]+.){1,63}[a-z0-9]+$)");
constexpr int UserRowHeight = 21;
constexpr int UserLabelWidth = 90;
constexpr int UserEditWidth = 260;

// An AMaxLength of 0 leaves Qt's own limit in place. The password edits rely on this, so that a
// text over 30 characters is reported by PasswordRuleBroken instead of being cut.
QLineEdit *UserEdit(QWidget *AParent, const char *AName, int AMaxLength = 0)
{
    auto *edit = OrviNamed(new QLineEdit(AParent), AName);
    if (AMaxLength > 0)
        edit->setMaxLength(AMaxLength);
    return edit;
}

QPushButton *UserButton(QWidget *AParent, const char *AName, const QString &ACaption)
{
    return OrviNamed(new QPushButton(ACaption, AParent), AName);
}

} // namespace

// The order matters: the pages must exist before ConnectEditing collects their controls, and
// UpdateAccountArea needs both the controls and FUserInfo.
TUserView::TUserView(QWidget *AOwner)
    : TOrviBaseFormDlg(AOwner), FUserInfo(std::make_unique<TOrviUserInfo>()),
      FDepartmentBuffer(std::make_unique<TOrviDepartmentBuffer>(*this))
{
    setWindowTitle(QStringLiteral("用户信息"));
    resize(560, 530);
    auto *layout = new QVBoxLayout(this);
    pcMain = OrviNamed(new QTabWidget(this), "pcMain");
    pcMain->addTab(CreateMemberPage(), QStringLiteral("成员信息"));
    // Built for every user, but it gets a tab only for a developer; otherwise the page is hidden,
    // since no tab manages it.
    QWidget *batch = CreateBatchPage();
    if (TOrviDevHabit::GetIsDeveloper())
        pcMain->addTab(batch, QStringLiteral("批量添加"));
    else
        batch->hide();
    pcMain->addTab(CreateSecurityPage(), QStringLiteral("安全"));
    pcMain->addTab(CreateAdvancedPage(), QStringLiteral("高级"));
    pcMain->setCurrentIndex(0);
    layout->addWidget(pcMain, 1);
    const TOrviServiceButtons buttons = OrviServiceButtons(*this);
    layout->addWidget(buttons.Panel);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    auto *visible = new TOrviPWDVisibleCtrler(this);
    visible->Add(edtPassword, btnShowPassword);
    visible->Add(edtConfirm, btnShowConfirm);
    ConnectEditing();
    UpdateAccountArea();
}

TUserView::~TUserView() = default;

// The view keeps ownership; the pointer is valid as long as the view lives.
TOrviForm *TUserView::GetForm()
{
    return FUserInfo.get();
}

void TUserView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark)
{
    TOrviBaseFormDlg::InitBizView(AData, AContent, ABookmark);
    UpdateCaption(windowTitle());
}

// The page has no Qt layout: LayoutMemberPage sets the geometry of its rows, so a control added
// here stays unplaced until it gets a line there too.
QWidget *TUserView::CreateMemberPage()
{
    auto *page = new QWidget(this);
    const auto label = [page](const QString &ACaption) { return new QLabel(ACaption, page); };
    edtName = UserEdit(page, "edtName", 20);
    // No member keeps this label. LayoutMemberPage finds it by its object name, so the two texts
    // must match.
    label(QStringLiteral("姓名"))->setObjectName(QStringLiteral("lblName"));
    chkLocalLogin = OrviNamed(new QCheckBox(QStringLiteral("允许使用本地账号密码登录"), page), "chkLocalLogin");
    lblAccount = label(QStringLiteral("本地账号"));
    edtAccount = UserEdit(page, "edtAccount", 20);
    lblPassword = label(QStringLiteral("密码"));
    lnkChangePassword = OrviNamed(label(QStringLiteral("<a href=\"#\">修改密码</a>")), "lnkChangePassword");
    lblPwd = label(QStringLiteral("密码"));
    edtPassword = UserEdit(page, "edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setPlaceholderText(TUserPasswordView::PwdRuleHint());
    btnShowPassword = OrviNamed(TOrviPWDVisibleCtrler::CreateShowButton(page), "btnShowPassword");
    lblConfirm = label(QStringLiteral("确认密码"));
    edtConfirm = UserEdit(page, "edtConfirm");
    edtConfirm->setEchoMode(QLineEdit::Password);
    edtConfirm->setPlaceholderText(QStringLiteral("请再次填写密码"));
    btnShowConfirm = OrviNamed(TOrviPWDVisibleCtrler::CreateShowButton(page), "btnShowConfirm");
    lblPhone = label(QStringLiteral("手机"));
    edtPhone = UserEdit(page, "edtPhone", 20);
    lblEmail = label(QStringLiteral("电子邮箱"));
    edtEmail = UserEdit(page, "edtEmail");
    chkDisabled = OrviNamed(new QCheckBox(QStringLiteral("禁用"), page), "chkDisabled");
    pcInner = OrviNamed(new QTabWidget(page), "pcInner");
    pcInner->addTab(CreateRolePage(), QStringLiteral("角色权限"));
    pcInner->addTab(CreateDepartmentPage(), QStringLiteral("部门岗位"));
    // The link leads nowhere; activating it only switches between keeping and changing the
    // password.
    connect(lnkChangePassword, &QLabel::linkActivated, this, [this] { TogglePasswordChange(); });
    return page;
}

QWidget *TUserView::CreateRolePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *tools = new QHBoxLayout;
    btnAddRole = UserButton(page, "btnAddRole", QStringLiteral("添加"));
    btnDelRole = UserButton(page, "btnDelRole", QStringLiteral("删除"));
    tools->addWidget(btnAddRole);
    tools->addWidget(btnDelRole);
    tools->addStretch(1);
    layout->addLayout(tools);
    gridRole = OrviNamed(new TOrviDataGrid(page), "gridRole");
    // One row for the headings, with captions in columns 1 and 2. The rows of roles come later
    // from the filler.
    gridRole->SetColCount(3);
    gridRole->SetRowCount(1);
    gridRole->GetCells(1, 0).SetText(QStringLiteral("角色"));
    gridRole->GetCells(2, 0).SetText(QStringLiteral("描述"));
    gridRole->SetColWidths(1, 160);
    gridRole->SetColWidths(2, 280);
    layout->addWidget(gridRole, 1);
    connect(btnAddRole, &QPushButton::clicked, this, [this] { EditRoles(true); });
    connect(btnDelRole, &QPushButton::clicked, this, [this] { EditRoles(false); });
    return page;
}

QWidget *TUserView::CreateSecurityPage()
{
    auto *page = new QWidget(this);
    auto *rows = new QFormLayout(page);
    edtAllowIP = UserEdit(page, "edtAllowIP");
    edtDenyIP = UserEdit(page, "edtDenyIP");
    mmoDevice = OrviNamed(new QPlainTextEdit(page), "mmoDevice");
    // Worded the other way round from the stored field: checked means FDenyUserModifyPassword is
    // false. UpdateFormView and BeforeSave both negate it.
    chkAllowModifyPwd = OrviNamed(new QCheckBox(QStringLiteral("允许用户修改密码"), page), "chkAllowModifyPwd");
    // The dynamic-password key is a secret: shown as dots, never copied.
    edtTimePwdKey = OrviSecretEdit(page, "edtTimePwdKey");
    edtTimePwdKey->setMaxLength(20);
    chkVerifyDynPwd = OrviNamed(new QCheckBox(QStringLiteral("登录时校验动态锁密码"), page), "chkVerifyDynPwd");
    cbAccessRestriction = OrviNamed(new QComboBox(page), "cbAccessRestriction");
    // The order is that of TOrviAccessRestriction, 0 to 2. UpdateFormView casts the value straight
    // to an index and BeforeSave maps the index back, so a new entry has to be added in all these
    // places.
    cbAccessRestriction->addItems({QStringLiteral("不限制"), QStringLiteral("仅用于OpenAPI"),
                                   QStringLiteral("仅用于API网关")});
    rows->addRow(QStringLiteral("允许从以下IP登录(不填表示不限制)"), edtAllowIP);
    rows->addRow(QString(), new QLabel(QStringLiteral("格式:192.168.1.1 或者192.168.1.1-6 或者 192.168.1.*"), page));
    rows->addRow(QStringLiteral("不允许从以下IP登录"), edtDenyIP);
    rows->addRow(QString(), new QLabel(QStringLiteral("多个IP使用 “|” 进行分割"), page));
    rows->addRow(QStringLiteral("绑定机器码"), mmoDevice);
    rows->addRow(QString(), new QLabel(QStringLiteral("多个机器码使用 | 进行分割"), page));
    rows->addRow(QString(), chkAllowModifyPwd);
    rows->addRow(QStringLiteral("动态锁"), edtTimePwdKey);
    rows->addRow(QString(), chkVerifyDynPwd);
    rows->addRow(QStringLiteral("访问限制"), cbAccessRestriction);
    return page;
}

QWidget *TUserView::CreateAdvancedPage()
{
    auto *page = new QWidget(this);
    auto *rows = new QFormLayout(page);
    edtCode = UserEdit(page, "edtCode", 20);
    rows->addRow(QStringLiteral("用户编号"), edtCode);
    rows->addRow(QString(), new QLabel(QStringLiteral("可当作员工工号使用"), page));
    return page;
}

void TUserView::ConnectEditing()
{
    FChangeWatch.Watch({edtName, edtAccount, edtPassword, edtConfirm, edtPhone, edtEmail, chkDisabled, edtAllowIP,
                        edtDenyIP, mmoDevice, chkAllowModifyPwd, edtTimePwdKey, chkVerifyDynPwd, cbAccessRestriction,
                        edtCode},
                       [this] { MarkChanged(); });
    // Watched apart from the others because this box also changes which rows are visible, which
    // calls for a new layout besides the change mark.
    FChangeWatch.Watch({chkLocalLogin}, [this] {
        MarkChanged();
        UpdateAccountArea();
    });
    // Only single-line edits get the filter. mmoDevice is left out, so Enter still starts a new
    // line there.
    for (QLineEdit *edit : {edtName, edtAccount, edtPassword, edtConfirm, edtPhone, edtEmail, edtAllowIP, edtDenyIP})
        edit->installEventFilter(this);
}

// Enter moves on instead of reaching the dialog's default button.
QWidget *TUserView::EnterTarget(QObject *AEdit) const
{
    // The path runs from the name through account, password, confirmation and phone to the mail
    // address and back to the account. On the security page it goes from the allowed to the denied
    // addresses and on to the machine codes. Other objects give null, and eventFilter then treats
    // the key normally.
    const std::pair<QObject *, QWidget *> moves[] = {{edtName, edtAccount},    {edtAccount, edtPassword},
                                                     {edtPassword, edtConfirm}, {edtConfirm, edtPhone},
                                                     {edtPhone, edtEmail},      {edtEmail, edtAccount},
                                                     {edtAllowIP, edtDenyIP},   {edtDenyIP, mmoDevice}};
    for (const auto &[from, to] : moves)
        if (from == AEdit)
            return to;
    return nullptr;
}

void TUserView::MarkChanged()
{
    // While the update controller is active, the signals come from the program filling the
    // controls and not from the user, so they must not mark the record as changed.
    if (!GetUpdateCtrl().IsUpdating())
        SetIsChanged(true);
}

void TUserView::TogglePasswordChange()
{
    // Typed passwords remain in the edits when the rows are hidden again, but BeforeSave does not
    // take the text of a hidden edit.
    FIsChangingPassword = !FIsChangingPassword;
    lnkChangePassword->setText(FIsChangingPassword ? QStringLiteral("<a href=\"#\">不修改密码</a>")
                                                   : QStringLiteral("<a href=\"#\">修改密码</a>"));
    UpdateAccountArea();
}

// Visibility of the account rows, then the page's layout.
void TUserView::UpdateAccountArea()
{
    // A new user with local login sees the account and both password rows but no link. An existing
    // one sees the account, the label and the link, and the password rows only after activating
    // the link. Without local login all of these are hidden.
    const bool local = chkLocalLogin->isChecked();
    const bool isNew = FUserInfo->IsNew();
    const bool passwordRows = local && (isNew || FIsChangingPassword);
    lblAccount->setVisible(local);
    edtAccount->setVisible(local);
    lnkChangePassword->setVisible(local && !isNew);
    lblPassword->setVisible(local && !isNew && !FIsChangingPassword);
    for (QWidget *row : std::initializer_list<QWidget *>{lblPwd, edtPassword, btnShowPassword, lblConfirm, edtConfirm,
                                                         btnShowConfirm})
        row->setVisible(passwordRows);
    LayoutMemberPage();
}

// Stacks the visible rows from the top and gives the inner tabs what is left. For a new local user
// the rows start at 15 (name), 46 (account), 75 (check box), 106 and 132 (passwords), 168 (phone)
// and 199 (mail), so pcInner starts at 230 with height 195. With the box unchecked it starts at
// 139 with height 285, which ends at nearly the same place.
void TUserView::LayoutMemberPage()
{
    int top = 15;
    const auto place = [&top](QLabel *ALabel, QWidget *AEdit, QWidget *AButton, int AGap) {
        // A hidden row takes no space, because top is not advanced. Visibility is asked relative
        // to the parent, so the layout also works before the dialog is on screen, when isVisible()
        // would be false for each control.
        if (!AEdit->isVisibleTo(AEdit->parentWidget()))
            return;
        if (ALabel)
            ALabel->setGeometry(15, top, UserLabelWidth, UserRowHeight);
        AEdit->setGeometry(15 + UserLabelWidth, top, UserEditWidth, UserRowHeight);
        if (AButton)
            AButton->setGeometry(15 + UserLabelWidth + UserEditWidth + 4, top, 40, UserRowHeight);
        top += UserRowHeight + AGap;
    };
    auto *nameLabel = edtName->parentWidget()->findChild<QLabel *>(QStringLiteral("lblName"));
    const bool accountVisible = chkLocalLogin->isChecked();
    const auto passwordRows = [&] {
        // The link has its own row for an existing user. While the password is being changed its
        // label is hidden, and null is passed so that only the link is placed.
        if (!FUserInfo->IsNew())
            place(lblPassword->isVisibleTo(this) ? lblPassword : nullptr, lnkChangePassword, nullptr, 2);
        place(lblPwd, edtPassword, btnShowPassword, 5);
        place(lblConfirm, edtConfirm, btnShowConfirm, 10);
        if (accountVisible)
            top += 5;
    };
    place(nameLabel, edtName, nullptr, 10);
    // The kind of account decides the order: a local one lists account and passwords before the
    // phone, a cloud one puts the phone first and the account rows after the check box.
    if (FUserInfo->FDefAuthType == datLocalAccount) {
        place(lblAccount, edtAccount, nullptr, 8);
        place(nullptr, chkLocalLogin, nullptr, 10);
        passwordRows();
        place(lblPhone, edtPhone, nullptr, 10);
    } else {
        place(lblPhone, edtPhone, nullptr, 10);
        place(nullptr, chkLocalLogin, nullptr, 10);
        place(lblAccount, edtAccount, nullptr, 8);
        passwordRows();
    }
    place(lblEmail, edtEmail, nullptr, 10);
    // Sits to the right of the name row, outside the stack: x is 15 + 90 + 260 + 50 = 415.
    chkDisabled->setGeometry(15 + UserLabelWidth + UserEditWidth + 50, 15, 60, UserRowHeight);
    pcInner->setGeometry(10, top, 520, accountVisible ? 195 : 285);
}

bool TUserView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Keeps the tree at 60 percent of the panel, rounded down: a width of 401 gives 240. The event
    // is not consumed, so the panel still handles its own resize.
    if (AWatched == static_cast<QObject *>(FDepartmentGroupPanel) && AEvent->type() == QEvent::Resize)
        DepartmentTree().setFixedWidth(FDepartmentGroupPanel->width() * 60 / 100);
    if (AWatched == edtBatchRole && AEvent->type() == QEvent::MouseButtonDblClick)
        PickBatchRole();
    const auto *key = AEvent->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(AEvent) : nullptr;
    // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter. Returning true
    // consumes the key, so it must happen only when a target was found.
    if (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
        if (QWidget *target = EnterTarget(AWatched)) {
            target->setFocus();
            return true;
        }
    return TOrviBaseFormDlg::eventFilter(AWatched, AEvent);
}

// Fills the controls from FUserInfo. Setting them fires the same signals as typing, so
// SetIsChanged(false) has to come last; otherwise a record that was just opened could count as
// edited.
void TUserView::UpdateFormView()
{
    chkLocalLogin->setChecked(!FUserInfo->FOnlyCloudAuthLogin);
    edtName->setText(FUserInfo->FName);
    edtCode->setText(FUserInfo->FCode);
    edtAccount->setText(FUserInfo->FAccount);
    edtPhone->setText(FUserInfo->FPhone);
    edtEmail->setText(FUserInfo->FEmail);
    chkDisabled->setChecked(FUserInfo->FIsDisabled);
    OrderDepartments();
    RebuildDepartmentList();
    // Loading the role table may raise. The error is shown and the remaining fields are still
    // filled, so the user's other data stays editable.
    try {
        RoleFiller().UpdateRoleListGrid();
    } catch (const std::exception &E) {
        ShowException(E);
    }
    // The account can be typed only for a new user, which matches WriteCredentials: it sends the
    // account for new users only.
    edtAccount->setEnabled(FUserInfo->IsNew());
    // Opens the departments when the user has some, otherwise the roles.
    pcInner->setCurrentIndex(FUserInfo->FDepartList.Count() > 0 ? 1 : 0);
    const TOrviUserSecurity &security = FUserInfo->FSecurity;
    edtAllowIP->setText(security.FAllowIP);
    edtDenyIP->setText(security.FDenyIP);
    mmoDevice->setPlainText(security.FAllowDevice);
    chkAllowModifyPwd->setChecked(!security.FDenyUserModifyPassword);
    edtTimePwdKey->setText(security.FTimePwdKey);
    chkVerifyDynPwd->setChecked(security.FSecondaryVerification == svDynPwyKey);
    cbAccessRestriction->setCurrentIndex(int(security.FAccessRestriction));
    FIsChangingPassword = false;
    UpdateAccountArea();
    edtName->setFocus();
    SetIsChanged(false);
}

// Returns false in every case, so a check can refuse and report in one return statement. The first
// tab is selected because the refused fields are on the member page, and the field is enabled
// first because a disabled widget takes no focus.
bool TUserView::RefuseField(QWidget &AField, const QString &AMsg)
{
    pcMain->setCurrentIndex(0);
    AField.setEnabled(true);
    AField.setFocus();
    ShowHintMsg(AMsg, UserHintCaption);
    return false;
}

// Same limits as the check in TUserPasswordView, but equality is tested before double-byte
// characters. If a password has both faults, this view reports the mismatch and the other one the
// characters. Keep the limits of both in step.
QString TUserView::PasswordRuleBroken(const QString &APassword, const QString &AConfirm)
{
    if (APassword.size() < 6)
        return QStringLiteral("密码至少要6位!");
    if (APassword.size() > TUserPasswordView::PwdMaxSize())
        return QStringLiteral("密码长度不能超过30位!");
    if (APassword != AConfirm)
        return QStringLiteral("两次密码输入不一致!");
    if (HasMultiByteChar(APassword))
        return QStringLiteral("密码中不能有中文, 请修改!");
    if (TUserPasswordView::PwdCharClassCount(APassword) < 3)
        return QStringLiteral("为了安全，密码必须包含大写,小写,数字,特殊字符至少三种, 请检查!");
    return {};
}

bool TUserView::CheckLocalAccount()
{
    if (edtAccount->text().trimmed().isEmpty())
        return RefuseField(*edtAccount, QStringLiteral("登陆账号不能为空!"));
    if (!edtPassword->isVisibleTo(this))
        return true;
    const QString broken = PasswordRuleBroken(edtPassword->text().trimmed(), edtConfirm->text().trimmed());
    // An empty text means that no rule is broken; the short circuit then skips RefuseField, so
    // neither the focus nor the tab changes.
    return broken.isEmpty() || RefuseField(*edtPassword, broken);
}

// Applies when local login is off: then the name and a well-formed phone number are required. With
// local login CheckForm calls CheckLocalAccount instead, which looks at neither.
bool TUserView::CheckCloudAccount()
{
    if (edtName->text().trimmed().isEmpty())
        return RefuseField(*edtName, QStringLiteral("姓名不能为空!"));
    const QString phone = edtPhone->text().trimmed();
    if (phone.isEmpty())
        return RefuseField(*edtPhone, QStringLiteral("手机号不能为空!"));
    if (!TOrviRegularExpressionChecker::Check(PhonePattern, phone))
        return RefuseField(*edtPhone, QStringLiteral("请输入正确的手机号"));
    return true;
}

bool TUserView::CheckEmail()
{
    const QString email = edtEmail->text().trimmed();
    // The mail address is optional; only a text that is not blank has to match the pattern.
    if (email.isEmpty() || TOrviRegularExpressionChecker::Check(EmailPattern, email))
        return true;
    return RefuseField(*edtEmail, QStringLiteral("请输入正确的邮箱地址"));
}

bool TUserView::CheckForm()
{
    const bool accountOk = chkLocalLogin->isChecked() ? CheckLocalAccount() : CheckCloudAccount();
    // The address is checked only after the account part has passed, so the user gets one message
    // at a time.
    return accountOk && CheckEmail();
}

// The counterpart of UpdateFormView: a field added to one needs its line in the other, or edits
// are lost on saving. Texts are trimmed here, except the dynamic-password key, which is stored
// exactly as typed.
void TUserView::BeforeSave()
{
    TOrviUserInfo &user = *FUserInfo;
    user.FOnlyCloudAuthLogin = !chkLocalLogin->isChecked();
    user.FName = edtName->text().trimmed();
    user.FPhone = edtPhone->text().trimmed();
    user.FAccount = edtAccount->text().trimmed();
    user.FEmail = edtEmail->text().trimmed();
    user.FCode = edtCode->text().trimmed();
    user.FIsDisabled = chkDisabled->isChecked();
    const QString password = edtPassword->isVisibleTo(this) ? edtPassword->text().trimmed() : QString();
    // For an existing user an empty text is no change, so FPassword keeps its value, and
    // WriteCredentials sends a password only when that value is not empty.
    if (user.IsNew() || !password.isEmpty())
        user.FPassword = password;
    TOrviUserSecurity &security = user.FSecurity;
    security.FAllowIP = edtAllowIP->text().trimmed();
    security.FDenyIP = edtDenyIP->text().trimmed();
    security.FAllowDevice = mmoDevice->toPlainText().trimmed();
    security.FDenyUserModifyPassword = !chkAllowModifyPwd->isChecked();
    security.FTimePwdKey = edtTimePwdKey->text();
    security.FSecondaryVerification = chkVerifyDynPwd->isChecked() ? svDynPwyKey : svNone;
    const int restriction = cbAccessRestriction->currentIndex();
    // Index 0 and the -1 of an empty selection both give atrNone.
    security.FAccessRestriction = restriction == 1 ? atrOpenAPI : restriction == 2 ? atrAPIGateway : atrNone;
    OrderDepartments();
}

// Builds the template and the filler on first use and returns the same filler afterwards. It can
// raise, so callers need a handler; UpdateFormView and EditRoles have one.
TOrviRoleFiller &TUserView::RoleFiller()
{
    if (!FSrcTemplate) {
        // Loaded into a local object first. If loading raises, FSrcTemplate stays null and the
        // next call tries again instead of using a half-filled template.
        auto source = std::make_unique<TOrviSrcTemplate>();
        TOrviFormReader::LoadTemplate(*this, *FUserInfo, *source);
        FSrcTemplate = std::move(source);
    }
    if (!FRoleFiller) {
        TOrviTableMap *roles = FSrcTemplate->FindTableMapByName(QStringLiteral("role"));
        if (!roles)
            throw Exception(QStringLiteral("源模板中未找到角色表，请检查!"));
        // Stored in the member only after all three setup calls have succeeded, for the same
        // reason. The filler works on the role manager inside FUserInfo, so role edits land
        // directly in the record and BeforeSave need not collect them.
        auto filler = std::make_unique<TOrviRoleFiller>();
        filler->InitBizPageService(CreateBizPageService());
        filler->Init(gridRole, roles);
        filler->UpdateRoleManager(&FUserInfo->FRoleManager);
        FRoleFiller = std::move(filler);
    }
    return *FRoleFiller;
}

void TUserView::EditRoles(bool IsAdd)
{
    try {
        TOrviRoleFiller &filler = RoleFiller();
        // The record is marked only when the filler reports a change, so a cancelled selection
        // leaves it unmarked.
        if (IsAdd ? filler.AddRole() : filler.DelRole())
            MarkChanged();
    } catch (const std::exception &E) {
        // Called from button clicks: an exception must not escape into Qt's event loop, so it is
        // shown here.
        ShowException(E);
    }
}
