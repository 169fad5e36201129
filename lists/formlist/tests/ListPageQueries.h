#pragma once
// What the tests of list pages read back: the list queries the local
// platform server received (POSTs to its "query" rule), their bodies, and
// the texts of a column of a list's records.

#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "PlatformServer.h"

#include <JsonNode.h>

#include <QtCore/QStringList>

namespace liststest {

inline QList<plat::JsonPtr> ListQueries(const quilltest::TPlatformServer &AServer)
{
    QList<plat::JsonPtr> queries;
    for (const plat::JsonPtr &request : AServer.Requests())
        if (request->GetString("method") == u"POST" && request->GetString("path").startsWith(u"/app/query/"))
            queries << request;
    return queries;
}

// The text part "queryParams" of a request, parsed; an empty object without one.
inline plat::JsonPtr QueryBody(const plat::JsonPtr &ARequest)
{
    for (const plat::JsonPtr &part : ARequest->Get("parts")->Elements())
        if (part->GetString("name") == u"queryParams")
            return plat::TJsonNode::Parse(part->GetString("text"));
    return plat::TJsonNode::Object();
}

inline plat::JsonPtr LastQueryBody(const quilltest::TPlatformServer &AServer)
{
    const QList<plat::JsonPtr> queries = ListQueries(AServer);
    return queries.isEmpty() ? plat::TJsonNode::Object() : QueryBody(queries.last());
}

inline QStringList ColumnTexts(const TOrviBizObjectSet &AList, const QString &ACaption)
{
    QStringList texts;
    for (int i = 0; i < AList.GetObjectCount(); ++i)
        texts << AList.GetBizObject(i)->GetStrValue(ACaption);
    return texts;
}

} // namespace liststest
