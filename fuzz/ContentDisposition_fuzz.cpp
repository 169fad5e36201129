// fuzz-libraries: shell
//
// Reads the input as a Content-Disposition header, a content type and an
// answer address (three UTF-8 lines) and derives the attachment's file name
// as a download would, short of the save dialog.

#include "OrviDisPositionHandler.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)).split(u'\n');
    const QString disposition = lines.value(0), contentType = lines.value(1), url = lines.value(2);
    bool isAttachment = false;
    const QString given = TOrviDisPositionHandler::DispositionFileName(disposition, contentType, isAttachment);
    const QString name = TOrviDisPositionHandler::ProposedFileName(given, url);
    if (name.contains(u'/') || name.contains(QChar(0)))
        std::abort();
    return 0;
}
