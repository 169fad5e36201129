/*
 * Creates the two controls as children of the page and hands back bare pointers to them.
 */
#include "OrviDescriptionPane.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

TOrviDescriptionPane BuildDescriptionPane(QWidget &AOwner, const QString &ATitleName)
{
    auto *layout = new QVBoxLayout(&AOwner);
    auto *title = new QLabel(&AOwner);
    title->setObjectName(ATitleName);
    layout->addWidget(title);
    auto *desc = new QPlainTextEdit(&AOwner);
    desc->setObjectName(QStringLiteral("mmoDesc"));
    desc->setReadOnly(true);
    QPalette palette = desc->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    desc->setPalette(palette);
    // Stretch 1 gives the description the spare height, while the title keeps its own.
    layout->addWidget(desc, 1);
    return {title, desc};
}
