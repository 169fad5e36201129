/*
 * Asks for a confirmation or shows a hint, with a check box to suppress the message in future.
 * QueryYesNo and Hint each build a dialog on the stack, set its style, let Prepare measure the
 * text and place the controls, and read the check box after ShowDlg returns. The style takes
 * effect in showEvent, so it must be set before the dialog is shown.
 */
#include "QueryDlg.h"

#include "OrviMessageLayer.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace QueryDlgParts {

constexpr int ImageSize = 32;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

} // namespace QueryDlgParts

using namespace QueryDlgParts;

TQueryDlg::TQueryDlg(QWidget *AOwner)
    : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("提示"));
    setLayoutDirection(QApplication::layoutDirection());
    FImage = new QLabel(this);
    FImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(ImageSize, ImageSize));
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    chkNoPrompt = new QCheckBox(QStringLiteral("不再提醒"), this);
    chkNoPrompt->setObjectName(QStringLiteral("chkNoPrompt"));
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    // Enter therefore declines a query unless btnOk has the focus.
    btnCancel->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TQueryDlg::~TQueryDlg() = default;

// Margin 8·w/4 and spacing 10·w/4 with w the font's average character width.
void TQueryDlg::Prepare(const QString &ATitle, const QString &AMsg)
{
    // An empty title keeps the constructor's caption.
    if (!ATitle.isEmpty())
        setWindowTitle(ATitle);
    lblMsg->setText(AMsg);
    const QFontMetrics metrics(font());
    const int w = metrics.averageCharWidth();
    // Multiplying first keeps the fraction until the division: a width of 7 gives a margin of 14
    // and a spacing of 70 / 4 = 17.
    const int margin = 8 * w / 4;
    const int spacing = 10 * w / 4;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Longer messages wrap at half the screen's width, or at 512 when there is no screen.
    const int maxWidth = screen ? screen->geometry().width() / 2 : 512;
    const QRect text =
        metrics.boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap | Qt::TextExpandTabs, AMsg);
    // With a margin of 16, a spacing of 20 and a text 200 wide this is 32 + 200 + 20 + 32 = 284.
    const int clientWidth = 2 * margin + text.width() + spacing + ImageSize;
    FImage->setGeometry(margin, margin, ImageSize, ImageSize);
    lblMsg->setGeometry(margin + ImageSize + spacing, margin, text.width(), std::max(text.height(), ImageSize));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A label at 16 with a
    // height of 32 ends at 47, and the check box starts at 68.
    const int checkTop = lblMsg->geometry().bottom() + 1 + spacing;
    chkNoPrompt->setGeometry(margin, checkTop, clientWidth - 2 * margin, chkNoPrompt->sizeHint().height());
    const int buttonTop = chkNoPrompt->geometry().bottom() + 1 + spacing;
    btnCancel->setGeometry(clientWidth - margin - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    btnOk->setGeometry(btnCancel->x() - spacing - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    setFixedSize(clientWidth, buttonTop + ButtonHeight + margin);
}

void TQueryDlg::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    if (FQueryStyle != lqsHint)
        return;
    btnCancel->hide();
    // Centres the only button left, using the fixed width that Prepare set: (284 - 75) / 2 = 104.
    btnOk->move((width() - btnOk->width()) / 2, btnOk->y());
}

bool TQueryDlg::QueryYesNo(const QString &ATitle, const QString &AMsg, bool &ANoQueryNextTime)
{
    TQueryDlg dialog;
    dialog.SetQueryStyle(lqsQuery);
    dialog.Prepare(ATitle, AMsg);
    const bool confirmed = dialog.ShowDlg();
    // After a cancel the caller's flag keeps its value, even if the box was checked.
    if (confirmed)
        ANoQueryNextTime = dialog.chkNoPrompt->isChecked();
    return confirmed;
}

void TQueryDlg::Hint(const QString &ATitle, const QString &AMsg, bool &ANoQueryNextTime)
{
    TQueryDlg dialog;
    dialog.SetQueryStyle(lqsHint);
    dialog.Prepare(ATitle, AMsg);
    dialog.ShowDlg();
    // A hint has no refusal, so the box counts however the dialog was closed.
    ANoQueryNextTime = dialog.chkNoPrompt->isChecked();
}
