#pragma once
// What the file pages share: writing a downloaded file without following a
// link, downloading a stored file into a file the user chooses, and the
// size text of a file drawn into a grid cell. Main thread.

#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>

class QFile;
class TGxCanvas;
struct TOrviBizPageService;

enum class TOrviCreateMode { NewFile, ReplaceFile };

// AFileName opened for writing with mode 0600, never through a link; a new
// file must not exist yet. Raises "无法创建文件[<name>]".
void OrviOpenForWriting(QFile &AFile, const QString &AFileName, TOrviCreateMode AMode);
// Downloads AUrl (accepting "application/octet-stream") into AFile and
// closes it; download failures pass.
void OrviDownloadInto(const TOrviBizPageService &ABizPageService, const QString &AUrl, QFile &AFile);
// The save dialog (asking before overwriting) proposes the server's name
// as one path component with the plain type as default extension; the
// chosen file gets AUrl's content, then "下载完成" is shown. False when the
// user cancelled; failures pass.
bool OrviDownloadFileAs(const TOrviBizPageService &ABizPageService, const QString &AUrl,
                        const QString &AServerFileName, const QString &AFileType);
// The size text of FormatFileSize right-aligned one pixel from the right
// edge of ARect, not left of ALeft, centred vertically, in the canvas's
// font and colour.
void OrviDrawFileSize(TGxCanvas &ACanvas, const QRect &ARect, std::int64_t ASize, int ALeft);
