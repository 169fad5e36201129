#pragma once
// Tool commands: what a button or a procedure starts, persisted. A plain
// command names a file or address with an operation; a new-form command
// creates a form of a template; an open-form command opens one, found by
// conditions or by a form id expression. The new-form and open-form
// procedures keep their settings in one (under "commandConfig"), folder
// pages keep a configuration list of them for their extra buttons. Running
// a command is its caller's business.
//
// JSON of a command, in writing order (a subclass writes its keys after
// its base's):
//   all        "type" (the class's SrcType), "fileName", "caption",
//              "imageIndex", "operation", "category", "isInNewView", the
//              bindings, "target"; older documents carry an integer
//              "formStyle" in place of "target" (FormStyleTarget)
//   new form   "isSaveFirst", "creatorViewClassId" (when not empty),
//              "result" (when there is one); a non-empty "sysParamBindID"
//              stands in for "paramBindList"
//   open form  "isInsertWhenNotExist", "styleName", "version" (2),
//              "initValueList"; "paramBindFormID" stands in for
//              "paramBindList" when the form is found by id. Without
//              "version" (older documents) there is no style and the
//              initial values are a copy of the bindings.
//
// Copies go through Assign from a command of a compatible class only.

#include "OrviDataSrcDefine.h"
#include "OrviParamBindManager.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

// How a new form's data comes back to the form that created it: the name
// of the returned table (ObjClassName) and a filter expression that each
// returned row must pass.
class TOrviFormResultConfig : public TOrviSelfData
{
public:
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
};

class TOrviToolCommand : public TOrviDataSrcDefine
{
public:
    TOrviToolCommand();
    ~TOrviToolCommand() override;

    static QString SrcTypeWord() { return QStringLiteral("commandLine"); }
    // The target of an older document's "formStyle": 0 "auto", 1 "page",
    // 2 "dlg", 3 "_self", 4 "globalFloat", any other the empty target.
    static QString FormStyleTarget(std::int64_t AFormStyle);

    // The file, address or template the command works on.
    QString FileName;
    QString Caption;
    std::int32_t ImageIndex = -1;
    // For entries of a configuration list it also chooses the class.
    QString Operation;
    QString Category;
    bool IsInNewView = true;
    TOrviParamBindManager &ParamBinList() { return FParamBinList; }
    const TOrviParamBindManager &ParamBinList() const { return FParamBinList; }
    // "auto", "page", "dlg", "_self", "globalFloat" or another page target.
    const QString &Target() const { return FTarget; }
    void SetTarget(const QString &AValue) { FTarget = AValue; }

    // No filter and never composed, unless a subclass says otherwise.
    QString Filter() const override { return {}; }
    void SetFilter(const QString &) override {}
    void SetIsComposeMultiRecAsOne(bool) override {}
    bool IsComposeMultiRecAsOne() const override { return false; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ACmdJo) override;
    bool IsEmpty() const override { return FileName.isEmpty(); }
    // Ignores a source that is no tool command.
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
    QString SrcType() const override { return SrcTypeWord(); }

protected:
    virtual void SaveParamBinds(const plat::JsonPtr &ACmdJo) const;
    virtual void ReadParamBinds(const plat::JsonPtr &ACmdJo);
    virtual void AssignParamBinds(const TOrviToolCommand &ASrc);
    // The subclasses' keys after the base's.
    virtual void SaveOwnKeys(const plat::JsonPtr &ACmdJo) const { (void)ACmdJo; }
    virtual void ReadOwnKeys(const plat::JsonPtr &ACmdJo) { (void)ACmdJo; }

private:
    QString FTarget;
    TOrviParamBindManager FParamBinList;
};

class TOrviNewFormToolCmd : public TOrviToolCommand
{
public:
    TOrviNewFormToolCmd();
    ~TOrviNewFormToolCmd() override;

    static QString SrcTypeWord() { return QStringLiteral("newForm"); }

    // Save the current form before creating the new one.
    bool IsSaveFirst = false;
    QString CreatorViewClassID;
    // "siblingForm" or "childForm": the calling view's binding set in place
    // of the command's own bindings.
    QString SystemParamBindID;
    // None unless made by InitResultConfig or read.
    TOrviFormResultConfig *ResultConfig() const { return FResultConfig.get(); }
    void InitResultConfig();

    // Those of the result configuration; none without one.
    QString Filter() const override;
    void SetFilter(const QString &AValue) override;
    void SetIsComposeMultiRecAsOne(bool AValue) override;
    bool IsComposeMultiRecAsOne() const override;
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
    QString SrcType() const override { return SrcTypeWord(); }

protected:
    void SaveParamBinds(const plat::JsonPtr &ACmdJo) const override;
    void ReadParamBinds(const plat::JsonPtr &ACmdJo) override;
    void AssignParamBinds(const TOrviToolCommand &ASrc) override;
    void SaveOwnKeys(const plat::JsonPtr &ACmdJo) const override;
    void ReadOwnKeys(const plat::JsonPtr &ACmdJo) override;

private:
    std::unique_ptr<TOrviFormResultConfig> FResultConfig;
};

// How an open-form command finds its form.
enum TOrviOpenFormType : std::uint8_t {
    optByCondition, // the bindings as conditions on the template's form list
    optByFormID,    // the form id expression
};

class TOrviOpenFormToolCmd : public TOrviNewFormToolCmd
{
public:
    TOrviOpenFormToolCmd();
    ~TOrviOpenFormToolCmd() override;

    static QString SrcTypeWord() { return QStringLiteral("openForm"); }

    // Create the form when none matches.
    bool IsCreateWhenNoExist = false;
    TOrviOpenFormType OpenFormType = optByCondition;
    // The form id expression of optByFormID.
    QString ParamBindFormID;
    // An expression of the style the form opens in.
    QString StyleName;
    // The initial values of a created form.
    TOrviParamBindManager &InitValueParamList() { return FInitValueParamList; }
    const TOrviParamBindManager &InitValueParamList() const { return FInitValueParamList; }

    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
    QString SrcType() const override { return SrcTypeWord(); }

protected:
    void SaveParamBinds(const plat::JsonPtr &ACmdJo) const override;
    void ReadParamBinds(const plat::JsonPtr &ACmdJo) override;
    void AssignParamBinds(const TOrviToolCommand &ASrc) override;
    void SaveOwnKeys(const plat::JsonPtr &ACmdJo) const override;
    void ReadOwnKeys(const plat::JsonPtr &ACmdJo) override;

private:
    TOrviParamBindManager FInitValueParamList;
};

// The commands of a folder page, in order: {"commandList": [...]}.
class TOrviToolCommandConfig : public TOrviList<TOrviToolCommand>
{
public:
    // Empties the list; then, for an object, one command per element of its
    // "commandList": an open-form command for the "operation" "openForm", a
    // new-form command for "newForm", a plain one otherwise.
    void ReadFromJson(const plat::JsonPtr &ACommandConfigJo);
    plat::JsonPtr SaveToJson() const;
};
