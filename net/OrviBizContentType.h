#pragma once
// Tests on the content type of an answer, which decides how it is treated.

#include <QtCore/QString>

inline constexpr QStringView OrviErrorContentType = u"application/x-orvi-error+json";

class TOrviBizContentTypeHelper
{
public:
    TOrviBizContentTypeHelper() = delete;

    // AContentType occurs in AResponseContentType (case counts), so a
    // charset parameter after it does not matter.
    static bool IsContentType(const QString &AResponseContentType, const QString &AContentType);
    static bool IsErrorType(const QString &AConstType);
    static bool IsOrviContentType(const QString &AConstType);
    // Equal ignoring case, parameters included.
    static bool IsSameContentType(const QString &AResponseContentType, const QString &AContentType);
};
