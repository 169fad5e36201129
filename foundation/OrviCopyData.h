#pragma once
// Sending texts, lists and streams to a window as WM_COPYDATA, in the form
// that TOrviMsgReceiver decodes. Each returns the window's result.

#include <Window.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>

// dwData = ACode; the percent-encoded text as UTF-16.
plat::LRESULT SendCopyDataString(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QString &AText);
// The same within ATimeoutMs; none when the window did not answer in time.
std::optional<plat::LRESULT> SendCopyDataStringWithin(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam,
                                                      const QString &AText, int ATimeoutMs);
// The lines, each percent-encoded and followed by CR LF, as one text.
plat::LRESULT SendCopyDataLines(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QStringList &ALines);
// The lines of such a text, each decoded; the last line end adds no line.
QStringList DecodeCopyDataLines(const QString &AText);
// dwData 1129; the 4-byte code, then the bytes.
plat::LRESULT SendCopyDataStream(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QByteArray &AStream);

// A name for a query's block: "_ORVI_SHARE_MEM_", the local time as
// "yyyyMMddhhmmsszzz_" and a process-wide counter.
QString MakeShareMemName();
// The query (kind 1131, wParam ACode): AStream's bytes travel to the window
// in a new shared block as large as they are (the capacity) plus 9 bytes.
// Returns the window's result; when it is not 0, AAnswerSize is the
// answer's size and AStream becomes the answer if it fit the capacity. A
// block that cannot be made gives 0.
plat::LRESULT SendCopyDataQuery(plat::HWND AWnd, plat::UINT ACode, QByteArray &AStream, std::uint32_t &AAnswerSize);
