#pragma once
// Content types of open-API answers: the error types whose body is the
// server's error object.

#include <QtCore/QString>

class TKypBizContentTypeHelper
{
public:
    TKypBizContentTypeHelper() = delete;

    // The type contains "application/x-Kyp".
    static bool IsKypContentType(const QString &AContentType);
    // "application/x-Kyp-error+json", "application/x-orvi-error+json" or
    // "application/json", ignoring case.
    static bool IsErrorType(const QString &AContentType);
    static bool IsSameContentType(const QString &AResponseContentType, const QString &AContentType);
};
