#pragma once
// The widget calls of WindowWidget.h as they travel between processes.

#include "Window.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <optional>

namespace plat::detail {

enum class TWidgetOp : quint8 {
    IsWindow = 1,
    GetText,
    SetText,
    GetClassName,
    Show,
    IsVisible,
    Enable,
    IsEnabled,
    GetRect,
    SetPos,
    SetForeground,
    SetParent,
    GetParent,
    Embed,        // Handle: the child, Number: its native window
    Release,      // Handle: the child
    ShowEmbedded, // Handle: the child, Number: 1 shown, 0 hidden
};
inline constexpr quint8 kLastWidgetOp = quint8(TWidgetOp::ShowEmbedded);

// A call and its answer have the same fields; Found says whether the answer
// came from a window with a widget (from a window at all for IsWindow).
struct TWidgetData
{
    TWidgetOp Op = TWidgetOp::IsWindow;
    bool Found = false;
    qint64 Number = 0;
    HWND Handle = 0;
    QString Text;
    QRect Rect;
};

// Op, found flag, number, handle, text and rectangle in a QDataStream.
QByteArray EncodeWidgetData(const TWidgetData &data);
// None for bytes that are not exactly one well-formed call or answer.
std::optional<TWidgetData> DecodeWidgetData(const QByteArray &bytes);

// This process's answer to another process's widget call on its window
// `target`: the encoded answer, empty for a call that is not well-formed.
QByteArray AnswerWidgetCall(HWND target, const QByteArray &call);

// Whether another process answers that it has the window.
bool IsRemoteWindow(HWND wnd);

} // namespace plat::detail
