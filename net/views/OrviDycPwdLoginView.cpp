/*
 * Asks for a one-time code and closes with OK only when the trimmed text is not empty. The button
 * and Return in the edit share btnLoginClick. Each change of the hint runs LayoutPanels, which
 * resizes the memo, moves the main panel below it and sets the client height.
 */
#include "OrviDycPwdLoginView.h"

#include "OrviControlUtils.h"
#include "OrviMessageLayer.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace OrviDycPwdLoginViewModule {

constexpr int ClientWidth = 420;
constexpr int MainPanelHeight = 88;
constexpr int BottomMargin = 5;

int MemoHeightOf(int ALineCount)
{
    if (ALineCount <= 1)
        return 18;
    return ALineCount == 2 ? 32 : 48;
}

} // namespace OrviDycPwdLoginViewModule

TDycCodeView::TDycCodeView(QWidget *AOwner)
    : TApiView(AOwner), mmoHint(new QPlainTextEdit(this)), edtDycPwd(nullptr), btnLogin(nullptr),
      FMainPanel(new QWidget(this))
{
    using namespace OrviDycPwdLoginViewModule;
    setObjectName(QStringLiteral("DycCodeView"));
    SetCaption(QStringLiteral("登态密码登录"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    mmoHint->setObjectName(QStringLiteral("mmoHint"));
    mmoHint->setReadOnly(true);
    mmoHint->setFrameShape(QFrame::NoFrame);
    mmoHint->hide();
    auto *label = new QLabel(QStringLiteral("动态密码:"), FMainPanel);
    label->setGeometry(20, 30, 70, 24);
    edtDycPwd = new QLineEdit(FMainPanel);
    edtDycPwd->setObjectName(QStringLiteral("edtDycPwd"));
    edtDycPwd->setEchoMode(QLineEdit::Password);
    edtDycPwd->setPlaceholderText(QStringLiteral("请输入动态锁上的显示的密码"));
    edtDycPwd->setGeometry(95, 30, 210, 24);
    btnLogin = new QPushButton(QStringLiteral("登录"), FMainPanel);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    // Return is already handled through returnPressed below; an auto-default button in a dialog
    // could react to it as well.
    btnLogin->setAutoDefault(false);
    btnLogin->setGeometry(320, 29, 80, 26);
    connect(btnLogin, &QPushButton::clicked, this, [this] { btnLoginClick(); });
    connect(edtDycPwd, &QLineEdit::returnPressed, this, [this] { btnLoginClick(); });
    SetClientWidth(ClientWidth);
    LayoutPanels();
}

bool TDycCodeView::GetDYCCode(QString &ACode)
{
    TDycCodeView view;
    view.SetHint(QStringLiteral("请输入动态码"));
    // On any result but OK, ACode keeps its old value.
    if (!view.ShowDlg())
        return false;
    ACode = view.Code();
    return true;
}

void TDycCodeView::SetHint(const QString &AHint)
{
    mmoHint->setPlainText(AHint);
    // Visibility is set before LayoutPanels, which reads it to decide the memo's height.
    mmoHint->setVisible(!AHint.isEmpty());
    LayoutPanels();
}

QString TDycCodeView::Code() const
{
    return edtDycPwd->text().trimmed();
}

void TDycCodeView::LayoutPanels()
{
    using namespace OrviDycPwdLoginViewModule;
    const int lines = mmoHint->document()->blockCount();
    // isVisibleTo ignores that the dialog itself is not shown yet. GetDYCCode sets the hint before
    // ShowDlg, when isVisible() would still be false and the memo would get no height.
    const int memoHeight = mmoHint->isVisibleTo(this) ? MemoHeightOf(lines) : 0;
    mmoHint->setVerticalScrollBarPolicy(lines >= 4 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    mmoHint->setGeometry(0, 0, ClientWidth, memoHeight);
    FMainPanel->setGeometry(0, memoHeight, ClientWidth, MainPanelHeight);
    // A one-line hint gives 18 + 88 + 5 = 111; without a hint the height is 93.
    SetClientHeight(memoHeight + MainPanelHeight + BottomMargin);
}

void TDycCodeView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    // Only a dialog without a parent is centred on the primary screen.
    if (const QScreen *screen = QApplication::primaryScreen(); screen && !parentWidget())
        move(screen->availableGeometry().center() - rect().center());
    TrySetFocus(edtDycPwd);
}

void TDycCodeView::btnLoginClick()
{
    // Code() trims, so a text of blanks counts as empty: the dialog stays open, shows the message
    // as its hint and takes the focus back to the edit.
    if (!Code().isEmpty()) {
        SetModalResult(mrOk);
        return;
    }
    SetHint(QStringLiteral("动态密码不能为空！"));
    TrySetFocus(edtDycPwd);
}
