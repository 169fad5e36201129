#include "OrviUserFormBizObjectSet.h"

#include "OrviException.h"

#include <array>

namespace {

using TSetFactories = std::array<TOrviUserFormBizObjectSetClasses::TFactory, uskFileList + 1>;

TSetFactories &SetFactories()
{
    static TSetFactories factories;
    return factories;
}

const char16_t *const SetKindNames[] = {u"TOrviSingleBizObjectSet", u"TOrviVertExBizTable", u"TOrviHorzExBizTable",
                                        u"TOrviCrossBizTable", u"TOrviFileListBizTable"};

} // namespace

void TOrviUserFormBizObjectSet::InitGridEventManager(TOrviFormGridEvents &AEventManager)
{
    FGridEventManager = &AEventManager;
    AEventManager.Regeist(this);
}

void TOrviUserFormBizObjectSet::InitPivotParams(bool, bool, bool, bool) {}

void TOrviUserFormBizObjectSet::Activate()
{
    if (GetSelected())
        return;
    SetSelected(true);
    if (OnActive)
        OnActive(this);
}

void TOrviUserFormBizObjectSetClasses::Register(TOrviUserFormBizObjectSetKind AKind, TFactory AFactory)
{
    SetFactories().at(AKind) = std::move(AFactory);
}

std::unique_ptr<TOrviUserFormBizObjectSet> TOrviUserFormBizObjectSetClasses::Create(TOrviUserFormBizObjectSetKind AKind)
{
    const TFactory &factory = SetFactories().at(AKind);
    if (!factory)
        throw EOrviDevMethodNoImpException(QString::fromUtf16(SetKindNames[AKind]), QStringLiteral("Create"));
    return factory();
}
