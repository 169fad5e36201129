/*
 * Converts attachment details to JSON text and back; both the reader and the upload answer go
 * through one parse helper, which yields a node only for a JSON object.
 */
#include "OrviAttachmentInfo.h"

#include <JsonNode.h>

namespace OrviAttachmentInfoImpl {

plat::JsonPtr ObjectOf(const QString &AJson)
{
    plat::JsonPtr value = plat::TJsonNode::Parse(AJson);
    return value && value->IsKind(plat::TJsonKind::Object) ? value : plat::JsonPtr();
}

} // namespace OrviAttachmentInfoImpl

// A parsed object overwrites all six fields: reading {"fileId":"7"} into a filled record leaves
// FileID "7", FileSize 0 and the other texts empty.
void TOrviAttachmentInfo::ReadFromJson(const QString &AJson)
{
    const plat::JsonPtr info = OrviAttachmentInfoImpl::ObjectOf(AJson);
    if (!info)
        return;
    FileID = info->GetString(QStringLiteral("fileId"));
    FileName = info->GetString(QStringLiteral("fileName"));
    SrcFile = info->GetString(QStringLiteral("srcFile"));
    FileType = info->GetString(QStringLiteral("fileType"));
    FileSize = info->GetInteger(QStringLiteral("fileSize"));
    Owner = info->GetString(QStringLiteral("owner"));
}

QString TOrviAttachmentInfo::SaveToJson() const
{
    const plat::JsonPtr info = plat::TJsonNode::Object();
    info->SetString(QStringLiteral("fileId"), FileID);
    info->SetString(QStringLiteral("fileName"), FileName);
    info->SetString(QStringLiteral("srcFile"), SrcFile);
    info->SetString(QStringLiteral("fileType"), FileType);
    info->SetInteger(QStringLiteral("fileSize"), FileSize);
    info->SetString(QStringLiteral("owner"), Owner);
    return info->AsJson(plat::TJsonForm::Escaped);
}

void TOrviAttachmentInfo::UpdateFileID(const QString &AAnswer)
{
    // Only an answer that is no object keeps the old ID; an object without "fileId" reads as empty
    // text and clears it.
    if (const plat::JsonPtr answer = OrviAttachmentInfoImpl::ObjectOf(AAnswer))
        FileID = answer->GetString(QStringLiteral("fileId"));
}
