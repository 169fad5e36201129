#pragma once
// A request that does not tell the client's version: the Gecko agent ending
// in "Quillgrid/", 8 s to read and 5 s to connect. Login tasks and usage
// reports use it.

#include "OrviNetRequest.h"

class TOrviNoUpdateBizRequest : public TOrviHttpRequest
{
public:
    explicit TOrviNoUpdateBizRequest(const QString &AUrl);
};
