/*
 * Runs a form scene: it draws a background picture or colour under the shapes, saves and loads
 * both with the document, and directs mouse and key input to tools. A press picks the active tool,
 * which then receives the moves until it completes; keys and dropped files go to a separate key
 * tool that usually comes from the selected shape. On empty space in design mode one view tool
 * takes both roles and offers undo, redo, paste and background drops. Pictures may deliver their
 * content late, so a detachable notifier asks for a repaint when it arrives.
 */
#include "OrviShapeControl.h"

#include "GxShapeJson.h"
#include "OrviBitmap.h"
#include "OrviCanvas.h"
#include "OrviResUtils.h"
#include "OrviShapeGraphicContext.h"
#include "OrviShapeManager.h"
#include "OrviVCLQuote.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <stdexcept>

using GxNewShapeIntfs::IShapeManager;
using GxNewShapeIntfs::TJitToolRef;
using GxNewShapeIntfs::TShapeRef;
using OrviResIntfs::IStreamSupport;
using plat::JsonPtr;

namespace OrviShapeControl {

namespace OrviShapeControlImpl {

constexpr int BackgroundInterpolation = 2;
// Masks out other bits of the shift state, such as pressed mouse buttons, so that the comparison
// with Ctrl alone can be exact.
constexpr TShiftState ViewToolModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
const QString DocumentVersion = QStringLiteral("1.2.0");

// The resource of a document's picture object; none for anything else or
// what the resource manager refuses.
TspRef<IStreamSupport> LoadPicture(OrviResIntfs::IResourceSupport *AResources, const JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return nullptr;
    try {
        // A picture that fails to load becomes no picture, so it does not abort loading the rest
        // of the document.
        return AResources->LoadFormJson(AJson);
    } catch (const std::exception &) {
        return nullptr;
    }
}

} // namespace OrviShapeControlImpl

using namespace OrviShapeControlImpl;

// What the background picture's resource tells once its content arrived,
// for as long as the scene lives.
class TOrviShapeControl::TBackgroundNotify : public TspInterfacedObject, public virtual OrviResIntfs::IResourceNotify
{
public:
    explicit TBackgroundNotify(TOrviShapeControl *AScene) : FScene(AScene) {}

    void ResourceChanged(IStreamSupport *AStream) override
    {
        if (FScene)
            FScene->BackgroundArrived(AStream);
    }
    // The notifier is reference counted and may outlive the scene; after this call a late arrival
    // does nothing.
    void Detach() { FScene = nullptr; }

private:
    TOrviShapeControl *FScene;
};

TOrviShapeControl::TOrviShapeControl(int AWidth, int AHeight, QMenu *APopupMenu, IShapeControlLinster *ALinster)
    : TGxShapeScene(AWidth, AHeight, APopupMenu, ALinster), FNotify(spNew<TBackgroundNotify>(this))
{
    SetNeedAxis(false);
    // The view tool's CanDrag reads this flag, so empty space does not pan until someone switches
    // it on.
    SetCanMoveViewPort(false);
}

TOrviShapeControl::~TOrviShapeControl()
{
    // Detaching comes first, so no arriving picture can call into a scene that is being torn down.
    // The key tool may be a view tool with a plain pointer to this scene, so it is released while
    // the scene still exists.
    FNotify->Detach();
    FKeyTool.reset();
}

TOrviShapeGraphicContext *TOrviShapeControl::Context() const
{
    // Valid because CreateGraphicContext makes this very type; an override returning another type
    // would break the cast.
    return static_cast<TOrviShapeGraphicContext *>(GraphicContext());
}

std::unique_ptr<TGxShapeGraphicContext> TOrviShapeControl::CreateGraphicContext()
{
    return std::make_unique<TOrviShapeGraphicContext>(this, Linster());
}

TspRef<IShapeManager> TOrviShapeControl::CreateShapeManager(GxNewShapeIntfs::IGraphicContext *AContext)
{
    const TShapeRef root = GxCreateShape<TOrviShapeManager>(AContext, nullptr);
    root->TranslateTo(0, 0);
    return dynamic_cast<IShapeManager *>(root.get());
}

// ---- the background

void TOrviShapeControl::SetBackgroundStyle(TOrviBackgroundStyle AValue)
{
    if (AValue == FBackgroundStyle)
        return;
    FBackgroundStyle = AValue;
    // Without a picture the style has no effect on painting, so no repaint is needed.
    if (FImage)
        Invalidate();
}

// Replaces the current picture, also with none. One whose width or height reads as 0 is dropped,
// and painting then falls back to the plain colour. Callers repaint themselves.
void TOrviShapeControl::TakeBackground(const TspRef<IStreamSupport> &AImage)
{
    FImage = AImage;
    if (!FImage)
        return;
    const TOrviSize size = ImageSizeFromStream(FImage->GetStream(nullptr).get());
    if (size.Width == 0 || size.Height == 0)
        FImage.reset();
}

void TOrviShapeControl::SetBackground(const QString &ASkinFileName)
{
    TspRef<IStreamSupport> image;
    // A missing file, or one the context throws on, leaves the image null and thereby removes the
    // current background instead of keeping it.
    if (QFileInfo::exists(ASkinFileName)) {
        try {
            image = Context()->LoadFormFile(ASkinFileName);
        } catch (const std::exception &) {
            image.reset();
        }
    }
    TakeBackground(image);
    Invalidate();
}

void TOrviShapeControl::SetBackgroundFormStream(const TspRef<IStream> &AImage)
{
    const QByteArray content = AImage ? OrviResUtils::ReadWholeStream(AImage.get()) : QByteArray();
    // A null or empty stream removes the background. Exceptions from the context are not caught
    // here, and since the argument is evaluated first, the old picture then stays in place.
    TakeBackground(content.isEmpty() ? nullptr : Context()->LoadFormStream(OrviResUtils::MemoryStream(content)));
    Invalidate();
}

// Sizes the view to the picture's pixels, so an 800 by 600 picture gives an 800 by 600 view.
// Without a picture, or with one that does not decode, the size stays and the result is false.
bool TOrviShapeControl::SuitBackground()
{
    const std::unique_ptr<TOrviBitmap> bitmap =
        FImage ? BitmapFromStream(FImage->GetStream(nullptr).get()) : nullptr;
    if (!bitmap)
        return false;
    SetViewSize(bitmap->Width(), bitmap->Height());
    return true;
}

void TOrviShapeControl::DragFile(const QString &AFileName)
{
    // The local reference keeps the tool alive during the call even if the call replaces FKeyTool;
    // the key handlers below do the same.
    if (const TJitToolRef tool = FKeyTool)
        tool->DropFile(AFileName);
}

void TOrviShapeControl::BackgroundArrived(IStreamSupport *AStream)
{
    // The arrival of a picture that has since been replaced is ignored.
    if (AStream && AStream == FImage.get())
        Invalidate();
}

// ---- the document

void TOrviShapeControl::AfterSaveJson(const JsonPtr &AJson)
{
    // BeforeLoadJson reads the colour only when this entry is present, so it must be written for
    // the colour to survive a reload.
    AJson->SetString(QStringLiteral("version"), DocumentVersion);
    // In print mode only the version and the resources are added; style, colour, form fields and
    // background are left out.
    if (!(Status() & ssPrint)) {
        if (!AJson->Contains(QStringLiteral("fillType")))
            AJson->SetString(QStringLiteral("fillType"), OrviEnumToWord(FBackgroundStyle));
        if (BackgroundColor() != 0xFFFFFFFF)
            AJson->SetString(QStringLiteral("color"), GxShapeJson::AlphaColorToHtml(BackgroundColor()));
        AJson->SetString(QStringLiteral("formClass"), FFormClass);
        AJson->SetString(QStringLiteral("caption"), FCaption);
        if (FImage)
            AJson->Set(QStringLiteral("background"), FImage->GetAsJson());
    }
    AJson->Set(QStringLiteral("resource"), Context()->SaveJson());
}

// The colour is read only from documents that carry a version.
void TOrviShapeControl::BeforeLoadJson(const JsonPtr &AJson)
{
    // The context receives the document's resources before LoadPicture asks that same context for
    // the background. In print mode the scene keeps its present background and form fields.
    Context()->Initial(AJson->Get(QStringLiteral("resource")));
    if (Status() & ssPrint)
        return;
    FBackgroundStyle = OrviWordToEnum(AJson->GetString(QStringLiteral("fillType")), bsStretch);
    FImage = LoadPicture(Context(), AJson->Get(QStringLiteral("background")));
    if (!AJson->GetString(QStringLiteral("version")).isEmpty())
        SetBackgroundColor(GxShapeJson::HtmlToAlphaColor(AJson->GetString(QStringLiteral("color")), 0));
    FFormClass = AJson->GetString(QStringLiteral("formClass"));
    FCaption = AJson->GetString(QStringLiteral("caption"));
}

void TOrviShapeControl::AfterLoadJson(const JsonPtr &AJson)
{
    Context()->LoadRes(AJson->Get(QStringLiteral("resource")));
}

// ---- painting

void TOrviShapeControl::ApplyViewMatrix(TOrviCanvas *ACanvas)
{
    const TOrviPoint o = GraphicContext()->GetCoordOrg();
    const TOrviPoint v = GetViewOrgCoord();
    const TOrviPoint s = GraphicContext()->GetViewScale();
    // View = (world + origin + view origin) * scale. With scale 2, origin 0 and view origin -10,
    // world 30 lands on pixel 40. The Y scale is not negated, so unlike in the base scene Y points
    // down, and the view origin counts in world units.
    ACanvas->SetMatrix(OrviMatrixData(s.X, 0, 0, s.Y, (o.X + v.X) * s.X, (o.Y + v.Y) * s.Y));
}

TOrviBitmap *TOrviShapeControl::BackgroundBitmap()
{
    // Call only while FImage is set. Passing the notifier is what lets late content trigger a
    // repaint; until then the stream is null and so is the result.
    const TspRef<IStream> content = FImage->GetStream(FNotify.get());
    if (!content)
        return nullptr;
    // Decodes only when the stream differs from the cached one, so ordinary repaints reuse the
    // bitmap.
    if (!FPictureCache.Holds(content.get(), {}))
        FPictureCache.Store(content, {}, BitmapFromStream(content.get()));
    return FPictureCache.Bitmap();
}

void TOrviShapeControl::PaintBackground(TOrviBitmap *ABitmap)
{
    TOrviCanvas *canvas = Canvas();
    const float width = float(ABitmap->Width()), height = float(ABitmap->Height());
    const TOrviRect view = OrviRect(0, 0, float(ViewSize().width()), float(ViewSize().height()));
    const TOrviRect source = OrviRect(0, 0, width, height);
    switch (FBackgroundStyle) {
    case bsTile: {
        TOrviBrushBitmap *brush = canvas->Fill()->Bitmap();
        // The brush takes ownership of its bitmap, so it gets a copy and the cached one stays with
        // the cache. The copy is released again after the fill.
        auto tile = std::make_unique<TOrviBitmap>(ABitmap->Width(), ABitmap->Height());
        tile->Assign(*ABitmap);
        brush->SetWrapMode(ovWrapTile);
        brush->SetBitmap(std::move(tile));
        canvas->Fill()->SetStyle(ovBrushBitmap);
        canvas->FillRect(view, 0, 0, 0, 1);
        brush->SetBitmap(nullptr);
        break;
    }
    case bsStretch:
        // Fills the whole view without keeping proportions: a 100 by 50 picture in a 400 by 400
        // view is stretched to a square.
        canvas->DrawBitmap(ABitmap, source, view, 1, BackgroundInterpolation);
        break;
    case bsCenter: {
        // A picture larger than the view gets a negative offset and is cropped evenly: width 500
        // in a view of 400 starts at -50.
        const float left = (OrviRectWidth(view) - width) / 2, top = (OrviRectHeight(view) - height) / 2;
        canvas->DrawBitmap(ABitmap, source, OrviRect(left, top, left + width, top + height), 1,
                           BackgroundInterpolation);
        break;
    }
    }
}

// Without a picture the background colour clears the view, or the plain
// colour when the background colour has no alpha; a picture whose content
// has not arrived leaves the view as it is.
void TOrviShapeControl::DrawBackground()
{
    if (!FImage) {
        // The shift isolates the alpha byte: 0x00FFFFFF gives 0 and selects FbgColor, 0x80FF0000
        // gives 0x80 and is used itself.
        Canvas()->Clear(BackgroundColor() >> 24 ? BackgroundColor() : FbgColor);
        return;
    }
    if (TOrviBitmap *bitmap = BackgroundBitmap()) {
        // Clearing first gives transparent parts of the picture and the margins of a centred one a
        // defined colour.
        Canvas()->Clear(BackgroundColor());
        PaintBackground(bitmap);
    }
}

// The view scrolls between the content's top left corner and its far edge.
void TOrviShapeControl::ValidateViewOrg(float &X, float &Y)
{
    const TOrviPoint s = GraphicContext()->GetViewScale();
    const TOrviBounds scene = SceneRect();
    // The view size is divided by the scale because the origin is in world units. For content 1000
    // wide in a 400 pixel view at scale 2, X stays between 200 - 1000 = -800 and 0.
    X = X > 0 ? 0 : std::max(X, float(ViewSize().width()) / s.X - scene.Width);
    Y = Y > 0 ? 0 : std::max(Y, float(ViewSize().height()) / s.Y - scene.Height);
}

// ---- selection and input

TJitToolRef TOrviShapeControl::SearchTool(TOrviPoint P)
{
    TJitToolRef tool;
    // The selected shape is asked first, in its own coordinates, so its tools win over shapes that
    // overlap it. The root is asked only when that yields nothing.
    if (FSelectedShape) {
        const TOrviPoint local = FSelectedShape->WorldToLocal(P);
        FSelectedShape->GetToolAt(tool, local.X, local.Y);
    }
    if (!tool)
        ShapeManager()->GetToolAt(tool, P.X, P.Y);
    return ReuseHotTool(tool);
}

// Returns false when the selection is already the same shape, which spares listeners a repeated
// notice. Selecting null leaves FKeyTool alone on purpose of the press path: MouseDown may just
// have made the view tool the key tool. SetSelectedShape clears it itself.
bool TOrviShapeControl::Select(IShape *AShape)
{
    if (AShape == FSelectedShape.get() || (AShape && FSelectedShape && AShape->IsSame(FSelectedShape.get())))
        return false;
    if (FSelectedShape)
        FSelectedShape->SetSelected(false);
    FSelectedShape = AShape;
    if (FSelectedShape) {
        FSelectedShape->SetSelected(true);
        FSelectedShape->CreateKeyTool(FKeyTool);
    }
    return true;
}

void TOrviShapeControl::SetSelectedShape(IShape *AShape)
{
    if (!Select(AShape))
        return;
    if (FSelectedShape) {
        TJitToolRef press;
        FSelectedShape->CreatePressTool(press);
        // A selection made from outside also replaces the active tool, with the key tool as
        // fallback. No press started that tool, so one that is not yet completed is terminated at
        // once.
        FActiveTool = press ? press : FKeyTool;
        if (FActiveTool && !FActiveTool->GetCompleted())
            FActiveTool->Terminate();
    } else {
        FKeyTool.reset();
    }
    if (Linster())
        Linster()->SelectChange(AShape);
}

// Unlike SetSelectedShape this leaves the active tool alone, since the press that led here is
// still using it.
void TOrviShapeControl::SelectPressed(const TShapeRef &AShape)
{
    if (Select(AShape.get()) && Linster())
        Linster()->SelectChange(AShape.get());
}

void TOrviShapeControl::PressActiveTool(Qt::MouseButton Button, TShiftState Shift, TOrviPoint P, TGxClick AClick)
{
    // Held locally because the press may clear or replace FActiveTool. A double click that
    // completes the tool hands over to its continuation.
    const TJitToolRef tool = FActiveTool;
    if (!tool)
        return;
    PressTool(tool.get(), Button, Shift, P, AClick);
    if (AClick == TGxClick::Double && tool->GetCompleted())
        FActiveTool = tool->GetContinueTool();
}

bool TOrviShapeControl::MouseDown(Qt::MouseButton Button, TShiftState Shift, float x, float y, TGxClick AClick)
{
    // While an editor is open, a press only closes it; no tool is searched and the selection
    // stays.
    if (Status() & ssInputing) {
        GraphicContext()->EndInput();
        return false;
    }
    const TOrviPoint p = ToWorld(x, y);
    // A tool that has not completed keeps receiving presses, which lets one operation span several
    // clicks.
    if (!FActiveTool || FActiveTool->GetCompleted()) {
        GraphicContext()->Exclude(ssHitting);
        FActiveTool = SearchTool(p);
        GraphicContext()->Include(ssHitting);
        if (!FActiveTool && (Status() & ssDesign)) {
            FActiveTool = spNew<TOrviViewJitTool>(this);
            // Sharing the view tool as key tool makes Ctrl+V, undo, redo and file drops work after
            // a click on empty space.
            FKeyTool = FActiveTool;
        }
    }
    // Read before the press, which may itself clear FActiveTool; the event still counts as
    // handled.
    const bool handled = bool(FActiveTool);
    PressActiveTool(Button, Shift, p, AClick);
    SelectPressed(FActiveTool ? FActiveTool->GetShape() : nullptr);
    return handled;
}

bool TOrviShapeControl::MouseMove(TShiftState Shift, float x, float y)
{
    // A repeated position is dropped even when the modifiers changed.
    if (FLastMovePos && FLastMovePos->X == x && FLastMovePos->Y == y)
        return false;
    FLastMovePos = TOrviPoint{x, y};
    const TOrviPoint p = ToWorld(x, y);
    // An unfinished active tool keeps the pointer wherever it goes; only without one does the hit
    // test choose the tool.
    const TJitToolRef candidate = FActiveTool && !FActiveTool->GetCompleted() ? FActiveTool : SearchTool(p);
    try {
        if (candidate != FHotJitTool) {
            // The old tool is left before the new one is entered, and the tool's cursor is set
            // here on a change of tool, not on each move.
            if (FHotJitTool)
                FHotJitTool->MouseLeave();
            FHotJitTool = candidate;
            if (candidate) {
                candidate->MouseEnter();
                candidate->SetCursor(Shift, p.X, p.Y);
            } else {
                GraphicContext()->SetCursor(1);
            }
        }
        if (candidate)
            candidate->MouseMove(Shift, p.X, p.Y);
    } catch (...) {
        // The hover tool is terminated before the exception travels on, so it does not carry on
        // with a half-done operation.
        if (FHotJitTool)
            FHotJitTool->Terminate();
        throw;
    }
    // Only moves of the active tool realign the shapes; plain hovering skips that work.
    if (candidate && FActiveTool == candidate)
        RealignShapes();
    return bool(candidate);
}

// Without an active tool the window's menu opens when it has items.
bool TOrviShapeControl::MouseUp(Qt::MouseButton Button, TShiftState Shift, float x, float y)
{
    if (FActiveTool)
        return TGxShapeScene::MouseUp(Button, Shift, x, y);
    QMenu *menu = PopupMenu();
    if (!menu || menu->actions().isEmpty())
        return false;
    ShowMenu(menu);
    return true;
}

void TOrviShapeControl::KeyDown(int &Key, TShiftState Shift)
{
    if (const TJitToolRef tool = FKeyTool)
        tool->KeyDown(Key, Shift);
}

void TOrviShapeControl::KeyUp(int &Key, TShiftState Shift)
{
    if (const TJitToolRef tool = FKeyTool)
        tool->KeyUp(Key, Shift);
}

void TOrviShapeControl::KeyPress(QChar &Key)
{
    const TJitToolRef tool = FKeyTool;
    if (!tool)
        return;
    tool->KeyPress(Key);
    // The continuation is taken only if the key press did not already install another key tool.
    if (tool->GetCompleted() && FKeyTool == tool)
        FKeyTool = tool->GetContinueTool();
}

// ---- TOrviViewJitTool

TOrviViewJitTool::TOrviViewJitTool(TOrviShapeControl *AShapeControl)
    : TGxViewportDragJitTool(AShapeControl->GraphicContext(), AShapeControl), FControl(AShapeControl)
{
}

IOrviHistorySupport *TOrviViewJitTool::History()
{
    return FControl->Context();
}

void TOrviViewJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    if (AMenu) {
        using THandler = void (TGxJitToolBase::*)(QAction *);
        IOrviHistorySupport *history = History();
        // The base class adds its items afterwards, so undo and redo stand above paste and the
        // window's items. The cast gives the handler the base type AddMenuItem expects and holds
        // because this object is a TOrviViewJitTool.
        AddMenuItem(AMenu, QStringLiteral("撤销(&U)"), static_cast<THandler>(&TOrviViewJitTool::Undo))
            ->setEnabled(history->CanUndo());
        AddMenuItem(AMenu, QStringLiteral("重做(&R)"), static_cast<THandler>(&TOrviViewJitTool::Redo))
            ->setEnabled(history->CanRedo());
    }
    TGxViewportDragJitTool::PopupMenu(AMenu, ANotify);
}

void TOrviViewJitTool::DropFile(const QString &AFileName)
{
    FControl->SetBackground(AFileName);
}

void TOrviViewJitTool::KeyDown(int &Key, TShiftState Shift)
{
    // Ctrl must be the only modifier: Ctrl+Z undoes, while Ctrl+Shift+Z is ignored.
    if ((Shift & ViewToolModifiers) != Qt::ControlModifier)
        return;
    switch (Key) {
    case Qt::Key_V: PasteShape(nullptr); break;
    case Qt::Key_Y: History()->Redo(); break;
    case Qt::Key_Z: History()->Undo(); break;
    default: break;
    }
}

void TOrviViewJitTool::Undo(QAction *)
{
    History()->Undo();
}

void TOrviViewJitTool::Redo(QAction *)
{
    History()->Redo();
}

} // namespace OrviShapeControl
