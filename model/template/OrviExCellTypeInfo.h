#pragma once
// The extended kind a template field may give its grid cell: rich text, a
// barcode, a QR code or attachments. A field object carries it as
// "exCellType" (the kind's number) and "exCellTypeProp" (the kind's settings).

#include "JsonNode.h"
#include "OrviEnumNames.h"
#include "QRErrorLevel.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

enum TOrviCellTypeEx : std::uint8_t { ctNone, ctRichView, ctBarCode, ctQRCode, ctAttachment };

class TOrviExCellTypeInfo
{
public:
    virtual ~TOrviExCellTypeInfo() = default;

    virtual TOrviCellTypeEx GetCellType() const { return ctNone; }
    // The kind's own settings, or no value.
    virtual plat::JsonPtr GetPropJson() const { return {}; }
    virtual void ReadProp(const plat::JsonPtr &) {}
    virtual bool IsCustomCell() const { return false; }
    virtual std::unique_ptr<TOrviExCellTypeInfo> Clone() const = 0;

    // Reads "exCellTypeProp" of a field object.
    void ReadFromJson(const plat::JsonPtr &ACellTypeJo);
    // Writes "exCellType" and "exCellTypeProp" into a field object; nothing for ctNone.
    void SaveJson(const plat::JsonPtr &ACellTypeJo) const;
};

class TOrviRichViewTypeInfo : public TOrviExCellTypeInfo
{
public:
    TOrviCellTypeEx GetCellType() const override { return ctRichView; }
    std::unique_ptr<TOrviExCellTypeInfo> Clone() const override;
};

class TOrviAttachmentTypeInfo : public TOrviExCellTypeInfo
{
public:
    TOrviCellTypeEx GetCellType() const override { return ctAttachment; }
    std::unique_ptr<TOrviExCellTypeInfo> Clone() const override;
};

// What a barcode prints besides the bars.
enum TOrviBarcodeShowStyle : std::uint8_t { bssNone, bssCode, bssType, bssBoth };
inline constexpr TOrviEnumName<TOrviBarcodeShowStyle> OrviBarcodeShowStyleWords[] = {
    {bssNone, u"none"}, {bssCode, u"code"}, {bssType, u"type"}, {bssBoth, u"both"}};

// {"barCodeType", "dpi" (72 to 300), "modualWidth", "showStyle"}.
class TOrviBarcodeTypeInfo : public TOrviExCellTypeInfo
{
public:
    TOrviBarcodeTypeInfo();

    QString BarcodeType = QStringLiteral("CODE39");
    // Writing limits it, and the limited value stays.
    mutable int DPI;
    float ModualWidth = 0.5F;
    TOrviBarcodeShowStyle ShowText = bssCode;

    // The words compared exactly; any other word is the code style.
    static TOrviBarcodeShowStyle GetShowStyle(const QString &AOption);
    static QString GetShowStyleStr(TOrviBarcodeShowStyle AOption);

    TOrviCellTypeEx GetCellType() const override { return ctBarCode; }
    // Limits DPI to 72..300 first, and keeps the limited value.
    plat::JsonPtr GetPropJson() const override;
    void ReadProp(const plat::JsonPtr &AObj) override;
    bool IsCustomCell() const override { return true; }
    std::unique_ptr<TOrviExCellTypeInfo> Clone() const override;
};

inline constexpr TOrviEnumName<TQRErrorLevel> QRErrorLevelWords[] = {
    {ecL, u"low"}, {ecM, u"mid"}, {ecQ, u"quality"}, {ecH, u"high"}};

class TOrviQRErrorLevelHelper
{
public:
    TOrviQRErrorLevelHelper() = delete;
    // Ignoring case; ADef for any other text.
    static TQRErrorLevel GetErrorLevel(const QString &AText, TQRErrorLevel ADef);
    static QString GetErrorLevelStr(TQRErrorLevel AQRErrorLevel);
};

// {"errorLevel", "quietZone", "modelVersion"}.
class TOrviQRCodeTypeInfo : public TOrviExCellTypeInfo
{
public:
    int ModelVersion = 5;
    int QuietZone = 1;
    TQRErrorLevel ErrorLevel = ecQ;

    TOrviCellTypeEx GetCellType() const override { return ctQRCode; }
    plat::JsonPtr GetPropJson() const override;
    // Restores the defaults first.
    void ReadProp(const plat::JsonPtr &AObj) override;
    std::unique_ptr<TOrviExCellTypeInfo> Clone() const override;
};

class TOrviExCellTypeInfoBuilder
{
public:
    TOrviExCellTypeInfoBuilder() = delete;
    // The extended cell type of a field object; none without "exCellType"
    // or for a number that is no kind.
    static std::unique_ptr<TOrviExCellTypeInfo> Build(const plat::JsonPtr &ACellTypeJo);
};

class TOrviBarCodeDefineHelper
{
public:
    TOrviBarCodeDefineHelper() = delete;
    // Raises "在得到BarCode的索引时出现未知的值[<value>]" for an unknown value.
    static int GetBarCodeTypeIndex(const QString &ABarCodeValue);
    // "CODE39" for an unknown index.
    static QString GetBarCodeTypeValue(int ABarCodeIndex);
    static void GetSupportBarCodeTypeList(QStringList &AStrings);
};

// One barcode image the client asks the server to render.
struct TOrviBarCodeBuildInfo
{
    QString BarCodeType;
    QString Msg;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::int32_t DPI = 0;
    float ModualWidth = 0;
    TOrviBarcodeShowStyle ShowText = bssCode;

    QString GetCacheKey() const;
    // "barcode/<type>?msg=...&height=...&dpi=...&moduleWidth=...", the type
    // encoded as a path segment and the message in UTF-8.
    QString GetServerPath() const;
};
