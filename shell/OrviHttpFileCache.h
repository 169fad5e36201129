#pragma once
// Files fetched from the server through the local HTTP cache (table
// cacheData of temporaryFile.data, one row per address). A file answered
// with an ETag and a max-age (or an ETag and a Last-Modified) is kept; while
// its max-age lasts it is served without a request, afterwards by a
// conditional GET whose 304 serves the kept bytes. Failures of the cache
// never fail the request; they are logged.

#include "OrviBizHttpRequest.h"
#include "OrviTemporaryResourseDB.h"

#include <optional>

class QIODevice;
class TOrviStreamResponse;

class TOrviHttpTemporaryResourse
{
public:
    TOrviHttpTemporaryResourse() = delete;

    // True when the kept file is still fresh: its bytes are written to
    // AContent. Otherwise a row with ETag and Last-Modified makes the
    // request conditional. AKept takes the row in both cases.
    static bool LoadTemporaryResourseByMaxAge(TOrviHttpRequest &AHttpRequest, QIODevice &AContent,
                                              std::optional<TOrviTemporaryResourseData> &AKept);
    // The conditional headers regardless of age.
    static void UpdateHttpRequest(TOrviHttpRequest &AHttpRequest, std::optional<TOrviTemporaryResourseData> &AKept);
    // After a 304: the kept bytes, a use counted (and the row renewed when
    // asked); without a kept row the headers and the row go and it is false.
    static bool LoadTemporaryResourse(TOrviHttpRequest &AHttpRequest, QIODevice &AContent,
                                      std::optional<TOrviTemporaryResourseData> &AKept, bool IsUpdateDataCreateTime);
    static void SaveTemporaryFile(TOrviHttpRequest &AHttpRequest, TOrviStreamResponse &AResponse, QIODevice &AContent);
    static void DelTemporaryResourseUseInfo(TOrviHttpRequest &AHttpRequest,
                                            std::optional<TOrviTemporaryResourseData> &AKept);
};

// A file GET through the cache, by the request's access type: datF5 always
// revalidates, datF5AndCtrl bypasses the cache.
class TOrviGetFileCmd : public TOrviHttpCmd
{
public:
    TOrviGetFileCmd(const QString &AFullUrl, TOrviHttpRequest &AHttpRequest, TOrviStreamResponse &AResponse,
                    QIODevice &AContent);
    ~TOrviGetFileCmd() override;

    void Execute() override;
    bool CheckNeedRetry(TOrviErrorAnswer &AErrorAnswer) override;
    void CheckError(std::exception &E, TOrviErrorAnswer &AErrorAnswer, bool &AIsNeedRetry) override;

private:
    TOrviStreamResponse &FResponse;
    QIODevice &FContent;
    std::optional<TOrviTemporaryResourseData> FKept;
    bool FServedFromCache = false;
    bool FRepeatedAfterMiss = false;
};
