#pragma once
// The open-API client's exception family. Besides its message an exception
// carries detail lines (created on first use) that grow as it is wrapped with
// context, and a show-message flag. Clone() rebuilds an exception of the same
// class with the same message, fields and detail lines; Raise() throws a copy
// as its own class.

#include <Exception.h>

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace KypException {

class EKypException : public Exception
{
public:
    explicit EKypException(const QString &AMsg, bool AIsShowMsg = false);
    // Wraps ALast: its message becomes the first detail line, followed by its
    // own detail lines.
    EKypException(const QString &AMsg, const EKypException &ALast);
    static EKypException CreateWithDetail(const QString &AMsg, const QString &ADetail);

    bool IsShowMsg() const { return FIsShowMsg; }
    const std::optional<QStringList> &DetailMsgList() const { return FMsgList; }
    // An empty line is not added.
    void AddDetail(const QString &ADetail);
    // The detail lines, one a line; false (AText left alone) without any.
    bool GetDetailMsg(QString &AText) const;
    // The detail lines, or the message alone when there are none.
    void GetDetailMsg(QStringList &ATarget) const;

    virtual std::unique_ptr<EKypException> Clone() const;
    [[noreturn]] virtual void Raise() const { throw *this; }

protected:
    std::optional<QStringList> &MsgList() { return FMsgList; }

private:
    bool FIsShowMsg = false;
    std::optional<QStringList> FMsgList;
};

} // namespace KypException

// Gives each class of the family its Clone and Raise.
template <class TSelf, class TBase>
class TKypRaisable : public TBase
{
public:
    using TBase::TBase;
    std::unique_ptr<KypException::EKypException> Clone() const override
    {
        return std::make_unique<TSelf>(static_cast<const TSelf &>(*this));
    }
    [[noreturn]] void Raise() const override { throw static_cast<const TSelf &>(*this); }
};

// Aborts an action silently.
class EKypIgnoreException : public TKypRaisable<EKypIgnoreException, KypException::EKypException>
{
public:
    EKypIgnoreException() : TKypRaisable(QString()) { }
};

// Shown to the user unchanged.
class EKypTopException : public TKypRaisable<EKypTopException, KypException::EKypException>
{
public:
    using TKypRaisable::TKypRaisable;
    // "AMsg,<E's message>", taking over E's detail lines.
    static EKypTopException CreateAppend(const QString &AMsg, const KypException::EKypException &E);

    bool IsWarnning = false;
    bool CanAppend = true;
};

// "取消登录"
class EKypCancelLoginException : public TKypRaisable<EKypCancelLoginException, EKypTopException>
{
public:
    EKypCancelLoginException();
};

class EKypServerReturnException : public TKypRaisable<EKypServerReturnException, KypException::EKypException>
{
public:
    using TKypRaisable::TKypRaisable;
};

class EKypServerCloseException : public TKypRaisable<EKypServerCloseException, EKypTopException>
{
public:
    using TKypRaisable::TKypRaisable;
};

class EKypServerConnectTimeOutException
    : public TKypRaisable<EKypServerConnectTimeOutException, KypException::EKypException>
{
public:
    using TKypRaisable::TKypRaisable;
};

// "服务器错误, Code:%d, 错误信息:%s": an HTTP error status with its body.
class EKypStdServerInnerException : public TKypRaisable<EKypStdServerInnerException, KypException::EKypException>
{
public:
    EKypStdServerInnerException(std::int32_t AErrorCode, const QString &AServerErrorMsg, const QString &ACharSet,
                                const QString &AContentType);

    std::int32_t ErrorCode = 0;
    QString ContentType;
    QString CharSet;
    QString ServerErrorMsg;
};

// An error the server reported in its error body: its message, its detail as
// the one detail line.
class EKypServerInnerException : public TKypRaisable<EKypServerInnerException, EKypTopException>
{
public:
    EKypServerInnerException(std::int32_t AErrorCode, const QString &AMsg, const QString &ADetail);

    std::int32_t ErrorCode() const { return FErrorCode; }

private:
    std::int32_t FErrorCode = 0;
};

class EKypNotKypSSLException : public TKypRaisable<EKypNotKypSSLException, EKypTopException>
{
public:
    EKypNotKypSSLException(const QString &AMsg, std::int32_t AErrorCode)
        : TKypRaisable(AMsg), FErrorCode(AErrorCode) { }

    std::int32_t ErrorCode() const { return FErrorCode; }

private:
    std::int32_t FErrorCode = 0;
};

// A redirect that the request did not follow.
class EKypRedirectException : public TKypRaisable<EKypRedirectException, EKypTopException>
{
public:
    EKypRedirectException(std::int32_t AErrorCode, const QString &ARedirectUrl)
        : TKypRaisable(QString()), RedirectUrl(ARedirectUrl), ErrorCode(AErrorCode)
    {
    }

    QString RedirectUrl;
    std::int32_t ErrorCode = 0;
};

// "连续登陆次数超过%d"
class EKypReloginCountLimitException : public TKypRaisable<EKypReloginCountLimitException, EKypTopException>
{
public:
    explicit EKypReloginCountLimitException(std::int32_t ACount);

    std::int32_t Count() const { return FCount; }

private:
    std::int32_t FCount = 0;
};

// "需要完善信息": the user must complete the profile at Url().
class EKypNeedImproveUserInfo : public TKypRaisable<EKypNeedImproveUserInfo, EKypTopException>
{
public:
    explicit EKypNeedImproveUserInfo(const QString &AUrl);

    const QString &Url() const { return FUrl; }

private:
    QString FUrl;
};

[[noreturn]] void RaiseKypError(const QString &AMsg);
// Qt's %1, %2 placeholders.
template <class... TArgs>
[[noreturn]] void RaiseKypErrorFmt(const QString &AFormat, const TArgs &...AArgs)
{
    RaiseKypError(AFormat.arg(AArgs...));
}
// Raises, in place of the exception being handled (call inside a catch
// block): a new ignore exception for an ignore exception; for a top
// exception CreateAppend(AMsg, E) when AIsAppend and E can append, else E's
// clone; for another of the family the chained exception (AMsg, E); for
// anything else AMsg + " 错误信息:" + its message.
[[noreturn]] void ReraiseKypWithContext(const QString &AMsg, bool AIsAppend);
