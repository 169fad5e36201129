#pragma once
// The sheet of paper of a print layout: a container that stands for one
// page, in tenths of a millimetre, on which the print controls are placed.
// Its margins are its padding, so children laid out in its content box
// stay inside the printable area. A new pager takes the current printer's
// default paper. Setting a paper also gives this process's current printer
// a custom paper of that size, its orientation and manual feed; without a
// printer a paper cannot be set. The page is drawn as a sheet with a thin
// border and a drop shadow, centred 20 below the top of its parent, and
// cannot be selected, moved or resized with the pointer.

#include "OrviCustomControl.h"

class TOrviPager : public TOrviCustomControl
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    const TGxPrintPaper &PaperInfo() const { return FPaper; }
    // Ignored for a page without width or height, the current paper, and
    // without a printer.
    void SetPaperInfo(const TGxPrintPaper &AValue);

    void InitDefault() override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    bool IsContainer() override { return true; }
    void CreatePressTool(TJitToolRef &ATool) override { ATool.reset(); }
    void GetBoundsWithChildren(bool AChildrenOnly, TOrviBounds &ABounds) override;
    bool MeasureFreeWidth(float &AExtent, float AExtra) override;
    bool MeasureFreeHeight(float &AExtent, float AWidth, float AAvailable, float AInsets) override;
    bool ArrangeFree(float W, float H, float CW, float CH) override;

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    TspRef<IShapeController> CreateController() override { return nullptr; }
    void CreateScrollTool(TJitToolRef &ATool) override { ATool.reset(); }
    bool IsAutoWidth() override { return false; }
    bool IsAutoHeight() override { return false; }
    void AdjustDirtyBounds(TOrviBounds &ABounds) override;

private:
    // Stores the paper, makes its margins the padding and its page the size.
    void TakePaper(const TGxPrintPaper &AValue);

    TGxPrintPaper FPaper;
};
