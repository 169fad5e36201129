#pragma once
// The usage-statistics notices of the main process: when it starts and when
// it ends it posts {"deviceId": the upper-case MD5 of the machine identity,
// "clientVersion": the program's version} as the multipart text "formJson"
// to "/useragent/open" and "/useragent/close" of the statistics site (the
// platform setting "StatisticsSite"; without one nothing is sent). Answers
// and failures are ignored; the machine identity itself never leaves.

#include <QtCore/QString>

class TOrviClientInfo
{
public:
    TOrviClientInfo() = delete;

    // Posts the open notice on a thread of its own and returns at once.
    static void PushOpen();
    // Posts the close notice and returns when it is done or has failed.
    static void PushClose();
    // The notice's JSON text.
    static QString NoticeJson();

private:
    static void Push(const QString &AUrl);
    // The site's address of APath; empty without a site.
    static QString NoticeUrl(const QString &APath);
};
