#pragma once
// Sending texts, header lists and streams to a window as WM_COPYDATA, in the
// form that TOrviMsgReceiver decodes. Each returns the window's result.

#include <Window.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TOrviHeaderList;

// dwData = ACode; the percent-encoded text as UTF-16.
plat::LRESULT SendCopyDataString(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QString &AText);
// The lines, each percent-encoded and followed by CR LF, as one text.
plat::LRESULT SendCopyDataLines(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QStringList &ALines);
plat::LRESULT SendCopyDataHeaders(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam,
                                  const TOrviHeaderList &AHeaders);
// dwData 1129; the 4-byte code, then the bytes.
plat::LRESULT SendCopyDataStream(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QByteArray &AStream);
