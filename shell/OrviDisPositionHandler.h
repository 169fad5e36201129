#pragma once
// Answers that are attachments: the file name they propose, and saving their
// bytes where the user says.

#include <QtCore/QString>

class QIODevice;
class TOrviNetResponse;

class TOrviDisPositionHandler
{
public:
    TOrviDisPositionHandler() = delete;

    // True when the answer was an attachment and has been dealt with (saved,
    // or the user cancelled). AContent holds the answer's bytes. Raises
    // Exception "服务器返回内容为空,保存失败!" for an attachment without bytes.
    static bool Handle(TOrviNetResponse &AResponse, QIODevice &AContent);

    // The file name an attachment proposes: from AGivenName (the
    // disposition's filename part, read as "&"-separated pairs when it holds
    // "="), else the address's "filename" parameter, else its last path
    // segment; percent-decoded and without characters file names cannot hold.
    static QString ProposedFileName(const QString &AGivenName, const QString &AAnswerUrl);
    // The disposition's filename part when the header makes the answer an
    // attachment; AIsAttachment tells whether it does.
    static QString DispositionFileName(const QString &ADisposition, const QString &AContentType,
                                       bool &AIsAttachment);

private:
    static void Save(const QString &AGivenName, const QString &AAnswerUrl, QIODevice &AContent);
};
