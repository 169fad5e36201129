#pragma once
// What the grid shape tests share: a real offscreen grid at 96 pixels per
// inch with the grid shapes library installed, a shape of one colour that
// counts its re-anchorings, a recorder of the grid's repaints, grids saved
// to and read from workbook bytes, and the pointer resting on the grid.

#include "../../../../sheet/engine/tests/GxGridFileBytes.h"
#include "../../../../sheet/grid/tests/GxPaintRecorder.h"
#include "GridShapesRegistration.h"
#include "GxBaseUIShape.h"
#include "GxCustomGrid.h"
#include "Screen.h"
#include "ScreenCursor.h"
#include "SheetRegistration.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace gridshapestest {

// A grid with the note timer's tick at hand.
class TTestGrid : public TVornGrid
{
public:
    using TVornGrid::TVornGrid;
    using TGxCustomGrid::PostilTimerTick;
};

// Fills itself with its colour.
class TTestShape : public GxShapeBases::TGxBaseUIShape
{
public:
    TTestShape(TGxCustomGrid &AGrid, QColor AColor) : TGxBaseUIShape(AGrid), Color(AColor) {}

    QString GetShapeClassName() const override { return QStringLiteral("test.grid.shape"); }
    GxShapeBases::TGxGridShapeType GetShapeType() const override { return GxShapeBases::shapeChart; }
    void Draw(QPainter &ACanvas, const QRect &) override { ACanvas.fillRect(GetClientRect(), Color); }

    QColor Color;
    int BoundsChanges = 0;

protected:
    void BoundsChanged() override
    {
        ++BoundsChanges;
        TGxBaseUIShape::BoundsChanged();
    }
};

// The pointer, no button held, comes to rest at a client point.
inline void Hover(TGxCustomGrid &AGrid, const QPoint &AClient)
{
    QMouseEvent move(QEvent::MouseMove, AClient, AGrid.viewport()->mapToGlobal(AClient), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(AGrid.viewport(), &move);
}

// Shape gives a grid the look of the tests: shown at 400 x 300, a header
// column of 30 pixels, then columns of 50 (column c starts at 30 + 50 (c -
// 1)); a header row of 20, then rows of 20 (row r starts at 20 r).
class TGridShapesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        RegisterGridShapesLibrary();
        plat::PinPixelsPerInch(96);
        Shape(Grid);
    }
    void TearDown() override
    {
        plat::SetScreenCursor(std::nullopt);
        UnregisterGridShapesLibrary();
    }

    static void Shape(TGxCustomGrid &AGrid)
    {
        AGrid.SetDefaultColWidth(50);
        AGrid.SetDefaultRowHeight(20);
        AGrid.SetDefaultFixedColWidth(30);
        AGrid.SetDefaultFixedRowHeight(20);
        AGrid.SetColCount(30);
        AGrid.SetRowCount(60);
        AGrid.resize(400, 300);
        AGrid.show();
        QApplication::processEvents();
    }

    // Added to the grid at the bounds, which anchor it.
    std::shared_ptr<TTestShape> AddShape(const QRect &ABounds, QColor AColor = Qt::darkGreen)
    {
        auto shape = std::make_shared<TTestShape>(Grid, AColor);
        Grid.AddShape(shape);
        shape->SetBounds(ABounds.x(), ABounds.y(), ABounds.width(), ABounds.height());
        return shape;
    }

    // Starts recording once everything waiting is painted.
    void Record()
    {
        QApplication::processEvents();
        Recorder.Painted = QRegion();
        Grid.viewport()->installEventFilter(&Recorder);
    }
    QRegion Painted()
    {
        QApplication::processEvents();
        return Recorder.Painted;
    }

    TTestGrid Grid;
    TGxPaintRecorder Recorder;
};

} // namespace gridshapestest
