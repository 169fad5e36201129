/*
 * Loads and saves automatic number definitions, whose text is built from an ordered list of format
 * pieces. Loading reads the common keys through the base class, then the flags, the parameter list
 * and the pieces; each element's "type" word picks the piece class that reads its other keys.
 * Saving goes through the pieces in list order, so that order must be kept. A new kind of piece
 * needs the same type word in its constructor and in NewFormat, or its saved form cannot be loaded
 * again.
 */
#include "OrviAutoCodeDefine.h"

#include "OrviFieldParam.h"

// Shared by the pieces that store one string: a text piece holding "INV-" becomes
// {"type":"text","value":"INV-"}.
plat::JsonPtr TOrviAutoCodeFormat::FormatJo(const QString &AKey, const QString &AValue) const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("type"), FFormatType);
    result->SetString(AKey, AValue);
    return result;
}

void TOrviAutoCodeTextFormat::ReadFromJson(const plat::JsonPtr &AFormatJo)
{
    AFormatJo->ReadString(QStringLiteral("value"), Value);
}

void TOrviAutoCodeSystemVarFormat::ReadFromJson(const plat::JsonPtr &AFormatJo)
{
    AFormatJo->ReadString(QStringLiteral("name"), SystemVarName);
}

void TOrviAutoCodeDateFormat::ReadFromJson(const plat::JsonPtr &AFormatJo)
{
    AFormatJo->ReadString(QStringLiteral("format"), FormatStr);
}

// Builds its object without FormatJo, because the digits are stored as an integer and FormatJo
// writes a single string.
plat::JsonPtr TOrviAutoCodeNumberFormat::ToJoson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("type"), FormatType());
    result->SetInteger(QStringLiteral("digits"), Digits);
    // The server pads with zeros whatever the stored placeholder says.
    result->SetString(QStringLiteral("placeholder"), QStringLiteral("0"));
    return result;
}

void TOrviAutoCodeNumberFormat::ReadFromJson(const plat::JsonPtr &AFormatJo)
{
    AFormatJo->ReadInteger(QStringLiteral("digits"), Digits);
    AFormatJo->ReadString(QStringLiteral("placeholder"), PlaceHolder);
}

void TOrviAutoCodeParamFormat::ReadFromJson(const plat::JsonPtr &AFormatJo)
{
    AFormatJo->ReadString(QStringLiteral("name"), Param);
}

TOrviAutoCodeDefine::TOrviAutoCodeDefine() : FParamManager(std::make_unique<TOrviFieldParamManager>()) {}

// Defined here, where OrviFieldParam.h is included: the unique_ptr needs the complete manager type
// to delete it, and the headers only forward-declare it.
TOrviAutoCodeDefine::~TOrviAutoCodeDefine() = default;

plat::JsonPtr TOrviAutoCodeDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->SetBoolean(QStringLiteral("isProtected"), IsProtected);
    result->SetBoolean(QStringLiteral("isCreateOnSave"), IsCreateOnSave);
    result->SetBoolean(QStringLiteral("seqenceByText"), SeqenceByText);
    result->SetBoolean(QStringLiteral("keepContinuous"), KeepContinuous);
    result->Set(QStringLiteral("paramList"), FParamManager->SaveToJson());
    plat::JsonPtr formats = plat::TJsonNode::Array();
    for (const TOrviAutoCodeFormat *format : FFormatList)
        formats->Append(format->ToJoson());
    result->Set(QStringLiteral("formatList"), formats);
    return result;
}

void TOrviAutoCodeDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    ReadFormKeys(AJson);
    IsProtected = AJson->GetBoolean(QStringLiteral("isProtected"));
    // The default is set again before the read, so an object that is read twice does not keep an
    // old false when the key is absent.
    IsCreateOnSave = true;
    AJson->ReadBoolean(QStringLiteral("isCreateOnSave"), IsCreateOnSave);
    SeqenceByText = true;
    AJson->ReadBoolean(QStringLiteral("seqenceByText"), SeqenceByText);
    KeepContinuous = AJson->GetBoolean(QStringLiteral("keepContinuous"));
    // Without "paramList" the parameters already held stay, whereas the format list below is
    // replaced on each read.
    if (AJson->Contains(QStringLiteral("paramList")))
        FParamManager->ReadFromJson(AJson->Get(QStringLiteral("paramList")));
    ReadFormatList(AJson->Get(QStringLiteral("formatList")));
    FCurSeqenceNumber = int(AJson->GetInteger(QStringLiteral("currentNumber")));
    QString name;
    if (AJson->ReadString(QStringLiteral("name"), name))
        SetName(name);
}

namespace OrviAutoCodeDefineImpl {

// Type words are compared with case, so "Text" matches no piece and gives null.
std::unique_ptr<TOrviAutoCodeFormat> NewFormat(const QString &AType)
{
    if (AType == u"text")
        return std::make_unique<TOrviAutoCodeTextFormat>();
    if (AType == u"curDate")
        return std::make_unique<TOrviAutoCodeDateFormat>();
    if (AType == u"systemVar")
        return std::make_unique<TOrviAutoCodeSystemVarFormat>();
    if (AType == u"number")
        return std::make_unique<TOrviAutoCodeNumberFormat>();
    if (AType == u"param")
        return std::make_unique<TOrviAutoCodeParamFormat>();
    return nullptr;
}

} // namespace OrviAutoCodeDefineImpl

void TOrviAutoCodeDefine::ReadFormatList(const plat::JsonPtr &AFormatListJo)
{
    // Cleared before the null check, so a definition without "formatList" ends with no pieces.
    FFormatList.Clear();
    if (!AFormatListJo)
        return;
    for (const plat::JsonPtr &formatJo : AFormatListJo->Elements()) {
        std::unique_ptr<TOrviAutoCodeFormat> format =
            OrviAutoCodeDefineImpl::NewFormat(formatJo->GetString(QStringLiteral("type")));
        // An unknown piece is left out and the rest still load: text, "foo", number gives two
        // pieces, and a later save writes those two.
        if (!format)
            continue;
        format->ReadFromJson(formatJo);
        FFormatList.Add(std::move(format));
    }
}
