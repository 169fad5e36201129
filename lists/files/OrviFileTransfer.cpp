/*
 * Writes downloaded content into a local file and draws a file's size into a grid cell. A save
 * runs in a fixed order: dialog, open, download, close, hint; a cancelled dialog ends it before
 * this code opens a file. The open goes through a raw POSIX descriptor that the QFile then owns,
 * so callers deal with the QFile alone.
 */
#include "OrviFileTransfer.h"

#include "OrviAttachmentBuffer.h"
#include "OrviDownloadedFiles.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviMessageLayer.h"
#include "OrviTextUtils.h"

#include <GxCanvas.h>

#include <Screen.h>

#include <QtCore/QFile>
#include <QtGui/QPainter>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

void OrviOpenForWriting(QFile &AFile, const QString &AFileName, TOrviCreateMode AMode)
{
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link; O_EXCL makes
    // it fail when a new file's name is already taken.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC
                      | (AMode == TOrviCreateMode::NewFile ? O_EXCL : O_TRUNC);
    const int fd = ::open(QFile::encodeName(AFileName).constData(), flags, 0600);
    if (fd < 0 || !AFile.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        // QFile takes over the descriptor only when its open succeeds, so a refused one is closed
        // here.
        if (fd >= 0)
            ::close(fd);
        RaiseOrviErrorFmt(QStringLiteral("无法创建文件[%1]"), AFileName);
    }
}

void OrviDownloadInto(const TOrviBizPageService &ABizPageService, const QString &AUrl, QFile &AFile)
{
    TOrviAttachmentBuffer::GetFileBuffer().GetFile(ABizPageService, AUrl, AFile,
                                                   QStringLiteral("application/octet-stream"));
    AFile.close();
}

bool OrviDownloadFileAs(const TOrviBizPageService &ABizPageService, const QString &AUrl,
                        const QString &AServerFileName, const QString &AFileType)
{
    QString fileName;
    if (!TOrviFileDlg::GetSaveFile(QString(), QString(), OrviLocalFileName(AServerFileName),
                                   OrviPlainFileSuffix(AFileType), fileName))
        return false;
    QFile file;
    OrviOpenForWriting(file, fileName, TOrviCreateMode::ReplaceFile);
    OrviDownloadInto(ABizPageService, AUrl, file);
    ShowHintMsg(QStringLiteral("下载完成"), QStringLiteral("提示"));
    return true;
}

void OrviDrawFileSize(TGxCanvas &ACanvas, const QRect &ARect, std::int64_t ASize, int ALeft)
{
    QPainter &painter = ACanvas.Painter();
    painter.save();
    painter.setFont(ACanvas.PixelFont());
    painter.setPen(plat::ToQColor(ACanvas.FontColor));
    // QRect::right() is the last pixel inside: a cell from 0 and 100 wide gives 99, so the text
    // ends at 98.
    const QRect area(QPoint(std::max(ARect.left(), ALeft), ARect.top()), QPoint(ARect.right() - 1, ARect.bottom()));
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, FormatFileSize(ASize));
    painter.restore();
}
