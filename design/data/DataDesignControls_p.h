#pragma once
// Controls that the data designer's views make alike.

#include "ErrorView.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviNameHelper.h"

#include <QtCore/QString>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <exception>
#include <functional>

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

// Titles column ACol of a data grid, with its cell kind and width.
inline void AddColumn(TVornDataGrid &AGrid, int ACol, const QString &ATitle, int AWidth, TGxCellType AType)
{
    TGxDataGridColumn &column = AGrid.Columns(ACol);
    column.SetTitle(ATitle);
    column.SetCellType(AType);
    AGrid.SetColWidths(ACol, AWidth);
}

// Characters typed into a name edit pass the name filter; Enter passes.
class TNameKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        auto *edit = qobject_cast<QLineEdit *>(AWatched);
        if (!edit || AEvent->type() != QEvent::KeyPress)
            return false;
        const auto *event = static_cast<QKeyEvent *>(AEvent);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->text().size() != 1)
            return false;
        QChar key = event->text().front();
        TOrviNameHelper::EditNameKeyPress(edit->cursorPosition(), key);
        return key.isNull();
    }
};

// Runs a control's handler; what it raises is shown, never passed to the
// event loop.
inline void ShowingErrors(const std::function<void()> &AHandler)
{
    ShowingException(AHandler);
}

} // namespace DataDesignControls
