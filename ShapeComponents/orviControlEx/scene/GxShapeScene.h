#pragma once
// The host of one shape document inside a window. The scene owns the back
// buffer, its graphic context and the root shape; it keeps the view size,
// scale, origin and scene rectangle, routes mouse, wheel and key input to
// interaction tools and to the selected shape, paints the document and
// reads and writes it as JSON. It knows its window only through the
// listener; menus go to one presenter, which by default runs them at the
// pointer. Create scenes with CreateScene, which runs the virtual factories.
//
// World Y points up in this scene: the world origin sits at view point
// (origin offset X, view height - origin offset Y), shifted by the view
// origin; the view matrix of the graphic context maps world to view.

#include "GxNewShapeIntfs.h"
#include "GxShapeGraphicContext.h"
#include "OrviCanvasTypes.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtGui/QRegion>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TGxShapeBuilderJitToolFactory;

// What a mouse message of the window becomes.
enum class TGxMouseEventKind { SetCursor, Move, Down, Up, Leave };
enum class TGxClick { Single, Double };

struct TGxShapeMouseEvent
{
    TGxMouseEventKind Kind = TGxMouseEventKind::Move;
    Qt::MouseButton Button = Qt::NoButton;
    // Keyboard modifiers and the buttons that are down.
    TShiftState Shift = 0;
    QPoint Pos;
    TGxClick Click = TGxClick::Single;
};

// Shows a popup menu; the default runs it at the pointer's position.
using TGxMenuPresenter = std::function<void(QMenu *AMenu)>;

class TGxShapeScene : public TGxInterfacedObjectNotRef, public IGxViewPort, public IGxCommandNotify
{
public:
    using IShape = GxNewShapeIntfs::IShape;
    using IJitTool = GxNewShapeIntfs::IJitTool;
    using TShapeRef = GxNewShapeIntfs::TShapeRef;
    using TJitToolRef = GxNewShapeIntfs::TJitToolRef;

    // A scene of class T with its context and root.
    template <class T = TGxShapeScene>
    static std::unique_ptr<T> CreateScene(int AWidth, int AHeight, QMenu *APopupMenu, IShapeControlLinster *ALinster)
    {
        auto scene = std::make_unique<T>(AWidth, AHeight, APopupMenu, ALinster);
        static_cast<TGxShapeScene *>(scene.get())->Setup();
        return scene;
    }

    // Use CreateScene.
    TGxShapeScene(int AWidth, int AHeight, QMenu *APopupMenu, IShapeControlLinster *ALinster);
    ~TGxShapeScene() override;

    // Properties
    TOrviCanvas *Canvas() const { return FCanvas.get(); }
    TGxShapeGraphicContext *GraphicContext() const { return FGraphicContextImp.get(); }
    TspRef<GxNewShapeIntfs::IShapeManager> ShapeManager() const { return FShapeManager; }
    TJitToolRef ActiveTool() const { return FActiveTool; }
    TJitToolRef HotJitTool() const { return FHotJitTool; }
    TShapeRef SelectedShape() const { return FSelectedShape; }
    const std::vector<TShapeRef> &SelectedList() const { return FSelectedList; }
    // The window's popup menu when it has one, else the one given at creation.
    QMenu *PopupMenu() const;
    void SetMenuPresenter(TGxMenuPresenter APresenter) { FMenuPresenter = std::move(APresenter); }
    TGxSceneStatus Status() const;
    void SetStatus(TGxSceneStatus AValue);
    bool IsDesignTime() const { return FIsDesignTime; }
    void SetIsDesignTime(bool AValue);
    bool IsShowControlBox() const { return FIsShowControlBox; }
    void SetIsShowControlBox(bool AValue);
    void SetIsDebug(bool AValue);
    void SetIsOnlyShowSelected(bool AValue);
    TOrviColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TOrviColor AValue);
    bool NeedAxis() const { return FNeedAxis; }
    void SetNeedAxis(bool AValue) { FNeedAxis = AValue; }
    bool ShowScrollBar() const { return FShowScrollBar; }
    void SetShowScrollBar(bool AValue);
    void SetViewOrgCoord(TOrviPoint AValue);
    void SetOrgCoordOffset(TOrviPoint AValue);
    QSize ViewSize() const { return FViewSize; }
    float ViewScale() const;
    void SetViewScale(float AValue);
    void SetViewScaleEx(float X, float Y);
    TOrviBounds SceneRect() const { return FSceneRect; }
    // The scroll area in view pixels.
    QRect ViewSceneRect();
    QSize CententSize();
    TOrviSize ReckonMinCentent();
    // The smallest content with room for both scroll bars.
    QSize Constraints();
    QString AsJson();
    // Text that is no JSON object changes nothing.
    void SetAsJson(const QString &AValue);

    // Operations
    void BeginUpdate();
    void EndUpdate();
    bool IsShapeMouseMsg(const TGxShapeMouseEvent &AEvent);
    bool HitTest(float x, float y);
    virtual bool MouseDown(Qt::MouseButton Button, TShiftState Shift, float x, float y,
                           TGxClick AClick = TGxClick::Single);
    virtual bool MouseMove(TShiftState Shift, float x, float y);
    virtual bool MouseUp(Qt::MouseButton Button, TShiftState Shift, float x, float y);
    virtual bool MouseLeave();
    bool MouseWheel(TShiftState Shift, int WheelDelta, QPoint MousePos);
    // (0, WheelDelta div 30): one notch of 120 is 4 units.
    static TOrviPoint WheelStep(int WheelDelta);
    void InputStr(const QString &AText);
    virtual void KeyDown(int &Key, TShiftState Shift);
    virtual void KeyUp(int &Key, TShiftState Shift);
    virtual void KeyPress(QChar &Key);
    void DropFile(const QString &AFileName);
    void Scale(float v);
    void StartBuildShape(TGxShapeBuilderJitToolFactory *AFactory);
    void StartBuildShape(IJitTool *ABuildJitTool);
    bool SetCursor(TShiftState Shift, float x, float y);
    void Cancel();
    void Draw(QPainter *ADC, const QRegion &ARGN);
    void SetViewSize(int AWidth, int AHeight);
    bool MoveView(float deltaX, float deltaY);
    bool MoveViewOrgTo(float X, float Y);
    // Makes one plain group shape of the multi-selection.
    void GroupShapes();
    void TimerTick() {}

    // IGxViewPort
    TspRef<GxNewShapeIntfs::IShapeManager> GetShapeManager() override { return FShapeManager; }
    TShapeRef GetSelectedShape() override { return FSelectedShape; }
    TOrviPoint GetOrgCoordOffset() override { return FOrgCoordOffset; }
    TOrviPoint GetViewOrgCoord() override { return FViewOrgCoord; }
    TOrviSize GetViewSize() override { return {float(FViewSize.width()), float(FViewSize.height())}; }
    float GetViewHeight() override { return float(FViewSize.height()); }
    bool GetCanMoveViewPort() override { return FCanMoveViewPort; }
    void SetCanMoveViewPort(bool AValue) override { FCanMoveViewPort = AValue; }
    void SetSelectedShape(IShape *AShape) override;
    TOrviSize MeasureTextRect(const QString &AText, TOrviFont *AFont, float AMaxWidth) override;
    bool CanPaint() override { return true; }
    void InvalidateRect(const TOrviRect &ARect) override;
    void Invalidate() override;
    void RealignShapes() override;

    // IGxCommandNotify
    void SetActiveTool(IJitTool *ATool) override;
    void ClearActiveTool() override;

protected:
    // Runs the virtual factories; CreateScene calls it once.
    void Setup();
    virtual void AfterSaveJson(const plat::JsonPtr &) {}
    virtual void BeforeLoadJson(const plat::JsonPtr &) {}
    virtual void AfterLoadJson(const plat::JsonPtr &) {}
    virtual void ApplyViewMatrix(TOrviCanvas *ACanvas);
    virtual void DrawShapes(TOrviCanvas *ACanvas);
    virtual void DrawBackground();
    virtual void ValidateViewOrg(float &, float &) {}
    virtual std::unique_ptr<TGxShapeGraphicContext> CreateGraphicContext();
    virtual TspRef<GxNewShapeIntfs::IShapeManager> CreateShapeManager(GxNewShapeIntfs::IGraphicContext *AContext);

    TOrviPoint ToWorld(float x, float y);
    // The hover tool when ATool is the same tool, else ATool.
    TJitToolRef ReuseHotTool(const TJitToolRef &ATool);
    // Presents AMenu with the default cursor meanwhile.
    void ShowMenu(QMenu *AMenu);
    // The tool's down or double-click event for the button; any but the
    // left and right one is the middle one.
    static void PressTool(IJitTool *ATool, Qt::MouseButton AButton, TShiftState AShift, TOrviPoint P,
                          TGxClick AClick);
    IShapeControlLinster *Linster() const { return FLinster; }

    TJitToolRef FHotJitTool;
    TJitToolRef FActiveTool;
    TShapeRef FSelectedShape;

private:
    // The tool the root gives for P, or the hover tool when it is the same tool.
    TJitToolRef FindToolAt(TOrviPoint P);
    void ClearSelectedList();
    // A Ctrl+left press: the shape under P joins the multi-selection.
    void ExtendSelection(TOrviPoint P);
    void ShowToolMenu();
    void ShowGroupMenu();

    std::unique_ptr<TOrviCanvas> FCanvas;
    TOrviColor FBackgroundColor = 0xFFFFFFFF;
    QMenu *FWinPopupMenu;
    std::vector<TShapeRef> FSelectedList;
    TOrviPoint FOrgCoordOffset;
    QSize FViewSize;
    bool FCanMoveViewPort = true;
    bool FNeedAxis = true;
    bool FIsDesignTime = true;
    bool FIsShowControlBox = false;
    bool FIsDebug = false;
    TOrviBounds FSceneRect;
    TOrviPoint FViewOrgCoord;
    bool FShowScrollBar = true;
    std::unique_ptr<TGxShapeGraphicContext> FGraphicContextImp;
    std::unique_ptr<QMenu> FPopMenu;
    TspRef<GxNewShapeIntfs::IShapeManager> FShapeManager;
    IShapeControlLinster *FLinster;
    TGxMenuPresenter FMenuPresenter;
};

// Makes the tool that builds one kind of shape in a scene.
class TGxShapeBuilderJitToolFactory
{
public:
    virtual ~TGxShapeBuilderJitToolFactory() = default;
    virtual GxNewShapeIntfs::TJitToolRef CreateBuilderJitTool() = 0;
    void SetParent(GxNewShapeIntfs::IShapeManager *AParent) { FParent = AParent; }
    GxNewShapeIntfs::IShapeManager *Parent() const { return FParent.get(); }

private:
    TspRef<GxNewShapeIntfs::IShapeManager> FParent;
};
