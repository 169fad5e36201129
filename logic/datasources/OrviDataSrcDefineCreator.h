#pragma once
// Turns data-source JSON back into the right definition class. The kind
// words, compared ignoring case, are in this order: "templateFunction",
// "selfForm", "clipboard", "eventData", "messageDlg", "newForm",
// "openForm", "uploadFile", "cameraScan", "location", "excel". The kinds
// built above this library ("newForm" ... "location") are registered by
// their libraries at start-up; until then their words give nothing, as an
// unknown word does.

#include "JsonNode.h"
#include "OrviDataSpecType.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class IOrviTemplateFuncInfo;
class TOrviDataSrcDefine;
class TOrviQueryFuncDataSrc;

class TOrviDataSrcDefineCreator
{
public:
    TOrviDataSrcDefineCreator() = delete;

    using TFactory = std::function<std::unique_ptr<TOrviDataSrcDefine>()>;
    // Installs the class of one of the kinds built above this library; a
    // word outside that list is refused (false).
    static bool RegisterKind(const QString &AKindWord, TFactory AFactory);
    // Removes every registered kind (tests).
    static void UnregisterKinds();

    // Null for no object, an unknown or unregistered word, or a data-interface
    // source whose "functionType" is no integer. The caller owns the result.
    static std::unique_ptr<TOrviDataSrcDefine> CreateDataSrcDefine(const plat::JsonPtr &ADataSrcJo);
    // Field bindings (IsForDataSpec) and procedure sources differ only for
    // list select. A type outside the five raises
    // "CreateQueryFuncDataSrc接口有未处理的类型，请检查!".
    static std::unique_ptr<TOrviQueryFuncDataSrc> CreateQueryFuncDataSrc(std::int64_t AFuncType, bool IsForDataSpec);
    static std::unique_ptr<TOrviQueryFuncDataSrc> CreateQueryFuncDataSrc(const plat::JsonPtr &ADataSrcJo,
                                                                         bool IsForDataSpec);
    static std::unique_ptr<TOrviQueryFuncDataSrc> CreateQueryFuncDataSrc(const IOrviTemplateFuncInfo *AFuncInfo,
                                                                         bool IsForDataSpec);
    // A field binding of data that only named a global interface.
    static std::unique_ptr<TOrviQueryFuncDataSrc> CreateOldDataSrcDefine(const QString &ADataSpecName,
                                                                         TOrviDataSpecType AFuncType);
    static std::unique_ptr<TOrviQueryFuncDataSrc> CreateOldDataSrcDefine(const QString &ADataSpecName);
};
