/*
 * Builds a modal text editor without a layout: the constructor creates the widgets and wires them,
 * and resizeEvent alone places them, from gaps derived from the designed size. The Show calls go
 * through Execute, which fills the memo, waits for ShowModalForm and copies the text back only
 * after acceptance.
 */
#include "TextShowView.h"

#include "OrviModalForm.h"

#include <JsonNode.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace TextShowViewImpl {

// The designed client area and the distances the anchors keep.
constexpr int DesignWidth = 544;
constexpr int DesignHeight = 260;
constexpr int MemoMargin = 3;
// 260 - 3 - 213 = 44, so at the designed height resizeEvent gives the memo back its 213 pixels.
constexpr int MemoBottomGap = DesignHeight - 3 - 213;
constexpr int ButtonBottomGap = DesignHeight - 224;
constexpr int CopyBottomGap = DesignHeight - 225;
constexpr int OKRightGap = DesignWidth - 373;
constexpr int CancelRightGap = DesignWidth - 461;

} // namespace TextShowViewImpl

using namespace TextShowViewImpl;

TTextShowView::TTextShowView(QWidget *AOwner)
    : QDialog(AOwner), mmo1(new QPlainTextEdit(this)), btn1(new QPushButton(QStringLiteral("确定"), this)),
      btn2(new QPushButton(QStringLiteral("取消"), this)),
      btnCopyToClipboard(new QPushButton(QStringLiteral("复制"), this))
{
    setObjectName(QStringLiteral("TextShowView"));
    setWindowTitle(QStringLiteral("文本显示器"));
    // Only the system menu's close box: no minimise, maximise or help.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2->setObjectName(QStringLiteral("btn2"));
    btnCopyToClipboard->setObjectName(QStringLiteral("btnCopyToClipboard"));
    for (QPushButton *button : {btn1, btn2, btnCopyToClipboard}) {
        button->resize(75, 25);
        // Buttons in a QDialog are auto-default otherwise, and Enter could then press one that
        // does not have the focus.
        button->setAutoDefault(false);
    }
    connect(btn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCopyToClipboard, &QPushButton::clicked, this, [this] { btnCopyToClipboardClick(); });
    resize(DesignWidth, DesignHeight);
}

bool TTextShowView::Execute(const QString &ACaption, QString &AStr)
{
    TTextShowView view;
    if (!ACaption.isEmpty())
        view.setWindowTitle(ACaption);
    view.mmo1->setPlainText(AStr);
    // setPlainText leaves the caret at the start; editing begins behind the last character
    // instead.
    view.mmo1->moveCursor(QTextCursor::End);
    if (ShowModalForm(view) != QDialog::Accepted)
        return false;
    AStr = view.mmo1->toPlainText();
    return true;
}

bool TTextShowView::Execute(QString &AStr)
{
    return Execute(QString(), AStr);
}

bool TTextShowView::Show(const plat::JsonPtr &AStr)
{
    return Show(AStr ? AStr->AsString() : QString());
}

bool TTextShowView::Show(const QString &AStr)
{
    // Execute needs a string it may write to, so the edits land in this copy and are dropped; the
    // result still tells OK from Cancel.
    QString text = AStr;
    return Execute(text);
}

void TTextShowView::btnCopyToClipboardClick()
{
    // The selection is only what the user sees: the clipboard text comes from the whole memo, and
    // the selection stays afterwards.
    mmo1->selectAll();
    QGuiApplication::clipboard()->setText(mmo1->toPlainText());
}

void TTextShowView::resizeEvent(QResizeEvent *AEvent)
{
    QDialog::resizeEvent(AEvent);
    const int w = width();
    const int h = height();
    // At 600 x 300 the memo becomes 594 x 253, OK moves to (429, 264) and Cancel to (517, 264).
    mmo1->setGeometry(MemoMargin, MemoMargin, w - 2 * MemoMargin, h - MemoMargin - MemoBottomGap);
    btn1->move(w - OKRightGap, h - ButtonBottomGap);
    btn2->move(w - CancelRightGap, h - ButtonBottomGap);
    btnCopyToClipboard->move(8, h - CopyBottomGap);
}
