/*
 * Runs a shape scene between its window and the shape manager: mouse input in view pixels is
 * turned into world coordinates, a tool is looked up there, and that tool does the work. Two tool
 * references drive this: the hot tool follows the pointer, and the active tool holds the press
 * until it completes. Painting goes through a buffered canvas with the matrix that the hit tests
 * invert. RealignShapes keeps scene rectangle, scroll bars and view origin consistent after size,
 * scale or content changes. Setup must run before nearly everything else, as it creates the
 * context and the manager.
 */
#include "GxShapeScene.h"

#include "GxBasicGraphicContext.h"
#include "GxViewportDragJitTool.h"
#include "OrviCanvas.h"
#include "Screen.h"
#include "ShapeManager.h"

#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>

#include <cmath>

using GxNewShapeIntfs::IShapeManager;
using plat::JsonPtr;
using plat::TJsonNode;

namespace GxShapeSceneImpl {

// Restores the canvas matrix and detaches the device context when a frame
// ends, also when painting raises.
struct TFrameGuard
{
    TOrviCanvas *Canvas;
    TOrviMatrixData Saved;
    ~TFrameGuard()
    {
        Canvas->SetMatrix(Saved);
        Canvas->ChangeSceneDC(nullptr, {});
    }
};

int RoundedInt(float AValue)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(AValue));
}

} // namespace GxShapeSceneImpl

using namespace GxShapeSceneImpl;

TGxShapeScene::TGxShapeScene(int AWidth, int AHeight, QMenu *APopupMenu, IShapeControlLinster *ALinster)
    : FWinPopupMenu(APopupMenu), FViewSize(AWidth, AHeight), FPopMenu(std::make_unique<QMenu>()),
      FLinster(ALinster), FMenuPresenter([](QMenu *AMenu) { AMenu->exec(QCursor::pos()); })
{
    // Without a default canvas class FCanvas stays null; Draw then paints nothing and
    // MeasureTextRect returns an empty size.
    if (DefaultCanvasClass) {
        FCanvas = DefaultCanvasClass->Create(AWidth, AHeight);
        FCanvas->SetStrokeThickness(1);
    }
}

void TGxShapeScene::Setup()
{
    // The context comes first because the manager is built on a raw pointer to it. The constructor
    // leaves both null, so methods that use them can't be called before this.
    FGraphicContextImp = CreateGraphicContext();
    FShapeManager = CreateShapeManager(FGraphicContextImp.get());
    FShapeManager->SetSize(float(FViewSize.width()), float(FViewSize.height()));
}

TGxShapeScene::~TGxShapeScene()
{
    // Tools and shape references are let go before the manager. The context is a member and
    // outlives this body, so what is released here can still reach it.
    FHotJitTool.reset();
    FActiveTool.reset();
    FSelectedList.clear();
    FSelectedShape.reset();
    FShapeManager.reset();
}

std::unique_ptr<TGxShapeGraphicContext> TGxShapeScene::CreateGraphicContext()
{
    return std::make_unique<TGxShapeGraphicContext>(this, FLinster);
}

TspRef<IShapeManager> TGxShapeScene::CreateShapeManager(GxNewShapeIntfs::IGraphicContext *AContext)
{
    return GxNewShapeBases::TShapeManager::Create(AContext).get();
}

QMenu *TGxShapeScene::PopupMenu() const
{
    // The listener is asked at each call, so a menu changed on the window takes effect at once;
    // the menu given to the constructor is the fallback.
    QMenu *menu = FLinster ? FLinster->GetPopupMenu() : nullptr;
    return menu ? menu : FWinPopupMenu;
}

TGxSceneStatus TGxShapeScene::Status() const
{
    return FGraphicContextImp->GetStatus();
}

void TGxShapeScene::SetStatus(TGxSceneStatus AValue)
{
    FGraphicContextImp->SetStatus(AValue);
}

void TGxShapeScene::SetIsDesignTime(bool AValue)
{
    FIsDesignTime = AValue;
    // Design and run exclude each other: both bits are removed and one is put back, while other
    // status bits, such as loading or inputing, survive the switch.
    const TGxSceneStatus kept = Status() & ~(ssDesign | ssRun);
    SetStatus(TGxSceneStatus(kept | (AValue ? ssDesign : ssRun)));
}

void TGxShapeScene::SetIsShowControlBox(bool AValue)
{
    // The flag is held twice: DrawShapes tests the scene's copy, while the context's copy answers
    // GetIsShowControlBox in design status only.
    FIsShowControlBox = AValue;
    FGraphicContextImp->SetIsShowControlBox(AValue);
}

void TGxShapeScene::SetIsDebug(bool AValue)
{
    FIsDebug = AValue;
    FGraphicContextImp->SetIsDebug(AValue);
}

void TGxShapeScene::SetIsOnlyShowSelected(bool AValue)
{
    FGraphicContextImp->SetIsOnlyShowSelected(AValue);
}

void TGxShapeScene::SetBackgroundColor(TOrviColor AValue)
{
    if (AValue == FBackgroundColor)
        return;
    FBackgroundColor = AValue;
    Invalidate();
}

void TGxShapeScene::SetShowScrollBar(bool AValue)
{
    if (AValue == FShowScrollBar)
        return;
    FShowScrollBar = AValue;
    if (FLinster)
        FLinster->UpdateScrollBar();
}

void TGxShapeScene::SetViewOrgCoord(TOrviPoint AValue)
{
    // Takes the origin as given, without the ValidateViewOrg step of MoveViewOrgTo. The listener
    // hears of real changes only, which lets RealignShapes call this every time.
    if (AValue == FViewOrgCoord)
        return;
    FViewOrgCoord = AValue;
    if (FLinster)
        FLinster->ViewOrgChanged();
}

void TGxShapeScene::SetOrgCoordOffset(TOrviPoint AValue)
{
    FOrgCoordOffset = AValue;
    if (FLinster)
        FLinster->ViewOrgChanged();
}

float TGxShapeScene::ViewScale() const
{
    // The horizontal scale stands for both axes; after SetViewScaleEx with two different values
    // the vertical one can't be read here.
    return FGraphicContextImp->GetViewScale().X;
}

void TGxShapeScene::SetViewScale(float AValue)
{
    FGraphicContextImp->SetViewScale(AValue);
}

void TGxShapeScene::SetViewScaleEx(float X, float Y)
{
    // Only the scale is set here. The scene rectangle is in world units and depends on it, so
    // Scale and SetAsJson call RealignShapes afterwards.
    FGraphicContextImp->SetViewScaleEx(X, Y);
}

QRect TGxShapeScene::ViewSceneRect()
{
    // Without scroll bars there is nothing to scroll over, so the range is just the view.
    if (!FShowScrollBar)
        return {0, 0, FViewSize.width(), FViewSize.height()};
    const TOrviRect world = OrviBoundsToRect(FSceneRect);
    const TOrviPoint a = FGraphicContextImp->WorldToView(world.TopLeft());
    const TOrviPoint b = FGraphicContextImp->WorldToView(world.BottomRight());
    // The view matrix flips Y, so the two corners arrive with top and bottom exchanged and have to
    // be normalized before the edges are compared.
    TOrviRect r = OrviRectNormalize({a.X, a.Y, b.X, b.Y});
    // The range is widened towards the view. With a view 800 wide, edges -50 and 700 become -50
    // and 800, while 20 and 900 become 0 and 900. The vertical edges follow the same rule.
    if (r.Left > 0)
        r.Left = 0;
    else
        r.Right = std::max(r.Right, float(FViewSize.width()));
    if (r.Top > 0)
        r.Top = 0;
    else
        r.Bottom = std::max(r.Bottom, float(FViewSize.height()));
    return QRect(QPoint(RoundedInt(r.Left), RoundedInt(r.Top)), QPoint(RoundedInt(r.Right), RoundedInt(r.Bottom)));
}

QSize TGxShapeScene::CententSize()
{
    TOrviBounds b;
    FShapeManager->GetBoundsWithChildren(false, b);
    const TOrviPoint size = FShapeManager->LocalToWorld(TOrviPoint{b.Width, b.Height});
    return {RoundedInt(size.X), RoundedInt(size.Y)};
}

TOrviSize TGxShapeScene::ReckonMinCentent()
{
    return FShapeManager->GetContentSize();
}

QSize TGxShapeScene::Constraints()
{
    const TOrviSize content = ReckonMinCentent();
    const TOrviPoint size = FShapeManager->LocalToWorld(TOrviPoint{content.Width, content.Height});
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for a scroll bar is added on both axes: content of 300 by 200 with a 16 pixel bar needs
    // 316 by 216.
    return {RoundedInt(size.X) + bar, RoundedInt(size.Y) + bar};
}

QString TGxShapeScene::AsJson()
{
    FGraphicContextImp->Include(ssSaveing);
    JsonPtr json = FShapeManager->SaveToJson();
    FGraphicContextImp->Exclude(ssSaveing);
    // A manager that returns no node still yields an object, so AfterSaveJson has something to
    // write into and the result is valid JSON.
    if (!json)
        json = TJsonNode::Parse(QStringLiteral("{}"));
    AfterSaveJson(json);
    return json->AsJson(plat::TJsonForm::Compact);
}

void TGxShapeScene::SetAsJson(const QString &AValue)
{
    if (AValue.isEmpty())
        return;
    const JsonPtr json = TJsonNode::Parse(AValue);
    // Everything that can reject the text comes before Clear, so an empty text or one that yields
    // no object leaves the present document untouched.
    if (!json || !json->IsKind(plat::TJsonKind::Object))
        return;
    FGraphicContextImp->Include(ssLoading);
    FGraphicContextImp->SetUpdateCount(1);
    // Ends the loading state on every way out, also when a shape raises while it is read. The
    // update count is set to 0 rather than counted down, so it doesn't nest with an outer
    // BeginUpdate.
    struct TLoadGuard
    {
        TGxShapeGraphicContext *Context;
        ~TLoadGuard()
        {
            Context->SetUpdateCount(0);
            Context->Exclude(ssLoading);
        }
    } guard{FGraphicContextImp.get()};
    Invalidate();
    FShapeManager->Clear();
    if (Status() & ssPrint) {
        // For printing, the scale comes from the screen's resolution: at 96 pixels per inch it is
        // 96 / 254, about 0.378, on both axes. It is set before loading so that the shapes are
        // read under it.
        const float scale = float(plat::PixelsPerInch()) / 254;
        SetViewScaleEx(scale, scale);
    }
    BeforeLoadJson(json);
    FShapeManager->LoadFromJson(json);
    AfterLoadJson(json);
    // Still runs under the guard, so realigning happens in loading status with the update count at
    // 1.
    RealignShapes();
}

void TGxShapeScene::BeginUpdate()
{
    FGraphicContextImp->BeginUpdate();
}

void TGxShapeScene::EndUpdate()
{
    FGraphicContextImp->EndUpdate();
}

TOrviPoint TGxShapeScene::ToWorld(float x, float y)
{
    return FGraphicContextImp->ViewToWorld({x, y});
}

GxNewShapeIntfs::TJitToolRef TGxShapeScene::ReuseHotTool(const TJitToolRef &ATool)
{
    // A lookup may return a new object for the tool already under the pointer. Giving back the
    // held one keeps its state and lets MouseMove compare by pointer; otherwise each move would
    // look like a leave followed by an enter.
    if (ATool && FHotJitTool && ATool->IsSameTool(FHotJitTool.get()))
        return FHotJitTool;
    return ATool;
}

GxNewShapeIntfs::TJitToolRef TGxShapeScene::FindToolAt(TOrviPoint P)
{
    TJitToolRef tool;
    FShapeManager->GetToolAt(tool, P.X, P.Y);
    return ReuseHotTool(tool);
}

bool TGxShapeScene::IsShapeMouseMsg(const TGxShapeMouseEvent &AEvent)
{
    const float x = float(AEvent.Pos.x());
    const float y = float(AEvent.Pos.y());
    switch (AEvent.Kind) {
    case TGxMouseEventKind::SetCursor:
        return SetCursor(AEvent.Shift, x, y);
    case TGxMouseEventKind::Move:
        return MouseMove(AEvent.Shift, x, y);
    case TGxMouseEventKind::Down:
        return MouseDown(AEvent.Button, AEvent.Shift, x, y, AEvent.Click);
    case TGxMouseEventKind::Up:
        return MouseUp(AEvent.Button, AEvent.Shift, x, y);
    case TGxMouseEventKind::Leave:
        return MouseLeave();
    }
    // Reached for a kind the switch doesn't know; the event counts as not handled.
    return false;
}

bool TGxShapeScene::HitTest(float x, float y)
{
    // An unfinished tool claims the whole view, so a drag or a shape being built keeps the mouse
    // even over empty ground.
    if (FActiveTool && !FActiveTool->GetCompleted())
        return true;
    return bool(FindToolAt(ToWorld(x, y)));
}

void TGxShapeScene::ClearSelectedList()
{
    // The marks are removed before the list is emptied, since the list is what leads to these
    // shapes. FSelectedShape is not touched.
    for (const TShapeRef &shape : FSelectedList)
        shape->SetSelected(false);
    FSelectedList.clear();
    Invalidate();
}

void TGxShapeScene::ExtendSelection(TOrviPoint P)
{
    // The first Ctrl press brings in the shape that was pressed before: after a click on A, Ctrl
    // with B gives the list A, B. This must precede the lookup, which replaces FActiveTool.
    if (FActiveTool && FSelectedList.empty())
        if (const TShapeRef shape = FActiveTool->GetShape())
            FSelectedList.push_back(shape);
    FGraphicContextImp->Exclude(ssHitting);
    FActiveTool = FindToolAt(P);
    FGraphicContextImp->Include(ssHitting);
    const TShapeRef shape = FActiveTool ? FActiveTool->GetShape() : nullptr;
    if (!shape)
        return;
    shape->SetSelected(true);
    // A shape pressed again is recognised by IsSame, not by pointer, and isn't listed twice; it
    // stays selected.
    const bool listed = std::any_of(FSelectedList.begin(), FSelectedList.end(),
                                    [&shape](const TShapeRef &AListed) { return AListed->IsSame(shape.get()); });
    if (!listed)
        FSelectedList.push_back(shape);
}

void TGxShapeScene::PressTool(IJitTool *ATool, Qt::MouseButton AButton, TShiftState AShift, TOrviPoint P,
                              TGxClick AClick)
{
    // Both branches end in a single call on the tool. Buttons other than left and right are sent
    // to the middle handlers.
    const bool twice = AClick == TGxClick::Double;
    if (AButton == Qt::LeftButton)
        twice ? ATool->LeftDoubleClick(AShift, P.X, P.Y) : ATool->LeftDown(AShift, P.X, P.Y);
    else if (AButton == Qt::RightButton)
        twice ? ATool->RightDoubleClick(AShift, P.X, P.Y) : ATool->RightDown(AShift, P.X, P.Y);
    else
        twice ? ATool->MiddleDoubleClick(AShift, P.X, P.Y) : ATool->MiddleDown(AShift, P.X, P.Y);
}

bool TGxShapeScene::MouseDown(Qt::MouseButton Button, TShiftState Shift, float x, float y, TGxClick AClick)
{
    // A press during text input only ends the input; it reaches no tool, and the selection stays
    // as it is.
    if (Status() & ssInputing) {
        FGraphicContextImp->EndInput();
        return false;
    }
    const TOrviPoint p = ToWorld(x, y);
    if (Button == Qt::LeftButton && (Shift & Qt::ControlModifier)) {
        ExtendSelection(p);
        return false;
    }
    // A left press drops the multiple selection and then goes on as a normal press. A right press
    // keeps the list and stops here, because MouseUp needs it for the group menu.
    if (Button == Qt::LeftButton && !FSelectedList.empty())
        ClearSelectedList();
    else if (Button == Qt::RightButton && !FSelectedList.empty())
        return false;
    // A tool that isn't completed receives this press as well, wherever it lands; this is how a
    // tool can span several clicks.
    if (!FActiveTool || FActiveTool->GetCompleted()) {
        FGraphicContextImp->Exclude(ssHitting);
        TJitToolRef tool;
        FShapeManager->GetToolAt(tool, p.X, p.Y);
        FGraphicContextImp->Include(ssHitting);
        // Empty ground gets the tool that drags the view. The fallback stands between lookup and
        // ReuseHotTool, so it too can be replaced by an equal hot tool. From here on FActiveTool
        // is set.
        if (!tool)
            tool = spNew<TGxViewportDragJitTool>(FGraphicContextImp.get(), this);
        FActiveTool = ReuseHotTool(tool);
    }
    if (AClick == TGxClick::Double) {
        PressTool(FActiveTool.get(), Button, Shift, p, TGxClick::Double);
        // A tool completed by the double click hands over to its continuation, which may be none.
        // Whatever is active then also gets the ordinary press below, at the same point.
        if (FActiveTool->GetCompleted())
            FActiveTool = FActiveTool->GetContinueTool();
    }
    TShapeRef shape;
    if (FActiveTool) {
        PressTool(FActiveTool.get(), Button, Shift, p, TGxClick::Single);
        shape = FActiveTool->GetShape();
    }
    // A null shape clears the selection, so a press whose tool has no shape deselects.
    SetSelectedShape(shape.get());
    return bool(FActiveTool);
}

bool TGxShapeScene::MouseMove(TShiftState Shift, float x, float y)
{
    const TOrviPoint p = ToWorld(x, y);
    // While the active tool is unfinished it is also the hot tool, and nothing else under the
    // pointer can take over in the middle of a drag.
    const TJitToolRef candidate = FActiveTool && !FActiveTool->GetCompleted() ? FActiveTool : FindToolAt(p);
    // The old tool is told to leave before the new one is told to enter. The pointer shape is set
    // last, because SetCursor asks the new hot tool for it.
    if (candidate != FHotJitTool) {
        if (FHotJitTool)
            FHotJitTool->MouseLeave();
        FHotJitTool = candidate;
        if (FHotJitTool)
            FHotJitTool->MouseEnter();
        SetCursor(Shift, x, y);
    }
    // The local reference keeps the tool alive if its own handler changes FHotJitTool.
    if (const TJitToolRef hot = FHotJitTool) {
        try {
            hot->MouseMove(Shift, p.X, p.Y);
        } catch (...) {
            // A tool that raises is ended first, so the next move doesn't find it in the middle of
            // its work; the exception then goes on to the caller.
            hot->Terminate();
            throw;
        }
    }
    // An active tool may have moved shapes beyond the scene, so the rectangle and the scroll bars
    // are brought up to date at each move.
    if (FActiveTool)
        RealignShapes();
    return bool(FHotJitTool);
}

void TGxShapeScene::ShowMenu(QMenu *AMenu)
{
    if (FLinster)
        FLinster->SetCursor(Qt::ArrowCursor);
    // The default presenter runs the menu modally and returns once it has closed. The pointer
    // shape is put back right after, so a replacement presenter has to block as well.
    FMenuPresenter(AMenu);
    if (FLinster)
        FLinster->SetCursor(FGraphicContextImp->Cursor());
}

void TGxShapeScene::ShowGroupMenu()
{
    // One menu object serves both the group and the tool menu. Clearing it first removes the
    // entries and connections of the last use.
    FPopMenu->clear();
    QObject::connect(FPopMenu->addAction(QStringLiteral("组合图形")), &QAction::triggered, FPopMenu.get(),
                     [this] { GroupShapes(); });
    ShowMenu(FPopMenu.get());
}

void TGxShapeScene::ShowToolMenu()
{
    FPopMenu->clear();
    // Held locally because a menu action may replace FActiveTool while the menu is open.
    const TJitToolRef tool = FActiveTool;
    tool->PopupMenu(FPopMenu.get(), this);
    const bool shown = !FPopMenu->actions().isEmpty();
    if (shown)
        ShowMenu(FPopMenu.get());
    // A completed tool moves on here only if it offered no entries and is still the active one;
    // otherwise a tool started in the meantime would be overwritten.
    if (tool->GetCompleted() && !shown && FActiveTool == tool)
        FActiveTool = tool->GetContinueTool();
}

bool TGxShapeScene::MouseUp(Qt::MouseButton Button, TShiftState Shift, float x, float y)
{
    // The counterpart of the right press that MouseDown left alone: with a multiple selection the
    // menu offers grouping, and no tool sees the release.
    if (Button == Qt::RightButton && !FSelectedList.empty()) {
        ShowGroupMenu();
        return false;
    }
    if (!FActiveTool)
        return false;
    const TOrviPoint p = ToWorld(x, y);
    const TJitToolRef tool = FActiveTool;
    if (Button == Qt::LeftButton) {
        tool->LeftUp(Shift, p.X, p.Y);
    } else if (Button == Qt::MiddleButton) {
        tool->MiddleUp(Shift, p.X, p.Y);
    } else {
        tool->RightUp(Shift, p.X, p.Y);
        ShowToolMenu();
        // ShowToolMenu has already dealt with the continuation, so the step below must not run
        // again.
        return true;
    }
    // LeftUp or MiddleUp may itself install another tool; the comparison keeps that one instead of
    // replacing it with the old tool's continuation.
    if (tool->GetCompleted() && FActiveTool == tool)
        FActiveTool = tool->GetContinueTool();
    return true;
}

void TGxShapeScene::GroupShapes()
{
    if (FSelectedList.empty())
        return;
    const TShapeRef group = TGxShape::ClassRecord().Create(FShapeManager->GetGraphicContext(), nullptr);
    // The group belongs to the manager before any shape is moved into it. The list is walked to
    // its end and cleared only afterwards, which also removes the selection marks.
    FShapeManager->Add(group.get());
    for (const TShapeRef &shape : FSelectedList)
        shape->SetParent(group.get());
    ClearSelectedList();
}

bool TGxShapeScene::MouseLeave()
{
    if (!FHotJitTool)
        return false;
    // The hot tool is taken out before it is told, so a call back into the scene from its
    // MouseLeave finds no hot tool and can't repeat the notice.
    const TJitToolRef hot = std::exchange(FHotJitTool, nullptr);
    hot->MouseLeave();
    return true;
}

TOrviPoint TGxShapeScene::WheelStep(int WheelDelta)
{
    // Whole-number division: a delta of 120 gives 4 and -120 gives -4, while anything smaller than
    // 30 either way gives 0.
    return {0, float(WheelDelta / 30)};
}

bool TGxShapeScene::MouseWheel(TShiftState Shift, int WheelDelta, QPoint MousePos)
{
    const TOrviPoint d = WheelStep(WheelDelta);
    const TOrviPoint p = ToWorld(float(MousePos.x()), float(MousePos.y()));
    TJitToolRef tool;
    // False tells the caller that no tool under the pointer wanted this step, so it can use the
    // wheel for something else.
    if (!FShapeManager->GetWheelToolAt(tool, p.X, p.Y, d.X, d.Y) || !tool)
        return false;
    tool->MouseWheel(Shift, p.X, p.Y, d.X, d.Y);
    return true;
}

void TGxShapeScene::InputStr(const QString &AText)
{
    // Text that arrives after the input has ended, or with no tool to receive it, is dropped. The
    // status goes off only after the tool has taken the text.
    if (!(Status() & ssInputing) || !FActiveTool)
        return;
    FActiveTool->TextInput(AText);
    FGraphicContextImp->Exclude(ssInputing);
}

void TGxShapeScene::KeyDown(int &Key, TShiftState Shift)
{
    if (!FSelectedShape || Key == 0)
        return;
    const bool ctrl = Shift & Qt::ControlModifier;
    const bool shift = Shift & Qt::ShiftModifier;
    struct TArrow
    {
        int Key;
        TOrviPoint Move;
        TOrviPoint Scale;
    };
    // World Y points up, so Up moves by +1. The scale steps are not exact inverses: Shift with
    // Right and then Left leaves the width at 1.1 * 0.9 = 0.99 of what it was.
    static constexpr TArrow arrows[] = {{Qt::Key_Left, {-1, 0}, {0.9f, 1}},
                                        {Qt::Key_Right, {1, 0}, {1.1f, 1}},
                                        {Qt::Key_Up, {0, 1}, {1, 0.9f}},
                                        {Qt::Key_Down, {0, -1}, {1, 1.1f}}};
    for (const TArrow &arrow : arrows) {
        if (arrow.Key != Key)
            continue;
        // Ctrl wins when both modifiers are held, and a plain arrow does nothing.
        if (ctrl)
            FSelectedShape->Translate(arrow.Move.X, arrow.Move.Y);
        else if (shift)
            FSelectedShape->Scale(arrow.Scale.X, arrow.Scale.Y);
        else
            return;
        FSelectedShape->Invalidate();
        return;
    }
}

void TGxShapeScene::KeyUp(int &, TShiftState) {}

void TGxShapeScene::KeyPress(QChar &) {}

void TGxShapeScene::DropFile(const QString &AFileName)
{
    // The file goes to the key tool of the selected shape; without a selection, or if the shape
    // creates no such tool, the drop is ignored.
    TJitToolRef tool;
    if (FSelectedShape)
        FSelectedShape->CreateKeyTool(tool);
    if (tool)
        tool->DropFile(AFileName);
}

void TGxShapeScene::Scale(float v)
{
    const TOrviPoint s = FGraphicContextImp->GetViewScale();
    // The factor applies to the present scale and keeps the ratio of the axes: (1.5, 3) times 2
    // gives (3, 6).
    SetViewScaleEx(s.X * v, s.Y * v);
    RealignShapes();
    Invalidate();
}

void TGxShapeScene::StartBuildShape(TGxShapeBuilderJitToolFactory *AFactory)
{
    if (!AFactory)
        return;
    // The parent is set first because the factory creates the tool from its own state. The new
    // tool becomes active without a mouse press, and the old selection is dropped.
    AFactory->SetParent(FShapeManager.get());
    FActiveTool = AFactory->CreateBuilderJitTool();
    SetSelectedShape(nullptr);
}

void TGxShapeScene::StartBuildShape(IJitTool *ABuildJitTool)
{
    // A null tool ends building and clears the selection; otherwise the tool's shape becomes the
    // selected one.
    FActiveTool = ABuildJitTool;
    const TShapeRef shape = ABuildJitTool ? ABuildJitTool->GetShape() : nullptr;
    SetSelectedShape(shape.get());
}

bool TGxShapeScene::SetCursor(TShiftState Shift, float x, float y)
{
    if (!FHotJitTool) {
        if (FLinster)
            FLinster->SetCursor(Qt::ArrowCursor);
        return false;
    }
    const TOrviPoint p = ToWorld(x, y);
    FHotJitTool->SetCursor(Shift, p.X, p.Y);
    return true;
}

void TGxShapeScene::Cancel()
{
    // The tool is only told to terminate. The reference stays, and the next press looks for a new
    // tool if this one then reports itself completed.
    if (FActiveTool)
        FActiveTool->Terminate();
}

void TGxShapeScene::Draw(QPainter *ADC, const QRegion &ARGN)
{
    if (!FCanvas)
        return;
    // The matrix is copied before the frame changes it, and the guard puts it back however the
    // frame ends. The background is drawn under the identity matrix, the shapes under the view
    // matrix.
    const TFrameGuard guard{FCanvas.get(), FCanvas->Matrix()};
    FCanvas->ChangeSceneDC(ADC, ARGN);
    FCanvas->SetMatrix(OrviIdentityMatrix());
    DrawBackground();
    ApplyViewMatrix(FCanvas.get());
    DrawShapes(FCanvas.get());
    // An empty region means the whole buffer is copied out.
    if (ARGN.isEmpty()) {
        FCanvas->FlushBuffer(0, 0, ADC);
        return;
    }
    // Outside the update region the buffer holds nothing painted.
    for (const QRect &r : ARGN)
        FCanvas->FlushBufferRect(0, 0, ADC, {float(r.left()), float(r.top()), float(r.right()), float(r.bottom())});
}

void TGxShapeScene::DrawBackground()
{
    // Only a colour with a nonzero top byte clears the buffer: 0x00FFFFFF does not, 0xFFFFFFFF
    // does.
    if (FBackgroundColor > 0x00FFFFFF)
        FCanvas->Clear(FBackgroundColor);
}

void TGxShapeScene::ApplyViewMatrix(TOrviCanvas *ACanvas)
{
    ACanvas->SetMatrix(FGraphicContextImp->ViewMatrix());
}

void TGxShapeScene::DrawShapes(TOrviCanvas *ACanvas)
{
    // The view matrix is already set, so these lines are in world units and the second one runs
    // upwards. They come first and lie beneath the shapes.
    if (FNeedAxis) {
        ACanvas->Stroke()->SetStyle(ovBrushSolid);
        ACanvas->Stroke()->SetColor(0xFF0000FF);
        ACanvas->SetStrokeCap(ovCapRound);
        ACanvas->SetStrokeThickness(1);
        ACanvas->DrawLine({20, 20}, {100, 20}, 1);
        ACanvas->DrawLine({20, 20}, {20, 100}, 1);
    }
    FShapeManager->Paint(ACanvas);
    if (FIsShowControlBox)
        FShapeManager->PaintControllers(ACanvas);
    if (FActiveTool)
        FActiveTool->Paint(ACanvas);
    // Controllers and tools are painted over the shapes. During a drag both references usually
    // name one tool, and the test keeps it from being painted twice.
    if (FHotJitTool && FHotJitTool != FActiveTool)
        FHotJitTool->Paint(ACanvas);
}

void TGxShapeScene::SetViewSize(int AWidth, int AHeight)
{
    if (QSize(AWidth, AHeight) == FViewSize)
        return;
    // The editor was placed for the old size, so input ends before anything moves. The buffer is
    // resized before the repaint that UpdateWindow asks for.
    FGraphicContextImp->EndInput();
    FViewSize = {AWidth, AHeight};
    if (FCanvas)
        FCanvas->ResizeBuffer(AWidth, AHeight);
    RealignShapes();
    if (FLinster) {
        FLinster->InvalidateRect(nullptr);
        FLinster->UpdateWindow();
    }
}

bool TGxShapeScene::MoveView(float deltaX, float deltaY)
{
    if (deltaX == 0 && deltaY == 0)
        return false;
    FGraphicContextImp->EndInput();
    const TOrviPoint s = FGraphicContextImp->GetViewScale();
    // The deltas are view pixels and the origin is in world units: at scale 2, a move by 10 pixels
    // shifts the origin by 5.
    return MoveViewOrgTo(FViewOrgCoord.X + deltaX / s.X, FViewOrgCoord.Y + deltaY / s.Y);
}

bool TGxShapeScene::MoveViewOrgTo(float X, float Y)
{
    ValidateViewOrg(X, Y);
    // The result says whether the origin changed; the listener is called only in that case.
    if (X == FViewOrgCoord.X && Y == FViewOrgCoord.Y)
        return false;
    FViewOrgCoord = {X, Y};
    if (FLinster)
        FLinster->ViewOrgChanged();
    return true;
}

void TGxShapeScene::SetSelectedShape(IShape *AShape)
{
    // Two references to one shape count as equal through IsSame, and null on null is no change
    // either, so the listener isn't told twice about the same selection.
    if (AShape == FSelectedShape.get() || (AShape && FSelectedShape && AShape->IsSame(FSelectedShape.get())))
        return;
    if (FSelectedShape)
        FSelectedShape->SetSelected(false);
    FSelectedShape = AShape;
    if (FSelectedShape)
        FSelectedShape->SetSelected(true);
    if (FLinster)
        FLinster->SelectChange(AShape);
}

TOrviSize TGxShapeScene::MeasureTextRect(const QString &AText, TOrviFont *AFont, float)
{
    if (!FCanvas)
        return {};
    try {
        if (AFont)
            FCanvas->Font()->Assign(*AFont);
        TOrviRect r{0, 0, 10000, 1000};
        // An empty text is measured as one space, so it still gets the height of a line. Wrapping
        // is off within a box of 10000 by 1000.
        FCanvas->MeasureText(r, r, AText.isEmpty() ? QStringLiteral(" ") : AText, false, ovTextAlignNear,
                             ovTextAlignNear);
        // Adding a half before cutting rounds to whole units: 41.6 gives 42 and 41.4 gives 41. A
        // failure while measuring gives an empty size instead of an exception.
        return {std::trunc(r.Right + r.Left + 0.5f), std::trunc(r.Bottom + r.Top + 0.5f)};
    } catch (...) {
        return {};
    }
}

void TGxShapeScene::InvalidateRect(const TOrviRect &ARect)
{
    if (FLinster)
        FLinster->InvalidateRect(&ARect);
}

void TGxShapeScene::Invalidate()
{
    if (FLinster)
        FLinster->InvalidateRect(nullptr);
}

void TGxShapeScene::RealignShapes()
{
    const TOrviBounds old = FSceneRect;
    const TOrviPoint s = FGraphicContextImp->GetViewScale();
    // Starts from the visible area in world units, 800 by 600 at scale 2 being 400 by 300, and
    // then grows to take in two opposite corners of the content. The scene is therefore never
    // smaller than the view.
    FSceneRect = {0, 0, float(FViewSize.width()) / s.X, float(FViewSize.height()) / s.Y};
    FShapeManager->RealignSize(FSceneRect.Width, FSceneRect.Height);
    TOrviBounds b;
    FShapeManager->GetBoundsWithChildren(false, b);
    OrviBoundsExtendToPoint(FShapeManager->LocalToWorld(b.Base()), FSceneRect);
    OrviBoundsExtendToPoint(FShapeManager->LocalToWorld(TOrviPoint{b.X + b.Width, b.Y + b.Height}), FSceneRect);
    // Compared with the old rectangle because this runs on mouse moves; the manager and the scroll
    // bars are updated only when it differs.
    if (FSceneRect != old) {
        FShapeManager->SetSize(FSceneRect.Width, FSceneRect.Height);
        if (FLinster)
            FLinster->UpdateScrollBar();
    }
    TOrviPoint origin = FViewOrgCoord;
    // Keeps the far edge from being scrolled inside the view: with 400 units visible of a scene
    // 500 wide, the origin can't go below -100.
    origin.X = std::max(origin.X, float(FViewSize.width()) / s.X - FSceneRect.Width);
    origin.Y = std::max(origin.Y, float(FViewSize.height()) / s.Y - FSceneRect.Height);
    SetViewOrgCoord(origin);
}

void TGxShapeScene::SetActiveTool(IJitTool *ATool)
{
    // Only clearing the selection goes through the derived scene's selection rule.
    GxSwitchActiveTool(FActiveTool, ATool, [this](IShape *AShape) {
        if (AShape)
            TGxShapeScene::SetSelectedShape(AShape);
        else
            SetSelectedShape(nullptr);
    });
}

void TGxShapeScene::ClearActiveTool()
{
    // Without an active tool the selection is left alone. The tool is released here without a call
    // to Terminate.
    if (!FActiveTool)
        return;
    FActiveTool.reset();
    SetSelectedShape(nullptr);
}
