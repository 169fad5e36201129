/*
 * Implements property values kept as JSON and the editors that choose or check a value before it
 * reaches the instance. An aggregate or set parses the instance's text into FValue, serves its
 * sub-properties from that tree and writes compact JSON back in SaveToInstance. The colour, font
 * and paper editors share one path in ExecuteEx: read the current value with GetValueEx, start the
 * dialog from it, store the choice with SetValueEx. PrepareProperty adds the sub-properties that
 * values are later asked about, and UnprepareProperty clears them.
 */
#include "OrviPropertyEditor.h"

#include "CommonDialogs.h"
#include "CurrentPrinter.h"
#include "Exception.h"
#include "GxShapeJson.h"
#include "OrviControlTypes.h"
#include "OrviFontRecord.h"
#include "Screen.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>

#include <cmath>
#include <optional>

namespace OrviPropertyEditorImpl {

// Keeps the JSON kind, so a number stays a number; strings, arrays and objects go through
// AsString. AMember must not be null.
TOrviVariant JsonToVariant(const plat::JsonPtr &AMember)
{
    switch (AMember->Kind()) {
    case plat::TJsonKind::Null:
        return {};
    case plat::TJsonKind::Boolean:
        return AMember->AsBoolean();
    case plat::TJsonKind::Integer:
        return AMember->AsInteger();
    case plat::TJsonKind::Double:
        return AMember->AsDouble();
    case plat::TJsonKind::String:
    case plat::TJsonKind::Array:
    case plat::TJsonKind::Object:
        break;
    }
    return AMember->AsString();
}

// The member stored for a value written to a sub-property of type AType.
plat::JsonPtr MemberFor(int AType, const TOrviVariant &AValue)
{
    // The listed types hold JSON themselves, so their text is parsed and nested as a node; kept as
    // a string it would sit escaped inside the outer object. Null becomes {} or, for type 11, [],
    // so the member keeps its shape.
    switch (AType) {
    case 7:
    case 8:
    case 13:
        return AValue.IsNull() ? plat::TJsonNode::Object() : plat::TJsonNode::Parse(AValue.ToText());
    case 11:
        return AValue.IsNull() ? plat::TJsonNode::Array() : plat::TJsonNode::Parse(AValue.ToText());
    default:
        return TOrviAggPtyValue::VariantToJson(AValue);
    }
}

// A dotted member name is a path: "a.b" is member "b" of member "a".
plat::JsonPtr MemberAt(const plat::JsonPtr &AObject, const QString &APath)
{
    plat::JsonPtr node = AObject;
    for (const QString &key : APath.split(u'.')) {
        // Tested before each step, so a path through a missing member or a number ends in null: on
        // {"a":5}, "a.b" reaches 5 and stops.
        if (!node || !node->IsKind(plat::TJsonKind::Object))
            return {};
        node = node->Get(key);
    }
    return node;
}

// Members on the way that are missing or no objects become objects.
void SetMemberAt(const plat::JsonPtr &AObject, const QString &APath, const plat::JsonPtr &AValue)
{
    const QStringList keys = APath.split(u'.');
    plat::JsonPtr node = AObject;
    // Stops one key short, because the last key names the member to set. For "a.b" on {"a":5} the
    // 5 is replaced by {} and "b" is set inside it. AObject itself must not be null.
    for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
        plat::JsonPtr next = node->Get(keys[i]);
        if (!next || !next->IsKind(plat::TJsonKind::Object)) {
            next = plat::TJsonNode::Object();
            node->Set(keys[i], next);
        }
        node = next;
    }
    node->Set(keys.last(), AValue);
}

bool IsTrue(const TOrviVariant &AValue)
{
    // Text that cannot be read as a Boolean counts as false, so a bad value unticks a set member
    // instead of throwing out of WriteSubValue.
    try {
        return !AValue.IsNull() && AValue.ToBoolean();
    } catch (const EConvertError &) {
        return false;
    }
}

// The items of a delimited string list: commas and blanks separate them, an
// item in double quotes may hold both (a doubled quote is one quote).
QStringList SetItems(const QString &AText)
{
    QStringList items;
    qsizetype i = 0;
    const auto isSeparator = [](QChar AChar) { return AChar == u',' || AChar.unicode() <= u' '; };
    while (i < AText.size()) {
        // Runs of separators are skipped together, so "a,, b" gives two items and no empty one
        // between them.
        while (i < AText.size() && isSeparator(AText[i]))
            ++i;
        if (i >= AText.size())
            break;
        QString item;
        if (AText[i] == u'"') {
            for (++i; i < AText.size(); ++i) {
                // A quote ends the item unless another quote follows. Of such a pair the first is
                // skipped and the second added, so "a""b" reads as a"b.
                if (AText[i] == u'"' && (i + 1 >= AText.size() || AText[i + 1] != u'"'))
                    break;
                if (AText[i] == u'"')
                    ++i;
                item += AText[i];
            }
            // Steps over the closing quote. If the text ended without one, i is now past the end,
            // which the outer loop test still handles.
            ++i;
        } else {
            while (i < AText.size() && !isSeparator(AText[i]))
                item += AText[i++];
        }
        items << item;
    }
    return items;
}

} // namespace OrviPropertyEditorImpl

using namespace OrviPropertyEditorImpl;

// ---- typed aggregate

TOrviVariant TOrviAggPtyValueEx::ReadSubValue(TOrviClassPty *ASub)
{
    if (const plat::JsonPtr member = MemberAt(FValue, ASub->PropertyName()))
        return JsonToVariant(member);
    if (!ASub->IsAggregateProperty())
        return {};
    // Reading can change FValue here: the sub-properties below need an object to live in, and a
    // later save writes the empty object too.
    if (FValue)
        SetMemberAt(FValue, ASub->PropertyName(), plat::TJsonNode::Object());
    return QStringLiteral("{}");
}

void TOrviAggPtyValueEx::WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue)
{
    if (FValue)
        SetMemberAt(FValue, ASub->PropertyName(), MemberFor(ASub->PropertyType(), AValue));
}

std::unique_ptr<TOrviClassPtyValue> TOrviAggPtyEditorEx::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviAggPtyValueEx>(AProperty);
}

// ---- set

void TOrviSetPtyValue::LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    WriteText(AInstance ? AInstance->GetPropertyText(AProperty->PropertyName()) : QString());
}

void TOrviSetPtyValue::WriteText(const QString &AText)
{
    FValue = plat::TJsonNode::Parse(AText);
    // A null FValue is a normal state: ReadValue answers "[]", ticking a member creates the array,
    // and SaveToInstance writes nothing.
    if (FValue && !FValue->IsKind(plat::TJsonKind::Array))
        FValue = nullptr;
}

TOrviVariant TOrviSetPtyValue::ReadValue(TOrviClassPty *)
{
    return FValue ? FValue->AsJson(plat::TJsonForm::Compact) : QStringLiteral("[]");
}

int TOrviSetPtyValue::LastIndexOf(const QString &AName) const
{
    // Without an array the loop starts at -1 and does not run. Elements that are no strings are
    // passed over.
    for (int i = FValue ? FValue->Count() - 1 : -1; i >= 0; --i)
        if (FValue->At(i)->IsKind(plat::TJsonKind::String) && FValue->At(i)->AsString() == AName)
            return i;
    return -1;
}

TOrviVariant TOrviSetPtyValue::ReadSubValue(TOrviClassPty *ASub)
{
    return LastIndexOf(ASub->PropertyName()) >= 0;
}

void TOrviSetPtyValue::WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue)
{
    if (!IsTrue(AValue)) {
        // An index of 0 or more also proves that FValue is not null, so RemoveAt needs no test of
        // its own.
        const int index = LastIndexOf(ASub->PropertyName());
        if (index >= 0)
            FValue->RemoveAt(index);
        return;
    }
    if (!FValue)
        FValue = plat::TJsonNode::Array();
    // A name already present is not added again, and a new one goes to the front: ticking "b" and
    // then "a" on an empty set gives ["a","b"].
    if (LastIndexOf(ASub->PropertyName()) < 0)
        FValue->Insert(0, plat::TJsonNode::String(ASub->PropertyName()));
}

QString TOrviSetPtyValue::ReadDisplay(TOrviClassPty *AProperty)
{
    if (!FValue)
        return QStringLiteral("[]");
    QStringList captions;
    // Names that match no sub-property are left out of the text but stay in FValue.
    for (const plat::JsonPtr &name : FValue->Elements())
        if (const TOrviClassPty *member = AProperty->FindSubProperty(name->AsString()))
            captions << member->Describe();
    return u'[' + captions.join(u',') + u']';
}

void TOrviSetPtyValue::WriteDisplay(TOrviClassPty *AProperty, const QString &AText)
{
    // The old value goes first, so text without brackets, like "[]" itself, ends as an empty array
    // and not as null; SaveToInstance then stores "[]".
    FValue = plat::TJsonNode::Array();
    if (AText.size() <= 2 || !AText.startsWith(u'[') || !AText.endsWith(u']'))
        return;
    // Strips the brackets: "[A,B]" has 5 characters, and the 3 from position 1 are "A,B".
    for (const QString &item : SetItems(AText.mid(1, AText.size() - 2)))
        if (const TOrviClassPty *member = AProperty->FindSubPropertyByCaption(item))
            FValue->Append(plat::TJsonNode::String(member->PropertyName()));
}

void TOrviSetPtyValue::SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    if (FValue && AInstance)
        AInstance->SetPropertyValue(AProperty->PropertyName(), FValue->AsJson(plat::TJsonForm::Compact));
}

std::unique_ptr<TOrviClassPtyValue> TOrviBaseSetPtyEditor::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviSetPtyValue>(AProperty);
}

void TOrviBaseSetPtyEditor::PrepareProperty(TOrviClassPty *AProperty)
{
    // Entries "caption:name"; one without ":" has no name and adds nothing.
    for (int i = 0; i < AProperty->DefaultCount(); ++i) {
        const QString entry = AProperty->GetDefault(i);
        // The first colon splits: in "Left:a:b" it is at 4, so the caption is "Left" and the name
        // "a:b".
        const qsizetype colon = entry.indexOf(u':');
        if (colon >= 0)
            AProperty->AddSubProperty(entry.mid(colon + 1), entry.left(colon), ItemPropertyType(), false);
    }
}

void TOrviBaseSetPtyEditor::UnprepareProperty(TOrviClassPty *AProperty)
{
    AProperty->ClearSubProperty();
}

// ---- direct and checked editors

TOrviVariant TOrviBasePtyEditor::GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    return AInstance ? AInstance->GetPropertyValue(AProperty->PropertyName()) : TOrviVariant();
}

void TOrviBasePtyEditor::SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance)
{
    if (AInstance)
        AInstance->SetPropertyValue(AProperty->PropertyName(), AValue);
}

QString TOrviBasePtyEditor::GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    return AInstance ? AInstance->GetPropertyText(AProperty->PropertyName()) : QString();
}

void TOrviBasePtyEditor::SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText,
                                                IPropertySupport *AInstance)
{
    SetPtyValue(AProperty, AText, AInstance);
}

void TOrviBaseCheckPtyEditor::SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText,
                                                     IPropertySupport *AInstance)
{
    // The base method is called by its qualified name; a virtual call would come straight back
    // here and recurse.
    if (AInstance && CheckDisplay(AProperty->PropertyName(), AText))
        TOrviBasePtyEditor::SetPtyValueFormDisplay(AProperty, AText, AInstance);
}

bool TOrviNamePtyEditor::CheckDisplay(const QString &, const QString &AText)
{
    // The first character is required, so empty text is refused, as are "1a" and "a b". Being
    // static, the expression is built once for all calls.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(AText).hasMatch();
}

// ---- pictures

namespace OrviPropertyEditorImpl {

const QString NoPicture = QStringLiteral("空");

} // namespace OrviPropertyEditorImpl

QString TOrviPicPtyEditor::PictureFilter()
{
    return QStringLiteral("All Image File(*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png)|"
                          "*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png|JPEG Image File (*.jpg)|*.jpg|"
                          "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
                          "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|Metafiles (*.png)|*.png");
}

std::optional<QString> TOrviPicPtyEditor::ChoosePictureFile(const QString &ATitle)
{
    plat::TFileRequest request;
    request.Filter = PictureFilter();
    request.Title = ATitle;
    return plat::Dialogs().OpenFile(request);
}

bool TOrviPicPtyEditor::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const std::optional<QString> file = ChoosePictureFile(QStringLiteral("选择图片文件"));
    if (file)
        SetValueEx(this, AProperty, *file, AInstance);
    return file.has_value();
}

QString TOrviPicPtyEditor::GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    return TOrviBasePtyEditor::GetDisplay(AProperty, AInstance).isEmpty() ? NoPicture : QStringLiteral("< 图片 >");
}

void TOrviPicPtyEditor::SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText,
                                               IPropertySupport *AInstance)
{
    // The label "< 图片 >" shown by GetDisplay can come back as typed text; ignoring it keeps the
    // picture reference from being overwritten by its own label.
    if (AText.isEmpty() || AText == NoPicture)
        SetPtyValue(AProperty, QString(), AInstance);
}

// ---- colours

namespace OrviPropertyEditorImpl {

const QString NoColor = QStringLiteral("#00000000");

QColor RgbToQColor(std::uint32_t AColor)
{
    // Red is the low byte: 0x00332211 gives red 0x11, green 0x22 and blue 0x33. The top byte is
    // ignored.
    return QColor(int(AColor & 0xFF), int(AColor >> 8 & 0xFF), int(AColor >> 16 & 0xFF));
}

} // namespace OrviPropertyEditorImpl

std::optional<std::uint32_t> ChooseAlphaColor(std::uint32_t AInitialRgb)
{
    const std::optional<QColor> chosen = plat::Dialogs().ChooseColor(RgbToQColor(AInitialRgb));
    if (!chosen)
        return std::nullopt;
    // ARGB has blue in the low byte where the dialog's colour number has red, so the bytes are
    // swapped; without this red and blue would change places.
    return RGBToAlphaColor(std::uint32_t(plat::FromQColor(*chosen)));
}

std::uint32_t ColorTextToAlphaColor(const QString &AText)
{
    static const QRegularExpression colorText(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    // The pattern is tested first, so the converter is given 6 or 8 hex digits after "#". "red"
    // and "#FFF" both give 0, which as ARGB is fully transparent.
    return colorText.match(AText).hasMatch() ? GxShapeJson::HtmlToAlphaColor(AText, 0) : 0;
}

bool TOrviColorPtyEditor::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const TOrviVariant value = GetValueEx(this, AProperty, AInstance);
    // The dialog starts without the alpha, so confirming a half-transparent colour unchanged still
    // makes it opaque.
    const std::uint32_t initial = value.IsOrdinal() ? AlphaColorToColor(std::uint32_t(value.ToInt64())) : 0;
    const std::optional<std::uint32_t> chosen = ChooseAlphaColor(initial);
    if (chosen)
        SetValueEx(this, AProperty, std::int64_t(*chosen), AInstance);
    return chosen.has_value();
}

QString TOrviColorPtyEditor::GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const TOrviVariant value = GetPtyValue(AProperty, AInstance);
    return value.IsOrdinal() ? GxShapeJson::AlphaColorToHtml(std::uint32_t(value.ToInt64())) : NoColor;
}

void TOrviColorPtyEditor::SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText,
                                                 IPropertySupport *AInstance)
{
    // The 64-bit type keeps opaque colours positive: 0xFF112233 is above the largest signed 32-bit
    // number.
    SetPtyValue(AProperty, std::int64_t(ColorTextToAlphaColor(AText)), AInstance);
}

bool TOrviColorPtyEditor2::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const TOrviVariant value = GetValueEx(this, AProperty, AInstance);
    // The stored text is read by the same rules as typed text, so null or an unreadable text
    // starts the dialog at black.
    const std::uint32_t initial = value.IsNull() ? 0 : AlphaColorToColor(ColorTextToAlphaColor(value.ToText()));
    const std::optional<std::uint32_t> chosen = ChooseAlphaColor(initial);
    if (chosen)
        SetValueEx(this, AProperty, GxShapeJson::AlphaColorToHtml(*chosen), AInstance);
    return chosen.has_value();
}

QString TOrviColorPtyEditor2::GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    return GetPtyValue(AProperty, AInstance).IsNull() ? NoColor : TOrviBasePtyEditor::GetDisplay(AProperty, AInstance);
}

// ---- fonts and paper

namespace OrviPropertyEditorImpl {

// The value as a JSON object; null is "{}".
plat::JsonPtr ObjectValue(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const TOrviVariant value = TOrviClassPtyEditor::GetValueEx(AEditor, AProperty, AInstance);
    return plat::TJsonNode::Parse(value.IsNull() ? QStringLiteral("{}") : value.ToText());
}

// Hundredths of a millimetre, as the dialog counts, back in tenths (truncated).
int Tenths(double AMillimetres)
{
    // Rounding to hundredths first absorbs binary error: 2.3 * 100 is slightly below 230 and would
    // truncate to 229, then 22, while rounding gives 230 and then 23. The integer division cuts
    // the rest, so 12.78 mm gives 1278 and then 127.
    return int(std::lround(AMillimetres * 100)) / 10;
}

// Runs the page setup on APrinter with the paper in force; a cancel puts
// the printer's own layout back.
bool PageSetup(QPrinter &APrinter, TGxPrintPaper &APaper)
{
    // Taken before the size and margins are set, because those calls already change the printer,
    // which may be the current one used elsewhere.
    const QPageLayout before = APrinter.pageLayout();
    // Paper sides are tenths of a millimetre: 2100 by 2970 is 210 by 297 mm.
    if (APaper.PageWidth > 0 && APaper.PageHeight > 0)
        APrinter.setPageSize(
            QPageSize(QSizeF(APaper.PageWidth / 10.0, APaper.PageHeight / 10.0), QPageSize::Millimeter));
    APrinter.setPageMargins(QMarginsF(APaper.MarginLeft / 10.0, APaper.MarginTop / 10.0, APaper.MarginRight / 10.0,
                                      APaper.MarginBottom / 10.0),
                            QPageLayout::Millimeter);
    if (!plat::Dialogs().PageSetup(APrinter)) {
        APrinter.setPageLayout(before);
        return false;
    }
    const QPageLayout layout = APrinter.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // The page as it lies: a landscape page is wider than high.
    const QSizeF page = layout.fullRect(QPageLayout::Millimeter).size();
    // APaper is written from here on, after the dialog was accepted, so a cancel leaves it as it
    // was passed in.
    APaper.MarginLeft = Tenths(margins.left());
    APaper.MarginTop = Tenths(margins.top());
    APaper.MarginRight = Tenths(margins.right());
    APaper.MarginBottom = Tenths(margins.bottom());
    APaper.PageWidth = Tenths(page.width());
    APaper.PageHeight = Tenths(page.height());
    APaper.Landscape = layout.orientation() == QPageLayout::Landscape;
    return true;
}

} // namespace OrviPropertyEditorImpl

void TOrviFontPtyEditor2::PrepareProperty(TOrviClassPty *AProperty)
{
    // The names must equal the member names in the font's JSON, since sub-values are found by
    // property name.
    AProperty->AddSubProperty(QStringLiteral("color"), QStringLiteral("颜色"), 15, false);
    AProperty->AddSubProperty(QStringLiteral("height"), QStringLiteral("大小"), 2, false);
}

void TOrviFontPtyEditor2::UnprepareProperty(TOrviClassPty *AProperty)
{
    AProperty->ClearSubProperty();
}

bool TOrviFontPtyEditor2::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    TOrviFontRecord font;
    GxShapeJson::JsonToFont(ObjectValue(this, AProperty, AInstance), &font);
    const std::optional<plat::TFontChoice> chosen =
        plat::Dialogs().ChooseFont({font.ToQFont(), RgbToQColor(std::uint32_t(font.Color))});
    if (!chosen)
        return false;
    // The dialog knows no pitch of the system's kind: the input's stays.
    const TOrviFontPitch pitch = font.Pitch;
    font.Assign(chosen->Font);
    font.Pitch = pitch;
    // The colour is set separately because a QFont carries none.
    font.Color = plat::FromQColor(chosen->Color);
    SetValueEx(this, AProperty, GxShapeJson::FontToJson(&font)->AsJson(plat::TJsonForm::Compact), AInstance);
    return true;
}

void TOrviPagerPtyEditor::PrepareProperty(TOrviClassPty *AProperty)
{
    AProperty->AddSubProperty(QStringLiteral("w"), QStringLiteral("宽度"), 2, false);
    AProperty->AddSubProperty(QStringLiteral("h"), QStringLiteral("高度"), 2, false);
}

void TOrviPagerPtyEditor::UnprepareProperty(TOrviClassPty *AProperty)
{
    AProperty->ClearSubProperty();
}

bool TOrviPagerPtyEditor::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    TGxPrintPaper paper = OrviJsonToPaper(ObjectValue(this, AProperty, AInstance));
    QPrinter *printer = plat::CurrentPrinter::Printer();
    // Declared outside the if so that the substitute printer lives until PageSetup has returned;
    // the raw pointer owns neither printer.
    std::unique_ptr<QPrinter> pdf;
    if (!printer) {
        pdf = std::make_unique<QPrinter>();
        pdf->setOutputFormat(QPrinter::PdfFormat);
        printer = pdf.get();
    }
    if (!PageSetup(*printer, paper))
        return false;
    SetValueEx(this, AProperty, OrviPaperToJson(paper)->AsJson(plat::TJsonForm::Compact), AInstance);
    return true;
}
