#pragma once
// Controls that the chart editors' pages and dialogs make alike.

#include <QtCore/QString>

#include <utility>

class QBoxLayout;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace ChartEditorControls {

// A tool button named AName at the end of ABar.
QToolButton *AddToolButton(QToolBar &ABar, const char *AName, const QString &ACaption);

using TButtonPair = std::pair<QPushButton *, QPushButton *>;

// A panel named APanelName at the end of ALayout with two named buttons on its right.
TButtonPair AddButtonPanel(QWidget &AParent, QBoxLayout &ALayout, const char *APanelName,
                           std::pair<const char *, QString> AFirst, std::pair<const char *, QString> ASecond);

} // namespace ChartEditorControls
