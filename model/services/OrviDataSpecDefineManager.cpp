/*
 * Keeps interface definitions in one list per kind and downloads those not there yet. Each getter
 * hands its list to GetSpecDefine, which searches it and on a miss lets Fetch build the address,
 * load the JSON and fill a new object. InitBizPageService has to come first, since it supplies
 * both the address and the page service that Fetch uses. The lists hold pointers to separately
 * allocated objects, so a definition handed out stays put when its list grows.
 */
#include "OrviDataSpecDefineManager.h"

#include "OrviAutoCodeDefine.h"
#include "OrviBizViewUrl.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviException.h"
#include "OrviFormPersister.h"
#include "OrviListDataSpecDefine.h"
#include "OrviTreeSelectDataSpecDefine.h"

namespace {

const QString DefinePathPlaceholder = QStringLiteral("%s");

}

TOrviDataSpecDefineManager::TOrviDataSpecDefineManager() = default;
TOrviDataSpecDefineManager::~TOrviDataSpecDefineManager() = default;

void TOrviDataSpecDefineManager::InitBizPageService(const TOrviBizPageService &ABizPageService)
{
    const QString rule = TOrviBizPageServiceUrl::GetTemplateRuleUri(ABizPageService);
    // Both names get the same mark, so Fetch need not know which of the two the rule uses.
    FDataSpecDefineUrl = TOrviFormUrl::GetUri(rule, QStringLiteral("templateName"), DefinePathPlaceholder,
                                              QStringLiteral("formId"), DefinePathPlaceholder);
    FBizPageService = ABizPageService;
}

// The casts to TDefine hold because each list is filled through one getter with one type; pairing
// a list with another TDefine would still compile.
template <class TDefine>
TDefine *TOrviDataSpecDefineManager::GetSpecDefine(TDefineList &AList, const QString &ATemplateId,
                                                   const QString &ASpecName)
{
    if (ASpecName.isEmpty())
        return nullptr;
    for (auto it = AList.rbegin(); it != AList.rend(); ++it)
        if ((*it)->OwnerId == ATemplateId && (*it)->GetName() == ASpecName)
            return static_cast<TDefine *>(it->get());
    auto define = std::make_unique<TDefine>();
    // Filled before it joins the list: if loading or parsing throws, the object is freed and the
    // next call asks the server again.
    Fetch(*define, ATemplateId, ASpecName);
    AList.push_back(std::move(define));
    return static_cast<TDefine *>(AList.back().get());
}

void TOrviDataSpecDefineManager::Fetch(TOrviDataSpecDefine &ADefine, const QString &ATemplateId,
                                       const QString &ASpecName) const
{
    if (!FBizPageService.PageService)
        throw EOrviNullParamException(QStringLiteral("TOrviDataSpecDefineManager"), QStringLiteral("PageService"));
    const QString path = QStringLiteral("t/") + OrviUrlPathSegment(ATemplateId) + u'/' + OrviUrlPathSegment(ASpecName);
    QString url = FDataSpecDefineUrl;
    // Replaces the first mark by position: x/%s with template 12 and interface Dept becomes
    // x/t/12/Dept. An address without a mark is used as it is.
    const qsizetype at = url.indexOf(DefinePathPlaceholder);
    if (at >= 0)
        url.replace(at, DefinePathPlaceholder.size(), path);
    QString json;
    TOrviFormReader::LoadTemplate(*FBizPageService.PageService, url, json);
    ADefine.ReadFromJsonStr(json);
}

TOrviAutoCodeDefine *TOrviDataSpecDefineManager::GetAutoCodeSpecDefine(const QString &ATemplateId,
                                                                        const QString &ASpecName)
{
    return GetSpecDefine<TOrviAutoCodeDefine>(FAutoCodeSpecList, ATemplateId, ASpecName);
}

TOrviDropListDataSpecDefine *TOrviDataSpecDefineManager::GetDropListSpecDefine(const QString &ATemplateId,
                                                                                const QString &ASpecName)
{
    return GetSpecDefine<TOrviDropListDataSpecDefine>(FDropListSpecList, ATemplateId, ASpecName);
}

TOrviListSelectDefine *TOrviDataSpecDefineManager::GetListSelectSpecDefine(const QString &ATemplateId,
                                                                            const QString &ASpecName)
{
    return GetSpecDefine<TOrviListSelectDefine>(FListSelectSpecList, ATemplateId, ASpecName);
}

TOrviTreeSelectDataSpecDefine *TOrviDataSpecDefineManager::GetTreeListSpecDefine(const QString &ATemplateId,
                                                                                  const QString &ASpecName)
{
    return GetSpecDefine<TOrviTreeSelectDataSpecDefine>(FTreeListSpecList, ATemplateId, ASpecName);
}

TOrviDataSpecDefineManager::TDefineList *TOrviDataSpecDefineManager::ListOf(TOrviDataSpecType AKind)
{
    switch (AKind) {
    case lrtAutoCode:
        return &FAutoCodeSpecList;
    case lrtDropList:
        return &FDropListSpecList;
    case lrtListSelect:
        return &FListSelectSpecList;
    case lrtTreeSelect:
        return &FTreeListSpecList;
    default:
        return nullptr;
    }
}

void TOrviDataSpecDefineManager::RemoveBuffer(const QString &ASpecName, TOrviDataSpecType AKind)
{
    TDefineList *list = ListOf(AKind);
    if (!list)
        return;
    // If templates 1 and 2 cached Dept in that order, the first call drops the one of 1 and a
    // second call that of 2. Erasing deletes the object, so pointers handed out for it end here.
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&ASpecName](const auto &ADefine) { return ADefine->GetName() == ASpecName; });
    if (found != list->end())
        list->erase(found);
}
