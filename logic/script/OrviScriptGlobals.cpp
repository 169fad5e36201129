/*
 * Supplies the native functions behind a script's globals and puts them into a heap's global
 * object. Apart from ActiveXObject, which just throws, they run inside Guarded, read their
 * arguments through NumberOf or TextOf, and return 1 with a result pushed or 0 for undefined.
 * Install needs a heap whose stash is already set up, and it saves the built-in String before
 * replacing it, since TextOf calls the saved one.
 */
#include "OrviScriptGlobals_p.h"

#include "OrviScriptDialogs.h"
#include "OrviScriptHeap_p.h"
#include "OrviScriptValues_p.h"

#include <cmath>
#include <optional>

// The conversions follow the dialect that templates were written for:
//   number of   null 0, Booleans 1 or 0, a text parsed as a decimal number
//               with ".", a Date its local date-time serial, an engine
//               object the number of its default value, anything else none
//   text of     null "null", undefined "undefined", a Date
//               "yyyy-MM-dd HH:mm:ss", any other object "[object Object]",
//               other values as JavaScript writes them
// A conversion to a number that gives none makes parseFloat, parseInt and
// Number null, isNaN true and isFinite false.
namespace OrviScriptGlobalsImpl {

using namespace OrviScriptValues;

std::optional<double> NumberOfValue(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNumber:
    case fvDate:
    case fvDateTime:
        return double(AValue.VNumber);
    case fvString:
        return TJScriptCustomObject::ParseNumber(AValue.VString);
    case fvBoolean:
        return AValue.VBoolean ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

std::optional<double> NumberOf(duk_context *AContext, duk_idx_t AIndex)
{
    switch (duk_get_type(AContext, AIndex)) {
    case DUK_TYPE_NULL:
        return 0.0;
    case DUK_TYPE_BOOLEAN:
        return duk_get_boolean(AContext, AIndex) ? 1.0 : 0.0;
    case DUK_TYPE_NUMBER:
        return duk_get_number(AContext, AIndex);
    case DUK_TYPE_STRING:
        // Duktape reports symbols as strings, so they are sorted out before the text is read.
        if (duk_is_symbol(AContext, AIndex))
            return std::nullopt;
        return TJScriptCustomObject::ParseNumber(ReadText(AContext, AIndex));
    case DUK_TYPE_OBJECT:
        if (const std::optional<double> serial = DateSerial(AContext, AIndex))
            return serial;
        if (TJScriptObject *object = ProxiedObject(AContext, AIndex)) {
            TGxFormulaValue value;
            object->GetPropValue(value);
            return NumberOfValue(value);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QString TextOf(duk_context *AContext, duk_idx_t AIndex)
{
    switch (duk_get_type(AContext, AIndex)) {
    case DUK_TYPE_NULL:
        return QStringLiteral("null");
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NONE:
        return QStringLiteral("undefined");
    case DUK_TYPE_OBJECT:
        if (const std::optional<QDateTime> date = DateValue(AContext, AIndex))
            return date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return QStringLiteral("[object Object]");
    default:
        break;
    }
    // A negative index counts from the top and would point at the function once that is pushed:
    // with three values on the stack, -1 becomes 2 and keeps naming the same value.
    AIndex = duk_normalize_index(AContext, AIndex);
    // After Install the global String is a proxy whose calls end in StringCall and so back in
    // here; the saved built-in avoids that endless loop.
    duk_push_heapptr(AContext, TOrviScriptHeap::Of(AContext).WellKnown().StringFunction);
    duk_dup(AContext, AIndex);
    duk_call(AContext, 1);
    const QString text = ReadText(AContext, -1);
    duk_pop(AContext);
    return text;
}

void PushNumber(duk_context *AContext, std::optional<double> ANumber)
{
    if (ANumber)
        duk_push_number(AContext, *ANumber);
    else
        duk_push_null(AContext);
}

duk_ret_t Alert(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        const QString message = TextOf(AContext, 0);
        // The text is converted before the pause starts, so that work still counts against the
        // limit. The pause ends when the lambda returns.
        TOrviScriptHeap::TPause pause(TOrviScriptHeap::Of(AContext));
        ScriptDialogs().Alert(message);
        return 0;
    });
}

duk_ret_t Confirm(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        const QString message = TextOf(AContext, 0);
        TOrviScriptHeap::TPause pause(TOrviScriptHeap::Of(AContext));
        duk_push_boolean(AContext, ScriptDialogs().Confirm(message));
        return 1;
    });
}

duk_ret_t Prompt(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        const QString message = TextOf(AContext, 0);
        // Without this test a missing second argument would show up as the text "undefined", and
        // null as "null".
        const QString initial = duk_is_null_or_undefined(AContext, 1) ? QString() : TextOf(AContext, 1);
        std::optional<QString> answer;
        {
            TOrviScriptHeap::TPause pause(TOrviScriptHeap::Of(AContext));
            answer = ScriptDialogs().Prompt(message, initial);
        }
        if (answer)
            PushText(AContext, *answer);
        else
            duk_push_null(AContext);
        return 1;
    });
}

// A number that is not a number is NaN; the dialect had no such numbers.
duk_ret_t IsNaN(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        // Undefined keeps this start value. Null counts as 0 and so is a number, and a text or
        // object is one exactly when NumberOf finds a number in it.
        bool notANumber = true;
        switch (duk_get_type(AContext, 0)) {
        case DUK_TYPE_NUMBER:
            notANumber = std::isnan(duk_get_number(AContext, 0));
            break;
        case DUK_TYPE_NULL:
            notANumber = false;
            break;
        case DUK_TYPE_STRING:
        case DUK_TYPE_OBJECT:
            notANumber = !NumberOf(AContext, 0);
            break;
        default:
            break;
        }
        duk_push_boolean(AContext, notANumber);
        return 1;
    });
}

duk_ret_t IsFinite(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        const std::optional<double> number = NumberOf(AContext, 0);
        duk_push_boolean(AContext, number && std::isfinite(*number));
        return 1;
    });
}

duk_ret_t ParseFloat(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        PushNumber(AContext, NumberOf(AContext, 0));
        return 1;
    });
}

// Cuts toward zero: 12.9 gives 12 and -12.9 gives -12. A radix passed by the script never arrives,
// because the function is registered with one argument.
duk_ret_t ParseInt(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        std::optional<double> number = NumberOf(AContext, 0);
        // This is 2 to the power 63. Converting a double outside the range from -2^63 up to but
        // not including 2^63 to a 64-bit integer is undefined, so 1e19, infinities and NaN give
        // null instead. The round trip through the integer also turns -0.5 into 0, not -0.
        constexpr double Limit = 9223372036854775808.0;
        if (number && std::isfinite(*number) && std::trunc(*number) < Limit && std::trunc(*number) >= -Limit)
            number = double(std::int64_t(std::trunc(*number)));
        else
            number.reset();
        PushNumber(AContext, number);
        return 1;
    });
}

// Apply traps of the String and Number proxies: (target, this, arguments).
duk_ret_t StringCall(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        // String() gives the empty text but String(undefined) gives "undefined"; only the length
        // of the argument list tells them apart.
        if (duk_get_length(AContext, 2) == 0) {
            duk_push_literal(AContext, "");
            return 1;
        }
        duk_get_prop_index(AContext, 2, 0);
        PushText(AContext, TextOf(AContext, -1));
        return 1;
    });
}

duk_ret_t NumberCall(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        duk_get_prop_index(AContext, 2, 0);
        PushNumber(AContext, NumberOf(AContext, -1));
        return 1;
    });
}

duk_ret_t ActiveXObject(duk_context *AContext)
{
    ThrowError(AContext, DUK_ERR_ERROR, QStringLiteral("不支持ActiveXObject"));
}

struct TGlobalFunction
{
    const char *Name;
    duk_c_function Function;
    // Duktape pads or cuts a call's arguments to this count, so the function may read indexes 0 to
    // Args - 1 without checking how many were passed.
    duk_idx_t Args;
};

const TGlobalFunction GlobalFunctions[] = {
    {"alert", Alert, 1},         {"confirm", Confirm, 1},     {"prompt", Prompt, 2},
    {"isNaN", IsNaN, 1},         {"isFinite", IsFinite, 1},   {"parseFloat", ParseFloat, 1},
    {"parseInt", ParseInt, 1},   {"ActiveXObject", ActiveXObject, 1},
};

// Puts a Proxy of the global AName in its place whose calls go to ACall;
// construction and static members stay the built-in's.
void ReplaceCalls(duk_context *AContext, const char *AName, duk_c_function ACall)
{
    duk_get_global_string(AContext, AName);
    duk_push_object(AContext);
    duk_push_c_function(AContext, ACall, 3);
    duk_put_prop_literal(AContext, -2, "apply");
    // Takes the built-in and the handler off the stack and leaves the proxy. As "apply" is the
    // handler's sole trap, new String(x) and String.fromCharCode go straight to the built-in.
    duk_push_proxy(AContext, 0);
    duk_put_global_string(AContext, AName);
}

// The object pushed second becomes view, the first window itself. It is a plain object, not the
// global object, so window.alert is undefined.
void PutWindow(duk_context *AContext)
{
    duk_push_object(AContext);
    duk_push_object(AContext);
    duk_put_prop_literal(AContext, -2, "view");
    duk_put_global_literal(AContext, "window");
}

} // namespace OrviScriptGlobalsImpl

void OrviScriptGlobals::Install(duk_context *AContext, TOrviScriptHeap &AHeap)
{
    using namespace OrviScriptGlobalsImpl;
    duk_push_global_object(AContext);
    duk_del_prop_literal(AContext, -1, "Duktape");
    duk_pop(AContext);
    // Must run before ReplaceCalls puts the proxy here. Keep also holds the function reachable
    // should a script overwrite the global.
    duk_get_global_literal(AContext, "String");
    AHeap.WellKnown().StringFunction = AHeap.Keep(AContext, -1);
    duk_pop(AContext);
    for (const TGlobalFunction &function : GlobalFunctions) {
        duk_push_c_function(AContext, function.Function, function.Args);
        duk_put_global_string(AContext, function.Name);
    }
    ReplaceCalls(AContext, "String", StringCall);
    ReplaceCalls(AContext, "Number", NumberCall);
    PutWindow(AContext);
}
