#pragma once
// Gives masked edits a button that shows the typed text while it is held
// down; releasing it masks the text again. The selection is kept both ways.

#include <QtCore/QObject>

class QAbstractButton;
class QLineEdit;
class QToolButton;
class QWidget;

class TOrviPWDVisibleCtrler : public QObject
{
public:
    explicit TOrviPWDVisibleCtrler(QObject *AParent = nullptr) : QObject(AParent) {}

    // Masks AEdit and binds AVisibleBtn's press and release to it.
    void Add(QLineEdit *AEdit, QAbstractButton *AVisibleBtn);
    // A show button "显示" that takes no focus.
    static QToolButton *CreateShowButton(QWidget *AParent);
};
