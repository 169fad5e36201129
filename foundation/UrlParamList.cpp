#include "UrlParamList.h"

void TUrlParamList::Init(const QString &AQuery)
{
    FItems.clear();
    if (AQuery.isEmpty())
        return;
    for (const QString &piece : AQuery.split(u'&')) {
        const qsizetype eq = piece.indexOf(u'=');
        if (eq < 0)
            FItems.push_back({piece, QString()});
        else
            FItems.push_back({piece.left(eq), piece.mid(eq + 1)});
    }
}

void TUrlParamList::GetParam(int AIndex, QString &AName, QString &AValue) const
{
    const TUrlParam &param = FItems.at(static_cast<std::size_t>(AIndex));
    AName = param.Name;
    AValue = param.Value;
}
