// Floating shapes of a grid through installed fakes: the manager made on
// first use and told of the grid's changes, the mouse handed to the shape
// control, note pop-ups, and shapes stored in and read from sheet blocks.

#include "GxGridShapes.h"

#include "../../engine/tests/GxGridFileBytes.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCellRecords.h"
#include "GxCustomGrid.h"
#include "GxGridFile.h"
#include "GxGridPrintHelper.h"
#include "GxImageRecord.h"
#include "GxWorkbook.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <array>

namespace GxGridShapesTest {

// Keeps what it is given in public fields and writes selected calls to a log shared with the other
// fakes, so tests can compare the order of calls across objects. Virtual inheritance keeps a
// single IGxGridShape base when a derived fake also reaches it through a second interface. The log
// is held by reference and must outlive the shape.
class TFakeGridShape : public virtual IGxGridShape
{
public:
    TFakeGridShape(const QString &AClassName, QStringList &ALog) : ClassName(AClassName), FLog(ALog) {}

    QString GetShapeClassName() const override { return ClassName; }
    QString GetShapeData() const override { return Data; }
    void SetShapeData(const QString &AValue) override
    {
        Data = AValue;
        FLog << QStringLiteral("SetShapeData ") + AValue;
    }
    TGxGridShapeAnchorType GetAnchorType() const override { return AnchorType; }
    void SetAnchorType(TGxGridShapeAnchorType AValue) override
    {
        AnchorType = AValue;
        FLog << QStringLiteral("SetAnchorType %1").arg(int(AValue));
    }
    QPoint GetAnchorLeftTopCoord() const override { return Anchors[0]; }
    QPoint GetAnchorLeftTopOffset() const override { return Anchors[1]; }
    QPoint GetAnchorRightBottomCoord() const override { return Anchors[2]; }
    QPoint GetAnchorRightBottomOffset() const override { return Anchors[3]; }
    // The four anchor setters store without logging, so an expected log stays short. Tests compare
    // the Anchors array instead.
    void SetAnchorLeftTopCoord(const QPoint &AValue) override { Anchors[0] = AValue; }
    void SetAnchorLeftTopOffset(const QPoint &AValue) override { Anchors[1] = AValue; }
    void SetAnchorRightBottomCoord(const QPoint &AValue) override { Anchors[2] = AValue; }
    void SetAnchorRightBottomOffset(const QPoint &AValue) override { Anchors[3] = AValue; }
    std::int32_t GetZOrder() const override { return ZOrder; }
    void SetZOrder(std::int32_t AValue) override
    {
        ZOrder = AValue;
        FLog << QStringLiteral("SetZOrder %1").arg(AValue);
    }
    void Relocate(bool AInvalidate) override
    {
        // The anchor type is logged as it stands at the moment of the call, which lets a test
        // prove that placement came before the final type was set.
        FLog << QStringLiteral("Relocate %1 anchored %2")
                    .arg(AInvalidate ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(int(AnchorType));
    }
    // Counted rather than logged, so repaints do not disturb tests that compare the whole log.
    void Invalidate() override { ++Invalidations; }
    void Print(QPainter &, const QRect &AGridClipRect, const QRect &APrintClipRect) override
    {
        // Qt's right() and bottom() are inclusive corners, not left plus width or top plus height.
        const auto corners = [](const QRect &ARect) {
            return QStringLiteral("%1,%2-%3,%4").arg(ARect.left()).arg(ARect.top()).arg(ARect.right()).arg(ARect.bottom());
        };
        FLog << QStringLiteral("Print ") + corners(AGridClipRect) + QStringLiteral(" on ") + corners(APrintClipRect);
    }

    QString ClassName;
    QString Data;
    TGxGridShapeAnchorType AnchorType = satAnchorPos;
    // In order: left-top cell, left-top offset, right-bottom cell, right-bottom offset. The stored
    // shape record numbers its four anchor points the same way.
    std::array<QPoint, 4> Anchors;
    std::int32_t ZOrder = 0;
    int Invalidations = 0;

private:
    QStringList &FLog;
};

// Adds a picture to the logging shape. The inherited constructor takes the class name and log.
class TFakeImageShape : public TFakeGridShape, public IGxImageShape
{
public:
    using TFakeGridShape::TFakeGridShape;

    const TGxGraphic *GetPicture() const override { return Picture.get(); }
    void SetPicture(const TGxGraphic *AValue) override
    {
        // Takes its own copy, so the caller's graphic may go away afterwards. Null removes the
        // picture.
        Picture = AValue ? std::make_unique<TGxGraphic>(*AValue) : nullptr;
    }

    std::unique_ptr<TGxGraphic> Picture;
};

// Stands for a cell's note. It has an empty class name and points at the cell without owning it,
// so the cell must outlive it.
class TFakePostilShape : public TFakeGridShape, public IGxPostilShape
{
public:
    TFakePostilShape(TGxCell &ACell, QStringList &ALog) : TFakeGridShape(QString(), ALog), Cell(&ACell) {}

    TGxCell *GetCell() const override { return Cell; }

    TGxCell *Cell;
};

// Holds the shapes in order of adding and logs what the grid tells it. Row, column and scroll
// notices are only recorded; the shapes' anchors are not adjusted.
class TFakeShapeManager : public IGxGridShapeManager
{
public:
    explicit TFakeShapeManager(QStringList &ALog) : FLog(ALog) {}

    void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) override
    {
        FLog << QStringLiteral("SetBounds %1 %2 %3 %4").arg(ALeft).arg(ATop).arg(AWidth).arg(AHeight);
    }
    std::int32_t Add(std::shared_ptr<IGxGridShape> AShape) override
    {
        FLog << QStringLiteral("Add");
        // The optional hook runs before the shape is stored, so GetCount does not include the new
        // shape while the hook is running.
        if (OnAdd)
            OnAdd();
        Shapes.push_back(std::move(AShape));
        // The result is the index of the shape just added, 0 for the first.
        return std::int32_t(Shapes.size()) - 1;
    }
    void Delete(std::int32_t AIndex) override
    {
        FLog << QStringLiteral("Delete %1").arg(AIndex);
        // Later shapes move down by one index. The index must name an existing shape.
        Shapes.erase(Shapes.begin() + AIndex);
    }
    void Clear() override
    {
        FLog << QStringLiteral("Clear");
        Shapes.clear();
    }
    std::int32_t GetCount() const override { return std::int32_t(Shapes.size()); }
    // An index outside the list throws std::out_of_range instead of returning null.
    std::shared_ptr<IGxGridShape> GetShape(std::int32_t AIndex) const override { return Shapes.at(std::size_t(AIndex)); }
    void Paint(QPainter &, const QRect &) override {}
    void InsertRows(std::int32_t AIndex, std::int32_t ACount) override { Tell("InsertRows", AIndex, ACount); }
    void DeleteRows(std::int32_t AIndex, std::int32_t ACount) override { Tell("DeleteRows", AIndex, ACount); }
    void InsertCols(std::int32_t AIndex, std::int32_t ACount) override { Tell("InsertCols", AIndex, ACount); }
    void DeleteCols(std::int32_t AIndex, std::int32_t ACount) override { Tell("DeleteCols", AIndex, ACount); }
    void ColsResized(std::int32_t AFirstCol) override { FLog << QStringLiteral("ColsResized %1").arg(AFirstCol); }
    void RowsResized(std::int32_t AFirstRow) override { FLog << QStringLiteral("RowsResized %1").arg(AFirstRow); }
    void RelocateAll() override { FLog << QStringLiteral("RelocateAll"); }

    std::vector<std::shared_ptr<IGxGridShape>> Shapes;
    std::function<void()> OnAdd;

private:
    void Tell(const char *AWhat, std::int32_t AIndex, std::int32_t ACount)
    {
        FLog << QStringLiteral("%1 %2 %3").arg(QLatin1String(AWhat)).arg(AIndex).arg(ACount);
    }

    QStringList &FLog;
};

// Logs the mouse calls and answers each with Takes, so a test decides whether the shape layer
// claims the event or leaves it to the cells.
class TFakeShapeControl : public IGxGridShapeControl
{
public:
    explicit TFakeShapeControl(QStringList &ALog) : FLog(ALog) {}

    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override
    {
        return Tell(QStringLiteral("MouseDown %1").arg(int(AButton)), AShift, X, Y);
    }
    bool MouseMove(plat::TShiftState AShift, int X, int Y) override
    {
        return Tell(QStringLiteral("MouseMove"), AShift, X, Y);
    }
    bool MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override
    {
        return Tell(QStringLiteral("MouseUp %1").arg(int(AButton)), AShift, X, Y);
    }
    // Not logged, so cursor queries leave the expected mouse log unchanged.
    bool SetCursor(plat::TShiftState, int, int) override { return false; }

    bool Takes = false;

private:
    bool Tell(const QString &AWhat, plat::TShiftState AShift, int X, int Y)
    {
        // The shift state is written as a number holding its combined flags, so expected texts are
        // built from the same flags.
        FLog << QStringLiteral("%1 shift %2 at %3,%4").arg(AWhat).arg(int(AShift)).arg(X).arg(Y);
        return Takes;
    }

    QStringList &FLog;
};

// Adapts a function to the factory class the registry stores. The grid passed to CreateShape is
// ignored, and the function runs anew for each shape.
class TFakeShapeFactory : public TGxShapeFactory
{
public:
    TFakeShapeFactory(std::function<std::shared_ptr<IGxGridShape>()> ACreate) : FCreate(std::move(ACreate)) {}
    std::shared_ptr<IGxGridShape> CreateShape(TGxCustomGrid &) override { return FCreate(); }

private:
    std::function<std::shared_ptr<IGxGridShape>()> FCreate;
};

// Runs a local event loop for about the given time, so the grid's timers can fire during a test. A
// plain sleep would block them. The loop is also the timer's receiver, so the quit cannot reach a
// loop that is gone.
void RunEventsFor(int AMilliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(AMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

TGxGraphic PngPicture(QRgb AColor)
{
    // One colour fills the image, so any pixel read back identifies the picture.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(AColor);
    return TGxGraphic{ikPng, image, {}};
}

// Installs factories that make the fakes and keeps bare pointers to the latest manager and
// control. Those pointers own nothing and are valid only while the grid that holds the objects
// lives.
class TGxGridShapes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        // The expected pixel sizes, such as columns of 73 and rows of 19, need a fixed resolution
        // rather than that of the screen in use.
        plat::PinPixelsPerInch(96);
        TGxGridShapeFactories factories;
        // The lambdas capture this fixture, so they must not stay installed after it ends.
        factories.CreateShapeManager = [this](TGxCustomGrid &) {
            auto manager = std::make_shared<TFakeShapeManager>(FLog);
            FManager = manager.get();
            return manager;
        };
        factories.CreateShapeControl = [this](TGxCustomGrid &, IGxGridShapeManager &) {
            auto control = std::make_unique<TFakeShapeControl>(FLog);
            FControl = control.get();
            return control;
        };
        factories.CreatePostilShape = [this](TGxCell &ACell) { return std::make_shared<TFakePostilShape>(ACell, FLog); };
        factories.CreateImageShape = [this](TGxCustomGrid &) {
            return std::make_shared<TFakeImageShape>(QStringLiteral("fake.image.shape"), FLog);
        };
        SetGxGridShapeFactories(std::move(factories));
    }
    void TearDown() override
    {
        // The factories and the registry outlast a test. Emptying them drops the functions that
        // refer to this fixture and keeps one test's registrations from reaching the next.
        SetGxGridShapeFactories({});
        TGxShapeFactoryRegistry::Clear();
        plat::PinPixelsPerInch(0);
    }

    // Kept apart from AddChart, because adding and saving a shape need no registered factory while
    // reading one by its class name does.
    void RegisterChart()
    {
        TGxShapeFactoryRegistry::Register(QStringLiteral("fake.chart.shape"), std::make_unique<TFakeShapeFactory>([this] {
            return std::make_shared<TFakeGridShape>(QStringLiteral("fake.chart.shape"), FLog);
        }));
    }

    // A chart-like shape: data, no picture, not moving with the cells.
    std::shared_ptr<TFakeGridShape> AddChart(TGxCustomGrid &AGrid)
    {
        auto chart = std::make_shared<TFakeGridShape>(QStringLiteral("fake.chart.shape"), FLog);
        chart->Data = QStringLiteral("{\"series\":1}");
        chart->AnchorType = satAnchorNone;
        // All eight numbers differ, so a swapped axis or a mixed-up anchor shows in the
        // comparison.
        chart->Anchors = {QPoint(1, 2), QPoint(3, 4), QPoint(5, 6), QPoint(7, 8)};
        // Set on the field and not through SetZOrder, so nothing about it enters the log.
        chart->ZOrder = 7;
        AGrid.AddShape(chart);
        return chart;
    }

    QStringList FLog;
    TFakeShapeManager *FManager = nullptr;
    TFakeShapeControl *FControl = nullptr;
};

TEST_F(TGxGridShapes, the_first_shape_makes_the_manager_over_the_client_area_and_its_control)
{
    TVornGrid grid;
    // None of these three calls needs a manager: the count is 0, the shape is null and the removal
    // does nothing. The log below confirms that none was made for them.
    EXPECT_EQ(grid.ShapeCount(), 0);
    EXPECT_EQ(grid.GetShapes(0), nullptr);
    grid.RemoveShapeAt(0);

    const auto first = std::make_shared<TFakeGridShape>(QStringLiteral("a.b.c"), FLog);
    EXPECT_EQ(grid.AddShape(first), 0);
    EXPECT_EQ(grid.AddShape(std::make_shared<TFakeGridShape>(QStringLiteral("a.b.c"), FLog)), 1);

    // A single SetBounds ahead of two Adds shows that the manager is made and sized once, before
    // the first shape goes in, and reused for the second.
    EXPECT_EQ(FLog, QStringList({QStringLiteral("SetBounds 0 0 %1 %2").arg(grid.ClientWidth()).arg(grid.ClientHeight()),
                                 QStringLiteral("Add"), QStringLiteral("Add")}));
    EXPECT_NE(FControl, nullptr);
    EXPECT_EQ(grid.ShapeCount(), 2);
    EXPECT_EQ(grid.GetShapes(0), first);
    grid.RemoveShapeAt(0);
    EXPECT_EQ(grid.ShapeCount(), 1);
}

TEST_F(TGxGridShapes, without_a_manager_factory_adding_a_shape_names_the_missing_class)
{
    SetGxGridShapeFactories({});
    TVornGrid grid;

    try {
        grid.AddShape(std::make_shared<TFakeGridShape>(QStringLiteral("a.b.c"), FLog));
        FAIL() << "no error";
    } catch (const Exception &AError) {
        // The text says that a shape with the bracketed class name cannot be created because no
        // matching factory class was found. Here the name is that of the manager, since it is
        // missing before any shape is handled.
        EXPECT_EQ(AError.Message(), QStringLiteral("无法创建类名为[TGxGridShapeManager]的Shape, 没有找到对应工厂类"));
    }
    EXPECT_EQ(grid.ShapeCount(), 0);
}

TEST_F(TGxGridShapes, the_manager_follows_the_grids_structure_sizes_scrolls_and_clearing)
{
    TVornGrid grid;
    grid.show();
    grid.SetColCount(10);
    grid.SetRowCount(40);
    // Without a first shape there would be no manager to tell about the changes.
    grid.AddShape(std::make_shared<TFakeGridShape>(QStringLiteral("a.b.c"), FLog));
    // The changes run one after another on the same grid. Clearing comes last because it also
    // removes the shape.
    const struct
    {
        const char *Name;
        std::function<void()> Change;
        QString Told;
    } cases[] = {
        {"insert rows", [&] { grid.DoInsertRow(3, false, 2); }, QStringLiteral("InsertRows 3 2")},
        {"delete rows", [&] { grid.DoDeleteRow(4, 1); }, QStringLiteral("DeleteRows 4 1")},
        {"insert columns", [&] { grid.DoInsertCol(2, 3); }, QStringLiteral("InsertCols 2 3")},
        {"delete columns", [&] { grid.DoDeleteCol(5, 2); }, QStringLiteral("DeleteCols 5 2")},
        {"column width", [&] { grid.SetColWidths(3, 120); }, QStringLiteral("ColsResized 3")},
        {"row height", [&] { grid.SetRowHeights(6, 44); }, QStringLiteral("RowsResized 6")},
        {"scroll", [&] { grid.SetTopRow(5); }, QStringLiteral("RelocateAll")},
        {"resize", [&] { grid.resize(500, 400); }, QStringLiteral("SetBounds 0 0 %1 %2")},
        {"clear all", [&] { grid.ClearAll(); }, QStringLiteral("Clear")},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Name);
        FLog.clear();

        test.Change();

        // The placeholders are filled in after the change, since the new client size is known only
        // once the resize has happened.
        const QString told = test.Told.contains(QLatin1Char('%')) ? test.Told.arg(grid.ClientWidth()).arg(grid.ClientHeight())
                                                                  : test.Told;
        // The test looks for the expected call among those logged, because one change may cause
        // other notices too.
        EXPECT_TRUE(FLog.contains(told)) << FLog.join(QLatin1String("; ")).toStdString();
    }
    EXPECT_EQ(grid.ShapeCount(), 0);
}

TEST_F(TGxGridShapes, a_shape_that_takes_a_press_keeps_it_from_the_cells)
{
    TVornGrid grid;
    grid.resize(400, 300);
    grid.show();
    grid.AddShape(std::make_shared<TFakeGridShape>(QStringLiteral("a.b.c"), FLog));
    // The rectangle starts at column 2, row 2 and is one cell wide and high. Its centre in pixels
    // is a point safely within that cell.
    const QPoint cell = grid.CalcRangeRect(QRect(2, 2, 1, 1)).center();
    const auto press = [&](QEvent::Type AType, Qt::MouseButton AButton, Qt::KeyboardModifiers AKeys) {
        QMouseEvent event(AType, cell, grid.viewport()->mapToGlobal(cell), AButton, AButton, AKeys);
        QCoreApplication::sendEvent(grid.viewport(), &event);
    };
    const QString at = QStringLiteral(" at %1,%2").arg(cell.x()).arg(cell.y());
    const int shiftLeft = int(plat::TShiftState(plat::ssShift | plat::ssLeft));

    // With the shape control claiming the press, the current cell must not become (2, 2). The same
    // press with Takes off then selects it, which shows that the point was right.
    FControl->Takes = true;
    FLog.clear();
    press(QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(FLog, QStringList(QStringLiteral("MouseDown 1 shift %1").arg(int(plat::ssLeft)) + at));
    EXPECT_NE(grid.CurColRow(), QPoint(2, 2));

    FControl->Takes = false;
    press(QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(grid.CurColRow(), QPoint(2, 2));

    FControl->Takes = true;
    FLog.clear();
    press(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::ShiftModifier);
    press(QEvent::MouseButtonDblClick, Qt::RightButton, Qt::ShiftModifier);
    // A double click reaches the shape as MouseDown with the double flag added to shift and left.
    // The list has one entry although two events were sent, so the right button's double click is
    // not passed on.
    EXPECT_EQ(FLog, QStringList(QStringLiteral("MouseDown 1 shift %1").arg(shiftLeft | plat::ssDouble) + at));
}

TEST_F(TGxGridShapes, printing_hands_every_shape_the_printed_cells_and_where_they_land)
{
    TVornGrid grid;
    grid.AddShape(std::make_shared<TFakeGridShape>(QStringLiteral("a.b.c"), FLog));
    grid.AddShape(std::make_shared<TFakeGridShape>(QStringLiteral("a.b.c"), FLog));
    QImage page(120, 50, QImage::Format_RGB32);
    // Declared after the page, so it is destroyed first, as a QPainter must be finished before its
    // image goes away.
    QPainter painter(&page);
    TGxPrintRangeData range{0, 0, 2, 2, 1, 1};
    TGxGridPrintInfo info;
    // The info holds bare pointers to the painter and the range, so both locals must live through
    // PaintForPrint.
    info.Canvas = &painter;
    info.PrintRange = &range;
    info.ColSizes = {0, 50, 100};
    info.RowSizes = {0, 20, 40};
    FLog.clear();

    grid.PaintForPrint(info);

    // Columns 1 and 2 of 73 pixels after the 40 of the header column; rows of 19.
    const QString printed = QStringLiteral("Print 40,19-186,57 on 0,0-100,40");
    // The far corner is the edge itself: 40 + 2 * 73 = 186 across and 19 + 2 * 19 = 57 down. On
    // the page it is 100 and 40, the last entries of the size lists. Both shapes get the same
    // rectangles.
    EXPECT_EQ(FLog, QStringList({printed, printed}));
}

TEST_F(TGxGridShapes, moving_on_to_a_noted_neighbour_shows_only_its_note_after_the_delay)
{
    TVornGrid grid;
    grid.resize(400, 300);
    EXPECT_EQ(grid.ShowPostilDelay(), 600);
    // A long delay, so a loaded machine stalling the first wait does not let
    // the first note's timer run out before the move.
    grid.SetShowPostilDelay(1500);
    grid.GetCells(1, 1).SetPostil(QStringLiteral("first"));
    TGxCell &second = grid.GetCells(2, 1);
    second.SetPostil(QStringLiteral("second"));
    QElapsedTimer sinceSecond;
    qint64 shownAfter = -1;
    int shown = 0;
    // This plain shape makes the manager, so FManager is set before the hook is attached. It is
    // added ahead of the hook and therefore not counted as a shown note.
    grid.AddShape(std::make_shared<TFakeGridShape>(QStringLiteral("a.b.c"), FLog));
    FManager->OnAdd = [&] {
        ++shown;
        shownAfter = sinceSecond.elapsed();
    };

    grid.SetHotCoord(QPoint(1, 1));
    RunEventsFor(100);
    // Measured from before the move, which starts the note's timer, so the
    // time taken by the move itself is not left out.
    sinceSecond.start();
    grid.SetHotCoord(QPoint(2, 1));
    // The wait ends as soon as a note appears and gives up after 20 seconds, so a missing note
    // fails the test instead of hanging it.
    while (shown == 0 && sinceSecond.elapsed() < 20000)
        RunEventsFor(50);
    // A little more time lets a wrongly surviving timer of the first note fire, which would raise
    // the count to 2.
    RunEventsFor(100);

    EXPECT_EQ(shown, 1);
    ASSERT_EQ(grid.ShapeCount(), 2);
    // Index 0 is the plain shape, so the note is at 1. Holding the shared pointer keeps the note
    // readable after the grid drops it below.
    const auto note = std::dynamic_pointer_cast<TFakePostilShape>(grid.GetShapes(1));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Cell, &second);
    // The largest 32-bit signed value, so no other shape can have a higher order than the note.
    EXPECT_EQ(note->ZOrder, 2147483647);
    EXPECT_EQ(note->Invalidations, 1);
    // Coarse timers may fire up to 5% early, and both clocks count whole
    // milliseconds.
    EXPECT_GE(shownAfter, 1400);

    // Cell (3, 1) has no note. Moving there removes the shown one at once, and the second
    // invalidation accompanies its removal.
    grid.SetHotCoord(QPoint(3, 1));
    EXPECT_EQ(grid.ShapeCount(), 1);
    EXPECT_EQ(note->Invalidations, 2);
}

TEST_F(TGxGridShapes, leaving_a_noted_cell_before_the_delay_shows_nothing)
{
    TVornGrid grid;
    grid.resize(400, 300);
    grid.GetCells(1, 1).SetPostil(QStringLiteral("note"));
    int entered = 0, left = 0;
    // Each cell adds column * 10 + row, so one sum tells both how often and for which cells the
    // event came: (1, 1) gives 11 and (3, 2) gives 32.
    grid.OnCellMouseEnter = [&](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) { entered += ACol * 10 + ARow; };
    grid.OnCellMouseLeave = [&](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) { left += ACol * 10 + ARow; };

    grid.SetHotCoord(QPoint(1, 1));
    grid.SetHotCoord(QPoint(3, 2));
    // Longer than the default delay of 600, so a timer that was not cancelled would have shown the
    // note by now.
    RunEventsFor(700);

    EXPECT_EQ(grid.ShapeCount(), 0);
    EXPECT_EQ(entered, 11 + 32);
    EXPECT_EQ(left, 11);
}

TEST_F(TGxGridShapes, a_shape_without_a_picture_writes_index_minus_one_and_no_picture)
{
    TVornGrid grid;
    const auto chart = AddChart(grid);

    // The grid is saved to bytes and read back as a workbook model, so the records are checked
    // without making shapes again. The model must stay alive while the sheet reference is in use.
    const auto model = ModelOf(SavedGrid(grid));

    TGxWorkSheet &sheet = model->Sheets()[0];
    EXPECT_EQ(sheet.ShapeImageList().Count(), 0);
    ASSERT_EQ(sheet.ShapeList().Count(), 1);
    // The cast to a reference throws std::bad_cast if the record is of another type, so a wrong
    // record fails the test.
    const auto &record = dynamic_cast<const TGxShapeRecord &>(*sheet.ShapeList().GetItem(0));
    EXPECT_EQ(record.ImageIndex(), -1);
    EXPECT_EQ(record.ShapeClassName(), QStringLiteral("fake.chart.shape"));
    EXPECT_EQ(record.ShapeData(), QStringLiteral("{\"series\":1}"));
    EXPECT_EQ(record.AnchorType(), satAnchorNone);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QPoint(record.AnchorX(i), record.AnchorY(i)), chart->Anchors[std::size_t(i)]) << i;
    EXPECT_EQ(record.ZOrder(), 7);
}

TEST_F(TGxGridShapes, two_picture_shapes_with_one_picture_write_two_pictures_and_a_note_none)
{
    TVornGrid grid;
    const TGxGraphic picture = PngPicture(qRgb(10, 20, 30));
    for (int i = 0; i < 2; ++i) {
        auto image = std::make_shared<TFakeImageShape>(QStringLiteral("fake.image.shape"), FLog);
        image->SetPicture(&picture);
        grid.AddShape(image);
    }
    // The note is the third shape in the grid, but only two shape records are expected: notes are
    // not stored as shapes.
    grid.AddShape(std::make_shared<TFakePostilShape>(grid.GetCells(1, 1), FLog));

    const auto model = ModelOf(SavedGrid(grid));

    TGxWorkSheet &sheet = model->Sheets()[0];
    ASSERT_EQ(sheet.ShapeList().Count(), 2);
    ASSERT_EQ(sheet.ShapeImageList().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Equal pictures are not shared. Shape 0 points at picture 0 and shape 1 at its own copy,
        // picture 1.
        EXPECT_EQ(dynamic_cast<const TGxShapeRecord &>(*sheet.ShapeList().GetItem(i)).ImageIndex(), i);
        const auto graph = dynamic_cast<const TGxImageRecord &>(*sheet.ShapeImageList().GetItem(i)).CreateGraph();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->Image.pixel(1, 1), qRgb(10, 20, 30));
    }
}

TEST_F(TGxGridShapes, read_shapes_are_placed_by_both_anchors_then_take_their_type_and_data)
{
    // Needed for the load, which finds the factory by the stored class name.
    RegisterChart();
    TVornGrid grid;
    const auto chart = AddChart(grid);
    const QByteArray bytes = SavedGrid(grid);
    TVornGrid loaded;
    // Adding the chart to the first grid has already logged calls, and the exact comparison below
    // must start from an empty log.
    FLog.clear();

    LoadGrid(loaded, bytes);

    // The order matters. The shape joins the manager first, is relocated while its anchor type is
    // 1 so that both stored anchors place it, and only then gets its own type 2. The data comes
    // last.
    EXPECT_EQ(FLog, QStringList({QStringLiteral("SetZOrder 7"), QStringLiteral("SetBounds 0 0 %1 %2")
                                                                   .arg(loaded.ClientWidth())
                                                                   .arg(loaded.ClientHeight()),
                                 QStringLiteral("Add"), QStringLiteral("SetAnchorType 1"),
                                 QStringLiteral("Relocate false anchored 1"), QStringLiteral("SetAnchorType 2"),
                                 QStringLiteral("SetShapeData {\"series\":1}")}));
    ASSERT_EQ(loaded.ShapeCount(), 1);
    const auto read = std::dynamic_pointer_cast<TFakeGridShape>(loaded.GetShapes(0));
    EXPECT_EQ(read->Anchors, chart->Anchors);
    // Saving the loaded grid must give the same bytes, which also covers fields not compared one
    // by one. Hexadecimal keeps a mismatch readable.
    EXPECT_EQ(SavedGrid(loaded).toHex(), bytes.toHex());
}

TEST_F(TGxGridShapes, a_shape_identifier_is_found_in_any_letter_case_and_an_unknown_one_fails_the_read)
{
    TVornGrid grid;
    // Saved with capitals, while RegisterChart registers the name in small letters, so the second
    // load depends on a lookup that ignores case.
    grid.AddShape(std::make_shared<TFakeGridShape>(QStringLiteral("Fake.Chart.Shape"), FLog));
    const QByteArray bytes = SavedGrid(grid);
    TVornGrid loaded;

    try {
        LoadGrid(loaded, bytes);
        FAIL() << "no error";
    } catch (const Exception &AError) {
        // The message repeats the name as spelled in the file.
        EXPECT_EQ(AError.Message(), QStringLiteral("无法创建类名为[Fake.Chart.Shape]的Shape, 没有找到对应工厂类"));
    }

    RegisterChart();
    // A fresh grid is used, since the failed read stopped partway through the first one.
    TVornGrid registered;
    LoadGrid(registered, bytes);
    EXPECT_EQ(registered.ShapeCount(), 1);
}

TEST_F(TGxGridShapes, an_older_picture_record_becomes_an_image_shape_with_its_picture)
{
    TVornGrid grid;
    auto image = std::make_shared<TFakeImageShape>(QStringLiteral("x"), FLog);
    const TGxGraphic picture = PngPicture(qRgb(200, 0, 0));
    image->SetPicture(&picture);
    image->Anchors = {QPoint(2, 3), QPoint(4, 5), QPoint(6, 7), QPoint(8, 9)};
    grid.AddShape(image);
    QByteArray bytes = SavedGrid(grid);
    // Has the same class name and empty data as the shape saved above, so its DataSize gives the
    // size stored in that record's header.
    const TGxShapeRecord probe(QStringLiteral("x"), QString());
    // Two type bytes are followed by the size, low byte first. Only one byte is filled in, so the
    // size must stay below 256.
    const QByteArray header = QByteArray::fromHex("3320") + QByteArray(1, char(probe.DataSize())) + QByteArray(1, 0);
    // The pattern must occur exactly once, or the replacement below could also change unrelated
    // bytes.
    ASSERT_EQ(bytes.count(header), 1);
    // Only the two type bytes change. The size bytes and the total length stay as they were, so
    // the records after it remain readable.
    bytes.replace(header, QByteArray::fromHex("2620") + header.mid(2));
    TVornGrid loaded;
    FLog.clear();

    LoadGrid(loaded, bytes);

    ASSERT_EQ(loaded.ShapeCount(), 1);
    // No factory is registered for the class name x, so the shape must come from the fixture's
    // image shape factory.
    const auto read = std::dynamic_pointer_cast<TFakeImageShape>(loaded.GetShapes(0));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->Picture, nullptr);
    EXPECT_EQ(read->Picture->Image.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(read->Anchors, image->Anchors);
    // The older record leads to no SetShapeData call, not even one with an empty text.
    EXPECT_TRUE(FLog.filter(QStringLiteral("SetShapeData")).isEmpty());
}

} // namespace GxGridShapesTest
