/*
 * Lends a panel's child widgets to a popup window and takes them back when it closes. Popup builds
 * a window that adopts the children and shows itself; each cause of closing queues ClosePopup,
 * which returns them and schedules the window's deletion. The popup's caller pointer doubles as
 * its "still open" mark.
 */
#include "GxPopupPanel.h"

#include <QtCore/QMetaObject>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>

namespace {

// Moves the direct children of AFrom into ATo, last first; a widget loses
// its visibility with its parent, so the shown ones are shown again.
void MoveChildren(QWidget &AFrom, QWidget &ATo)
{
    const QList<QWidget *> children = AFrom.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Each move appends to the new parent's child list, so going backwards reverses the order and
    // the way back restores it.
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        // isHidden is the child's own state, so one that is invisible just because its parent is
        // hidden counts as shown.
        const bool shown = !(*child)->isHidden();
        (*child)->setParent(&ATo);
        if (shown)
            (*child)->show();
    }
}

int PopupLeft(TAlignment AAlign, int ACallerRight, int ACallerWidth, int APopupWidth)
{
    switch (AAlign) {
    case taRightJustify:
        return ACallerRight - APopupWidth;
    case taCenter:
        // With the caller from 200 to 300 and a popup 160 wide, the left edge is 200 - 30 = 170.
        return ACallerRight - ACallerWidth - (APopupWidth - ACallerWidth) / 2;
    case taLeftJustify:
        break;
    }
    return ACallerRight - ACallerWidth;
}

} // namespace

TPopup::TPopup(TGxPopupPanel &APanel, QWidget &ACaller, TAlignment AAlign)
    : QWidget(APanel.parentWidget(), Qt::Popup | Qt::FramelessWindowHint), FPanel(&APanel), FCaller(&ACaller)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    resize(APanel.size());
    MoveChildren(APanel, *this);
    const QPoint corner = ACaller.mapToGlobal(QPoint(ACaller.width(), ACaller.height()));
    setGeometry(PopupLeft(AAlign, corner.x(), ACaller.width(), APanel.width()), corner.y(), APanel.width(),
                APanel.height());
    show();
    setFocus();
}

void TPopup::Close()
{
    QMetaObject::invokeMethod(this, [this] { ClosePopup(); }, Qt::QueuedConnection);
}

void TPopup::focusOutEvent(QFocusEvent *AEvent)
{
    QWidget::focusOutEvent(AEvent);
    QWidget *to = QApplication::focusWidget();
    if (!to || (to != this && !isAncestorOf(to)))
        Close();
}

void TPopup::hideEvent(QHideEvent *AEvent)
{
    QWidget::hideEvent(AEvent);
    if (FCaller)
        Close();
}

void TPopup::ClosePopup()
{
    // Focus loss and hiding may both have queued a close; the later ones end here.
    if (!FCaller)
        return;
    // Cleared before hide, whose hideEvent would otherwise queue another close.
    FCaller = nullptr;
    hide();
    if (FPanel) {
        // The children must leave before deleteLater, or they would be destroyed with the popup.
        MoveChildren(*this, *FPanel);
        FPanel->FPopup = nullptr;
        if (OnClose)
            OnClose(FPanel);
    }
    FPanel = nullptr;
    deleteLater();
}

TGxPopupPanel::TGxPopupPanel(QWidget *AParent) : QWidget(AParent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    hide();
}

void TGxPopupPanel::Popup(QWidget &ACaller, TAlignment AAlign)
{
    FCaller = &ACaller;
    FPopup = new TPopup(*this, ACaller, AAlign);
    FPopup->OnClose = OnClose;
}

void TGxPopupPanel::Close()
{
    if (FPopup)
        FPopup->Close();
}
