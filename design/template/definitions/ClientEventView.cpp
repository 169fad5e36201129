/*
 * Builds the event page on the shared description pane and fills it by event name, with known and
 * unknown events both passing through SetEventInfo.
 */
#include "ClientEventView.h"

#include "OrviClientEventInfo.h"
#include "OrviDescriptionPane.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

TClientEventView::TClientEventView(QWidget *AOwner) : TOrviClientDefineBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("事件窗体"));
    resize(683, 335);
    const TOrviDescriptionPane pane = BuildDescriptionPane(*this, QStringLiteral("lblTitle"));
    lblTitle = pane.Title;
    mmoDesc = pane.Desc;
}

void TClientEventView::SetEventInfo(const QString &ACaption, const QString &ADesc)
{
    lblTitle->setText(ACaption);
    mmoDesc->setPlainText(ADesc);
}

void TClientEventView::InitEventName(const QString &AEventName)
{
    const TOrviClientEventInfo *info = TOrviClientEventInfoList::Instance().FindEventInfo(AEventName);
    if (!info) {
        // The empty description matters when the page is reused: it wipes the help text of the
        // event shown before.
        SetEventInfo(AEventName, QString());
        return;
    }
    SetEventInfo(info->Title.isEmpty() ? info->Caption : info->Title, info->Des);
}

QString TClientEventView::Title() const
{
    return lblTitle->text();
}

QString TClientEventView::Description() const
{
    return mmoDesc->toPlainText();
}
