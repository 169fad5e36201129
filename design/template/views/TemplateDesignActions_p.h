#pragma once
// The named actions of the design view's toolbars and menus.

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

namespace TemplateDesignViewParts {

inline QAction *NewAction(QObject *AParent, const char *AName, const char *ACaption)
{
    auto *action = new QAction(QString::fromUtf8(ACaption), AParent);
    action->setObjectName(QString::fromLatin1(AName));
    return action;
}

inline QAction *AddAction(QToolBar *ABar, const char *AName, const char *ACaption)
{
    QAction *action = NewAction(ABar, AName, ACaption);
    ABar->addAction(action);
    return action;
}

} // namespace TemplateDesignViewParts
