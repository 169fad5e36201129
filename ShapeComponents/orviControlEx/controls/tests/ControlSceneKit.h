#pragma once
// Controls painted by a real scene: a Y-down scene whose world is its view
// divided by the view scale, whose context answers the document's resources
// and history as a shape form's does, on a root whose box starts at its
// origin. Painting goes into the scene's back buffer, on white; the menus
// the scene presents are kept for the test.

#include "ControlTestKit.h"
#include "GxShapeScene.h"
#include "OrviBrush.h"
#include "OrviCanvas.h"
#include "OrviFontRecord.h"
#include "ProgramResources.h"
#include "ResourceTestKit.h"
#include "../../../orviShapeEx/tests/GdiPlusFixture.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

namespace controltest {

class TSceneContext : public TOrviDocumentContext<TGxShapeGraphicContext>
{
public:
    using TOrviDocumentContext::TOrviDocumentContext;

    TOrviPoint WorldToView(TOrviPoint APoint) override
    {
        const TOrviPoint s = GetViewScale();
        return {APoint.X * s.X, APoint.Y * s.Y};
    }
    TOrviPoint ViewToWorld(TOrviPoint APoint) override
    {
        const TOrviPoint s = GetViewScale();
        return {APoint.X / s.X, APoint.Y / s.Y};
    }
};

class TControlScene : public TGxShapeScene
{
public:
    TControlScene(int AWidth, int AHeight, QMenu *APopupMenu, IShapeControlLinster *ALinster)
        : TGxShapeScene(AWidth, AHeight, APopupMenu, ALinster), FListener(ALinster)
    {
        SetNeedAxis(false);
    }

    TSceneContext *Context() { return static_cast<TSceneContext *>(GraphicContext()); }

protected:
    std::unique_ptr<TGxShapeGraphicContext> CreateGraphicContext() override
    {
        return std::make_unique<TSceneContext>(this, FListener);
    }
    TspRef<GxNewShapeIntfs::IShapeManager> CreateShapeManager(GxNewShapeIntfs::IGraphicContext *AContext) override
    {
        const TspRef<TTestRoot> root = spNew<TTestRoot>();
        root->Construct(AContext, nullptr);
        return root.get();
    }
    void ApplyViewMatrix(TOrviCanvas *ACanvas) override
    {
        const TOrviPoint s = GraphicContext()->GetViewScale();
        ACanvas->SetMatrix(OrviMatrixData(s.X, 0, 0, s.Y, 0, 0));
    }

private:
    IShapeControlLinster *FListener;
};

// A scene of 400 × 300 pixels, in design status unless a test says otherwise.
class ControlScene : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        RegisterProgramResources();
        RegisterTestControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        FScene = TGxShapeScene::CreateScene<TControlScene>(400, 300, nullptr, &FListener);
        FScene->SetStatus(ssDesign);
        FScene->SetMenuPresenter([this](QMenu *AMenu) {
            FMenu.clear();
            for (QAction *action : AMenu->actions())
                FMenu << (action->isSeparator() ? QStringLiteral("-") : action->text());
            FLastMenu = AMenu;
        });
    }
    void TearDown() override
    {
        FScene.reset();
        GdiPlus::TearDown();
    }

    GxNewShapeIntfs::IShape *Root() { return FScene->ShapeManager().get(); }

    // A control of class T under the root, of that size (content box
    // included) at (X, Y).
    template <class T>
    T *Add(float W, float H, float X, float Y)
    {
        return AddControl<T>(Root(), W, H, X, Y);
    }

    // The document's resource of these picture bytes.
    TspRef<OrviResIntfs::IStreamSupport> Resource(const QByteArray &ABytes)
    {
        return FScene->Context()->LoadFormStream(OrviResUtils::MemoryStream(ABytes));
    }

    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        FScene->MouseDown(AButton, AButton, float(AAt.x()), float(AAt.y()));
        FScene->MouseUp(AButton, 0, float(AAt.x()), float(AAt.y()));
    }

    // The item of the last menu shown with that text; null without one.
    QAction *MenuItem(const QString &AText)
    {
        for (QAction *action : FLastMenu ? FLastMenu->actions() : QList<QAction *>())
            if (action->text() == AText)
                return action;
        return nullptr;
    }

    // The width the scene measures for a text in that font.
    float Measured(const TOrviFontRecord &AFont, const QString &AText)
    {
        TOrviFont font;
        font.SetFamily(AFont.Name);
        font.SetSize(float(AFont.Size()));
        font.SetStyle(OrviCanvasFontStyle(AFont));
        return FScene->MeasureTextRect(AText, &font, 10000).Width;
    }

    QImage Paint()
    {
        FScene->Draw(nullptr, {});
        return FScene->Canvas()->BufferImage().copy();
    }

    shapetest::TListener FListener;
    std::unique_ptr<TControlScene> FScene;
    // The texts of the last menu's items, "-" for a separator.
    QStringList FMenu;
    QMenu *FLastMenu = nullptr;
};

// A pixel as opaque RGB.
inline QRgb Pixel(const QImage &AImage, int X, int Y)
{
    return AImage.pixel(X, Y) | 0xFF000000;
}

// PNG bytes of an image painted by APaint.
inline QByteArray PngOf(int AWidth, int AHeight, const std::function<void(QPainter &)> &APaint)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        APaint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace controltest
