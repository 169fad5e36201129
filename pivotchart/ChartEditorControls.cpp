/*
 * Builds named and captioned buttons with WidgetKit and places them in the tool bar or layout that
 * the caller passes.
 */
#include "ChartEditorControls_p.h"
#include "WidgetKit.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace ChartEditorControls {

QToolButton *AddToolButton(QToolBar &ABar, const char *AName, const QString &ACaption)
{
    return WidgetKit::Laid(ABar, WidgetKit::Captioned<QToolButton>(ABar, AName, ACaption));
}

TButtonPair AddButtonPanel(QWidget &AParent, QBoxLayout &ALayout, const char *APanelName,
                           std::pair<const char *, QString> AFirst, std::pair<const char *, QString> ASecond)
{
    QWidget *panel = WidgetKit::Named<QWidget>(AParent, APanelName);
    auto *row = new QHBoxLayout(panel);
    // The stretch comes first and takes the spare width, which pushes both buttons to the right.
    row->addStretch();
    // The braces evaluate left to right, so the first button is created first and precedes the
    // second in Qt's default tab order.
    TButtonPair buttons{WidgetKit::Captioned<QPushButton>(*panel, AFirst.first, AFirst.second),
                        WidgetKit::Captioned<QPushButton>(*panel, ASecond.first, ASecond.second)};
    row->addWidget(buttons.first);
    row->addWidget(buttons.second);
    ALayout.addWidget(panel);
    return buttons;
}

} // namespace ChartEditorControls
