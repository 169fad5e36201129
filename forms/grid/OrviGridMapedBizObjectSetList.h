#pragma once
// The object-set list of a sheet-based form: it owns its sets, in the
// template's table order, and the form's grid event manager, which every
// grid-bound set of the list observes. Clearing makes the manager forget its
// observers before the sets are freed, so no event reaches a freed set.
// Main thread only.

#include "OrviBizObjectSetList.h"
#include "OrviFormGridEvents.h"
#include "OrviResourceRule.h"

#include <memory>
#include <vector>

class TOrviGridMapedBizObjectSetList : public TOrviFormBizObjectSetList
{
public:
    TOrviGridMapedBizObjectSetList();
    ~TOrviGridMapedBizObjectSetList() override;

    void Add(std::unique_ptr<TOrviBizObjectSet> ABizObjSet) override;
    int GetCount() const override { return int(FBizGridList.size()); }
    TOrviBizObjectSet *GetBizObjectSet(int AIndex) const override;
    void Clear() override;

    TOrviFormGridEvents &GridEvents() const { return *FGridEvents; }
    // The page's record, copied.
    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }
    // A mouse button released over a form grid where no set took the event.
    TOrviMouseEvent OnOuterMouseUp;

protected:
    std::vector<std::unique_ptr<TOrviBizObjectSet>> FBizGridList;
    TOrviBizPageService FBizPageService;

private:
    std::unique_ptr<TOrviFormGridEvents> FGridEvents;
};
