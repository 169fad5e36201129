#pragma once
// The messages between the message centre and the main client, and the tasks
// that send them. Short commands are plain messages; everything else is
// WM_COPYDATA whose kind word says how to read the payload:
//  - 1028: UTF-16LE JSON text {"code": integer, "data": text}, no terminator
//  - 1029: the same with "data" an array of texts
//  - 1030: the same with "data" any typed value
//  - 1031: the 32-bit code (little-endian), then the bytes of a stream
// The wParam of every such message is the sending window.

#include "spCustomTask.h"

#include <Window.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class IDataSupport;
class IStreamSupport;
class TspMemoryStream;

namespace orviCopyKind {
inline constexpr std::uintptr_t Str = 1028;
inline constexpr std::uintptr_t Ary = 1029;
inline constexpr std::uintptr_t Obj = 1030;
inline constexpr std::uintptr_t Stream = 1031;
} // namespace orviCopyKind

class TOrviTaskCustomMsg : public TspCustomTask
{
public:
    // Sends at once on the calling thread and returns SendMessage's result.
    // An integer goes as the plain message AMsg (wParam AFrom, lParam AParam);
    // the other kinds as WM_COPYDATA of kind 1028, 1029, 1030 or 1031.
    static plat::LRESULT SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, plat::LPARAM AParam);
    static plat::LRESULT SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, const QString &AParam);
    static plat::LRESULT SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, const QStringList &AParam);
    static plat::LRESULT SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, IDataSupport *AParam);
    static plat::LRESULT SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, IStreamSupport *AParam);

    // The task that will send that message; the payload is built now, so
    // later changes to the parameter do not reach the message.
    static TspRef<IThreadTask> MsgTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, const QString &AParam);
    static TspRef<IThreadTask> MsgTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg,
                                       const QStringList &AParam);
    static TspRef<IThreadTask> MsgTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, IDataSupport *AParam);
    static TspRef<IThreadTask> MsgTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, IStreamSupport *AParam);
    static TspRef<IThreadTask> BroadcastTask(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM AParam);

    // The JSON texts of kinds 1028, 1029 and 1030.
    static QString StrJson(plat::UINT AMsg, const QString &AData);
    static QString AryJson(plat::UINT AMsg, const QStringList &AData);
    static QString ObjJson(plat::UINT AMsg, IDataSupport *AData);

protected:
    TOrviTaskCustomMsg() = default;

    // WM_COPYDATA with the UTF-16LE bytes of the text.
    static plat::LRESULT SendText(plat::HWND ADest, plat::HWND AFrom, std::uintptr_t AKind, const QString &AText);
};

// Sends FMsg to every top-level window (HWND_BROADCAST).
class TOrviTaskMsgBroadcast : public TOrviTaskCustomMsg
{
public:
    TOrviTaskMsgBroadcast(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam);
    void Execute(ITaskService *ATaskService) override;

private:
    plat::UINT FMsg;
    plat::WPARAM FWParam;
    plat::LPARAM FLParam;
};

// Sends one prepared JSON text as WM_COPYDATA of its kind; the answer is ignored.
class TOrviTaskMsgText : public TOrviTaskCustomMsg
{
public:
    void Execute(ITaskService *ATaskService) override;

    plat::HWND Handle() const { return FSvc; }
    plat::HWND From() const { return FFrom; }

protected:
    TOrviTaskMsgText(std::uintptr_t AKind, plat::HWND ASvc, plat::HWND AFrom, QString AStr);

private:
    std::uintptr_t FKind;
    plat::HWND FSvc;
    plat::HWND FFrom;
    QString FStr;
};

class TOrviTaskMsgString : public TOrviTaskMsgText
{
public:
    TOrviTaskMsgString(plat::HWND ASvc, plat::HWND AFrom, plat::UINT AMsg, const QString &AData);
};

class TOrviTaskMsgStrings : public TOrviTaskMsgText
{
public:
    TOrviTaskMsgStrings(plat::HWND ASvc, plat::HWND AFrom, plat::UINT AMsg, const QStringList &AData);
};

class TOrviTaskMsgObject : public TOrviTaskMsgText
{
public:
    TOrviTaskMsgObject(plat::HWND ASvc, plat::HWND AFrom, plat::UINT AMsg, IDataSupport *AData);
};

// Sends the code and a copy of a whole stream, taken at creation.
class TOrviTaskMsgStream : public TOrviTaskCustomMsg
{
public:
    // Raises Exception with the source's message when the source fails.
    TOrviTaskMsgStream(plat::HWND ASvc, plat::HWND AFrom, plat::UINT AMsg, IStreamSupport *AStream);
    ~TOrviTaskMsgStream() override;
    void Execute(ITaskService *ATaskService) override;

    plat::HWND Handle() const { return FSvc; }
    plat::HWND From() const { return FFrom; }
    // The code as 4 bytes, then the source's bytes from its start.
    static std::unique_ptr<TspMemoryStream> CopyStream(plat::UINT AMsg, IStreamSupport *AStream);
    static plat::LRESULT SendStream(plat::HWND ADest, plat::HWND AFrom, TspMemoryStream &AStream);

private:
    plat::HWND FSvc;
    plat::HWND FFrom;
    std::unique_ptr<TspMemoryStream> FStream;
};
