#pragma once
// Values between the formula engine and Duktape, and the face that engine
// objects show to scripts.
//
// Into the script (an argument): null stays null; numbers, dates and
// date-times are numbers; texts, Booleans; an engine array or a column is a
// plain array made once; an engine object is a read-only Proxy whose
// properties are read from the object by caption when the script reads them
// (valueOf gives its default value, toString "[object Object]"; writing or
// deleting a property throws); references, areas and errors are "".
// Out of the script (a result): undefined and null are null, then numbers,
// texts and Booleans; a Date is its local date-time; anything else is the
// error value "未知数据类型".
//
// Every function here runs inside an entry of the heap (TOrviScriptHeap).

#include "OrviScriptText_p.h"

#include "GxFormulaValue.h"
#include "JScriptObject.h"

#include "duktape.h"

#include <QtCore/QDateTime>

#include <optional>

class TOrviScriptHeap;

namespace OrviScriptValues {

QString ExceptionText(const std::exception &E);

// Throws a script error of that kind with AMessage.
[[noreturn]] void ThrowError(duk_context *AContext, duk_errcode_t AKind, const QString &AMessage);

// Runs ABody, handing an exception of ours to the script as an Error with
// its message. Duktape's own errors pass through.
template <class TBody>
duk_ret_t Guarded(duk_context *AContext, TBody &&ABody)
{
    QString message;
    try {
        return ABody();
    } catch (const std::exception &E) {
        message = ExceptionText(E);
    }
    ThrowError(AContext, DUK_ERR_ERROR, message);
}

enum class TCoerce { None, Safe };

void PushText(duk_context *AContext, const QString &AText);
// The text at AIndex; with None a value that is no text reads as "", with
// Safe it is coerced in place the way that never fails.
QString ReadText(duk_context *AContext, duk_idx_t AIndex, TCoerce ACoerce = TCoerce::None);

void PushArgument(duk_context *AContext, const TGxFormulaValue &AValue);
// None is null.
void PushAdapter(duk_context *AContext, const TJScriptRef &AValue);
TGxFormulaValue ReadResult(duk_context *AContext, duk_idx_t AIndex);

// The local date-time of a Date object; none for anything else and for an
// invalid date.
std::optional<QDateTime> DateValue(duk_context *AContext, duk_idx_t AIndex);
std::optional<double> DateSerial(duk_context *AContext, duk_idx_t AIndex);
// The adapter behind an engine object's Proxy; none for any other value.
TJScriptObject *ProxiedObject(duk_context *AContext, duk_idx_t AIndex);

// Makes the Proxy handler and the functions it hands out.
void InstallProxyFace(duk_context *AContext, TOrviScriptHeap &AHeap);

} // namespace OrviScriptValues
