#pragma once
// A shown grid with its current cell, for the in-place editor's tests.

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

class TGxEditorTestGrid : public ::testing::Test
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

    TGxCustomGrid Grid;
};
