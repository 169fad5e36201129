#include "OrviFormShapeControl.h"

#include "OrviAttachmentBuffer.h"
#include "OrviBizField.h"
#include "OrviBizViewIntf.h"
#include "OrviExceptionMessage.h"
#include "OrviFormatDateTime.h"
#include "OrviMessageLayer.h"
#include "OrviResUtils.h"
#include "OrviResourceRule.h"
#include "OrviStream.h"
#include "OrviVariant.h"

#include <MyStreamAdapter.h>

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>

#include <limits>

// The conversions from a data cell's value to a business cell, by field type.
namespace OrviFormShapeControlConvert {

QString TextOf(const TOrviVariant &AValue)
{
    return AValue.ToText();
}

template <class T>
T ConvertOr(T ADefault, T (TOrviVariant::*AConvert)() const, const TOrviVariant &AValue)
{
    if (AValue.IsNull())
        return ADefault;
    try {
        return (AValue.*AConvert)();
    } catch (const std::exception &) {
        return ADefault;
    }
}

// Values outside 32 bits give 0, as a 32-bit integer field always did.
std::int64_t Int32Of(const TOrviVariant &AValue)
{
    const std::int64_t value = ConvertOr<std::int64_t>(0, &TOrviVariant::ToInt64, AValue);
    const bool fits = value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    return fits ? value : 0;
}

bool BooleanOf(const TOrviVariant &AValue)
{
    if (AValue.Kind() != TOrviVariant::TKind::Text)
        return ConvertOr(false, &TOrviVariant::ToBoolean, AValue);
    const QString text = TextOf(AValue);
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    bool isInteger = false;
    const qlonglong number = text.toLongLong(&isInteger);
    return isInteger && number != 0;
}

using TDateParser = bool (*)(const QString &, double &);
using TDateSetter = void (TOrviBizCell::*)(double);

// An empty text clears the cell; false for one that does not parse, which
// leaves the cell as it is.
bool StoreDateKind(TOrviBizCell &ACell, const TOrviVariant &AValue, TDateParser AParse, TDateSetter ASet)
{
    const QString text = TextOf(AValue);
    if (text.trimmed().isEmpty()) {
        ACell.SetNullValue(true);
        return true;
    }
    double value = 0;
    if (!AParse(text, value))
        return false;
    (ACell.*ASet)(value);
    return true;
}

} // namespace OrviFormShapeControlConvert

namespace Orvi_Form_ShapeControl {

namespace Convert = OrviFormShapeControlConvert;

TOrviShapeControl::~TOrviShapeControl()
{
    if (FShapeCtrl)
        FShapeCtrl->SetMonitor(nullptr);
}

void TOrviShapeControl::InitCtrl(const TspRef<IOrviData> &AShapeCtrl, IOrviFormCtrlEventBind *AEventBind)
{
    if (FShapeCtrl)
        FShapeCtrl->SetMonitor(nullptr);
    FShapeCtrl = AShapeCtrl;
    FEventBind = AEventBind;
    if (FShapeCtrl)
        FShapeCtrl->SetMonitor(this);
}

void TOrviShapeControl::UpdateCtrl()
{
    TOrviBizCell *cell = BizCell();
    if (!FShapeCtrl || !cell)
        return;
    switch (BizField()->FieldType()) {
    case lftInteger:
    case lftBigInt:
        FShapeCtrl->SetValue(cell->AsInteger());
        break;
    case lftFloat:
    case lftDouble:
        FShapeCtrl->SetValue(cell->AsFloat());
        break;
    case lftBoolean:
        FShapeCtrl->SetValue(cell->AsBoolean());
        break;
    // Controls take date-times as their texts; a null cell shows none.
    case lftDate:
        FShapeCtrl->SetValue(cell->IsNull() ? QString() : TOrviFormatDateTime::DateToStr(cell->AsDate()));
        break;
    case lftTime:
        FShapeCtrl->SetValue(cell->IsNull() ? QString() : TOrviFormatDateTime::TimeToStr(cell->AsTime()));
        break;
    case lftTimestamp:
        FShapeCtrl->SetValue(cell->IsNull() ? QString() : TOrviFormatDateTime::DateTimeToStr(cell->AsDateTime()));
        break;
    case lftImage:
        ShowPicture(*cell);
        break;
    case lftFile:
        break;
    default:
        FShapeCtrl->SetValue(cell->AsString());
        break;
    }
}

void TOrviShapeControl::ShowPicture(TOrviBizCell &ACell)
{
    const QString data = ACell.AsString();
    if (data.isEmpty() || !FormClient())
        return;
    try {
        const TOrviBizPageService service = FormClient()->CreateBizPageService();
        QString url;
        // The picture shown already is not loaded again: the document's
        // resource list stays locked until its pending load pass has been
        // handed to the main thread, so a second load from here would wait forever.
        if (!TOrviFileUrl::Get(service, FormClient()->TemplateName(), url, data) || url == FShownPicture)
            return;
        FShownPicture = url;
        const TspRef<IStream> picture =
            OrviResUtils::MemoryStream(TOrviAttachmentBuffer::GetFileBuffer().GetPicFile(service, url));
        FShapeCtrl->SetObjectValue(picture.get());
    } catch (const std::exception &E) {
        FShapeCtrl->SetValue(QStringLiteral("加载图片出错:%1").arg(ExceptionMessage(E)));
    }
}

void TOrviShapeControl::DataChanged(IOrviData *AData)
{
    TOrviBizCell *cell = BizCell();
    if (!AData || !cell)
        return;
    const TOrviVariant value = AData->GetValue();
    switch (BizField()->FieldType()) {
    case lftInteger:
        cell->SetAsInteger(Convert::Int32Of(value));
        break;
    case lftBigInt:
        cell->SetAsInteger(Convert::ConvertOr<std::int64_t>(0, &TOrviVariant::ToInt64, value));
        break;
    case lftFloat:
    case lftDouble:
        cell->SetAsFloat(Convert::ConvertOr(0.0, &TOrviVariant::ToDouble, value));
        break;
    case lftBoolean:
        cell->SetAsBoolean(Convert::BooleanOf(value));
        break;
    // A text that is no date shows the cell's value again.
    case lftDate:
        if (!Convert::StoreDateKind(*cell, value, &TOrviFormatDateTime::TryStrToDate, &TOrviBizCell::SetAsDate))
            UpdateValue();
        break;
    case lftTime:
        if (!Convert::StoreDateKind(*cell, value, &TOrviFormatDateTime::TryStrToTime, &TOrviBizCell::SetAsTime))
            UpdateValue();
        break;
    case lftTimestamp:
        if (!Convert::StoreDateKind(*cell, value, &TOrviFormatDateTime::TryStrToDateTime,
                                    &TOrviBizCell::SetAsDateTime))
            UpdateValue();
        break;
    case lftImage:
        UploadPicture(*cell, *AData);
        break;
    default:
        cell->SetAsString(Convert::TextOf(value));
        break;
    }
}

void TOrviShapeControl::UploadPicture(TOrviBizCell &ACell, IOrviData &AData)
{
    auto *picture = dynamic_cast<IStream *>(AData.GetObjectValue().get());
    if (!FormClient())
        return;
    if (!picture) {
        ACell.SetAsString(QString());
        return;
    }
    QBuffer bytes;
    bytes.open(QIODevice::ReadWrite);
    const auto adapter = spNew<TMyStreamAdapter>(&bytes, soReference);
    picture->Seek(0, STREAM_SEEK_SET, nullptr);
    picture->CopyTo(adapter.get(), std::numeric_limits<std::uint64_t>::max(), nullptr, nullptr);
    bytes.seek(0);
    try {
        QString info;
        if (TOrviAttachmentBuffer::GetFileBuffer().PostFile(FormClient()->CreateBizPageService(), bytes, info,
                                                           FormClient()->TemplateName(), QStringLiteral("pic")))
            ACell.SetAsString(info);
        else
            ShowWarningMsg(QStringLiteral("图片上传失败"), QStringLiteral("警告"));
    } catch (const std::exception &E) {
        ShowWarningMsg(QStringLiteral("图片上传出错:%1").arg(ExceptionMessage(E)), QStringLiteral("警告"));
    }
}

void TOrviShapeControl::UpdateBiz()
{
    TOrviBizCell *cell = BizCell();
    if (!FShapeCtrl || !cell)
        return;
    cell->BeginLoad();
    const auto end = qScopeGuard([cell] { cell->EndLoad(); });
    DataChanged(FShapeCtrl.get());
}

} // namespace Orvi_Form_ShapeControl
