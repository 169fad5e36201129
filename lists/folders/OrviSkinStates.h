#pragma once
// The state colours of one element of a folder page skin (a toolbar button,
// a folder tile): a fixed table of states, each stored as
// {"background-color": colour} under its key in the element's object and
// read with its own default. The element classes name their states.

#include "OrviSkin.h"

#include <QtCore/QStringView>

#include <array>
#include <cstddef>

// One state colour, read from the member of its key in the element's object.
class TOrviSkinStateColor : public TOrviSkinItemStatus
{
public:
    void LoadFromJson(const plat::JsonPtr &AParentJo, const QString &AStatusPropName, plat::TColor ADefColor);
};

struct TOrviSkinStateDef
{
    QStringView Key;
    plat::TColor DefColor;
};

template <std::size_t N>
class TOrviSkinStateSet
{
public:
    void Assign(const TOrviSkinStateSet &ASrc)
    {
        for (std::size_t i = 0; i < N; ++i)
            FStates[i].Assign(&ASrc.FStates[i]);
    }
    bool IsSameValue(const TOrviSkinStateSet &ASrc) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (!FStates[i].IsSameValue(&ASrc.FStates[i]))
                return false;
        return true;
    }
    // The states in table order.
    void SaveToJson(const plat::JsonPtr &AParentJo) const
    {
        for (std::size_t i = 0; i < N; ++i)
            AParentJo->Set(FDefs[i].Key.toString(), FStates[i].SaveToJson());
    }
    void LoadFromJson(const plat::JsonPtr &AParentJo)
    {
        for (std::size_t i = 0; i < N; ++i)
            FStates[i].LoadFromJson(AParentJo, FDefs[i].Key.toString(), FDefs[i].DefColor);
    }

protected:
    // ADefs lives as long as the program.
    explicit TOrviSkinStateSet(const std::array<TOrviSkinStateDef, N> &ADefs) : FDefs(ADefs) {}
    const TOrviSkinStateColor &State(std::size_t AIndex) const { return FStates[AIndex]; }

private:
    const std::array<TOrviSkinStateDef, N> &FDefs;
    std::array<TOrviSkinStateColor, N> FStates;
};
