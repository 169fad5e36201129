#pragma once
// The one-record set behind the filter row of a business table: no set
// options, editing allowed, and its data is the filter's, so clearing the
// set's data leaves it alone.

#include "OrviSingleBizObjectSet.h"

class TOrviFilterRow : public TOrviSingleBizObjectSet
{
public:
    TOrviFilterRow();

    void ClearFilerData(bool NeedExecuteFilter) { (void)NeedExecuteFilter; }
};
