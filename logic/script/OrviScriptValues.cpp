/*
 * Moves values across the border between formula engine and script. On the way in, PushArgument
 * converts a formula value to an adapter and PushAdapter pushes it as a primitive, an array copy
 * or a Proxy; on the way out, ReadResult maps the script value back. A Proxy's target holds just a
 * hidden number, under which the heap keeps the adapter until the target is finalized.
 * InstallProxyFace must have run on the heap before a Proxy is pushed or a Date is read, because
 * both use the functions it stores.
 */
#include "OrviScriptValues_p.h"

#include "Exception.h"
#include "OrviScriptHeap_p.h"

#include <QtCore/QDateTime>

#include <cmath>

namespace OrviScriptValuesImpl {

using namespace OrviScriptValues;

// The number under which the heap keeps a Proxy's adapter, on its target.
const char *const ObjectNumber = DUK_HIDDEN_SYMBOL("OrviObject");
constexpr std::uint16_t ErrParam = 8;

TGxFormulaValue UnknownKind()
{
    TGxFormulaValue value = ErrorValue(ErrParam);
    value.VString = QStringLiteral("未知数据类型");
    return value;
}


// Each call makes a new target and a new Proxy, so reading the same object property twice gives a
// script two values that are not identical under ===. The handler is shared; what tells one Proxy
// from another is the number on its target.
void PushProxy(duk_context *AContext, TspRef<TJScriptObject> AObject)
{
    TOrviScriptHeap &heap = TOrviScriptHeap::Of(AContext);
    duk_push_object(AContext);
    duk_push_heapptr(AContext, heap.WellKnown().Finalizer);
    duk_set_finalizer(AContext, -2);
    duk_push_number(AContext, double(heap.AddObject(std::move(AObject))));
    duk_put_prop_string(AContext, -2, ObjectNumber);
    duk_push_heapptr(AContext, heap.WellKnown().ProxyHandler);
    duk_push_proxy(AContext, 0);
}

void PushArray(duk_context *AContext, const TJScriptArray &AElements)
{
    // Nested arrays recurse through PushAdapter, and each level leaves its array on the value
    // stack while its elements are pushed. Room is therefore reserved per level instead of
    // counting on the slots a C function starts with.
    duk_require_stack(AContext, 2);
    duk_push_array(AContext);
    for (std::size_t i = 0; i < AElements.size(); ++i) {
        PushAdapter(AContext, AElements[i]);
        duk_put_prop_index(AContext, -2, duk_uarridx_t(i));
    }
}

// Finds the adapter through the hidden number, or gives null for a value that is no object or has
// no number. Duktape does not run Proxy traps for hidden symbols, so this works both on the bare
// target a trap receives and on the Proxy itself.
TJScriptObject *ObjectOn(duk_context *AContext, duk_idx_t AIndex)
{
    if (!duk_is_object(AContext, AIndex))
        return nullptr;
    duk_get_prop_string(AContext, AIndex, ObjectNumber);
    const bool numbered = duk_is_number(AContext, -1);
    const auto number = std::uint64_t(duk_get_number(AContext, -1));
    duk_pop(AContext);
    return numbered ? TOrviScriptHeap::Of(AContext).FindObject(number) : nullptr;
}

// Proxy trap get(target, key, receiver).
duk_ret_t GetProperty(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        // Duktape also reports symbols as strings, hence the second test. Returning 0 gives
        // undefined, so a lookup of Symbol.toPrimitive lets coercion go on to valueOf and
        // toString.
        if (!duk_is_string(AContext, 1) || duk_is_symbol(AContext, 1))
            return 0;
        const QString key = ReadText(AContext, 1);
        const TOrviScriptWellKnown &known = TOrviScriptHeap::Of(AContext).WellKnown();
        // These two names are answered before the object is asked, so a caption spelled the same
        // way cannot be reached from a script.
        if (key == u"valueOf")
            duk_push_heapptr(AContext, known.ValueOf);
        else if (key == u"toString")
            duk_push_heapptr(AContext, known.ToString);
        else if (TJScriptObject *object = ObjectOn(AContext, 0))
            PushAdapter(AContext, object->O(key));
        else
            duk_push_null(AContext);
        return 1;
    });
}

[[noreturn]] void RefuseChange(duk_context *AContext, const QString &AFormat)
{
    // Both refusing traps receive the key at index 1. It may be a symbol, so it is coerced the way
    // that cannot throw an error of its own.
    ThrowError(AContext, DUK_ERR_TYPE_ERROR, AFormat.arg(ReadText(AContext, 1, TCoerce::Safe)));
}

// Proxy traps set(target, key, value, receiver) and deleteProperty(target, key).
duk_ret_t SetProperty(duk_context *AContext)
{
    RefuseChange(AContext, QStringLiteral("对象属性[%1]只读，不能修改"));
}

duk_ret_t DeleteProperty(duk_context *AContext)
{
    RefuseChange(AContext, QStringLiteral("对象属性[%1]只读，不能删除"));
}

duk_ret_t ValueOf(duk_context *AContext)
{
    return Guarded(AContext, [AContext] {
        // The receiver is whatever the script calls the function on, usually the Proxy. Borrowing
        // it for a plain object, as in valueOf.call({}), ends in the TypeError below.
        duk_push_this(AContext);
        TJScriptObject *object = ObjectOn(AContext, -1);
        if (!object)
            ThrowError(AContext, DUK_ERR_TYPE_ERROR, QStringLiteral("valueOf的对象不是表达式对象"));
        TGxFormulaValue value;
        object->GetPropValue(value);
        PushAdapter(AContext, TJScriptObject::ConvertObj(value));
        return 1;
    });
}

duk_ret_t ToString(duk_context *AContext)
{
    duk_push_literal(AContext, "[object Object]");
    return 1;
}

// The finalizer of a Proxy's target gives the adapter back.
duk_ret_t FinalizeTarget(duk_context *AContext)
{
    duk_get_prop_string(AContext, 0, ObjectNumber);
    // A target without a number has no adapter to give back, so it is passed over.
    if (duk_is_number(AContext, -1))
        TOrviScriptHeap::Of(AContext).RemoveObject(std::uint64_t(duk_get_number(AContext, -1)));
    return 0;
}

void *KeepFunction(duk_context *AContext, TOrviScriptHeap &AHeap, duk_c_function AFunction, duk_idx_t AArgs)
{
    duk_push_c_function(AContext, AFunction, AArgs);
    // Keep comes before the pop: a function that nothing refers to may be collected, which would
    // leave the returned raw pointer dangling.
    void *kept = AHeap.Keep(AContext, -1);
    duk_pop(AContext);
    return kept;
}

// Expects the handler object on top of the stack and leaves it there, so traps can be added one
// after another.
void PutTrap(duk_context *AContext, const char *AName, duk_c_function ATrap, duk_idx_t AArgs)
{
    duk_push_c_function(AContext, ATrap, AArgs);
    duk_put_prop_string(AContext, -2, AName);
}

} // namespace OrviScriptValuesImpl

namespace OrviScriptValues {

QString ExceptionText(const std::exception &E)
{
    // Exceptions of our own class carry a QString message; what() of others is read in the local
    // 8-bit encoding.
    const auto *own = dynamic_cast<const Exception *>(&E);
    return own ? own->Message() : QString::fromLocal8Bit(E.what());
}

void ThrowError(duk_context *AContext, duk_errcode_t AKind, const QString &AMessage)
{
    const QByteArray message = ToDuktapeText(AMessage);
    // The message is passed as an argument to "%s", not as the format, so percent signs in it stay
    // plain text.
    duk_error_raw(AContext, AKind, nullptr, 0, "%s", message.constData());
    __builtin_unreachable();
}

void PushText(duk_context *AContext, const QString &AText)
{
    const QByteArray bytes = ToDuktapeText(AText);
    // The length is passed along, so a text containing a NUL character is not cut short.
    duk_push_lstring(AContext, bytes.constData(), duk_size_t(bytes.size()));
}

QString ReadText(duk_context *AContext, duk_idx_t AIndex, TCoerce ACoerce)
{
    if (ACoerce == TCoerce::Safe)
        duk_safe_to_string(AContext, AIndex);
    duk_size_t length = 0;
    // A symbol would yield its internal bytes here, so callers that may meet one without Safe test
    // duk_is_symbol first.
    const char *bytes = duk_get_lstring(AContext, AIndex, &length);
    return bytes ? FromDuktapeText(QByteArrayView(bytes, qsizetype(length))) : QString();
}

void PushArgument(duk_context *AContext, const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        duk_push_null(AContext);
        break;
    case fvRef:
    case fvArea:
    case fvError:
        duk_push_literal(AContext, "");
        break;
    default:
        PushAdapter(AContext, TJScriptObject::ConvertObj(AValue));
        break;
    }
}

void PushAdapter(duk_context *AContext, const TJScriptRef &AValue)
{
    using namespace OrviScriptValuesImpl;
    if (!AValue) {
        duk_push_null(AContext);
        return;
    }
    switch (AValue->DataType()) {
    case TJScriptDataType::stBoolean:
        duk_push_boolean(AContext, AValue->AsBoolean());
        break;
    case TJScriptDataType::stDouble:
    case TJScriptDataType::stCurrency:
    case TJScriptDataType::stInt:
        duk_push_number(AContext, AValue->AsDouble());
        break;
    case TJScriptDataType::stString:
        PushText(AContext, AValue->AsString());
        break;
    case TJScriptDataType::stArray:
        PushArray(AContext, *AValue->AsArray());
        break;
    case TJScriptDataType::stObject:
        // An adapter that reports stObject but is no TJScriptObject cannot be read by caption, so
        // it falls through to null.
        if (auto *object = dynamic_cast<TJScriptObject *>(AValue.get())) {
            PushProxy(AContext, object);
            break;
        }
        [[fallthrough]];
    default:
        duk_push_null(AContext);
        break;
    }
}

TGxFormulaValue ReadResult(duk_context *AContext, duk_idx_t AIndex)
{
    using namespace OrviScriptValuesImpl;
    switch (duk_get_type(AContext, AIndex)) {
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NULL:
        return {};
    case DUK_TYPE_BOOLEAN:
        return BooleanValue(duk_get_boolean(AContext, AIndex));
    case DUK_TYPE_NUMBER:
        return NumberValue(fvNumber, duk_get_number(AContext, AIndex));
    case DUK_TYPE_STRING:
        return duk_is_symbol(AContext, AIndex) ? UnknownKind() : TextValue(ReadText(AContext, AIndex));
    case DUK_TYPE_OBJECT:
        // Dates are tried first among objects. Arrays, functions, engine Proxies and invalid dates
        // give no serial and end as the error value.
        if (const std::optional<double> serial = DateSerial(AContext, AIndex))
            return NumberValue(fvDateTime, *serial);
        return UnknownKind();
    default:
        return UnknownKind();
    }
}

std::optional<QDateTime> DateValue(duk_context *AContext, duk_idx_t AIndex)
{
    if (!duk_is_object(AContext, AIndex))
        return std::nullopt;
    // The pushes below shift negative indexes: -1 would then mean the pushed method instead of the
    // value, so the index is made absolute first.
    AIndex = duk_normalize_index(AContext, AIndex);
    duk_push_heapptr(AContext, TOrviScriptHeap::Of(AContext).WellKnown().DateGetTime);
    duk_dup(AContext, AIndex);
    // getTime throws when its receiver is no Date, and the protected call turns that into a plain
    // "no". Success or failure leaves exactly one value on the stack, so a single pop restores it.
    const bool isDate = duk_pcall_method(AContext, 0) == DUK_EXEC_SUCCESS;
    const double time = duk_get_number_default(AContext, -1, NAN);
    duk_pop(AContext);
    if (!isDate || !std::isfinite(time))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(std::int64_t(time));
}

std::optional<double> DateSerial(duk_context *AContext, duk_idx_t AIndex)
{
    const std::optional<QDateTime> local = DateValue(AContext, AIndex);
    if (!local)
        return std::nullopt;
    // Whole days count from 1899-12-30 and the fraction is the local clock time: noon on
    // 1900-01-01 gives 2 + 0.5 = 2.5. Taking the two parts separately keeps daylight-saving shifts
    // out of the result.
    return double(QDate(1899, 12, 30).daysTo(local->date())) + local->time().msecsSinceStartOfDay() / 86400000.0;
}

TJScriptObject *ProxiedObject(duk_context *AContext, duk_idx_t AIndex)
{
    return OrviScriptValuesImpl::ObjectOn(AContext, AIndex);
}

void InstallProxyFace(duk_context *AContext, TOrviScriptHeap &AHeap)
{
    using namespace OrviScriptValuesImpl;
    TOrviScriptWellKnown &known = AHeap.WellKnown();
    known.ValueOf = KeepFunction(AContext, AHeap, ValueOf, 0);
    known.ToString = KeepFunction(AContext, AHeap, ToString, 0);
    // Duktape passes a finalizer the object and a flag that tells whether the heap is being
    // destroyed, hence two arguments.
    known.Finalizer = KeepFunction(AContext, AHeap, FinalizeTarget, 2);
    duk_push_object(AContext);
    PutTrap(AContext, "get", GetProperty, 3);
    PutTrap(AContext, "set", SetProperty, 4);
    PutTrap(AContext, "deleteProperty", DeleteProperty, 2);
    known.ProxyHandler = AHeap.Keep(AContext, -1);
    duk_pop(AContext);
    // getTime is fetched once at installation, so a script that later replaces
    // Date.prototype.getTime does not change how results are read.
    duk_get_global_literal(AContext, "Date");
    duk_get_prop_literal(AContext, -1, "prototype");
    duk_get_prop_literal(AContext, -1, "getTime");
    known.DateGetTime = AHeap.Keep(AContext, -1);
    duk_pop_3(AContext);
}

} // namespace OrviScriptValues
