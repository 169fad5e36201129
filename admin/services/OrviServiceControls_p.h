#pragma once
// The pieces that the service views build alike: password edits for the
// records' secrets, the dialog buttons and the required-text check of
// drop-downs (their change watches: OrviChangeWatch.h).

#include <QtCore/QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TOrviBaseFormDlg;

template <class TControl>
TControl *OrviNamed(TControl *AControl, const char *AName)
{
    AControl->setObjectName(QString::fromLatin1(AName));
    return AControl;
}

// A line edit that shows AHint while it is empty.
QLineEdit *OrviHintedEdit(QWidget *AParent, const char *AName, const QString &AHint);

// A secret shown only as dots: there is no way to reveal it, and in this
// echo mode a line edit neither copies, cuts nor drags its text out.
QLineEdit *OrviSecretEdit(QWidget *AParent, const char *AName);

struct TOrviServiceButtons
{
    QWidget *Panel;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
// "确定" saves the view, "取消" closes it; right-aligned in their panel.
TOrviServiceButtons OrviServiceButtons(TOrviBaseFormDlg &AView);

// True when the edit's trimmed text is an integer of at least AMin, then
// in AValue; else the edit takes the focus and ANotIntegerHint or
// ATooSmallHint is shown.
bool OrviCheckEditInteger(QLineEdit &AEdit, int AMin, const QString &ANotIntegerHint, const QString &ATooSmallHint,
                          int &AValue);

// True when the drop-down's trimmed text is not empty; else it takes the
// focus, AHint is shown with the caption "提示", and false.
bool OrviCheckComboNotEmpty(QComboBox &ACombo, const QString &AHint);
