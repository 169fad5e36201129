#pragma once
// Test support for scenes: a listener that records what the scene asks of
// its window, shapes hit inside their box that paint a colour, and a
// fixture with a registered scene of 300 × 400 pixels.

#include "../../../orviShapeEx/tests/ShapeTestKit.h"
#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "GxShapeScene.h"
#include "OrviCanvas.h"

#include <QtWidgets/QMenu>

#include <vector>

namespace scenetest {

using GxNewShapeIntfs::IShape;
using GxNewShapeIntfs::TJitToolRef;
using GxNewShapeIntfs::TShapeRef;

// Records what the scene asks of its window.
using TRecordingListener = shapetest::TListener;

// A shape hit inside its box that paints its colour there and, like the
// controls, moves for the centre anchor.
class TSceneBox : public TGxShape
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TSceneBox", &TGxShape::ClassRecord(), &GxCreateShape<TSceneBox>,
                                          &GxBareShape<TSceneBox>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    bool PtInShape(float X, float Y) override { return OrviPointInBounds({X, Y}, GetContainerRect()); }
    bool CanRotate() override { return false; }
    void DragAnchor(TContainerBoxAnchorIndex AAnchor, float DX, float DY) override
    {
        if (AAnchor == cbaCenterCenter)
            Translate(DX, DY);
        else
            TGxShape::DragAnchor(AAnchor, DX, DY);
    }
    void DoPaint(TOrviCanvas *ACanvas) override
    {
        ACanvas->Fill()->SetColor(Color);
        const TOrviBounds b = GetContainerRect();
        ACanvas->FillRect({b.X, b.Y, b.X + b.Width, b.Y + b.Height}, 0, 0, 0, 1);
    }

    TOrviColor Color = 0xFFFF0000;
};

// A box that holds other shapes.
class TSceneContainer : public TSceneBox
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TSceneContainer", &TSceneBox::ClassRecord(),
                                          &GxCreateShape<TSceneContainer>, &GxBareShape<TSceneContainer>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
};

// A registered scene of 300 × 400 pixels with recording listener.
class SceneFixture : public GdiPlus
{
protected:
    static constexpr int Width = 300;
    static constexpr int Height = 400;

    void SetUp() override
    {
        GdiPlus::SetUp();
        FScene = TGxShapeScene::CreateScene(Width, Height, nullptr, &FListener);
    }
    void TearDown() override
    {
        FScene.reset();
        GdiPlus::TearDown();
    }

    // A box of the class, size 40 × 20, at the world point.
    template <class T = TSceneBox>
    T *NewBox(IShape *AParent, TOrviPoint AAt)
    {
        auto *box = static_cast<T *>(TGxShape::Create(T::ClassRecord(), AParent)->GetObject());
        box->SetSize(40, 20);
        box->TranslateTo(AAt);
        return box;
    }
    IShape *Root() { return FScene->ShapeManager().get(); }
    QPoint ViewOf(TOrviPoint AWorld)
    {
        const TOrviPoint v = FScene->GraphicContext()->WorldToView(AWorld);
        return {int(v.X), int(v.Y)};
    }

    shapetest::TClassHooks FHooks{&TSceneBox::ClassRecord(), &TSceneContainer::ClassRecord(),
                                  &TGxShape::ClassRecord()};
    TRecordingListener FListener;
    std::unique_ptr<TGxShapeScene> FScene;
};

} // namespace scenetest
