#pragma once
// Class-level helpers on the JSON tree that every persisted object uses:
// loading and saving files and streams, optional members with defaults,
// geometry members under short or long keys, rectangles in shorthand form
// and arrays of strings. The text form of a value is TJsonNode::AsString.

#include "JsonNode.h"
#include "Rect.h"

#include <QtCore/QString>
#include <QtCore/QStringConverter>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>

class QIODevice;

enum class TOrviRaise { No, Yes };


class TOrviSuperObjHelper
{
public:
    // The encoding comes from a byte-order mark (skipped), else AEncoding,
    // else the ANSI code page. Blank text raises EOrviTopException "<file>为空文件";
    // text that does not parse gives no value. A file that cannot be opened
    // raises EFOpenError.
    static plat::JsonPtr LoadFromFile(const QString &AFileName,
                                      std::optional<QStringConverter::Encoding> AEncoding = std::nullopt);
    // No value for an absent or empty stream; otherwise the bytes from the
    // current position on, decoded as LoadFromFile does.
    static plat::JsonPtr LoadFromStream(QIODevice *AStream);

    // Writes the compact text without byte-order mark, creating the folder
    // when missing. Raises EWriteError when the file cannot be written.
    static void SaveToFile(const plat::JsonPtr &AJson, const QString &AFileName,
                           QStringConverter::Encoding AEncoding = QStringConverter::Utf8);
    // SaveToFile with every exception swallowed; returns whether it wrote.
    static bool SafeSaveToFile(const plat::JsonPtr &AJson, const QString &AFileName,
                               QStringConverter::Encoding AEncoding = QStringConverter::Utf8);

    static plat::JsonPtr GetArrayJo(const QStringList &AStrings);
    // AText split at "," with its items trimmed.
    static plat::JsonPtr GetArrayJo(const QString &AText);
    // Clears AValueList, then adds the text form of every element.
    static void GetStrsInJsonAry(QStringList &AValueList, const plat::JsonPtr &AValueJsonAry);
    // The keys of an object; no value for no value. Raises EOrviTopException
    // "json对象不是Object类型" for anything but an object.
    static plat::JsonPtr GetJsonPropNameAry(const plat::JsonPtr &AObjJson);

    // The integer member under the short key ("w", "h", "x", "y"), else the
    // long one ("width", "height", "left", "top"), else ADefault.
    static int GetWidth(const plat::JsonPtr &AParentJO, int ADefault);
    static int GetHeight(const plat::JsonPtr &AParentJO, int ADefault);
    static int GetLeft(const plat::JsonPtr &AParentJO, int ADefault);
    static int GetTop(const plat::JsonPtr &AParentJO, int ADefault);
    static plat::JsonPtr GetWidthJo(const plat::JsonPtr &AParentJO);
    static plat::JsonPtr GetHeightJo(const plat::JsonPtr &AParentJO);
    static plat::JsonPtr GetLeftJo(const plat::JsonPtr &AParentJO);
    static plat::JsonPtr GetTopJo(const plat::JsonPtr &AParentJO);

    static bool IsObject(const plat::JsonPtr &AData);
    static bool IsNullInAry(const plat::JsonPtr &AAryJo, int AIndex);
    static bool IsEmptyInAry(const plat::JsonPtr &AAryJo, int AIndex);

    // Each returns whether the member exists (null members included).
    static bool ReadFromJsonPropAsBool(const plat::JsonPtr &AObjJo, const QString &APropName, bool &AValue);
    static bool ReadFromJsonPropAsInt(const plat::JsonPtr &AObjJo, const QString &APropName, int &AValue);
    // A missing object or member raises EOrviException
    // "读取属性[<name>]不存在,请检查!" with Yes, else returns false.
    static bool ReadFromJsonPropAsStr(const plat::JsonPtr &AObjJo, const QString &APropName, QString &AValue,
                                      TOrviRaise ARaise);
    // [all], [left/right, top/bottom], [left, right, top/bottom],
    // [left, top, right, bottom] or {"left","top","right","bottom"}; a member
    // of another kind leaves AValue alone and still counts as read.
    static bool ReadFromJsonPropAsRect(const plat::JsonPtr &AObjJo, const QString &APropName, plat::TRect &AValue,
                                       TOrviRaise ARaise);
    static void WriteRectArg(const plat::JsonPtr &AObjJson, const QString &AProp, const plat::TRect &AValue);
    static void WriteRectObj(const plat::JsonPtr &AObjJson, const QString &AProp, const plat::TRect &AValue);

    static void WriteBoolIfTrue(const plat::JsonPtr &AObjJson, const QString &AProp, bool AValue);
    static void WriteBoolIfFalse(const plat::JsonPtr &AObjJson, const QString &AProp, bool AValue);
    static void WriteIntIfNonZero(const plat::JsonPtr &AObjJson, const QString &AProp, std::int64_t AValue);

    // The member's value, or ADefault when the object or member is absent.
    static bool OptBooleanProp(const plat::JsonPtr &AObjJson, const QString &AProp, bool ADefault);
    static int OptIntProp(const plat::JsonPtr &AObjJson, const QString &AProp, int ADefault);
    static std::int64_t OptIntProp(const plat::JsonPtr &AObjJson, const QString &AProp, std::int64_t ADefault);
    static double OptDoubleProp(const plat::JsonPtr &AObjJson, const QString &AProp, double ADefault);
    static QString OptStringProp(const plat::JsonPtr &AObjJson, const QString &AProp, const QString &ADefault);
};
