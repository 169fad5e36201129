/*
 * Makes a button through WidgetKit with the given name and caption, then lays it into the bar or
 * the panel's layout; the panel must already have a layout.
 */
#include "OrviDlgButtons.h"
#include "WidgetKit.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

QToolButton *OrviAddToolButton(QToolBar &ABar, const QString &AName, const QString &ACaption)
{
    return WidgetKit::Laid(ABar, WidgetKit::Captioned<QToolButton>(ABar, AName, ACaption));
}

QPushButton *OrviAddPushButton(QWidget &APanel, const QString &AName, const QString &ACaption)
{
    return WidgetKit::Laid(*APanel.layout(), WidgetKit::Captioned<QPushButton>(APanel, AName, ACaption));
}
