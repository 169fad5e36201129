#pragma once
// The graphic context of a shape form. Its world is Y-down and in pixels of
// the form: world = view / scale - view origin, with no origin offset
// flipped in. It owns the document's image resources and its design
// history (80 steps), which the controls reach by asking their context for
// OrviResIntfs::IResourceSupport and IOrviHistorySupport; in design status
// it records every deletion and creation of a shape as an undoable step.
// Owned by its scene.

#include "GxShapeGraphicContext.h"
#include "OrviOperationMgr.h"
#include "OrviResManager.h"

// What a context of a shape document adds to TBase: the Y-down orientation,
// and the document's resources and history as the context's own interfaces.
template <class TBase>
class TOrviDocumentContext : public TBase,
                             public virtual OrviResIntfs::IResourceSupport,
                             public virtual IOrviHistorySupport
{
public:
    using TBase::TBase;

    // The document's shapes still held by the history, and controls still
    // waiting for a picture, go while the context is whole.
    ~TOrviDocumentContext() override
    {
        FResManager->ForgetWaiters();
        FHistorySupport.reset();
    }

    TOrviResManager *ResManager() const { return FResManager.get(); }
    TOrviOperationMgr *History() const { return FHistorySupport.get(); }

    float GetBoundsTop(const TOrviBounds &ABounds) override { return ABounds.Y; }
    float GetBoundsBottom(const TOrviBounds &ABounds) override { return ABounds.Y + ABounds.Height; }
    void SetBoundsVert(TOrviBounds &ABounds, float ATop, float ABottom) override
    {
        ABounds.Y = ATop;
        ABounds.Height = ABottom - ATop;
    }
    float OffsetY(float Y, float D) override { return Y - D; }

    TspRef<OrviResIntfs::IStreamSupport> LoadFormFile(const QString &AFileName) override
    {
        return FResManager->LoadFormFile(AFileName);
    }
    TspRef<OrviResIntfs::IStreamSupport> LoadFormJson(const plat::JsonPtr &AJson) override
    {
        return FResManager->LoadFormJson(AJson);
    }
    TspRef<OrviResIntfs::IStreamSupport> LoadFormStream(const TspRef<IStream> &AStream) override
    {
        return FResManager->LoadFormStream(AStream);
    }
    plat::JsonPtr SaveJson() override { return FResManager->SaveJson(); }
    void Initial(const plat::JsonPtr &AJson) override { FResManager->Initial(AJson); }
    void LoadRes(const plat::JsonPtr &AJson) override { FResManager->LoadRes(AJson); }

    int GetCount() override { return FHistorySupport->GetCount(); }
    int GetCurrentIndex() override { return FHistorySupport->GetCurrentIndex(); }
    TspRef<IOrviOperationStep> GetStep(int AIndex) override { return FHistorySupport->GetStep(AIndex); }
    void Operation(IOrviOperationStep *AStep) override { FHistorySupport->Operation(AStep); }
    bool Undo() override { return FHistorySupport->Undo(); }
    bool Redo() override { return FHistorySupport->Redo(); }
    bool CanUndo() override { return FHistorySupport->CanUndo(); }
    bool CanRedo() override { return FHistorySupport->CanRedo(); }

private:
    TspRef<TOrviOperationMgr> FHistorySupport = spNew<TOrviOperationMgr>(80);
    TspRef<TOrviResManager> FResManager = spNew<TOrviResManager>();
};

class TOrviShapeGraphicContext : public TOrviDocumentContext<TGxShapeGraphicContext>
{
public:
    // Starts in run status alone.
    TOrviShapeGraphicContext(IGxViewPort *AViewPort, IShapeControlLinster *AListener);

    // The view port's origin offset as it is.
    TOrviPoint GetCoordOrg() override;
    TOrviPoint ViewToWorld(TOrviPoint APoint) override;
    TOrviPoint WorldToView(TOrviPoint APoint) override;
    // A shape that changed its size has the whole scene realigned.
    void ShapeResized(GxNewShapeIntfs::IShape *AShape) override;
    // In design status the step is recorded before the listener hears of the shape.
    void ShapeDeleted(GxNewShapeIntfs::IShape *AShape) override;
    void ShapeCreated(GxNewShapeIntfs::IShape *AShape) override;

private:
    IGxViewPort *FViewport;
};
