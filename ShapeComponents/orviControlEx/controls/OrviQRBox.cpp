/*
 * Draws a QR code as a grid of filled squares and offers its text, version, error level and colour
 * as properties and JSON. The encoder holds the first three, so the getters read them from it, and
 * the colour is a field of the box. The setters compare with the current value, store the new one
 * and invalidate; PaintControl then reads the module matrix from the encoder. Loading bypasses the
 * setters and writes to the encoder directly.
 */
#include "OrviQRBox.h"

#include "GxShapeJson.h"
#include "QRCodeEncoder.h"

#include <algorithm>
#include <array>

using plat::JsonPtr;

namespace OrviQRBoxImpl {

// The index is the numeric error level in both directions, so the order must match TQRErrorLevel:
// "ecQuality" at index 2 is read as level 2, and level 2 is saved as that word.
const std::array<QStringView, 4> LevelWords{u"ecLow", u"ecMiddle", u"ecQuality", u"ecHigh"};

TQRErrorLevel LevelOfWord(const QString &AWord)
{
    const auto found = std::find(LevelWords.begin(), LevelWords.end(), AWord);
    // The match is exact, including case; an unknown word gives ecM.
    return found == LevelWords.end() ? ecM : TQRErrorLevel(found - LevelWords.begin());
}

std::unique_ptr<TQRCodeEncoder> NewEncoder()
{
    auto encoder = std::make_unique<TQRCodeEncoder>();
    // No blank border is part of the matrix, so the modules start right at the edge of the content
    // box.
    encoder->SetQuietZone(0);
    encoder->SetModelVersion(3);
    encoder->SetErrorLevels(ecM);
    return encoder;
}

} // namespace OrviQRBoxImpl

using namespace OrviQRBoxImpl;

const TGxShapeClass &TOrviQRBox::ClassRecord()
{
    static const TGxShapeClass record{"TOrviQRBox", &TOrviCustomPrintControl::ClassRecord(),
                                      &GxCreateShape<TOrviQRBox>, &GxBareShape<TOrviQRBox>};
    return record;
}

// Gives the box an encoder from the start, as the getters use FQRCode without a null check;
// InitDefault replaces it with a configured one.
TOrviQRBox::TOrviQRBox() : FQRCode(std::make_unique<TQRCodeEncoder>()) {}

TOrviQRBox::~TOrviQRBox() = default;

void TOrviQRBox::InitDefault()
{
    TOrviCustomPrintControl::InitDefault();
    FQRCode = NewEncoder();
    // The text goes in before Columns and Rows are read for the starting size.
    FQRCode->SetData(MakeChildName({}));
    FColor = 0xFF000000;
    // Two pixels for each module: a code of 29 columns starts 58 pixels wide.
    const float w = float(OrviRound(PixelsToWorld(2.0f * float(FQRCode->Columns()))));
    const float h = float(OrviRound(PixelsToWorld(2.0f * float(FQRCode->Rows()))));
    SetSizeFields(w, h);
    SetContentSize(w, h);
}

// ---- settings

QString TOrviQRBox::Text() const
{
    return FQRCode->Data();
}

void TOrviQRBox::SetText(const QString &AValue)
{
    if (AValue == FQRCode->Data())
        return;
    FQRCode->SetData(AValue);
    Invalidate();
}

int TOrviQRBox::ModelVersion() const
{
    return FQRCode->ModelVersion();
}

void TOrviQRBox::SetModelVersion(int AValue)
{
    if (AValue == FQRCode->ModelVersion())
        return;
    FQRCode->SetModelVersion(AValue);
    Invalidate();
}

TQRErrorLevel TOrviQRBox::ErrorLevel() const
{
    return FQRCode->ErrorLevels();
}

void TOrviQRBox::SetErrorLevel(TQRErrorLevel AValue)
{
    if (AValue == FQRCode->ErrorLevels())
        return;
    FQRCode->SetErrorLevels(AValue);
    Invalidate();
}

void TOrviQRBox::SetColor(TOrviColor AValue)
{
    if (AValue == FColor)
        return;
    FColor = AValue;
    Invalidate();
}

// ---- painting

// Edges are sums of the module size from 0, in single precision, so that
// the code covers the same pixels at every size.
void TOrviQRBox::PaintControl(TOrviCanvas *ACanvas)
{
    const int rows = FQRCode->Rows(), columns = FQRCode->Columns();
    // Without a matrix there is nothing to draw, and this also keeps the divisions below from
    // dividing by zero.
    if (rows == 0 || columns == 0 || !SetFillColor(ACanvas, FColor))
        return;
    const TOrviBounds content = GetContentRect();
    // The smaller quotient keeps the modules square and the code within both sides: 29 by 29
    // modules in 290 by 145 get min(10, 5) = 5. A module is never smaller than 1, so 29 columns in
    // a width of 20 still take 29.
    const float s = std::max(std::min(content.Width / float(columns), content.Height / float(rows)), 1.0f);
    const TOrviFrameStyle module{.Fill = FColor, .Stroke = 0, .Radius = 0};
    float top = 0;
    for (int r = 0; r < rows; ++r, top += s) {
        float left = 0;
        for (int c = 0; c < columns; ++c, left += s) {
            // The right edge is the same sum that becomes the next module's left, and the width is
            // taken as the difference of the two, so neighbours share an edge without a gap from
            // rounding.
            const float right = left + s, bottom = top + s;
            // Light modules are skipped, so whatever lies behind the box shows through them.
            if (FQRCode->GetModule(r, c))
                FrameRect(ACanvas, {content.X + left, content.Y + top, right - left, bottom - top}, module);
        }
    }
}

// ---- copies, JSON and properties

void TOrviQRBox::Assign(TGxShape *ASource)
{
    TOrviCustomPrintControl::Assign(ASource);
    // A source of another class hands over only what the base copies.
    auto *source = dynamic_cast<TOrviQRBox *>(ASource);
    if (!source || source == this)
        return;
    SetText(source->Text());
    SetModelVersion(source->ModelVersion());
    SetErrorLevel(source->ErrorLevel());
    SetColor(source->FColor);
}

void TOrviQRBox::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomPrintControl::DoSaveToJson(AJson);
    // Colour 0 and an empty text are left out; the loader passes 0 as its fallback colour.
    if (FColor != 0)
        AJson->SetString(QStringLiteral("color"), GxShapeJson::AlphaColorToHtml(FColor));
    if (!Text().isEmpty())
        AJson->SetString(QStringLiteral("text"), Text());
    AJson->SetInteger(QStringLiteral("modelVersion"), ModelVersion());
    AJson->SetString(QStringLiteral("errorLevel"), LevelWords[std::size_t(ErrorLevel())].toString());
}

void TOrviQRBox::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomPrintControl::DoLoadFromJson(AJson);
    // Written without the setters, so nothing is compared or invalidated here. A stored level word
    // that is not in the table ends as ecM.
    FColor = GxShapeJson::HtmlToAlphaColor(AJson->GetString(QStringLiteral("color")), 0);
    FQRCode->SetData(AJson->GetString(QStringLiteral("text")));
    FQRCode->SetModelVersion(int(AJson->GetInteger(QStringLiteral("modelVersion"))));
    FQRCode->SetErrorLevels(LevelOfWord(AJson->GetString(QStringLiteral("errorLevel"))));
}

void TOrviQRBox::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomPrintControl::RegisterClass(AInfo);
    AddClassProperty(AInfo, QStringLiteral("内容"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("颜色"), 14, false);
    AddClassProperty(AInfo, QStringLiteral("规模"), 2, false);
    RegisterQRLevelProperty(AInfo, QStringLiteral("容错率"));
}

TOrviVariant TOrviQRBox::GetPropertyValue(const QString &AName)
{
    if (AName == u"内容")
        return TOrviVariant(Text());
    // Passed as 64 bits because an opaque colour exceeds a signed 32-bit integer: 0xFF000000 is
    // 4278190080.
    if (AName == u"颜色")
        return TOrviVariant(std::int64_t(FColor));
    if (AName == u"规模")
        return TOrviVariant(ModelVersion());
    if (AName == u"容错率")
        return TOrviVariant(int(ErrorLevel()));
    return TOrviCustomPrintControl::GetPropertyValue(AName);
}

// A level outside the encoder's four keeps the current one.
void TOrviQRBox::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    // Text, version and level give their current value as the fallback, so the setter then sees no
    // difference and does nothing; the colour falls back to 0 instead.
    if (AName == u"内容")
        SetText(OrviVarToStr(AValue, Text()));
    else if (AName == u"颜色")
        SetColor(OrviVarToColor(AValue, 0));
    else if (AName == u"规模")
        SetModelVersion(OrviVarToInt(AValue, ModelVersion()));
    else if (AName == u"容错率")
        SetErrorLevel(TQRErrorLevel(OrviVarToEnum(AValue, ecH, ErrorLevel())));
    else
        TOrviCustomPrintControl::SetPropertyValue(AName, AValue);
}
