#include "OrviSearchEngines.h"

#include "OrviProtocol.h"

namespace {

constexpr TUrlCharSet SearchSafeChars{"+-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"};

} // namespace

TOrviSearchEngines::TOrviSearchEngines() : FEngineUrl(QStringLiteral("https://www.baidu.com/s?ie=utf-8&wd="))
{
}

TOrviSearchEngines::TOrviSearchEngines(const QString &AEngineUrl) : FEngineUrl(AEngineUrl)
{
}

QString TOrviSearchEngines::SearchUrl(const QString &AKeyWords) const
{
    QStringList pieces = AKeyWords.split(u'+');
    for (QString &piece : pieces)
        piece = TOrviProtocol::StringEncode(piece.replace(u' ', u'+'), SearchSafeChars);
    return FEngineUrl + pieces.join(u"%2B");
}
