#pragma once
// A shown grid with its current cell, for the in-place editor's tests.

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

// AGrid with AColCount columns and ARowCount rows, shown at ASize with its
// first events handled.
inline void ShowGrid(TGxCustomGrid &AGrid, std::int32_t AColCount, std::int32_t ARowCount, QSize ASize)
{
    AGrid.SetColCount(AColCount);
    AGrid.SetRowCount(ARowCount);
    AGrid.resize(ASize);
    AGrid.show();
    QApplication::processEvents();
}

// A mouse event of AGrid's viewport at a viewport point: AButton held
// but on the release, and the event's own button none on a move.
inline void SendViewportMouse(TGxCustomGrid &AGrid, QEvent::Type AType, const QPoint &AAt,
                              Qt::MouseButton AButton = Qt::LeftButton, Qt::KeyboardModifiers AShift = Qt::NoModifier)
{
    const Qt::MouseButtons held = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(AButton);
    QMouseEvent event(AType, AAt, AGrid.viewport()->mapToGlobal(AAt), AType == QEvent::MouseMove ? Qt::NoButton : AButton,
                      held, AShift);
    QCoreApplication::sendEvent(AGrid.viewport(), &event);
}

template <class TGrid> class TGxEditorTestGridOf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(10);
        Grid.SetRowCount(10);
        Grid.resize(500, 300);
        Grid.show();
        QApplication::setActiveWindow(&Grid);
        QApplication::processEvents();
    }

    TGxCell &Current(std::int32_t ACol, std::int32_t ARow)
    {
        Grid.ChangeCurrent(QPoint(ACol, ARow), false, true);
        Grid.ActivateCell(QPoint(ACol, ARow));
        return *Grid.ActiveCell();
    }

    // The edit inside the bound control.
    QWidget *EditWidget() const
    {
        QWidget *control = Grid.Editor().Control();
        return control && control->focusProxy() ? control->focusProxy() : control;
    }

    void Type(const QString &AText)
    {
        for (QChar c : AText) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(EditWidget(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(EditWidget(), &release);
        }
    }

    void Key(int AKey, Qt::KeyboardModifiers AShift = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, AKey, AShift);
        QCoreApplication::sendEvent(EditWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, AKey, AShift);
        QCoreApplication::sendEvent(EditWidget(), &release);
    }

    // A mouse event of the grid's viewport at a viewport point.
    void Mouse(QEvent::Type AType, const QPoint &AAt, Qt::MouseButton AButton = Qt::LeftButton,
               Qt::KeyboardModifiers AShift = Qt::NoModifier)
    {
        SendViewportMouse(Grid, AType, AAt, AButton, AShift);
    }
    void Click(const QPoint &AAt)
    {
        Mouse(QEvent::MouseButtonPress, AAt);
        Mouse(QEvent::MouseButtonRelease, AAt);
    }
    void DoubleClick(const QPoint &AAt)
    {
        Click(AAt);
        Mouse(QEvent::MouseButtonDblClick, AAt);
        Mouse(QEvent::MouseButtonRelease, AAt);
    }

    TGrid Grid;
};

using TGxEditorTestGrid = TGxEditorTestGridOf<TGxCustomGrid>;
