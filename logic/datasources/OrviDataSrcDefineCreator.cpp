/*
 * Turns a JSON object into a data-source definition in two steps: choose the class, then let the
 * new object read its own keys. The "type" word picks the class, except for the data-interface
 * word, where the integer "functionType" picks among five classes. Built-in kinds come from a
 * fixed table and the others from a process-wide registry under a mutex, so a kind has to be
 * registered before JSON that uses its word is loaded. Further entry points build data-interface
 * sources from a function description or a bare name.
 */
#include "OrviDataSrcDefineCreator.h"

#include "OrviDataSrcDefine.h"
#include "FileLog.h"
#include "OrviException.h"
#include "OrviQueryFuncDataSrc.h"

#include <QtCore/QHash>

#include <array>
#include <mutex>

namespace OrviDataSrcCreatorP {

// The kinds whose classes live above this library.
constexpr std::array<const char16_t *, 5> RegisteredWords{u"newForm", u"openForm", u"uploadFile", u"cameraScan",
                                                           u"location"};

struct TRegistry
{
    // Held for every access to Factories, reads included.
    std::mutex Lock;
    QHash<QString, TOrviDataSrcDefineCreator::TFactory> Factories; // by folded word
};

// The function-local static is built on first use, so a library can register its kind from a
// static initialiser without depending on initialisation order.
TRegistry &Registry()
{
    static TRegistry registry;
    return registry;
}

// The factory runs while the lock is held and std::mutex is not recursive, so a factory must not
// call RegisterKind, UnregisterKinds or the creation of another registered kind.
std::unique_ptr<TOrviDataSrcDefine> CreateRegistered(const QString &AWord)
{
    TRegistry &registry = Registry();
    const std::lock_guard lock(registry.Lock);
    const auto found = registry.Factories.constFind(AWord.toCaseFolded());
    return found == registry.Factories.cend() ? nullptr : found.value()();
}

template <class T>
std::unique_ptr<TOrviDataSrcDefine> Make()
{
    return std::make_unique<T>();
}

struct TBuiltInKind
{
    QString Word;
    std::unique_ptr<TOrviDataSrcDefine> (*Factory)();
};

// Built on the first call, because the words are QStrings returned by the classes and cannot be
// compile-time constants.
const std::array<TBuiltInKind, 5> &BuiltInKinds()
{
    static const std::array<TBuiltInKind, 5> kinds{{
        {TOrviSelfData::SrcTypeWord(), &Make<TOrviSelfData>},
        {TOrviClipboardData::SrcTypeWord(), &Make<TOrviClipboardData>},
        {TOrviEventDataSrcDefine::SrcTypeWord(), &Make<TOrviEventDataSrcDefine>},
        {TOrviMessageDlgDataSrcDefine::SrcTypeWord(), &Make<TOrviMessageDlgDataSrcDefine>},
        {TOrviExcelDataSrcDefine::SrcTypeWord(), &Make<TOrviExcelDataSrcDefine>},
    }};
    return kinds;
}

// Searches the fixed table first, so the registry lock is taken only for words that are not built
// in.
std::unique_ptr<TOrviDataSrcDefine> CreateByWord(const QString &AWord)
{
    for (const TBuiltInKind &kind : BuiltInKinds())
        if (kind.Word.compare(AWord, Qt::CaseInsensitive) == 0)
            return kind.Factory();
    return CreateRegistered(AWord);
}

} // namespace OrviDataSrcCreatorP

// Registering a word again replaces its earlier factory, since insert overwrites the entry.
// "NewForm" and "newform" share one entry.
bool TOrviDataSrcDefineCreator::RegisterKind(const QString &AKindWord, TFactory AFactory)
{
    using namespace OrviDataSrcCreatorP;
    const bool known = std::any_of(RegisteredWords.begin(), RegisteredWords.end(), [&](const char16_t *AWord) {
        return AKindWord.compare(QStringView(AWord), Qt::CaseInsensitive) == 0;
    });
    if (!known || !AFactory)
        return false;
    TRegistry &registry = Registry();
    const std::lock_guard lock(registry.Lock);
    // The key is folded exactly as CreateRegistered folds its lookup word; changing one side alone
    // would make registered kinds unfindable.
    registry.Factories.insert(AKindWord.toCaseFolded(), std::move(AFactory));
    return true;
}

void TOrviDataSrcDefineCreator::UnregisterKinds()
{
    OrviDataSrcCreatorP::TRegistry &registry = OrviDataSrcCreatorP::Registry();
    const std::lock_guard lock(registry.Lock);
    registry.Factories.clear();
}

std::unique_ptr<TOrviDataSrcDefine> TOrviDataSrcDefineCreator::CreateDataSrcDefine(const plat::JsonPtr &ADataSrcJo)
{
    if (!ADataSrcJo || !ADataSrcJo->IsKind(plat::TJsonKind::Object))
        return nullptr;
    const QString word = ADataSrcJo->GetString(QStringLiteral("type"));
    // This word alone does not settle the class, so the overload below reads "functionType" and
    // also loads the object. Calling ReadFromJson here as well would load it twice.
    if (word.compare(TOrviQueryFuncDataSrc::SrcTypeWord(), Qt::CaseInsensitive) == 0)
        return CreateQueryFuncDataSrc(ADataSrcJo, false);
    std::unique_ptr<TOrviDataSrcDefine> result = OrviDataSrcCreatorP::CreateByWord(word);
    if (result)
        result->ReadFromJson(ADataSrcJo);
    return result;
}

// The choice of class fixes the type for good: the object reports it through GetDataSpecType, and
// no setter is used here.
std::unique_ptr<TOrviQueryFuncDataSrc> TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(std::int64_t AFuncType,
                                                                                         bool IsForDataSpec)
{
    switch (AFuncType) {
    case lrtSystemVariant:
        return std::make_unique<TOrviSystemVarDataSrc>();
    case lrtAutoCode:
        return std::make_unique<TOrviAutoCodeQueryDataSrc>();
    case lrtDropList:
        return std::make_unique<TOrviDropListQueryDataSrc>();
    case lrtListSelect:
        if (IsForDataSpec)
            return std::make_unique<TOrviListSelectSpecSrc>();
        return std::make_unique<TOrviListQueryDataSrc>();
    case lrtTreeSelect:
        return std::make_unique<TOrviTreeQueryDataSrc>();
    default:
        RaiseOrviError(QStringLiteral("CreateQueryFuncDataSrc接口有未处理的类型，请检查!"));
    }
}

// Unlike the overload taking a number, an integer outside the known range gives null and a log
// entry instead of an exception.
std::unique_ptr<TOrviQueryFuncDataSrc> TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(
    const plat::JsonPtr &ADataSrcJo, bool IsForDataSpec)
{
    if (!ADataSrcJo || !ADataSrcJo->IsKind(plat::TJsonKind::Object) ||
        ADataSrcJo->GetString(QStringLiteral("type")).compare(TOrviQueryFuncDataSrc::SrcTypeWord(),
                                                              Qt::CaseInsensitive) != 0)
        return nullptr;
    std::int64_t type = 0;
    // The range test that follows must stay in step with the switch above: a value let through
    // without a case there would raise and stop the load.
    if (!TOrviQueryFuncDataSrc::GetFuncType(ADataSrcJo->Get(QStringLiteral("functionType")), type))
        return nullptr;
    // A kind of a newer server is skipped, so that the template around it still loads.
    if (type < lrtSystemVariant || type > lrtTreeSelect) {
        WriteLog(QStringLiteral("未知的数据源类型[%1]已忽略").arg(type), TLogLevel::Warn);
        return nullptr;
    }
    std::unique_ptr<TOrviQueryFuncDataSrc> result = CreateQueryFuncDataSrc(type, IsForDataSpec);
    result->ReadFromJson(ADataSrcJo);
    return result;
}

// No range test comes first, so a description with an unhandled type raises. A null description
// gives null.
std::unique_ptr<TOrviQueryFuncDataSrc> TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(
    const IOrviTemplateFuncInfo *AFuncInfo, bool IsForDataSpec)
{
    if (!AFuncInfo)
        return nullptr;
    std::unique_ptr<TOrviQueryFuncDataSrc> result = CreateQueryFuncDataSrc(AFuncInfo->GetDataSpecType(), IsForDataSpec);
    result->SetTemplateID(AFuncInfo->GetTemplateID());
    result->TemplateName = AFuncInfo->GetTemplateName();
    result->DataSpecName = AFuncInfo->GetDataSpecName();
    result->DataSpecCaption = AFuncInfo->GetDataSpecCaption();
    return result;
}

// Template "0" marks the interface as global, and the name doubles as caption because nothing
// better is known. Passing true makes list select a TOrviListSelectSpecSrc.
std::unique_ptr<TOrviQueryFuncDataSrc> TOrviDataSrcDefineCreator::CreateOldDataSrcDefine(const QString &ADataSpecName,
                                                                                         TOrviDataSpecType AFuncType)
{
    std::unique_ptr<TOrviQueryFuncDataSrc> result = CreateQueryFuncDataSrc(AFuncType, true);
    result->DataSpecName = ADataSpecName;
    result->DataSpecCaption = ADataSpecName;
    result->SetTemplateID(QStringLiteral("0"));
    result->TemplateName = QStringLiteral("0");
    return result;
}

// With no type given, list select is assumed.
std::unique_ptr<TOrviQueryFuncDataSrc> TOrviDataSrcDefineCreator::CreateOldDataSrcDefine(const QString &ADataSpecName)
{
    return CreateOldDataSrcDefine(ADataSpecName, lrtListSelect);
}
