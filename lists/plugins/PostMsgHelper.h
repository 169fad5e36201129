#pragma once
// Packing of plug-in message parameters. A text, a text list or a stream
// travels as a param record {Data, Size} in lParam (OrviPluginAbi.h), or,
// for the "sync" forms, inside a WM_COPYDATA whose dwData is the inner
// message number, which is how it crosses processes. The readers take such
// an lParam apart and never read past Size.

#include <Window.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class TPostMsgHelper
{
public:
    // The payload layouts.
    static QByteArray CreateStream(const QString &AText);
    static QByteArray CreateStream(const QStringList &AItems);

    // Sends AMsg with wParam AParam and lParam the param record.
    static plat::LRESULT SendMsg(plat::HWND AHandle, plat::UINT AMsg, const QString &AText, plat::WPARAM AParam);
    static plat::LRESULT SendMsg(plat::HWND AHandle, plat::UINT AMsg, const QStringList &AItems, plat::WPARAM AParam);
    static plat::LRESULT SendMsg(plat::HWND AHandle, plat::UINT AMsg, const QByteArray &AStream, plat::WPARAM AParam);
    // Sends WM_COPYDATA with wParam AParam and dwData AMsg. A payload above
    // 64 MiB is not sent: the answer is 0.
    static plat::LRESULT SendSyncMsg(plat::HWND AHandle, plat::UINT AMsg, const QString &AText, plat::WPARAM AParam);
    static plat::LRESULT SendSyncMsg(plat::HWND AHandle, plat::UINT AMsg, const QStringList &AItems, plat::WPARAM AParam);
    static plat::LRESULT SendSyncMsg(plat::HWND AHandle, plat::UINT AMsg, const QByteArray &AStream, plat::WPARAM AParam);
    // As the sends, from a short-lived thread of their own that owns a copy
    // of the payload; the caller does not wait.
    static void PostMsg(plat::HWND AHandle, plat::UINT AMsg, const QString &AText, plat::WPARAM AParam);
    static void PostMsg(plat::HWND AHandle, plat::UINT AMsg, const QStringList &AItems, plat::WPARAM AParam);
    static void PostMsg(plat::HWND AHandle, plat::UINT AMsg, const QByteArray &AStream, plat::WPARAM AParam);
    static void PostSyncMsg(plat::HWND AHandle, plat::UINT AMsg, const QString &AText, plat::WPARAM AParam);
    static void PostSyncMsg(plat::HWND AHandle, plat::UINT AMsg, const QStringList &AItems, plat::WPARAM AParam);
    static void PostSyncMsg(plat::HWND AHandle, plat::UINT AMsg, const QByteArray &AStream, plat::WPARAM AParam);
    // Hands {AMsg, AParam, param record, 0} to ADispatch directly and answers its result.
    static plat::LRESULT Perform(const plat::WindowProc &ADispatch, plat::UINT AMsg, const QString &AText, plat::WPARAM AParam);
    static plat::LRESULT Perform(const plat::WindowProc &ADispatch, plat::UINT AMsg, const QStringList &AItems, plat::WPARAM AParam);
    static plat::LRESULT Perform(const plat::WindowProc &ADispatch, plat::UINT AMsg, const QByteArray &AStream, plat::WPARAM AParam);

    // Readers of a param record (lParam 0 reads as empty).
    static QString ParamAsString(plat::LPARAM AParam);
    static void ParamAsStrings(plat::LPARAM AParam, QStringList &AItems);
    // The first ACount items; nothing when ACount is not positive, the record
    // is missing or it holds fewer items.
    static std::optional<QStringList> ParamAsStrings(plat::LPARAM AParam, int ACount);
    static void ParamAsStream(plat::LPARAM AParam, QByteArray &AStream);

    // Readers of a WM_COPYDATA lParam.
    static plat::UINT GetSyncMsg(plat::LPARAM AParam);
    static QString ParamSyncAsString(plat::LPARAM AParam);
    static void ParamSyncAsStrings(plat::LPARAM AParam, QStringList &AItems);
    static void ParamSyncAsStream(plat::LPARAM AParam, QByteArray &AStream);

private:
    static plat::LRESULT SendPacked(plat::HWND AHandle, plat::UINT AMsg, const QByteArray &ABytes, plat::WPARAM AParam);
    static plat::LRESULT SendSyncPacked(plat::HWND AHandle, plat::UINT AMsg, const QByteArray &ABytes, plat::WPARAM AParam);
    static plat::LRESULT PerformPacked(const plat::WindowProc &ADispatch, plat::UINT AMsg, const QByteArray &ABytes,
                                       plat::WPARAM AParam);
};
