#include "KypHttpClient.h"

#include "KypException.h"
#include "KypIndyExecute.h"

#include <spInterfacedObject.h>

TspRef<TKypResponse> TKypHttpClient::Execute(TKypRequest &ARequest)
{
    TspRef<TKypResponse> response;
    int tries = 0;
    for (bool retry = true; retry;) {
        if (tries >= MaxTries)
            throw EKypReloginCountLimitException(tries);
        ++tries;
        try {
            response = Dispatch(ARequest);
            retry = FResponseChecker && FResponseChecker->CheckNeedRetry(response);
        } catch (const std::exception &E) {
            retry = false;
            if (FResponseChecker)
                FResponseChecker->CheckError(ARequest, std::current_exception(), retry);
            if (retry)
                continue;
            if (dynamic_cast<const KypCore::EKypException *>(&E))
                throw;
            const auto *error = dynamic_cast<const Exception *>(&E);
            throw KypCore::EKypException(error ? error->Message() : QString::fromUtf8(E.what()));
        }
    }
    return response;
}

TspRef<TKypResponse> TKypHttpClient::Dispatch(TKypRequest &ARequest)
{
    switch (ARequest.Method()) {
    case mdPost:
        return DoPost(ARequest);
    case mdPut:
        return DoPut(ARequest);
    case mdGet:
        return DoGet(ARequest);
    case mdDelete:
        return DoDelete(ARequest);
    }
    return DoGet(ARequest);
}

TspRef<TKypResponse> TKypIndyHttpClient::DoPost(TKypRequest &ARequest)
{
    if (const TKypMultiPartParamList *params = ARequest.MultiPartParamList())
        TKypHttpExecute::PostForm(ARequest.ActionURL(), ARequest, *params, &ARequest);
    else
        TKypHttpExecute::PostForm(ARequest.ActionURL(), ARequest, ARequest.GetUrlencodedParamList(), &ARequest);
    return ARequest.GetResponse();
}

TspRef<TKypResponse> TKypIndyHttpClient::DoPut(TKypRequest &ARequest)
{
    return DoPost(ARequest);
}

TspRef<TKypResponse> TKypIndyHttpClient::DoGet(TKypRequest &ARequest)
{
    TKypHttpExecute::GetForm(ARequest.ActionURL(), ARequest, &ARequest);
    return ARequest.GetResponse();
}

TspRef<TKypResponse> TKypIndyHttpClient::DoDelete(TKypRequest &ARequest)
{
    TKypHttpExecute::DelForm(ARequest.ActionURL(), ARequest, &ARequest);
    return ARequest.GetResponse();
}

TspRef<TKypHttpClient> TKypHttpClientFactory::CreateDefaulHttpClient()
{
    return spNew<TKypIndyHttpClient>();
}
