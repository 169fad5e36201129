#include "OrviBizRequest.h"

#include "OrviNetInfo.h"

TOrviNoUpdateBizRequest::TOrviNoUpdateBizRequest(const QString &AUrl)
{
    SetUrl(AUrl);
    UserAgent = GetUserAgent(0, TOrviAgentVersion::Without);
    ReadTimeout = 8000;
    ConnectTimeout = 5000;
}
