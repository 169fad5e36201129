#pragma once
// Shared helpers of the business data tests.

#include "Exception.h"
#include "JsonNode.h"

#include <QtCore/QString>

namespace modeltest {

inline plat::JsonPtr Json(const char *AText)
{
    return plat::TJsonNode::Parse(QString::fromUtf8(AText));
}

// The message of what ACall raises.
template <typename TCall>
QString MessageOf(TCall ACall)
{
    try {
        ACall();
    } catch (const Exception &E) {
        return E.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace modeltest
