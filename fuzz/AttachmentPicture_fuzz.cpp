// fuzz-libraries: client
//
// Reads the input as a picture cell's stored text and as picture bytes from
// the server: as an attachment description (which must read back from its
// own JSON unchanged), as the address of a stored picture, and as a picture
// stream. A picture of a shown type that does not decode may raise the
// client's exception; anything else is a fault.

#include "FuzzApplication.h"
#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"
#include "OrviException.h"
#include "OrviImageUtils.h"
#include "OrviModalForm.h"
#include "OrviResourceRule.h"
#include "OrviViewUtils.h"

#include <JsonNode.h>

#include <QtCore/QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void ReadDescription(const QString &AText)
{
    TOrviAttachmentInfo info;
    info.ReadFromJson(AText);
    info.UpdateFileID(AText);
    const QString json = info.SaveToJson();
    TOrviAttachmentInfo back;
    back.ReadFromJson(json);
    if (back.SaveToJson() != json)
        std::abort();
}

void ReadAddress(const QString &AText)
{
    static const TOrviResourceRule rules = [] {
        TOrviResourceRule rule;
        rule.ReadFromJson(plat::TJsonNode::Parse(R"([{"name": "file", "url": "/app/{templateName}/file/{fileId}"}])"));
        return rule;
    }();
    TOrviBizPageService record;
    record.Init(QStringLiteral("http://127.0.0.1/app/"), &rules, nullptr);
    QString url;
    try {
        TOrviFileUrl::Get(record, QStringLiteral("t"), url, AText);
    } catch (const Exception &) {
    }
}

void ReadPicture(const QByteArray &ABytes)
{
    QBuffer stream;
    stream.setData(ABytes);
    stream.open(QIODevice::ReadOnly);
    try {
        (void)LoadGraphicFromStream(stream);
    } catch (const EOrviException &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    // Hints are answered at once.
    SetShowModalForm([](QDialog &) { return 1; });
    const QByteArray bytes(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    const QString text = QString::fromUtf8(bytes);
    ReadDescription(text);
    ReadAddress(text);
    ReadPicture(bytes);
    return 0;
}
