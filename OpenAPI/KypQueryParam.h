#pragma once
// The named parameters of a query, written as [{"param", "value"}, ...].

#include "KypNameValueList.h"

class TKypQueryParamManager : public TKypNameValueItemManager
{
public:
    plat::JsonPtr SaveToJson() const override;
};
