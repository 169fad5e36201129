#pragma once
// The named buttons of the client's dialogs: made on a tool bar or in a
// panel's layout.

class QPushButton;
class QString;
class QToolBar;
class QToolButton;
class QWidget;

QToolButton *OrviAddToolButton(QToolBar &ABar, const QString &AName, const QString &ACaption);
// Appended to the panel's layout.
QPushButton *OrviAddPushButton(QWidget &APanel, const QString &AName, const QString &ACaption);
