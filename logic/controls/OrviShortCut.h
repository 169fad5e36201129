#pragma once
// A form's shortcut: a name and a menu shortcut text, whose code is worked
// out once, on first read. A text that converts to nothing is code 0, which
// no key press gives.

#include "OrviFormCtrl.h"

#include <cstdint>

class TOrviShortCut : public TOrviNotRefIntfObject, public IOrviFormCtrl
{
public:
    TOrviShortCut(const QString &AName, const QString &AShortCutText) : FName(AName), FShortCutText(AShortCutText) {}

    const QString &ShortCutText() const { return FShortCutText; }
    std::uint16_t ShortCut();

    QString GetName() override { return FName; }
    // Nothing is settable.
    void SetProp(const QString &, const TGxFormulaValue &) override {}

private:
    QString FName;
    std::uint16_t FShortCut = 0;
    bool FHasConvertValue = false;
    QString FShortCutText;
};

class TOrviShortCutManager : public TOrviFormCtrlManager<TOrviShortCut>
{
public:
    // The first of that code, or none.
    TOrviShortCut *FindShortCut(std::uint16_t AShortCut) const;
};
