#pragma once
// The bodies and extra headers of an open-API request.

#include <OrviMultiPartParamList.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// Extra headers as "name=value" lines.
using TKypHeaderList = QStringList;

// A form-urlencoded body as "name=value" lines; values are encoded only when
// the request is sent.
class TKypUrlencodedParamList : public QStringList
{
public:
    void AddField(const QString &AParam, const QString &ABareValue) { append(AParam + u'=' + ABareValue); }
};

// The client's multipart body, the same boundary and part layout, except that
// a stream part always takes its content type from its file name.
class TKypMultiPartParamList : public TOrviMultiPartParamList
{
public:
    static std::unique_ptr<TKypMultiPartParamList> Build(const QString &AParamName, const QString &AParamValue);

    // AContentType is not used.
    void AddStreamField(const QString &AField, const QByteArray &AData, const QString &AContentType,
                        const QString &AFileName);
};
