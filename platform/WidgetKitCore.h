#pragma once
// The Qt-only core of the widget kit that every dialog builds its controls
// with, from the sheet's dialogs to the message centre's pages: named
// widgets in their parent, a label with its controls on one row, groups,
// stack pages and an edit with a button beside it. Object names are what
// tests and saved layouts find the widgets by, so every helper takes one.
// The client's kit (shell/WidgetKit.h) adds the grid columns.

#include <QtCore/QString>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <initializer_list>

namespace WidgetKit {

template <class TControl>
TControl *Named(QWidget &AParent, const QString &AName)
{
    auto *control = new TControl(&AParent);
    control->setObjectName(AName);
    return control;
}

template <class TControl>
TControl *Named(QWidget &AParent, const char *AName)
{
    return Named<TControl>(AParent, QString::fromLatin1(AName));
}

template <class TControl>
TControl *Captioned(QWidget &AParent, const QString &AName, const QString &ACaption)
{
    TControl *control = Named<TControl>(AParent, AName);
    control->setText(ACaption);
    return control;
}

template <class TControl>
TControl *Captioned(QWidget &AParent, const char *AName, const QString &ACaption)
{
    return Captioned<TControl>(AParent, QString::fromLatin1(AName), ACaption);
}

// AControl added to ALayout, so that a control is made and placed in one
// expression.
template <class TLayout, class TControl>
TControl *Laid(TLayout &ALayout, TControl *AControl)
{
    ALayout.addWidget(AControl);
    return AControl;
}

// A row of the label and the controls, in a widget of its own that hides
// and shows them together.
inline QWidget *Row(QWidget &AParent, const char *AName, std::initializer_list<QWidget *> AControls)
{
    QWidget *row = Named<QWidget>(AParent, AName);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *control : AControls) {
        control->setParent(row);
        layout->addWidget(control);
    }
    layout->addStretch();
    return row;
}

// A page of a stack switched by code.
inline QWidget *StackPage(QStackedWidget &AOwner, const char *AName)
{
    QWidget *page = Named<QWidget>(AOwner, AName);
    AOwner.addWidget(page);
    return page;
}

inline QGroupBox *Group(QWidget &AParent, const char *AName, const QString &ATitle)
{
    QGroupBox *group = Named<QGroupBox>(AParent, AName);
    group->setTitle(ATitle);
    return group;
}

inline QLabel *Label(QWidget &AParent, const QString &ACaption)
{
    return new QLabel(ACaption, &AParent);
}

// A read-only edit whose button (named "btn" and the edit's name without
// "edt") does the editing.
struct TButtonEdit
{
    QLineEdit *Edit;
    QToolButton *Button;
};

inline TButtonEdit ButtonEdit(QWidget &AParent, const char *AEditName, const char *AButtonName)
{
    TButtonEdit result{Named<QLineEdit>(AParent, AEditName), Captioned<QToolButton>(AParent, AButtonName, QStringLiteral("..."))};
    result.Edit->setReadOnly(true);
    return result;
}

} // namespace WidgetKit
