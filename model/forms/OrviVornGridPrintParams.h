#pragma once
// What a detail table hands to its rendering when it prints or previews its
// area: the print or preview parameters together with the page setup of
// the form grid the table lies on, so that a rendering printing another
// grid (the pivot's) can take the sheet's paper and margins. Both the
// wrapped parameters and the page setup are borrowed: a wrapper lives for
// one print call.

#include "OrviPrintParams.h"

#include <QtCore/QUuid>

class TVornSheetPageSetup;

class IOrviSrcPageSetupParams : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xA649B777, 0x9AB6, 0x4242, 0x89, 0x6B, 0x02, 0x1C, 0xF1, 0x0B, 0x3D, 0x9D};
    virtual TVornSheetPageSetup &GetSrcPageSetup() const = 0;
};

// Answers as the print parameters it wraps.
class TOrviVornGridPrintParams : public TspInterfacedObject, public IOrviPrintParams, public IOrviSrcPageSetupParams
{
public:
    TOrviVornGridPrintParams(const IOrviPrintParams &APrintParams, TVornSheetPageSetup &ASrcPageSetup)
        : FImpPrintParams(APrintParams), FSrcPageSetup(ASrcPageSetup)
    {
    }

    int GetStartPrintNumber() const override { return FImpPrintParams.GetStartPrintNumber(); }
    bool IsShowDlg() const override { return FImpPrintParams.IsShowDlg(); }
    TVornSheetPageSetup &GetSrcPageSetup() const override { return FSrcPageSetup; }

private:
    const IOrviPrintParams &FImpPrintParams;
    TVornSheetPageSetup &FSrcPageSetup;
};

class TOrviVornGridPreviewParams : public TspInterfacedObject, public IOrviPreviewParams, public IOrviSrcPageSetupParams
{
public:
    explicit TOrviVornGridPreviewParams(TVornSheetPageSetup &ASrcPageSetup) : FSrcPageSetup(ASrcPageSetup) {}

    TVornSheetPageSetup &GetSrcPageSetup() const override { return FSrcPageSetup; }

private:
    TVornSheetPageSetup &FSrcPageSetup;
};
