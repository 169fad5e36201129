#include "OrviGridMapedBizObjectSetList.h"

#include "OrviBizObjectSet.h"

TOrviGridMapedBizObjectSetList::TOrviGridMapedBizObjectSetList()
    : FGridEvents(TOrviProxy::Create<TOrviFormGridEvents>())
{
    FGridEvents->OnOuterMouseUp = [this](TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift,
                                         int X, int Y) {
        if (OnOuterMouseUp)
            OnOuterMouseUp(AGrid, AButton, AShift, X, Y);
    };
}

TOrviGridMapedBizObjectSetList::~TOrviGridMapedBizObjectSetList()
{
    // The event manager forgets the sets first, so no event reaches one
    // being freed; the sets still find it alive as they unregister.
    FGridEvents->Clear();
    FBizGridList.clear();
    FGridEvents.reset();
}

void TOrviGridMapedBizObjectSetList::Add(std::unique_ptr<TOrviBizObjectSet> ABizObjSet)
{
    if (ABizObjSet)
        FBizGridList.push_back(std::move(ABizObjSet));
}

TOrviBizObjectSet *TOrviGridMapedBizObjectSetList::GetBizObjectSet(int AIndex) const
{
    return FBizGridList.at(std::size_t(AIndex)).get();
}

void TOrviGridMapedBizObjectSetList::Clear()
{
    FGridEvents->Clear();
    FBizGridList.clear();
}
