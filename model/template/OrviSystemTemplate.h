#pragma once
// Templates that no designer made: the tree-node template of tree-select data
// interfaces (key and caption), the one-free-field template of pasted clipboard
// data and device events, and the login fields of the login view's master
// table. The process-wide ones are made on first request, live until the
// process ends and are used read-only.

#include "OrviFieldType.h"
#include "OrviUserTemplate.h"

#include <QtCore/QString>

#include <memory>

class TOrviDataFieldMap;
class TOrviTableMap;

// A user template whose table is a tree, whatever its key fields say.
class TOrviTreeTemplate : public TOrviUserTemplate
{
public:
    bool GetIsTreeStruct() const override { return true; }
};

class TOrviSystemTemplate
{
public:
    TOrviSystemTemplate() = delete;

    // Nothing without a table.
    static TOrviDataFieldMap *AddDataField(TOrviTableMap *ATable, const QString &AName, TOrviFieldType AFieldType,
                                           const QString &ACaption);
    static TOrviDataFieldMap *AddDataTextField(TOrviTableMap *ATable, const QString &AName, const QString &ACaption);
    // "登录信息" (m_login_info) and "授权失败后跳转到Web会员网站登录"
    // (m_redirect_to_weblogin), each unless a field of that caption exists.
    static void FixedLoginViewField(TOrviTableMap &ATable);

    // New templates; the caller owns them.
    static std::unique_ptr<TOrviUserTemplate> CreateClipboardTemplate();
    static std::unique_ptr<TOrviTreeTemplate> CreateTreeFuncTemplate();

    static TOrviUserTemplate &GetClipboardTemplate();
    static TOrviTreeTemplate &GetTreeFuncTemplate();
};
