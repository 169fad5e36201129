#include "KypNetInfo.h"

std::unique_ptr<TKypMultiPartParamList> TKypMultiPartParamList::Build(const QString &AParamName,
                                                                      const QString &AParamValue)
{
    auto list = std::make_unique<TKypMultiPartParamList>();
    list->AddTextStreamField(AParamName, AParamValue);
    return list;
}

void TKypMultiPartParamList::AddStreamField(const QString &AField, const QByteArray &AData, const QString &,
                                            const QString &AFileName)
{
    TOrviMultiPartParamList::AddStreamField(AField, AData, QString(), AFileName);
}
