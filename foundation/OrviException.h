#pragma once
// The client's exception family. Besides its message an exception carries
// detail lines that grow as it is wrapped with context on its way up
// (outermost context as the message, then each inner context, then the
// innermost message and its own details), and a show-message flag.
// Formats use Qt's %1, %2 placeholders.

#include "Exception.h"
#include "OrviEnumNames.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <utility>

class EOrviException : public Exception
{
public:
    explicit EOrviException(const QString &AMsg, bool AIsShowMsg = false);
    // Wraps APrevious: its message becomes the first detail line, followed
    // by its own detail lines.
    EOrviException(const QString &AMsg, const EOrviException &APrevious);

    template <class... TArgs>
    static EOrviException CreateFmt(const QString &AFormat, bool AIsShowMsg, const TArgs &...AArgs)
    {
        return EOrviException(AFormat.arg(AArgs...), AIsShowMsg);
    }
    template <class... TArgs>
    static EOrviException CreateFmt(const QString &AFormat, const EOrviException &APrevious, const TArgs &...AArgs)
    {
        return EOrviException(AFormat.arg(AArgs...), APrevious);
    }
    static EOrviException CreateWithDetail(const QString &AMsg, const QString &ADetail);
    static EOrviException CreateAssign(const EOrviException &E);

    bool IsShowMsg() const { return FIsShowMsg; }
    void SetIsShowMsg(bool AValue) { FIsShowMsg = AValue; }
    // Absent and empty differ: an exception that was never given a detail
    // line has no list at all.
    const std::optional<QStringList> &DetailMsgList() const { return FMsgList; }

    void AddDetail(const QString &ADetail);
    void AssignMsgList(const EOrviException &E);
    // With a detail list the target is replaced by its lines (and the
    // message appended on request); without one the message is appended.
    void GetDetailMsg(QStringList &ATarget, bool AIsAddMsgToDetail) const;
    // False, leaving AText alone, when there is no detail list.
    bool GetDetailMsgStr(QString &AText) const;
    // Hands the detail list over, leaving this exception without one.
    std::optional<QStringList> TakeMsgList() { return std::exchange(FMsgList, std::nullopt); }

    virtual std::unique_ptr<EOrviException> Clone() const;
    // Throws a copy of this exception as its own class.
    [[noreturn]] virtual void Raise() const { throw *this; }

protected:
    std::optional<QStringList> &MsgList() { return FMsgList; }

private:
    bool FIsShowMsg = false;
    std::optional<QStringList> FMsgList;
};

// Gives each class of the family a Raise that throws it as itself.
template <class TSelf, class TBase>
class TOrviRaisable : public TBase
{
public:
    using TBase::TBase;
    [[noreturn]] void Raise() const override { throw static_cast<const TSelf &>(*this); }
};

// Aborts an action silently; callers swallow it.
class EOrviIgnoreException : public TOrviRaisable<EOrviIgnoreException, EOrviException>
{
public:
    EOrviIgnoreException();
    std::unique_ptr<EOrviException> Clone() const override;
};

// An exception whose message is meant for the user unchanged.
class EOrviTopException : public TOrviRaisable<EOrviTopException, EOrviException>
{
public:
    EOrviTopException(const QString &AMsg, bool AIsWarnning);

    template <class... TArgs>
    static EOrviTopException CreateFmt(const QString &AFormat, bool AIsWarnning, const TArgs &...AArgs)
    {
        EOrviTopException result(AFormat.arg(AArgs...), AIsWarnning);
        result.SetIsShowMsg(true);
        return result;
    }
    // "context,message"; E's detail list moves over to the new exception.
    static EOrviTopException CreateAppend(const QString &AContext, EOrviException &E);

    bool IsWarnning() const { return FIsWarnning; }
    void SetIsWarnning(bool AValue) { FIsWarnning = AValue; }
    // Whether a context may be put in front of the message when it is
    // wrapped; subclasses that must reach the user unchanged clear it.
    bool CanAppend() const { return FCanAppend; }
    void SetCanAppend(bool AValue) { FCanAppend = AValue; }

    std::unique_ptr<EOrviException> Clone() const override;

private:
    bool FIsWarnning = false;
    bool FCanAppend = true;
};

class EOrviNullParamException : public TOrviRaisable<EOrviNullParamException, EOrviTopException>
{
public:
    EOrviNullParamException(const QString &AMethodName, const QString &AParamName);

    const QString &MethodName() const { return FMethodName; }
    const QString &ParamName() const { return FParamName; }

    std::unique_ptr<EOrviException> Clone() const override;

private:
    QString FMethodName;
    QString FParamName;
};

namespace plat {
class JsonPtr;
}

class EOrviLoadJsonErrorException : public TOrviRaisable<EOrviLoadJsonErrorException, EOrviException>
{
public:
    static EOrviLoadJsonErrorException CreateAsJSON(const QString &AMsg, const QString &AJson);
    // JSONStr is the node's JSON text, empty without a node.
    static EOrviLoadJsonErrorException CreateAsJSON(const QString &AMsg, const plat::JsonPtr &AJsonJo);

    QString JSONStr;

    std::unique_ptr<EOrviException> Clone() const override;

private:
    EOrviLoadJsonErrorException(const QString &AMsg, const QString &AJson);
};

// Program defects; each formats its message and is shown to the user.
class EOrviDevIntfNoImpException : public TOrviRaisable<EOrviDevIntfNoImpException, EOrviException>
{
public:
    EOrviDevIntfNoImpException(const QString &AClassName, const QString &AIntfName);
};

class EOrviDevMethodNoImpException : public TOrviRaisable<EOrviDevMethodNoImpException, EOrviException>
{
public:
    EOrviDevMethodNoImpException(const QString &AClassName, const QString &AMethodName);
};

class EOrviDevMethodNoSupportException : public TOrviRaisable<EOrviDevMethodNoSupportException, EOrviException>
{
public:
    EOrviDevMethodNoSupportException(const QString &AClassName, const QString &AMethodName);
};

class EOrviPropNotFindException : public TOrviRaisable<EOrviPropNotFindException, EOrviException>
{
public:
    EOrviPropNotFindException(const QString &APlace, const QString &APropName);
};

class EOrviPropValueNotHandleException : public TOrviRaisable<EOrviPropValueNotHandleException, EOrviException>
{
public:
    EOrviPropValueNotHandleException(const QString &APropName, const QString &APropValue);
};

class EOrviErrorInvokeMethodException : public TOrviRaisable<EOrviErrorInvokeMethodException, EOrviException>
{
public:
    EOrviErrorInvokeMethodException(const QString &AClassName, const QString &AMethodName);
};

class EOrviDevMethodParamIsNullException
    : public TOrviRaisable<EOrviDevMethodParamIsNullException, EOrviException>
{
public:
    EOrviDevMethodParamIsNullException(const QString &AClassName, const QString &AMethodName,
                                       const QString &AParamName);
};

// An enumeration value that a conversion or an action does not handle:
// "在<action>时未处理<value>枚举变量，请联系开发人员检查", the value named by its
// table, or by its number when the table has no name for it.
template <class E>
class EOrviNotHandleEnumException : public TOrviRaisable<EOrviNotHandleEnumException<E>, EOrviException>
{
public:
    template <std::size_t N>
    EOrviNotHandleEnumException(const QString &AAction, E AValue, const TOrviEnumName<E> (&ANames)[N])
        : TOrviRaisable<EOrviNotHandleEnumException<E>, EOrviException>(
              QStringLiteral("在%1时未处理%2枚举变量，请联系开发人员检查").arg(AAction, ValueName(AValue, ANames)))
    {
    }
    std::unique_ptr<EOrviException> Clone() const override
    {
        return std::make_unique<EOrviNotHandleEnumException>(*this);
    }

private:
    template <std::size_t N>
    static QString ValueName(E AValue, const TOrviEnumName<E> (&ANames)[N])
    {
        const QString name = EnumToName(ANames, AValue);
        return name.isEmpty() ? QString::number(static_cast<long long>(AValue)) : name;
    }
};

enum class TOrviAppend { NoAppend, Append };

[[noreturn]] void RaiseOrviError(const QString &AMsg);
[[noreturn]] void RaiseOrviErrorDetail(const QString &AMsg, const QString &ADetail);
template <class... TArgs>
[[noreturn]] void RaiseOrviErrorFmt(const QString &AFormat, const TArgs &...AArgs)
{
    throw EOrviException::CreateFmt(AFormat, false, AArgs...);
}
// Raises again what a handler caught, with the context of what was being
// done: an ignore stays an ignore, a top exception keeps its text (the
// context goes in front only with Append and when it allows it), one of the
// family is wrapped, any other becomes "context 错误信息:message".
[[noreturn]] void ReraiseWithContext(const QString &AContext, std::exception &E,
                                     TOrviAppend AAppend = TOrviAppend::NoAppend);
template <class... TArgs>
[[noreturn]] void ReraiseWithContextFmt(const QString &AFormat, std::exception &E, TOrviAppend AAppend,
                                        const TArgs &...AArgs)
{
    ReraiseWithContext(AFormat.arg(AArgs...), E, AAppend);
}
[[noreturn]] void RaiseIgnore();
