#pragma once
// Data sources that call a data interface (a template function: system variable,
// auto code, drop list, list select or tree select) of this template
// ("self"), of the global template ("0" or empty) or of another one, with
// the bindings of its parameters. They are list-select procedure sources and
// field bindings alike. Keys after the common ones: "templateId",
// "templateName", "functionName", "functionCaption", "functionType",
// "functionSysName" (when not empty), "paramBindList" (when bindings exist),
// then the kind's own keys.

#include "OrviDataSpecType.h"
#include "OrviDataSrcDefine.h"
#include "OrviParamBindManager.h"
#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviTemplateFuncInfo : public virtual IInterface
{
public:
    virtual QString GetDataSpecCaption() const = 0;
    virtual QString GetDataSpecName() const = 0;
    virtual QString GetDataSpecSysName() const = 0;
    virtual TOrviDataSpecType GetDataSpecType() const = 0;
    virtual QString GetTemplateID() const = 0;
    virtual QString GetTemplateName() const = 0;
};

// Made with spNew; the last reference frees it.
class TOrviTemplateFuncInfo : public TspInterfacedObject, public IOrviTemplateFuncInfo
{
public:
    TOrviTemplateFuncInfo(const QString &ATemplateID, const QString &ATemplateName, const QString &ADataSpecName,
                          const QString &ADataSpecSysName, const QString &ADataSpecCaption,
                          TOrviDataSpecType ADataSpecType);

    QString GetDataSpecCaption() const override { return FDataSpecCaption; }
    QString GetDataSpecName() const override { return FDataSpecName; }
    QString GetDataSpecSysName() const override { return FDataSpecSysName; }
    TOrviDataSpecType GetDataSpecType() const override { return FDataSpecType; }
    QString GetTemplateID() const override { return FTemplateID; }
    QString GetTemplateName() const override { return FTemplateName; }

private:
    QString FDataSpecName;
    QString FDataSpecSysName;
    QString FDataSpecCaption;
    QString FTemplateID;
    QString FTemplateName;
    TOrviDataSpecType FDataSpecType;
};

class TOrviTemplateIDHelper
{
public:
    TOrviTemplateIDHelper() = delete;
    // Empty or exactly "0".
    static bool IsGlobelTemplate(const QString &ATemplateID);
    // "self" in any case.
    static bool IsSelfTemplate(const QString &ATemplateID);
};

class TOrviQueryFuncDataSrc : public TOrviCommDataSrcDefine
{
public:
    static QString SrcTypeWord() { return QStringLiteral("templateFunction"); }
    QString SrcType() const override { return SrcTypeWord(); }
    virtual TOrviDataSpecType GetDataSpecType() const = 0;

    QString DataSpecName;
    QString DataSpecSysName;
    QString DataSpecCaption;
    QString TemplateName;
    // "0" for an empty id.
    QString TemplateID() const;
    void SetTemplateID(const QString &AValue) { FTemplateID = AValue; }
    TOrviParamBindManager &ParamBindManager() { return FParamBindManager; }
    const TOrviParamBindManager &ParamBindManager() const { return FParamBindManager; }

    bool IsBelongGlobleTemplate() const { return TemplateID() == u"0"; }
    // Case-sensitive, unlike TOrviTemplateIDHelper::IsSelfTemplate.
    bool IsBelongSelfTemplate() const { return TemplateID() == u"self"; }
    // The caption, else the interface name.
    QString GetDataSpecCaption() const;
    QString GetFullCaption() const;
    QString GetPath() const;
    QString GetErrorLoadMsg() const;
    static QString ToTemplateNameByTemplateName(const QString &ATemplateName, const QString &ADataSpecName);
    static QString ToTemplateNameByTemplateID(const QString &ATemplateID, const QString &ADataSpecName);
    // True, with the value, for an integer JSON value.
    static bool GetFuncType(const plat::JsonPtr &AFuncTypeJo, std::int64_t &AFuncType);

    // The stored id (an empty one does not match "0") and the interface name
    // ignoring case, and the same type.
    bool IsSame(const QString &ATemplateID, const QString &ADataSpecName, TOrviDataSpecType ADataSpecType) const;
    bool IsSame(const TOrviDataSrcDefine *ADataSrc) const;
    bool IsSame(const IOrviTemplateFuncInfo *ATemplateFuncInfo) const;
    void AssignByTemplateFuncInfo(const IOrviTemplateFuncInfo &ASrc);

    bool IsEmpty() const override { return DataSpecName.isEmpty(); }
    // Empties the interface name, the system name and the bindings.
    void Clear() override;
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ASrcObjJo) override;
    // Copies only from another data-interface source; not the compose flag.
    void Assign(const TOrviDataSrcDefine *ASrc) override;

protected:
    // Writes the keys of this class and its kind into AJson.
    virtual void SaveJson(const plat::JsonPtr &AJson) const;
    // Reads the kind's own keys from a present object.
    virtual void ReadKindJson(const plat::TJsonNode &AJson);

private:
    QString FTemplateID = QStringLiteral("0");
    TOrviParamBindManager FParamBindManager;
};

class TOrviAllowInputDataSrc : public TOrviQueryFuncDataSrc
{
public:
    bool IsAllowInput = false;
};

// {"pageIndex", "pageSize"}, both expressions.
class TOrviDataSrcPageInfo
{
public:
    QString PageIndex;
    QString PageSize;
    bool IsEmpty() const { return PageIndex.isEmpty() && PageSize.isEmpty(); }
};

class TOrviListSelectDataSrc : public TOrviQueryFuncDataSrc
{
public:
    TOrviDataSpecType GetDataSpecType() const override { return lrtListSelect; }
    virtual bool IsShowDlg() const = 0;
    virtual void SetIsShowDlg(bool AValue) = 0;

    bool IsMultiSelect = false;
    bool IsNotShowDlgWhenEmpty = false;
    TOrviDataSrcPageInfo DefPageInfo;

    void Assign(const TOrviDataSrcDefine *ASrc) override;

protected:
    void SaveJson(const plat::JsonPtr &AJson) const override;
    void ReadKindJson(const plat::TJsonNode &AJson) override;
};

// The source of the list-select procedure kind.
class TOrviListQueryDataSrc : public TOrviListSelectDataSrc
{
public:
    bool IsShowDlg() const override { return FIsShowDlg; }
    void SetIsShowDlg(bool AValue) override { FIsShowDlg = AValue; }
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;

protected:
    void SaveJson(const plat::JsonPtr &AJson) const override;
    void ReadKindJson(const plat::TJsonNode &AJson) override;

private:
    bool FIsShowDlg = true;
};

enum TOrviInputMode : std::uint8_t { imDialogSelect, imKeyboard, imKeyboardAndDialogSelect };
inline constexpr TOrviEnumName<TOrviInputMode> OrviInputModeNames[] = {
    {imDialogSelect, u"imDialogSelect"}, {imKeyboard, u"imKeyboard"},
    {imKeyboardAndDialogSelect, u"imKeyboardAndDialogSelect"}};

// The binding of a field to a list-select interface; it always shows the dialog.
class TOrviListSelectSpecSrc : public TOrviListSelectDataSrc
{
public:
    bool IsShowDlg() const override { return true; }
    void SetIsShowDlg(bool) override {}

    TOrviInputMode InputMode = imDialogSelect;
    bool RestrictedInput = false;

    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;

protected:
    // An input mode outside the enumeration raises EOrviNotHandleEnumException ("输入方式").
    void SaveJson(const plat::JsonPtr &AJson) const override;
    // A present "isAllowInput" decides over "inputMode".
    void ReadKindJson(const plat::TJsonNode &AJson) override;
};

// A binding read from old data that lacks the interface type.
class TOrviMissTypeQueryFuncDataSrc : public TOrviListSelectSpecSrc
{
public:
    // Copies only the interface name.
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
    // A binding of the given type with this one assigned into it.
    std::unique_ptr<TOrviQueryFuncDataSrc> Convert(TOrviDataSpecType ATempateFuncType) const;
};

class TOrviTreeQueryDataSrc : public TOrviAllowInputDataSrc
{
public:
    TOrviDataSpecType GetDataSpecType() const override { return lrtTreeSelect; }

    QString Delimiter = QStringLiteral(".");
    bool IsAutoExpland = false;
    bool IsReturnPath = false;
    bool IsOnlySelectLeafNode = false;
    std::int32_t ExplandLevel = -1;

    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;

protected:
    void SaveJson(const plat::JsonPtr &AJson) const override;
    void ReadKindJson(const plat::TJsonNode &AJson) override;
};

class TOrviDropListQueryDataSrc : public TOrviAllowInputDataSrc
{
public:
    TOrviDataSpecType GetDataSpecType() const override { return lrtDropList; }
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;

protected:
    void SaveJson(const plat::JsonPtr &AJson) const override;
    void ReadKindJson(const plat::TJsonNode &AJson) override;
};

class TOrviAutoCodeQueryDataSrc : public TOrviQueryFuncDataSrc
{
public:
    TOrviDataSpecType GetDataSpecType() const override { return lrtAutoCode; }
    bool IsCreateOnSave = false;
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;

protected:
    void SaveJson(const plat::JsonPtr &AJson) const override;
    void ReadKindJson(const plat::TJsonNode &AJson) override;
};

class TOrviSystemVarDataSrc : public TOrviQueryFuncDataSrc
{
public:
    TOrviDataSpecType GetDataSpecType() const override { return lrtSystemVariant; }
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
};
