#pragma once
// The description of one uploaded file that a form keeps for an attachment
// or a picture cell, as one compact JSON object of six keys ("fileId",
// "fileName", "srcFile", "fileType", "fileSize", "owner") with every
// character outside ASCII written as a \u escape. Reading is total: a text
// that is not a JSON object changes nothing, a missing key reads as empty
// text or 0, and a number where a text belongs reads as its digits.

#include <QtCore/QString>

#include <cstdint>

class TOrviAttachmentInfo
{
public:
    QString FileID;
    QString FileName;
    // The local path the file was uploaded from.
    QString SrcFile;
    // The type or extension that picks the file's icon.
    QString FileType;
    std::int64_t FileSize = 0;
    QString Owner;

    void ReadFromJson(const QString &AJson);
    QString SaveToJson() const;
    // Takes "fileId" from the server's answer to an upload.
    void UpdateFileID(const QString &AAnswer);
};
