#pragma once
// The image viewer's picture work: reading picture files, writing the shown
// bitmap in the format its file extension names, and turning it by a
// multiple of 90 degrees the way the viewer always has (16.16 fixed point
// over the bitmap's rows taken bottom-up), so that sizes and pixels match
// what users saved before.

#include <QtGui/QImage>

class QString;

// Reads a BMP, JPEG, GIF or PNG file; the first frame of an animation.
// Decoding is bounded by an allocation limit. Raises EReadError with the
// reader's reason when the file does not load.
QImage LoadPictureFile(const QString &AFileName);

// Writes AImage in the format of AFileName's extension, letter case
// ignored: ".jpg" JPEG, ".png" PNG, ".gif" GIF (reduced to 256 colours),
// ".bmp" bitmap. Another extension raises EPlainError "没有找到保存 %s
// 文件的存储器"; a failed write raises EWriteError and leaves any file of
// that name as it was.
void SavePictureFile(const QImage &AImage, const QString &AFileName);

// A new 32-bit bitmap of ASource turned by AAngle degrees (-90 is the
// viewer's left turn, 90 its right turn); destination pixels that fall
// outside the source take AFillColor.
QImage RotateBitmap(const QImage &ASource, double AAngle, QRgb AFillColor);
