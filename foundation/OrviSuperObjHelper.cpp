#include "OrviSuperObjHelper.h"

#include "CodePage.h"
#include "OrviDelimitedText.h"
#include "OrviException.h"
#include "OrviText_p.h"
#include "spOnlyReadStream.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <QtCore/QStringList>


using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;

namespace {

QString DecodeText(const QByteArray &ABytes, std::optional<QStringConverter::Encoding> AEncoding)
{
    if (const auto bom = QStringConverter::encodingForData(ABytes))
        AEncoding = bom;
    if (!AEncoding)
        return TrimBlanks(plat::FromAnsi(ABytes));
    // The decoder drops a leading byte-order mark.
    QStringDecoder decoder(*AEncoding);
    return TrimBlanks(decoder.decode(ABytes));
}

int FirstInteger(const JsonPtr &AParent, const QString &AShortKey, const QString &ALongKey, int ADefault)
{
    if (!AParent)
        return ADefault;
    int result = ADefault;
    if (!AParent->ReadInteger(AShortKey, result))
        AParent->ReadInteger(ALongKey, result);
    return result;
}

JsonPtr FirstMember(const JsonPtr &AParent, const QString &AShortKey, const QString &ALongKey)
{
    if (!AParent)
        return {};
    JsonPtr result = AParent->Get(AShortKey);
    return result ? result : AParent->Get(ALongKey);
}

// The member when the object has it and it is not null.
JsonPtr PresentMember(const JsonPtr &AObj, const QString &AProp)
{
    if (!AObj)
        return {};
    JsonPtr value = AObj->Get(AProp);
    return value && !value->IsNull() ? value : JsonPtr();
}

plat::TRect RectFromArray(const TJsonNode &AArray)
{
    const auto at = [&](int AIndex) {
        const JsonPtr element = AArray.At(AIndex);
        return element ? int(element->AsInteger()) : 0;
    };
    switch (AArray.Count()) {
    case 1: return {at(0), at(0), at(0), at(0)};
    case 2: return {at(0), at(1), at(0), at(1)};
    case 3: return {at(0), at(2), at(1), at(2)};
    default: return {at(0), at(1), at(2), at(3)};
    }
}

plat::TRect RectFromObject(const TJsonNode &AObject)
{
    return {int(AObject.GetInteger(QStringLiteral("left"))), int(AObject.GetInteger(QStringLiteral("top"))),
            int(AObject.GetInteger(QStringLiteral("right"))), int(AObject.GetInteger(QStringLiteral("bottom")))};
}

[[noreturn]] void RaisePropMissing(const QString &APropName)
{
    RaiseOrviErrorFmt(QStringLiteral("读取属性[%1]不存在,请检查!"), APropName);
}

} // namespace

JsonPtr TOrviSuperObjHelper::LoadFromFile(const QString &AFileName, std::optional<QStringConverter::Encoding> AEncoding)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QFileInfo(AFileName).absoluteFilePath(), file.errorString()));
    const QString text = DecodeText(file.readAll(), AEncoding);
    if (text.isEmpty())
        throw EOrviTopException::CreateFmt(QStringLiteral("%1为空文件"), false, AFileName);
    return TJsonNode::Parse(text);
}

JsonPtr TOrviSuperObjHelper::LoadFromStream(QIODevice *AStream)
{
    if (!AStream || AStream->size() == 0)
        return {};
    const QString text = DecodeText(AStream->readAll(), std::nullopt);
    if (text.isEmpty())
        throw EOrviTopException(QStringLiteral("%JSON内容为空"), false);
    return TJsonNode::Parse(text);
}

void TOrviSuperObjHelper::SaveToFile(const JsonPtr &AJson, const QString &AFileName,
                                     QStringConverter::Encoding AEncoding)
{
    const QString text = AJson ? AJson->AsJson(plat::TJsonForm::Compact) : QString();
    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    QStringEncoder encoder(AEncoding);
    const QByteArray bytes = encoder.encode(text);
    // Written beside and renamed over, so that a failed write keeps the old file.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(QFileInfo(AFileName).absoluteFilePath(), file.errorString()));
}

bool TOrviSuperObjHelper::SafeSaveToFile(const JsonPtr &AJson, const QString &AFileName,
                                         QStringConverter::Encoding AEncoding)
{
    try {
        SaveToFile(AJson, AFileName, AEncoding);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

JsonPtr TOrviSuperObjHelper::GetArrayJo(const QStringList &AStrings)
{
    JsonPtr result = TJsonNode::Array();
    for (const QString &item : AStrings)
        result->Append(TJsonNode::String(item));
    return result;
}

JsonPtr TOrviSuperObjHelper::GetArrayJo(const QString &AText)
{
    QStringList items;
    SplitDelimitedText(AText, u',', &items, TOrviTrim::Trim);
    return GetArrayJo(items);
}

void TOrviSuperObjHelper::GetStrsInJsonAry(QStringList &AValueList, const JsonPtr &AValueJsonAry)
{
    AValueList.clear();
    if (!AValueJsonAry)
        return;
    for (const JsonPtr &element : AValueJsonAry->Elements())
        AValueList.append(element->IsNull() ? QString() : element->AsString());
}

JsonPtr TOrviSuperObjHelper::GetJsonPropNameAry(const JsonPtr &AObjJson)
{
    if (!AObjJson)
        return {};
    if (!AObjJson->IsKind(TJsonKind::Object))
        throw EOrviTopException(QStringLiteral("json对象不是Object类型"), false);
    JsonPtr result = TJsonNode::Array();
    for (const plat::TJsonMember &member : AObjJson->Members())
        result->Append(TJsonNode::String(member.Key));
    return result;
}

int TOrviSuperObjHelper::GetWidth(const JsonPtr &AParentJO, int ADefault)
{
    return FirstInteger(AParentJO, QStringLiteral("w"), QStringLiteral("width"), ADefault);
}

int TOrviSuperObjHelper::GetHeight(const JsonPtr &AParentJO, int ADefault)
{
    return FirstInteger(AParentJO, QStringLiteral("h"), QStringLiteral("height"), ADefault);
}

int TOrviSuperObjHelper::GetLeft(const JsonPtr &AParentJO, int ADefault)
{
    return FirstInteger(AParentJO, QStringLiteral("x"), QStringLiteral("left"), ADefault);
}

int TOrviSuperObjHelper::GetTop(const JsonPtr &AParentJO, int ADefault)
{
    return FirstInteger(AParentJO, QStringLiteral("y"), QStringLiteral("top"), ADefault);
}

JsonPtr TOrviSuperObjHelper::GetWidthJo(const JsonPtr &AParentJO)
{
    return FirstMember(AParentJO, QStringLiteral("w"), QStringLiteral("width"));
}

JsonPtr TOrviSuperObjHelper::GetHeightJo(const JsonPtr &AParentJO)
{
    return FirstMember(AParentJO, QStringLiteral("h"), QStringLiteral("height"));
}

JsonPtr TOrviSuperObjHelper::GetLeftJo(const JsonPtr &AParentJO)
{
    return FirstMember(AParentJO, QStringLiteral("x"), QStringLiteral("left"));
}

JsonPtr TOrviSuperObjHelper::GetTopJo(const JsonPtr &AParentJO)
{
    return FirstMember(AParentJO, QStringLiteral("y"), QStringLiteral("top"));
}

bool TOrviSuperObjHelper::IsObject(const JsonPtr &AData)
{
    return AData && AData->IsKind(TJsonKind::Object);
}

bool TOrviSuperObjHelper::IsNullInAry(const JsonPtr &AAryJo, int AIndex)
{
    const JsonPtr element = AAryJo ? AAryJo->At(AIndex) : JsonPtr();
    return !element || element->IsNull();
}

bool TOrviSuperObjHelper::IsEmptyInAry(const JsonPtr &AAryJo, int AIndex)
{
    if (IsNullInAry(AAryJo, AIndex))
        return true;
    const JsonPtr element = AAryJo->At(AIndex);
    return element->IsKind(TJsonKind::String) && element->AsString().isEmpty();
}

bool TOrviSuperObjHelper::ReadFromJsonPropAsBool(const JsonPtr &AObjJo, const QString &APropName, bool &AValue)
{
    if (!AObjJo || !AObjJo->Contains(APropName))
        return false;
    AValue = AObjJo->GetBoolean(APropName);
    return true;
}

bool TOrviSuperObjHelper::ReadFromJsonPropAsInt(const JsonPtr &AObjJo, const QString &APropName, int &AValue)
{
    if (!AObjJo || !AObjJo->Contains(APropName))
        return false;
    AValue = int(AObjJo->GetInteger(APropName));
    return true;
}

bool TOrviSuperObjHelper::ReadFromJsonPropAsStr(const JsonPtr &AObjJo, const QString &APropName, QString &AValue,
                                                TOrviRaise ARaise)
{
    if (AObjJo && AObjJo->Contains(APropName)) {
        AValue = AObjJo->GetString(APropName);
        return true;
    }
    if (ARaise == TOrviRaise::Yes)
        RaisePropMissing(APropName);
    return false;
}

bool TOrviSuperObjHelper::ReadFromJsonPropAsRect(const JsonPtr &AObjJo, const QString &APropName, plat::TRect &AValue,
                                                 TOrviRaise ARaise)
{
    const JsonPtr member = AObjJo ? AObjJo->Get(APropName) : JsonPtr();
    if (!member) {
        if (ARaise == TOrviRaise::Yes)
            RaisePropMissing(APropName);
        return false;
    }
    if (member->IsKind(TJsonKind::Array))
        AValue = RectFromArray(*member);
    else if (member->IsKind(TJsonKind::Object))
        AValue = RectFromObject(*member);
    return true;
}

void TOrviSuperObjHelper::WriteRectArg(const JsonPtr &AObjJson, const QString &AProp, const plat::TRect &AValue)
{
    if (!AObjJson)
        return;
    JsonPtr sides = TJsonNode::Array();
    for (const int side : {AValue.Left, AValue.Top, AValue.Right, AValue.Bottom})
        sides->Append(TJsonNode::Integer(side));
    AObjJson->Set(AProp, sides);
}

void TOrviSuperObjHelper::WriteRectObj(const JsonPtr &AObjJson, const QString &AProp, const plat::TRect &AValue)
{
    if (!AObjJson)
        return;
    JsonPtr sides = TJsonNode::Object();
    sides->SetInteger(QStringLiteral("left"), AValue.Left);
    sides->SetInteger(QStringLiteral("right"), AValue.Right);
    sides->SetInteger(QStringLiteral("top"), AValue.Top);
    sides->SetInteger(QStringLiteral("bottom"), AValue.Bottom);
    AObjJson->Set(AProp, sides);
}

void TOrviSuperObjHelper::WriteBoolIfTrue(const JsonPtr &AObjJson, const QString &AProp, bool AValue)
{
    if (!AObjJson)
        return;
    if (AValue)
        AObjJson->SetBoolean(AProp, true);
}

void TOrviSuperObjHelper::WriteBoolIfFalse(const JsonPtr &AObjJson, const QString &AProp, bool AValue)
{
    if (!AObjJson)
        return;
    if (!AValue)
        AObjJson->SetBoolean(AProp, false);
}

void TOrviSuperObjHelper::WriteIntIfNonZero(const JsonPtr &AObjJson, const QString &AProp, std::int64_t AValue)
{
    if (!AObjJson)
        return;
    if (AValue != 0)
        AObjJson->SetInteger(AProp, AValue);
}

bool TOrviSuperObjHelper::OptBooleanProp(const JsonPtr &AObjJson, const QString &AProp, bool ADefault)
{
    const JsonPtr value = PresentMember(AObjJson, AProp);
    return value ? value->AsBoolean() : ADefault;
}

int TOrviSuperObjHelper::OptIntProp(const JsonPtr &AObjJson, const QString &AProp, int ADefault)
{
    const JsonPtr value = PresentMember(AObjJson, AProp);
    return value ? int(value->AsInteger()) : ADefault;
}

std::int64_t TOrviSuperObjHelper::OptIntProp(const JsonPtr &AObjJson, const QString &AProp, std::int64_t ADefault)
{
    const JsonPtr value = PresentMember(AObjJson, AProp);
    return value ? value->AsInteger() : ADefault;
}

double TOrviSuperObjHelper::OptDoubleProp(const JsonPtr &AObjJson, const QString &AProp, double ADefault)
{
    const JsonPtr value = PresentMember(AObjJson, AProp);
    return value ? value->AsDouble() : ADefault;
}

QString TOrviSuperObjHelper::OptStringProp(const JsonPtr &AObjJson, const QString &AProp, const QString &ADefault)
{
    const JsonPtr value = PresentMember(AObjJson, AProp);
    return value ? value->AsString() : ADefault;
}
