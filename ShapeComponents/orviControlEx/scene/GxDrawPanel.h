#pragma once
// The window that hosts a shape scene: it creates the scene with its client
// size, is the scene's listener, paints it, hands it the mouse, wheel and
// keys, keeps its scroll bars, opens the in-place editor the scene asks
// for, and loads and saves the document as JSON text.
//
// The client area is the scroll area's viewport. In run status a press
// where no tool would take it is left to the widget behind (the panel is
// transparent there). Pointer shapes are set on the panel alone. The open
// editor is a child of the viewport; it is freed later, once its text went
// to the scene. A new panel has no size, as controls of the class library
// had none; its background is white. Main thread only.

#include "GxShapeScene.h"
#include "Screen.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractScrollArea>

#include <functional>
#include <memory>

class QScrollBar;

class TDrawPanel : public QAbstractScrollArea, public IShapeControlLinster
{
public:
    using IShape = GxNewShapeIntfs::IShape;
    using TShapeEvent = std::function<void(TDrawPanel *ASender, IShape *AShape)>;
    using TOnBeforDeleteEvent = std::function<void(TDrawPanel *ASender, IShape *AShape, bool &ACanDelete)>;
    using TOnPrintRect = std::function<void(TDrawPanel *ASender, const TOrviRect &ABounds)>;
    using TNotifyEvent = std::function<void(TDrawPanel *ASender)>;

    // A panel with a plain shape scene.
    explicit TDrawPanel(QWidget *AParent = nullptr);
    ~TDrawPanel() override;

    TGxShapeScene *ShapeControl() const { return FShapeScene.get(); }
    TspRef<GxNewShapeIntfs::IShapeManager> ShapeManager() const { return FShapeManager; }
    IGxViewPort *ViewPort() const { return FShapeScene.get(); }
    // What the panel answers for the graphic context: the scene's.
    GxNewShapeIntfs::IGraphicContext *GraphicContext() const { return FShapeScene->GraphicContext(); }
    IShape *ActiveShape() const { return FActiveShape.get(); }
    TOrviPoint MouseDownPos() const { return FMouseDownPos; }
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *AValue) { FPopupMenu = AValue; }
    bool ShowScrollBar() const { return FShapeScene->ShowScrollBar(); }
    void SetShowScrollBar(bool AValue) { FShapeScene->SetShowScrollBar(AValue); }
    bool IsShowControlBox() const { return FShapeScene->IsShowControlBox(); }
    void SetIsShowControlBox(bool AValue) { FShapeScene->SetIsShowControlBox(AValue); }
    void SetIsDebug(bool AValue) { FShapeScene->SetIsDebug(AValue); }
    TGxSceneStatus Status() const { return FShapeScene->Status(); }
    void SetStatus(TGxSceneStatus AValue) { FShapeScene->SetStatus(AValue); }
    float ViewScale() const { return FShapeScene->ViewScale(); }
    void SetViewScale(float AValue);
    bool NeedAxis() const { return FNeedAxis; }
    // Nothing when unchanged; otherwise the scene's axes follow and the panel repaints.
    void SetNeedAxis(bool AValue);
    // The background as a window colour (0x00BBGGRR): the scene's, without alpha.
    plat::TColor Color() const;
    void SetColor(plat::TColor AValue);
    bool ViewAutoSize() const { return FAutoSize; }
    // Switched on, the panel takes its content's size at once.
    void SetViewAutoSize(bool AValue);
    QString AsJson() const { return FShapeScene->AsJson(); }
    // An empty text changes nothing. The scene takes the client size and
    // the document; with ViewAutoSize the panel moves to (0, 0) with the
    // content's size (10 by 10 at least); then it repaints at once.
    void SetAsJson(const QString &AValue);

    // The text of the editor goes to the scene, and the editor is freed later.
    void DoOnExitInput(QWidget *AControl);
    void EndInput() override { DoOnExitInput(FInput); }
    QWidget *Input() const { return FInput; }
    // The pointer in the root's coordinates.
    TOrviPoint GetCursorPos();
    // The client area: the viewport once laid out, before that the area inside the frame.
    QSize ClientSize() const;

    TNotifyEvent OnPaint;
    TShapeEvent OnSelectChange;
    TShapeEvent OnShapeDeleted;
    TShapeEvent OnShapeCreated;
    TOnBeforDeleteEvent OnBeforDelete;
    TOnPrintRect OnPrintRect;
    TNotifyEvent OnUpdateScrollBar;

    // IShapeControlLinster
    void SelectChange(IShape *AShape) override;
    void ShapeDeleted(IShape *AShape) override;
    void ShapeCreated(IShape *AShape) override;
    bool BeforeDelete(IShape *AShape) override;
    void PrintRect(const TOrviRect &AValue) override;
    void UpdateWindow() override;
    bool GetIsShowControlBox() override { return IsShowControlBox(); }
    void ApplyFont(TOrviCanvas *ACanvas) override;
    void UpdateScrollBar() override;
    void Refresh() override;
    void BeginInput(int AKind, const TOrviBounds &ABounds, const QString &AText) override;
    // The dirty rectangle grown by a pixel (left and top truncated, right
    // and bottom rounded); null for the whole client area.
    void InvalidateRect(const TOrviRect *ARect) override;
    QMenu *GetPopupMenu() override { return FPopupMenu; }
    void ViewOrgChanged() override;
    void SetCursor(Qt::CursorShape ACursor) override;

protected:
    using TSceneFactory = std::function<std::unique_ptr<TGxShapeScene>(TDrawPanel *APanel)>;
    // A panel whose scene ACreateScene makes (the scene's window is the panel).
    TDrawPanel(QWidget *AParent, const TSceneFactory &ACreateScene);

    // A borderless edit in the shape's font with the text selected, whose
    // Enter, Tab or loss of focus ends the input; its echo is a password's
    // when the shape asks for a masked editor.
    virtual QWidget *CreateInput(IShape *AShape, const QString &ACaption);
    virtual QString GetInputText(QWidget *AControl);
    // A wheel the scene leaves alone: notches up move the view by (0, 5),
    // down by (0, -5).
    virtual void DoMouseWheel(TShiftState AShift, int AWheelDelta, QPoint APos);

    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    bool viewportEvent(QEvent *AEvent) override;
    // The scene moves itself; the scroll bars only follow it.
    void scrollContentsBy(int, int) override {}

    // Runs AWork; what it raises is reported, never passed to the event loop.
    void Guarded(const std::function<void()> &AWork);
    // Whether a mouse event at APos is the widget's behind: in run status
    // where no tool would take it.
    bool IsTransparentAt(QPoint APos);
    // A press the panel takes: it takes the focus and keeps the press
    // point; a transparent one is left to the widget behind.
    bool TakePress(QMouseEvent *AEvent);
    bool SendMouse(TGxMouseEventKind AKind, QMouseEvent *AEvent, TGxClick AClick = TGxClick::Single);
    // The bars follow the scene's scroll area; a bar whose thumb is dragged stays.
    void UpdateScrollBars();

private:
    struct TScrollTrack
    {
        bool Tracking = false;
        int LastPos = 0;
    };

    void ConnectScrollBar(QScrollBar *ABar, bool AHorz);
    void ScrollAction(bool AHorz, int AAction);
    void ThumbMoved(bool AHorz, int APosition);
    void ThumbReleased(bool AHorz);
    void SizeToContent();
    // The shape the editor is for: the active tool's, else the selected one.
    IShape *InputShape();
    // The editor no longer ends the input by itself.
    void DetachInput(QWidget *AControl);

    std::unique_ptr<TGxShapeScene> FShapeScene;
    TspRef<GxNewShapeIntfs::IShapeManager> FShapeManager;
    GxNewShapeIntfs::TShapeRef FActiveShape;
    QPointer<QWidget> FInput;
    QMenu *FPopupMenu = nullptr;
    bool FNeedAxis = true;
    bool FIsLoading = false;
    bool FAutoSize = false;
    bool FPainting = false;
    // What was invalidated since the last paint, in viewport pixels.
    QRegion FDirty;
    TOrviPoint FMouseDownPos;
    TScrollTrack FHorzTrack;
    TScrollTrack FVertTrack;
    int FWheelAccumulator = 0;
};
