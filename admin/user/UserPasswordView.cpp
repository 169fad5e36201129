/*
 * Lets the logged-in user replace the own password. CreateControls builds three masked rows and
 * ConnectKeys leads Enter from one to the next, ending in Save. Save trims the texts, has CheckPwd
 * apply the rules locally, and only then posts the enciphered old and new password to the view's
 * address. Failures of either step appear as a hint and leave the view open for another try.
 */
#include "UserPasswordView.h"

#include "JsonNode.h"
#include "OrviExceptionMessage.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviPWDVisibleCtrler.h"
#include "OrviTextUtils.h"
#include "OrviUserCipher.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

const QString PwdHintCaption = QStringLiteral("提示");

} // namespace

// Counts kinds, not characters: "New123" has capitals, small letters and digits and gives 3, while
// "abc123" gives 2 and is refused by CheckPwd. Whatever is not an ASCII letter or digit counts as
// "other", and an empty text gives 0.
int TUserPasswordView::PwdCharClassCount(const QString &APwd)
{
    bool digit = false, upper = false, lower = false, other = false;
    for (QChar c : APwd) {
        const char16_t u = c.unicode();
        digit |= u >= u'0' && u <= u'9';
        upper |= u >= u'A' && u <= u'Z';
        lower |= u >= u'a' && u <= u'z';
        other |= !(u >= u'0' && u <= u'9') && !(u >= u'A' && u <= u'Z') && !(u >= u'a' && u <= u'z');
    }
    return int(digit) + int(upper) + int(lower) + int(other);
}

namespace {

// The first rule the password breaks; empty when it passes.
QString PwdRuleBroken(const QString &APwd1, const QString &APwd2)
{
    // The order decides which single message the user sees: length first, then double-byte
    // characters, then equality, and the character classes last. Both bounds are inclusive, so 6
    // and 30 characters pass.
    if (APwd1.size() < 6)
        return QStringLiteral("密码至少要6位!");
    if (APwd1.size() > TUserPasswordView::PwdMaxSize())
        return QStringLiteral("密码长度不能超过30位!");
    if (HasMultiByteChar(APwd1))
        return QStringLiteral("密码中不能有中文, 请修改!");
    if (APwd1 != APwd2)
        return QStringLiteral("两次密码输入不一致!");
    if (TUserPasswordView::PwdCharClassCount(APwd1) < 3)
        return QStringLiteral("为了安全，密码必须包含大写,小写,数字,特殊字符至少三种, 请检查!");
    return {};
}

} // namespace

TUserPasswordView::TUserPasswordView(QWidget *AOwner) : TOrviBizView(AOwner)
{
    setWindowTitle(QStringLiteral("修改密码"));
    CreateControls();
    ConnectKeys();
}

TUserPasswordView::~TUserPasswordView() = default;

void TUserPasswordView::CreateControls()
{
    auto *grid = new QGridLayout;
    // The tables hold the addresses of the member pointers, so one loop both creates the controls
    // and sets the members. Entry i of both tables belongs to the same row and must stay in step.
    const std::pair<const char *, QLineEdit **> rows[] = {
        {"旧密码:", &edtOldPwd}, {"新密码:", &edtNewPwd}, {"确认密码:", &edtConfirmPwd}};
    QToolButton **buttons[] = {&btnShowOldPwd, &btnShowNewPwd, &btnShowConfirmPwd};
    auto *visible = new TOrviPWDVisibleCtrler(this);
    // Only the old password is capped at 30. The two new ones accept up to 32767 characters, so an
    // overlong text is not cut silently: lblTooLong appears at 31 characters and CheckPwd refuses
    // it.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[i].first), this), i, 0);
        *rows[i].second = new QLineEdit(this);
        (*rows[i].second)->setMaxLength(i == 0 ? PwdMaxSize() : 32767);
        *buttons[i] = TOrviPWDVisibleCtrler::CreateShowButton(this);
        grid->addWidget(*rows[i].second, i, 1);
        grid->addWidget(*buttons[i], i, 2);
        visible->Add(*rows[i].second, *buttons[i]);
    }
    grid->addWidget(new QLabel(QStringLiteral("(%1)").arg(PwdRuleHint()), this), 3, 1);
    lblTooLong = new QLabel(QStringLiteral("密码长度不能超过30位"), this);
    lblTooLong->setVisible(false);
    grid->addWidget(lblTooLong, 4, 1);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnOk);
    buttonRow->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttonRow);
}

void TUserPasswordView::ConnectKeys()
{
    // The filter that swallows the space bar watches only the two new-password edits; the old
    // password may contain a blank inside.
    edtNewPwd->installEventFilter(this);
    edtConfirmPwd->installEventFilter(this);
    connect(edtOldPwd, &QLineEdit::returnPressed, edtNewPwd, [this] { edtNewPwd->setFocus(); });
    connect(edtNewPwd, &QLineEdit::returnPressed, edtConfirmPwd, [this] { edtConfirmPwd->setFocus(); });
    // Enter here saves but does not close the view, whereas btnOk closes it with mrOk once Save
    // has succeeded.
    connect(edtConfirmPwd, &QLineEdit::returnPressed, this, [this] { Save(); });
    connect(edtNewPwd, &QLineEdit::textChanged, lblTooLong,
            [this](const QString &AText) { lblTooLong->setVisible(AText.size() > PwdMaxSize()); });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Save())
            CloseDlg(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
}

bool TUserPasswordView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Blanks are never typed into a new password.
    if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Space)
        return true;
    return TOrviBizView::eventFilter(AWatched, AEvent);
}

void TUserPasswordView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &)
{
    UpdateCaption(QStringLiteral("修改密码"));
}

bool TUserPasswordView::CheckPwd(const QString &APwd1, const QString &APwd2,
                                 const std::function<void()> &ABeforeErrorPorc)
{
    const QString broken = PwdRuleBroken(APwd1, APwd2);
    if (broken.isEmpty())
        return true;
    // Runs before the message is shown, so Save's callback has already put the focus on the new
    // password by then.
    if (ABeforeErrorPorc)
        ABeforeErrorPorc();
    ShowHintMsg(broken, PwdHintCaption);
    return false;
}

bool TUserPasswordView::Save()
{
    // Outer blanks are dropped from all three texts before checking and enciphering. TUserView
    // trims the passwords it sets too, so both views digest the same text.
    const QString newPwd = edtNewPwd->text().trimmed();
    if (!CheckPwd(newPwd, edtConfirmPwd->text().trimmed(), [this] { edtNewPwd->setFocus(); }))
        return false;
    plat::JsonPtr body = plat::TJsonNode::Object();
    body->SetString(QStringLiteral("new"), TOrviUserCipher::EncryptPWD(newPwd, lhtMD5));
    body->SetString(QStringLiteral("old"), TOrviUserCipher::EncryptPWD(edtOldPwd->text().trimmed(), lhtMD5));
    QString json = body->AsJson();
    QString contentType;
    // An error raised while sending, such as a refusal, ends here as a hint; returning false keeps
    // btnOk from closing the view.
    try {
        TOrviFormSaver::SaveForm(*this, Url(), json, contentType);
    } catch (const std::exception &E) {
        ShowHintMsg(ExceptionMessage(E), PwdHintCaption);
        return false;
    }
    ShowHintMsg(QStringLiteral("修改密码成功!"), PwdHintCaption);
    return true;
}
