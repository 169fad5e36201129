#include "ClientEventView.h"

#include "OrviClientEventInfo.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

TClientEventView::TClientEventView(QWidget *AOwner) : TOrviClientDefineBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("事件窗体"));
    resize(683, 335);
    auto *layout = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(lblTitle);
    mmoDesc = new QPlainTextEdit(this);
    mmoDesc->setObjectName(QStringLiteral("mmoDesc"));
    mmoDesc->setReadOnly(true);
    QPalette palette = mmoDesc->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    mmoDesc->setPalette(palette);
    layout->addWidget(mmoDesc, 1);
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
