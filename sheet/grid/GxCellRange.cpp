#include "GxCellRange.h"

#include <cassert>

TGxCellRange::TGxCellRange(TGxCustomGrid &AGrid, std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
                           std::int32_t ABottom)
    : TGxCellRangeOf<TGxGridRange>(AGrid, ALeft, ATop, ARight, ABottom)
{
    // Constructed: the first reference owns it.
    FRefCount.store(0);
}

TGxCellRange::~TGxCellRange()
{
    assert(FRefCount.load() == 0 && "cell range freed while referenced");
}

int TGxCellRange::_AddRef() { return ++FRefCount; }

int TGxCellRange::_Release()
{
    const int count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}
