#include "OrviCollapsePanel.h"

#include "OrviUpdateController.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace {

constexpr int CollapsedHeight = 26;

} // namespace

TOrviCollapsePanel::TOrviCollapsePanel(QWidget *AParent, const char *AName, const QString &ATitle,
                                       TOrviUpdateController &AUpdateCtrler)
    : QWidget(AParent), FUpdateCtrler(AUpdateCtrler), FTitle(new QLabel(ATitle, this)),
      FToggle(new QToolButton(this))
{
    setObjectName(QString::fromLatin1(AName));
    setAutoFillBackground(true);
    FTitle->move(5, 3);
    FToggle->setObjectName(QStringLiteral("btnToggle"));
    FToggle->setText(QStringLiteral("收拢"));
    FToggle->setToolTip(QStringLiteral("收拢"));
    FToggle->setProperty("imageIndex", 0);
    connect(FToggle, &QToolButton::clicked, this, [this] { Switch(); });
    resize(width(), CollapsedHeight);
}

void TOrviCollapsePanel::SetContent(QWidget &AContent)
{
    FContent = &AContent;
    AContent.setParent(this);
    PlaceContent();
    resize(width(), FIsExpanded ? AContent.height() + FExpandedExtra : CollapsedHeight);
}

QLineEdit &TOrviCollapsePanel::AddMirror(int AMirrorRightGap)
{
    FMirror = new QLineEdit(this);
    FMirror->setObjectName(QStringLiteral("edtMirror"));
    FMirror->setReadOnly(true);
    FMirrorRightGap = AMirrorRightGap;
    PlaceContent();
    return *FMirror;
}

void TOrviCollapsePanel::SetMirrorRightGap(int AValue)
{
    FMirrorRightGap = AValue;
    PlaceContent();
}

void TOrviCollapsePanel::SetMirrorText(const QString &AText)
{
    if (FMirror)
        FMirror->setText(AText);
}

void TOrviCollapsePanel::SetExpanded(bool AValue)
{
    FIsExpanded = AValue;
    FToggle->setProperty("imageIndex", AValue ? 0 : 1);
    FToggle->setText(AValue ? QStringLiteral("收拢") : QStringLiteral("展开"));
    FToggle->setToolTip(FToggle->text());
    if (FContent) {
        FContent->setVisible(AValue);
        PlaceContent();
    }
    resize(width(), AValue && FContent ? FContent->height() + FExpandedExtra : CollapsedHeight);
    if (!FUpdateCtrler.IsUpdating() && OnSwitched)
        OnSwitched();
}

void TOrviCollapsePanel::SetCollapsible(bool AValue)
{
    FToggle->setVisible(AValue);
}

void TOrviCollapsePanel::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceContent();
}

int TOrviCollapsePanel::ToggleLeft() const
{
    return width() - FToggle->width() - 4;
}

void TOrviCollapsePanel::PlaceContent()
{
    FToggle->move(ToggleLeft(), 2);
    const int titleRight = FTitle->x() + FTitle->sizeHint().width() + 8;
    if (FMirror) {
        FMirror->setGeometry(titleRight, 2, std::max(0, width() - FMirrorRightGap - titleRight), 22);
        FMirror->setVisible(!FIsExpanded);
    }
    if (FContent && FIsExpanded)
        FContent->setGeometry(1, CollapsedHeight, width() - 2, FContent->height());
}
