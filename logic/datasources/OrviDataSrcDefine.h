#pragma once
// Where a data-source procedure gets its rows: the form's own table, the
// clipboard or device data of the running event, a question dialog's
// answer, an Excel file, or a data interface (OrviQueryFuncDataSrc.h). Plain
// persisted objects owned by whoever made them; copies are made with Assign
// or Clone. Every kind writes {"type": <kind word>, "filter" (when not
// empty), "isComposeMultiRecAsOne" (when true)} followed by its own keys.

#include "JsonNode.h"
#include "OrviFieldType.h"
#include "OrviList.h"
#include "OrviMsgDlgBtn.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TOrviDataSrcDefine
{
public:
    virtual ~TOrviDataSrcDefine() = default;

    std::int32_t Tag = 0;

    virtual QString Filter() const = 0;
    virtual void SetFilter(const QString &AValue) = 0;
    virtual void SetIsComposeMultiRecAsOne(bool AValue) = 0;
    virtual bool IsComposeMultiRecAsOne() const = 0;
    // The key of the kind word.
    virtual QString SrcTypeKey() const { return QStringLiteral("type"); }
    virtual plat::JsonPtr SaveToJson() const;
    virtual void ReadFromJson(const plat::JsonPtr &ASrcObjJo);
    virtual void Clear() {}
    virtual bool IsEmpty() const { return false; }
    // Copies the filter and the compose flag; nothing for no source.
    virtual void Assign(const TOrviDataSrcDefine *ASrc);
    virtual std::unique_ptr<TOrviDataSrcDefine> Clone() const = 0;
    virtual QString SrcType() const = 0;

protected:
    TOrviDataSrcDefine() = default;
    TOrviDataSrcDefine(const TOrviDataSrcDefine &) = default;
    TOrviDataSrcDefine &operator=(const TOrviDataSrcDefine &) = default;
};

class TOrviCommDataSrcDefine : public TOrviDataSrcDefine
{
public:
    QString Filter() const override { return FFilter; }
    void SetFilter(const QString &AValue) override { FFilter = AValue; }
    void SetIsComposeMultiRecAsOne(bool AValue) override { FIsComposeMultiRecAsOne = AValue; }
    bool IsComposeMultiRecAsOne() const override { return FIsComposeMultiRecAsOne; }

private:
    QString FFilter;
    bool FIsComposeMultiRecAsOne = false;
};

// Rows built on the client, optionally narrowed in a selection dialog:
// "isMultiSelect" and "isShowDialog" are written only with the dialog,
// "isComposeMultiRecAsOne" always.
class TOrviConstantDataSrcDefine : public TOrviCommDataSrcDefine
{
public:
    bool IsMultiSelect = false;
    bool IsShowDlg = false;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ASrcObjJo) override;
    // Copies only from another constant kind.
    void Assign(const TOrviDataSrcDefine *ASrc) override;
};

// "selfForm": the rows of one table of the running form.
class TOrviSelfData : public TOrviConstantDataSrcDefine
{
public:
    static QString SrcTypeWord() { return QStringLiteral("selfForm"); }
    QString SrcType() const override { return SrcTypeWord(); }

    QString ObjClassPath;
    QString ObjClassName;
    bool IsIncludeHideRow = false;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ASrcObjJo) override;
    bool IsEmpty() const override { return ObjClassName.isEmpty(); }
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
    // Same kind and table name, ignoring case; false for an empty table name.
    bool IsSame(const TOrviDataSrcDefine *ADataSrc) const;
};

// "clipboard": the rows of the clipboard event that runs the block.
class TOrviClipboardData : public TOrviConstantDataSrcDefine
{
public:
    static QString SrcTypeWord() { return QStringLiteral("clipboard"); }
    QString SrcType() const override { return SrcTypeWord(); }
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
};

// "eventData": the rows of the device event that runs the block.
class TOrviEventDataSrcDefine : public TOrviConstantDataSrcDefine
{
public:
    static QString SrcTypeWord() { return QStringLiteral("eventData"); }
    QString SrcType() const override { return SrcTypeWord(); }
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
};

enum TOrviPromptType : std::uint8_t { lptInformation, lptWarning, lptError };

// One button of a question dialog; Value is an expression.
class TOrviMsgDlgButtonDefine
{
public:
    TOrviMsgDlgBtn Btn = mbYes;
    QString Value;
};

class TOrviMsgDlgButtonDefineList : public TOrviList<TOrviMsgDlgButtonDefine>
{
public:
    TOrviMsgDlgButtonDefine *AddItem(TOrviMsgDlgBtn ABtn, const QString &AValue);
    void Assign(const TOrviMsgDlgButtonDefineList &ASrc);
    TOrviMsgDlgButtonDefine *FindBtnDefine(TOrviMsgDlgBtn ABtn) const;
    TOrviMsgDlgBtns GetDlgBtns() const;
};

// "messageDlg": a question dialog whose answer is a one-row table.
// Keys: "msg", "viewCaption", "promptType", "btnList": [{"type", "value"}], "defBtn".
class TOrviMessageDlgDataSrcDefine : public TOrviCommDataSrcDefine
{
public:
    static QString SrcTypeWord() { return QStringLiteral("messageDlg"); }
    QString SrcType() const override { return SrcTypeWord(); }

    TOrviMsgDlgButtonDefineList &BtnList() { return FBtnList; }
    const TOrviMsgDlgButtonDefineList &BtnList() const { return FBtnList; }
    TOrviMsgDlgBtn DefBtn = mbYes;
    TOrviPromptType PromptType = lptInformation;
    QString Msg;
    QString ViewCaption;

    // "info", "warning" and "error", compared exactly; others are information.
    static TOrviPromptType GetPromptType(const QString &AValue);
    static QString GetPromptTypeStr(TOrviPromptType APromptType);
    // Writes the dialog's keys; a button outside the table raises
    // EOrviNotHandleEnumException ("保存按钮").
    void SavePropInfoTo(const plat::JsonPtr &AParentJson) const;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ASrcObjJo) override;
    void Clear() override { FBtnList.Clear(); }
    // Copies only from another question dialog, and not the filter or the compose flag.
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;

private:
    TOrviMsgDlgButtonDefineList FBtnList;
};

class TOrviExcelColMapItem
{
public:
    QString ColTitle;
    TOrviFieldType FieldType = lftString;
    QString FieldCaption;
};

class TOrviExcelColMap : public TOrviList<TOrviExcelColMapItem>
{
public:
    static std::unique_ptr<TOrviExcelColMapItem> CreateItem() { return std::make_unique<TOrviExcelColMapItem>(); }
    void Assign(const TOrviExcelColMap &ASrc);
};

// "excel": rows of a workbook sheet chosen at run time. Keys: "startRow",
// "colMap": [{"col", "fieldType", "fieldCaption"}], "fileName" (when not empty).
class TOrviExcelDataSrcDefine : public TOrviCommDataSrcDefine
{
public:
    static QString SrcTypeWord() { return QStringLiteral("excel"); }
    QString SrcType() const override { return SrcTypeWord(); }

    TOrviExcelColMap &ColMap() { return FColMap; }
    const TOrviExcelColMap &ColMap() const { return FColMap; }
    std::int32_t StartRow = 2;
    QString FileName;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ASrcObjJo) override;
    bool IsEmpty() const override { return FColMap.Count() == 0; }
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;

private:
    TOrviExcelColMap FColMap;
};
