/*
 * Stands in for the two sides a shape context talks to and supplies shapes and tools for it to
 * work on. A test fills the public fields of TViewPort and TListener beforehand, drives the
 * context, then reads the counters, lists and flags back. TBox answers hits from its container
 * rectangle and makes a TTool for itself on request, and that tool answers questions about shape
 * and completion while ignoring input. TClassHooks has to be alive while JSON code looks up
 * classes such as TBox by name.
 */
#pragma once
// A small scene for shape tests: a view port and listener that record what
// the context asks of them, a tool that remembers its shape, and shapes that
// hit inside their box and hand out that tool.

#include "GxBasicGraphicContext.h"
#include "GxShapeJson.h"
#include "ShapeManager.h"

#include <initializer_list>
#include <vector>

namespace shapetest {

using GxNewShapeIntfs::IJitTool;
using GxNewShapeIntfs::IShape;
using GxNewShapeIntfs::TJitToolRef;
using GxNewShapeIntfs::TShapeRef;

class TViewPort : public IGxViewPort
{
public:
    TspRef<GxNewShapeIntfs::IShapeManager> GetShapeManager() override { return Root; }
    TShapeRef GetSelectedShape() override { return Selected; }
    TOrviPoint GetOrgCoordOffset() override { return Origin; }
    TOrviPoint GetViewOrgCoord() override { return ViewOrigin; }
    TOrviSize GetViewSize() override { return Size; }
    float GetViewHeight() override { return Size.Height; }
    // Fixed at false, and the setter below drops its argument, so a request to move the view port
    // leaves no trace here.
    bool GetCanMoveViewPort() override { return false; }
    void SetCanMoveViewPort(bool) override {}
    // The old shape is told before the field changes and the new one after it, so selecting the
    // same shape again clears its flag and then sets it. Null just deselects. TListener is not
    // told from here; Selects counts calls made by others.
    void SetSelectedShape(IShape *AShape) override
    {
        if (Selected)
            Selected->SetSelected(false);
        Selected = AShape;
        if (Selected)
            Selected->SetSelected(true);
    }
    // Every text gets the same default-constructed size, whatever its font or width, so results
    // here do not depend on installed fonts.
    TOrviSize MeasureTextRect(const QString &, TOrviFont *, float) override { return {}; }
    bool CanPaint() override { return true; }
    // Rectangles pile up in call order until the test clears them. The Invalidate below, without a
    // rectangle, adds nothing to the list.
    void InvalidateRect(const TOrviRect &ARect) override { Invalidated.push_back(ARect); }
    void Invalidate() override {}
    void RealignShapes() override {}

    TspRef<GxNewShapeIntfs::IShapeManager> Root;
    TShapeRef Selected;
    TOrviPoint Origin;
    TOrviPoint ViewOrigin;
    TOrviSize Size{800, 600};
    std::vector<TOrviRect> Invalidated;
};

class TListener : public IShapeControlLinster
{
public:
    void SelectChange(IShape *) override { ++Selects; }
    void ShapeDeleted(IShape *) override { ++Deleted; }
    // Keeps a reference to the shape itself, where the deletion notice above just counts, so a
    // test can inspect what was made and in which order.
    void ShapeCreated(IShape *AShape) override { Created.push_back(AShape); }
    // Set AllowDelete to false beforehand to try the path where the listener refuses.
    bool BeforeDelete(IShape *) override { return AllowDelete; }
    void PrintRect(const TOrviRect &) override {}
    void UpdateWindow() override { ++Updates; }
    bool GetIsShowControlBox() override { return true; }
    void ApplyFont(TOrviCanvas *) override {}
    void UpdateScrollBar() override {}
    void Refresh() override {}
    void BeginInput(int, const TOrviBounds &, const QString &) override {}
    void EndInput() override { ++EndInputs; }
    // Counts the calls with a null rectangle and lets the others pass uncounted: null, a
    // rectangle, null leaves 2.
    void InvalidateRect(const TOrviRect *ARect) override { InvalidatedAll += ARect ? 0 : 1; }
    QMenu *GetPopupMenu() override { return Menu; }
    void ViewOrgChanged() override {}
    void SetCursor(Qt::CursorShape ACursor) override { Cursor = ACursor; }

    int Selects = 0;
    int Deleted = 0;
    int Updates = 0;
    int EndInputs = 0;
    int InvalidatedAll = 0;
    bool AllowDelete = true;
    std::vector<TShapeRef> Created;
    QMenu *Menu = nullptr;
    Qt::CursorShape Cursor = Qt::ArrowCursor;
};

// A tool that only knows its shape; Busy tools refuse to end.
class TTool : public TspInterfacedObject, public IGetObject, public virtual IJitTool
{
public:
    explicit TTool(IShape *AShape, bool ABusy = false) : Shape(AShape), Busy(ABusy) {}
    TspInterfacedObject *GetObject() override { return this; }
    // The void pointer holds the TTool address, so cast it back to TTool before going to one of
    // its bases; the virtual base may lie at another address.
    void *GetInstance() override { return this; }
    void DropFile(const QString &) override {}
    void TextInput(const QString &) override {}
    void KeyDown(int &, TShiftState) override {}
    void KeyUp(int &, TShiftState) override {}
    void KeyPress(QChar &) override {}
    void LeftDoubleClick(TShiftState, float, float) override {}
    void LeftDown(TShiftState, float, float) override {}
    void LeftUp(TShiftState, float, float) override {}
    void MiddleDoubleClick(TShiftState, float, float) override {}
    void MiddleDown(TShiftState, float, float) override {}
    void MiddleUp(TShiftState, float, float) override {}
    void RightDoubleClick(TShiftState, float, float) override {}
    void RightDown(TShiftState, float, float) override {}
    void RightUp(TShiftState, float, float) override {}
    void MouseMove(TShiftState, float, float) override {}
    void MouseEnter() override {}
    void MouseLeave() override {}
    void MouseWheel(TShiftState, float, float, float, float) override {}
    void SetCursor(TShiftState, float, float) override {}
    // Completed follows Busy at the moment of the call. A busy tool stays incomplete until the
    // test clears Busy and Terminate runs again; setting Busy on a finished tool and terminating
    // it once more turns Completed back to false.
    void Terminate() override { Completed = !Busy; }
    void PopupMenu(QMenu *, IGxCommandNotify *) override {}
    TJitToolRef GetContinueTool() override { return nullptr; }
    void Paint(TOrviCanvas *) override {}
    void InvalidateShape() override {}
    TShapeRef GetShape() override { return Shape; }
    // Compares the shapes, not the tools: two tools made by one box are on the same shape, yet
    // IsSameTool says false for them. A null tool is on no shared shape.
    bool IsOnSameShape(IJitTool *ATool) override { return ATool && ATool->GetShape() == Shape; }
    TGxShape *GetShapeObject() override { return Shape ? Shape->GetObject() : nullptr; }
    bool IsSameTool(IJitTool *ATool) override { return ATool == this; }
    bool GetCompleted() override { return Completed; }

    TShapeRef Shape;
    bool Busy;
    bool Completed = false;
};

// A shape hit inside its box, with a press tool and a scroll tool, a settable
// size and scroll state, and recording arrangement hooks.
class TBox : public TGxShape
{
public:
    // The record is built on the first call and lives until the program ends, at one address, so
    // its pointer can be kept and compared. Its parent link leads to the record of TGxShape.
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TBox", &TGxShape::ClassRecord(), &GxCreateShape<TBox>, &GxBareShape<TBox>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // Resize(100, 50, 300, 200) gives a box of 100 by 50 around content of 300 by 200. That alone
    // does not report a scroll bar, since HasHorzScroll returns Scrolls and looks at no size; set
    // the flag as well.
    void Resize(float W, float H, float CW, float CH)
    {
        SetSizeFields(W, H);
        SetContentSize(CW, CH);
    }
    bool HasHorzScroll() override { return Scrolls; }
    bool PtInShape(float X, float Y) override { return OrviPointInBounds({X, Y}, GetContainerRect()); }
    // A new tool on each call, never busy, which replaces whatever ATool held. A press tool and a
    // scroll tool are of the same type, so a test cannot tell them apart by type.
    void CreatePressTool(TJitToolRef &ATool) override { ATool = spNew<TTool>(this); }
    void CreateScrollTool(TJitToolRef &ATool) override { ATool = spNew<TTool>(this); }
    void DoPaint(TOrviCanvas *ACanvas) override;
    // Records the last matrix without applying it; the size of the box stays as it was.
    void ApplyResizeMatrix(const TOrviMatrixData &AMatrix) override { ResizeMatrix = AMatrix; }

    bool Scrolls = false;
    TOrviColor Color = 0xFF000000;
    TOrviMatrixData ResizeMatrix{};
};

// Shape class hooks that know the given classes by their record names (the
// prefix is the name without its "T"), installed for the object's lifetime.
class TClassHooks
{
public:
    TClassHooks(std::initializer_list<const TGxShapeClass *> AClasses) : FClasses(AClasses)
    {
        // For the record of TBox the callbacks find it under "TBox", give "TBox" as its name and
        // "Box" as its prefix. An unknown name yields null. The first callback captures this,
        // which is why the object must not be copied or moved while installed. Skipping the first
        // letter needs a name that is not empty.
        GxShapeJson::SetShapeClassCallbacks(
            [this](const QString &AName) -> const TGxShapeClass * {
                for (const TGxShapeClass *c : FClasses)
                    if (AName == QLatin1String(c->Name))
                        return c;
                return nullptr;
            },
            [](const TGxShapeClass *AClass) { return QString::fromLatin1(AClass->Name); },
            [](const TGxShapeClass *AClass) { return QString::fromLatin1(AClass->Name + 1); });
    }
    // Empty callbacks take the place of the installed ones, so none is left holding a dead object.
    // Keep one such object alive at a time: the end of either would take the hooks from both.
    ~TClassHooks() { GxShapeJson::SetShapeClassCallbacks({}, {}, {}); }
    TClassHooks(const TClassHooks &) = delete;
    TClassHooks &operator=(const TClassHooks &) = delete;

private:
    // Borrowed pointers; the records must outlive this object, as static ones do.
    std::vector<const TGxShapeClass *> FClasses;
};

} // namespace shapetest
