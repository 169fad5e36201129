#pragma once
// Controls that the data designer's views make alike.

#include <QtCore/QString>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace DataDesignControls {

// A tool button named AName at the end of ABar.
inline QToolButton *AddToolButton(QToolBar &ABar, const char *AName, const QString &ACaption)
{
    auto *button = new QToolButton(&ABar);
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(ACaption);
    ABar.addWidget(button);
    return button;
}

} // namespace DataDesignControls
