#pragma once
// The floating shapes over a grid's cells (pictures, charts, cell notes) as
// the grid and the workbook file see them. The shapes themselves live in a
// library above the sheet: at start-up it installs its factories here and
// registers its stored shape kinds by factory identifier. Shapes are shared:
// the grid's shape manager holds one reference to each. Main thread only.

#include "VclKeys.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class TGxCell;
class TGxCustomGrid;
struct TGxGraphic;
enum TGxGridShapeAnchorType : std::uint8_t;

// A floating shape anchored to two cells: the top-left corner lies at an
// offset inside one cell, the bottom-right corner inside another.
class IGxGridShape
{
public:
    virtual ~IGxGridShape() = default;

    // The identifier of the factory that recreates the shape from a file.
    virtual QString GetShapeClassName() const = 0;
    // The shape's own saved state; empty for picture shapes.
    virtual QString GetShapeData() const = 0;
    virtual void SetShapeData(const QString &AValue) = 0;
    virtual TGxGridShapeAnchorType GetAnchorType() const = 0;
    virtual void SetAnchorType(TGxGridShapeAnchorType AValue) = 0;
    // Cells are (column, row); offsets are pixels from the cell's left and
    // top edges. The setters do not move the shape: Relocate does.
    virtual QPoint GetAnchorLeftTopCoord() const = 0;
    virtual QPoint GetAnchorLeftTopOffset() const = 0;
    virtual QPoint GetAnchorRightBottomCoord() const = 0;
    virtual QPoint GetAnchorRightBottomOffset() const = 0;
    virtual void SetAnchorLeftTopCoord(const QPoint &AValue) = 0;
    virtual void SetAnchorLeftTopOffset(const QPoint &AValue) = 0;
    virtual void SetAnchorRightBottomCoord(const QPoint &AValue) = 0;
    virtual void SetAnchorRightBottomOffset(const QPoint &AValue) = 0;
    // Larger is painted later and wins hit tests.
    virtual std::int32_t GetZOrder() const = 0;
    virtual void SetZOrder(std::int32_t AValue) = 0;
    // Places the shape at the pixels of its anchors, by its anchor type.
    virtual void Relocate(bool AInvalidate) = 0;
    virtual void Invalidate() = 0;
    // Prints the part of the shape inside AGridClipRect (grid pixels) where
    // that rectangle lands on the page, APrintClipRect (device pixels). The
    // right() and bottom() of both are the end lines.
    virtual void Print(QPainter &ACanvas, const QRect &AGridClipRect, const QRect &APrintClipRect) = 0;
};

// The picture interface: a shape that shows one picture, which the workbook
// file stores beside the shape.
class IGxImageShape : public virtual IGxGridShape
{
public:
    // The shape's graphic; none while it has no picture.
    virtual const TGxGraphic *GetPicture() const = 0;
    // Copies the graphic; none empties the picture.
    virtual void SetPicture(const TGxGraphic *AValue) = 0;
};

// A cell's note shown over the grid; never stored.
class IGxPostilShape : public virtual IGxGridShape
{
public:
    virtual TGxCell *GetCell() const = 0;
};

// The grid's list of shapes, made on first use. Pixels are the grid's
// client pixels.
class IGxGridShapeManager
{
public:
    virtual ~IGxGridShapeManager() = default;

    virtual void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) = 0;
    // Answers the shape's index.
    virtual std::int32_t Add(std::shared_ptr<IGxGridShape> AShape) = 0;
    virtual void Delete(std::int32_t AIndex) = 0;
    virtual void Clear() = 0;
    virtual std::int32_t GetCount() const = 0;
    virtual std::shared_ptr<IGxGridShape> GetShape(std::int32_t AIndex) const = 0;
    // Draws the shapes that meet the rectangle.
    virtual void Paint(QPainter &APainter, const QRect &AClipRect) = 0;
    // The anchors follow the grid's inserted and deleted rows and columns.
    virtual void InsertRows(std::int32_t AIndex, std::int32_t ACount) = 0;
    virtual void DeleteRows(std::int32_t AIndex, std::int32_t ACount) = 0;
    virtual void InsertCols(std::int32_t AIndex, std::int32_t ACount) = 0;
    virtual void DeleteCols(std::int32_t AIndex, std::int32_t ACount) = 0;
    // A size changed: shapes anchored at or after that column (row) move.
    virtual void ColsResized(std::int32_t AFirstCol) = 0;
    virtual void RowsResized(std::int32_t AFirstRow) = 0;
    // After a scroll: every shape to its anchors, without repainting.
    virtual void RelocateAll() = 0;
};

// What the grid asks of its shape control, which hands the grid's mouse to
// the shapes. Each answers whether a shape took the event.
class IGxGridShapeControl
{
public:
    virtual ~IGxGridShapeControl() = default;

    virtual bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) = 0;
    virtual bool MouseMove(plat::TShiftState AShift, int X, int Y) = 0;
    virtual bool MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) = 0;
    // True when a shape or its tool set the cursor.
    virtual bool SetCursor(plat::TShiftState AShift, int X, int Y) = 0;
};

// The factories that the shapes library installs at start-up. The manager
// is made over the grid's graphic context (TGxCustomGrid::ShapeGraphicContext). A missing factory leaves its
// feature out: no manager, no shapes can be added; no control, the shapes
// get no mouse; no postil shape, notes do not pop up.
struct TGxGridShapeFactories
{
    std::function<std::shared_ptr<IGxGridShapeManager>(TGxCustomGrid &AGrid)> CreateShapeManager;
    std::function<std::unique_ptr<IGxGridShapeControl>(TGxCustomGrid &AGrid, IGxGridShapeManager &AManager)>
        CreateShapeControl;
    std::function<std::shared_ptr<IGxPostilShape>(TGxCell &ACell)> CreatePostilShape;
    std::function<std::shared_ptr<IGxImageShape>(TGxCustomGrid &AGrid)> CreateImageShape;
};

void SetGxGridShapeFactories(TGxGridShapeFactories AFactories);
const TGxGridShapeFactories &GxGridShapeFactories();

// Makes one stored kind of shape for a grid, not yet added to it.
class TGxShapeFactory
{
public:
    virtual ~TGxShapeFactory() = default;
    virtual std::shared_ptr<IGxGridShape> CreateShape(TGxCustomGrid &AGrid) = 0;
};

// The process-wide factories by identifier, in registration order; it owns
// them. An identifier registered twice stays twice and is found first.
class TGxShapeFactoryRegistry
{
public:
    static void Register(const QString &AShapeClassName, std::unique_ptr<TGxShapeFactory> AFactory);
    // Ignores letter case. An unknown identifier raises "无法创建类名为[%s]的
    // Shape, 没有找到对应工厂类" with the identifier.
    static TGxShapeFactory &GetFactory(const QString &AShapeClassName);
    // Frees every factory: the end of the process, and tests.
    static void Clear();
};

// Raises the registry's message for a shape class nothing can make.
[[noreturn]] void GxRaiseNoShapeFactory(const QString &AShapeClassName);
