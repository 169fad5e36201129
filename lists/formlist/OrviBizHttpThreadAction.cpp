/*
 * Posts one JSON text as a named form part and hands back the answer with its content type. The
 * Execute overrides differ only in the part name they pass to Post, which sends what the
 * constructor stored.
 */
#include "OrviBizHttpThreadAction.h"

#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetResponse.h"

QString TOrviBizHttpThreadAction::Post(const QString &AParamName, const TOrviNetWorkObserver &AObserver,
                                       QString &AResultContentType)
{
    // The service is dereferenced for the request below, so a null pointer is reported here first.
    if (!FPageService)
        RaiseOrviError(QStringLiteral("页面服务为空, 请联系开发人员检查!"));
    TOrviStringResponse response;
    TOrviPostFormExecutor::QueryData(*FPageService, AObserver, FUrl, AParamName, FDataJson, response,
                                     TOrviConsole::No);
    AResultContentType = response.ContentType();
    return response.GetContent();
}

QString TOrviQueryFormListAction::Execute(const TOrviNetWorkObserver &AObserver, QString &AResultContentType)
{
    return Post(QStringLiteral("queryParams"), AObserver, AResultContentType);
}

QString TOrviBatchSaveAction::Execute(const TOrviNetWorkObserver &AObserver, QString &AResultContentType)
{
    return Post(QStringLiteral("formJson"), AObserver, AResultContentType);
}
