#pragma once
// An automatic number (kind 1): the pieces its text is made of, in order
// (fixed text, a system variable, the current date in a format, the
// sequence number of a width, a parameter value), and the sequence rules.
// The server makes the numbers; the client keeps the definition. Keys after
// the common definition keys: "isProtected", "isCreateOnSave" (absent:
// true), "seqenceByText" (absent: true), "keepContinuous", "paramList",
// "formatList" [{"type": word, the piece's own keys}]; "currentNumber" is
// read, never written, because only the server advances it.

#include "OrviDataSpecDefine.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class TOrviAutoCodeFormat
{
public:
    virtual ~TOrviAutoCodeFormat() = default;
    const QString &FormatType() const { return FFormatType; }
    virtual plat::JsonPtr ToJoson() const = 0;
    virtual void ReadFromJson(const plat::JsonPtr &AFormatJo) = 0;

protected:
    explicit TOrviAutoCodeFormat(const QString &AFormatType) : FFormatType(AFormatType) {}
    // {"type": the type word, AKey: AValue}.
    plat::JsonPtr FormatJo(const QString &AKey, const QString &AValue) const;

private:
    QString FFormatType;
};

// "text": {"value"}.
class TOrviAutoCodeTextFormat : public TOrviAutoCodeFormat
{
public:
    TOrviAutoCodeTextFormat() : TOrviAutoCodeFormat(QStringLiteral("text")) {}
    QString Value;
    plat::JsonPtr ToJoson() const override { return FormatJo(QStringLiteral("value"), Value); }
    void ReadFromJson(const plat::JsonPtr &AFormatJo) override;
};

// "systemVar": {"name"}.
class TOrviAutoCodeSystemVarFormat : public TOrviAutoCodeFormat
{
public:
    TOrviAutoCodeSystemVarFormat() : TOrviAutoCodeFormat(QStringLiteral("systemVar")) {}
    QString SystemVarName;
    plat::JsonPtr ToJoson() const override { return FormatJo(QStringLiteral("name"), SystemVarName); }
    void ReadFromJson(const plat::JsonPtr &AFormatJo) override;
};

// "curDate": {"format"}.
class TOrviAutoCodeDateFormat : public TOrviAutoCodeFormat
{
public:
    TOrviAutoCodeDateFormat() : TOrviAutoCodeFormat(QStringLiteral("curDate")) {}
    QString FormatStr;
    plat::JsonPtr ToJoson() const override { return FormatJo(QStringLiteral("format"), FormatStr); }
    void ReadFromJson(const plat::JsonPtr &AFormatJo) override;
};

// "number": {"digits", "placeholder"}; the placeholder is always written "0".
class TOrviAutoCodeNumberFormat : public TOrviAutoCodeFormat
{
public:
    TOrviAutoCodeNumberFormat() : TOrviAutoCodeFormat(QStringLiteral("number")) {}
    int Digits = 0;
    QString PlaceHolder = QStringLiteral("0");
    plat::JsonPtr ToJoson() const override;
    void ReadFromJson(const plat::JsonPtr &AFormatJo) override;
};

// "param": {"name"}.
class TOrviAutoCodeParamFormat : public TOrviAutoCodeFormat
{
public:
    TOrviAutoCodeParamFormat() : TOrviAutoCodeFormat(QStringLiteral("param")) {}
    QString Param;
    plat::JsonPtr ToJoson() const override { return FormatJo(QStringLiteral("name"), Param); }
    void ReadFromJson(const plat::JsonPtr &AFormatJo) override;
};

class TOrviAutoCodeDefine : public TOrviDataSpecDefine
{
public:
    TOrviAutoCodeDefine();
    ~TOrviAutoCodeDefine() override;

    bool IsCreateOnSave = true;
    bool IsProtected = false;
    bool SeqenceByText = true;
    bool KeepContinuous = false;
    TOrviList<TOrviAutoCodeFormat> &FormatList() { return FFormatList; }
    int CurSeqenceNumber() const { return FCurSeqenceNumber; }

    TOrviDataSpecType GetDataSpecType() const override { return lrtAutoCode; }
    TOrviFieldParamManager &GetParamManager() override { return *FParamManager; }

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AJson) override;

private:
    void ReadFormatList(const plat::JsonPtr &AFormatListJo);

    std::unique_ptr<TOrviFieldParamManager> FParamManager;
    TOrviList<TOrviAutoCodeFormat> FFormatList;
    int FCurSeqenceNumber = 0;
};
