/*
 * Shows errors in a frameless dialog and decides which exceptions get it. The dialog has a fixed
 * panel with the message and buttons, and below it a memo for details. Execute calls Fill before
 * ShowDlg, because showEvent sizes the window from the text Fill has put in the memo. The free
 * functions sort exceptions by dynamic type: silent ones are dropped, the client's own open the
 * dialog, and the rest become a warning layer.
 */
#include "ErrorView.h"

#include "OrviMessageLayer.h"
#include "WidgetKit.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace ErrorView {

constexpr int ViewWidth = 420;
constexpr int PanelHeight = 150;

QPushButton *MakeButton(QWidget *AParent, const char *AName, const QString &ACaption, int ALeft)
{
    auto *button = WidgetKit::Captioned<QPushButton>(*AParent, AName, ACaption);
    // With a panel height of 150 the buttons start at 116, below the separator line at 106, and
    // end 8 pixels above the panel's edge.
    button->setGeometry(ALeft, PanelHeight - 34, 96, 26);
    return button;
}

QStringList DetailsOf(const EOrviException &E)
{
    // An exception without a detail list yields an empty one, so callers can join it without a
    // test.
    return E.DetailMsgList().value_or(QStringList());
}

} // namespace ErrorView

TErrorView::TErrorView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("出错了"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    FPanel = new QWidget(this);
    FPanel->setObjectName(QStringLiteral("pnlMain"));
    FPanel->setAutoFillBackground(true);
    FPanel->setPalette(QPalette(Qt::white));
    FPanel->setGeometry(0, 0, ErrorView::ViewWidth, ErrorView::PanelHeight);
    auto *image = new QLabel(FPanel);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    image->setGeometry(16, 16, 48, 48);
    FHint = new QPlainTextEdit(FPanel);
    FHint->setObjectName(QStringLiteral("mmoHint"));
    FHint->setReadOnly(true);
    FHint->setFrameShape(QFrame::NoFrame);
    // The width of 328 ends the text at 404, leaving the same 16 pixel margin as the icon has on
    // the left.
    FHint->setGeometry(76, 16, ErrorView::ViewWidth - 92, 72);
    auto *line = new QFrame(FPanel);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(0, ErrorView::PanelHeight - 44, ErrorView::ViewWidth, 2);
    FDetailLabel = new QLabel(QStringLiteral("错误详情"), FPanel);
    FDetailLabel->setGeometry(16, ErrorView::PanelHeight - 62, 120, 16);
    FExpandButton = ErrorView::MakeButton(FPanel, "btnExpand", QStringLiteral("错误详情"), 16);
    FCopyButton = ErrorView::MakeButton(FPanel, "btnCopyError", QStringLiteral("复制错误信息"), 204);
    QPushButton *ok = ErrorView::MakeButton(FPanel, "btnOK", QStringLiteral("确定"), 308);
    FErrorInfo = new QPlainTextEdit(this);
    FErrorInfo->setObjectName(QStringLiteral("mmoErrorInfo"));
    FErrorInfo->setReadOnly(true);
    FErrorInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FErrorInfo->hide();
    FExpandButton->hide();
    FDetailLabel->hide();
    connect(FExpandButton, &QPushButton::clicked, this, [this] { Expand(); });
    connect(FCopyButton, &QPushButton::clicked, this, [this] { CopyError(); });
    connect(ok, &QPushButton::clicked, this, [this] { CloseDlg(2); });
    // The two extra pixels below the panel are also added wherever the window height is computed
    // later.
    resize(ErrorView::ViewWidth, ErrorView::PanelHeight + 2);
}

void TErrorView::Execute(const QString &AMainMsg, const QStringList &ADetailList, const QString &ATitle)
{
    TErrorView view;
    view.Fill(AMainMsg, ADetailList, ATitle);
    view.ShowDlg();
}

void TErrorView::Fill(const QString &AMainMsg, const QStringList &ADetailList, const QString &ATitle)
{
    FExpand = true;
    if (!ATitle.isEmpty())
        SetCaption(ATitle);
    FHint->setPlainText(AMainMsg);
    // Details win over the message. Without them, a message of up to 15 UTF-16 units leaves the
    // memo empty and moves the copy button to the left edge; from 16 units on the message is
    // repeated in the memo.
    if (!ADetailList.isEmpty())
        FErrorInfo->setPlainText(ADetailList.join(u'\n'));
    else if (AMainMsg.size() < 16)
        FCopyButton->move(FExpandButton->pos());
    else
        FErrorInfo->setPlainText(AMainMsg);
    // On a window not yet shown this just marks the memo to appear along with it, which is why
    // showEvent tests isHidden() and not isVisible().
    FErrorInfo->setVisible(!FErrorInfo->toPlainText().isEmpty());
}

void TErrorView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    // Fifteen pixels per paragraph plus 20, at most 130: three paragraphs give 65, eight would
    // give 140 and are cut to 130. Wrapped lines are not counted; the memo scrolls instead.
    FExpendMemoHeight = std::min(15 * FErrorInfo->blockCount() + 20, 130);
    if (!FErrorInfo->isHidden()) {
        // QRect::bottom() is one less than top plus height, hence the + 1: the panel ends at 149
        // and the memo starts at 150. With a memo of 65 the window becomes 217 high.
        FErrorInfo->setGeometry(0, FPanel->geometry().bottom() + 1, width(), FExpendMemoHeight);
        resize(width(), FPanel->geometry().bottom() + 1 + FExpendMemoHeight + 2);
    }
}

void TErrorView::Expand()
{
    const int panelBottom = FPanel->geometry().bottom() + 1;
    FExpand = !FExpand;
    if (FExpand) {
        FErrorInfo->setGeometry(0, panelBottom, width(), FExpendMemoHeight);
        FErrorInfo->show();
        SetClientHeight(panelBottom + FExpendMemoHeight + 2);
    } else {
        // The current height is kept on collapsing, so that the next expansion restores it.
        FExpendMemoHeight = FErrorInfo->height();
        FErrorInfo->hide();
        SetClientHeight(panelBottom + 2);
    }
}

void TErrorView::CopyError()
{
    // The clipboard pointer is tested before use; without a clipboard nothing happens.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(FExpandButton->isVisible() ? FErrorInfo->toPlainText() : FHint->toPlainText());
}

void ShowException(const std::exception &E)
{
    // Tested before the broader types, so that a silent exception stays silent even if it would
    // match one of them too.
    if (dynamic_cast<const EOrviIgnoreException *>(&E))
        return;
    if (const auto *orvi = dynamic_cast<const EOrviException *>(&E)) {
        TErrorView::Execute(orvi->Message(), ErrorView::DetailsOf(*orvi));
        return;
    }
    const auto *root = dynamic_cast<const Exception *>(&E);
    // what() carries bytes in the local encoding, whereas Message() already gives a QString and is
    // preferred when the type has it.
    ShowMsgOfType(root ? root->Message() : QString::fromLocal8Bit(E.what()), QStringLiteral("警告"), mtWarning);
}

void ShowingException(const std::function<void()> &AHandler)
{
    try {
        AHandler();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void ShowExceptionWithText(const QString &AText, const std::exception &E, bool AIsAppend)
{
    if (dynamic_cast<const EOrviIgnoreException *>(&E))
        return;
    // Must come before the EOrviException test, which would otherwise take these exceptions as
    // well. With text A, message B and detail C, appending shows "A B" over the details B, C;
    // otherwise B is shown over A, B, C.
    if (const auto *top = dynamic_cast<const EOrviTopException *>(&E)) {
        QStringList details = ErrorView::DetailsOf(*top);
        if (AIsAppend) {
            details.prepend(top->Message());
            TErrorView::Execute(AText + u' ' + top->Message(), details);
        } else {
            details = QStringList{AText, top->Message()} + details;
            TErrorView::Execute(top->Message(), details);
        }
        return;
    }
    if (const auto *orvi = dynamic_cast<const EOrviException *>(&E)) {
        // The exception's own message moves to the top of the details: text A, message B and
        // detail C show A over B, C.
        TErrorView::Execute(AText, QStringList{orvi->Message()} + ErrorView::DetailsOf(*orvi));
        return;
    }
    const auto *root = dynamic_cast<const Exception *>(&E);
    const QString message = root ? root->Message() : QString::fromLocal8Bit(E.what());
    ShowMsgOfType(AText + QStringLiteral(" 错误信息:") + message, QStringLiteral("警告"), mtWarning);
}
