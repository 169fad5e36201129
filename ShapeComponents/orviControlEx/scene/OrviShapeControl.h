#pragma once
// The scene of a shape form. Its world is Y-down and unscaled by default
// (the form's pixels); the view scrolls only between the content's top
// left corner and its far edge, and cannot be panned by dragging. The
// document carries a background picture (a resource of the document) with
// its fill style, a background colour, a caption, a form class and the
// list of the document's pictures. A press picks one shape; there is no
// multi-selection. In design status a press on empty space gives the view
// tool, which offers the history and paste and sets a dropped file as the
// background. Keys and dropped files go to the key tool, the tool of the
// selected shape or the view tool.
//
// The shape form runtime has a class of the same name; each lives in the
// namespace of its unit. Main thread only.

#include "GxShapeScene.h"
#include "GxViewportDragJitTool.h"
#include "OrviControlPaint.h"
#include "OrviControlTypes.h"
#include "OrviResIntfs.h"

#include <optional>

class IOrviHistorySupport;
class TOrviShapeGraphicContext;

namespace OrviShapeControl {

class TOrviShapeControl : public TGxShapeScene
{
public:
    // Use TGxShapeScene::CreateScene<TOrviShapeControl>.
    TOrviShapeControl(int AWidth, int AHeight, QMenu *APopupMenu, IShapeControlLinster *ALinster);
    ~TOrviShapeControl() override;

    TOrviShapeGraphicContext *Context() const;
    TOrviBackgroundStyle BackgroundStyle() const { return FBackgroundStyle; }
    // Repaints only with a picture.
    void SetBackgroundStyle(TOrviBackgroundStyle AValue);
    const QString &FormClass() const { return FFormClass; }
    void SetFormClass(const QString &AValue) { FFormClass = AValue; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue) { FCaption = AValue; }
    // Clears the view when neither a picture nor a background colour with alpha is set.
    TOrviColor bgColor() const { return FbgColor; }
    void SetbgColor(TOrviColor AValue) { FbgColor = AValue; }
    TspRef<OrviResIntfs::IStreamSupport> Background() const { return FImage; }
    GxNewShapeIntfs::TJitToolRef KeyTool() const { return FKeyTool; }

    // A picture file (regular, at most 32 MiB); a missing file, or one that
    // is no picture, leaves none.
    void SetBackground(const QString &ASkinFileName);
    // The whole stream's content; an empty stream, or one that is no
    // picture, leaves none.
    void SetBackgroundFormStream(const TspRef<IStream> &AImage);
    bool HasBackground() const { return bool(FImage); }
    // The view takes the picture's size; false without a decodable picture.
    bool SuitBackground();
    // The key tool takes the file; the view tool sets it as the background.
    void DragFile(const QString &AFileName);

    bool MouseDown(Qt::MouseButton Button, TShiftState Shift, float x, float y,
                   TGxClick AClick = TGxClick::Single) override;
    bool MouseMove(TShiftState Shift, float x, float y) override;
    bool MouseUp(Qt::MouseButton Button, TShiftState Shift, float x, float y) override;
    void KeyDown(int &Key, TShiftState Shift) override;
    void KeyUp(int &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;
    // The shape's key tool becomes the key tool and its press tool, idle,
    // the active tool; none drops the key tool.
    void SetSelectedShape(IShape *AShape) override;

    // The background picture's content arrived.
    void BackgroundArrived(OrviResIntfs::IStreamSupport *AStream);

protected:
    void AfterSaveJson(const plat::JsonPtr &AJson) override;
    void BeforeLoadJson(const plat::JsonPtr &AJson) override;
    void AfterLoadJson(const plat::JsonPtr &AJson) override;
    void ApplyViewMatrix(TOrviCanvas *ACanvas) override;
    void DrawBackground() override;
    void ValidateViewOrg(float &X, float &Y) override;
    std::unique_ptr<TGxShapeGraphicContext> CreateGraphicContext() override;
    TspRef<GxNewShapeIntfs::IShapeManager> CreateShapeManager(GxNewShapeIntfs::IGraphicContext *AContext) override;

private:
    class TBackgroundNotify;

    // The tool at world P: the selected shape's first, then the root's.
    TJitToolRef SearchTool(TOrviPoint P);
    // AShape is selected and its key tool is the key tool; false when it
    // was the selected shape.
    bool Select(IShape *AShape);
    // The candidate of a press becomes the selection.
    void SelectPressed(const TShapeRef &AShape);
    void PressActiveTool(Qt::MouseButton Button, TShiftState Shift, TOrviPoint P, TGxClick AClick);
    // Keeps AImage when it decodes to a picture with width and height.
    void TakeBackground(const TspRef<OrviResIntfs::IStreamSupport> &AImage);
    // The decoded picture, null while its content has not arrived.
    TOrviBitmap *BackgroundBitmap();
    void PaintBackground(TOrviBitmap *ABitmap);

    TspRef<OrviResIntfs::IStreamSupport> FImage;
    QString FFormClass;
    QString FCaption;
    TOrviColor FbgColor = 0xFFFFFFFF;
    TOrviBackgroundStyle FBackgroundStyle = bsStretch;
    GxNewShapeIntfs::TJitToolRef FKeyTool;
    TOrviPictureCache FPictureCache;
    TspRef<TBackgroundNotify> FNotify;
    std::optional<TOrviPoint> FLastMovePos;
};

// The tool of a press on empty space in design status.
class TOrviViewJitTool : public TGxViewportDragJitTool
{
public:
    explicit TOrviViewJitTool(TOrviShapeControl *AShapeControl);

    // "撤销(&U)" and "重做(&R)", then the plain view tool's items.
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;
    void DropFile(const QString &AFileName) override;
    // Ctrl+V pastes, Ctrl+Y redoes, Ctrl+Z undoes.
    void KeyDown(int &Key, TShiftState Shift) override;

private:
    IOrviHistorySupport *History();
    void Undo(QAction *Sender);
    void Redo(QAction *Sender);

    TOrviShapeControl *FControl;
};

} // namespace OrviShapeControl
