#pragma once
// The exceptions of the client's HTTP stack: every transport or server
// failure of a request becomes one of them, with a detail line naming the
// address.

#include "OrviException.h"

#include <cstdint>

class EOrviServerReturnException : public TOrviRaisable<EOrviServerReturnException, EOrviException>
{
public:
    using TOrviRaisable::TOrviRaisable;
    std::unique_ptr<EOrviException> Clone() const override;
};

class EOrviServerCloseException : public TOrviRaisable<EOrviServerCloseException, EOrviTopException>
{
public:
    explicit EOrviServerCloseException(const QString &AMsg) : TOrviRaisable(AMsg, false) {}
    std::unique_ptr<EOrviException> Clone() const override;
};

class EOrviServerConnectTimeOutException
    : public TOrviRaisable<EOrviServerConnectTimeOutException, EOrviException>
{
public:
    using TOrviRaisable::TOrviRaisable;
    std::unique_ptr<EOrviException> Clone() const override;
};

// "服务器错误, Code:%d, 错误信息:%s" with the status and the server's message.
class EOrviServerInnerException : public TOrviRaisable<EOrviServerInnerException, EOrviException>
{
public:
    EOrviServerInnerException(std::int32_t AErrorCode, const QString &AServerErrorMsg, const QString &ACharSet,
                              const QString &AContentType);
    std::unique_ptr<EOrviException> Clone() const override;

    std::int32_t ErrorCode = 0;
    QString ContentType;
    QString CharSet;
    QString ServerErrorMsg;
};

class EOrviNotOrviSSLException : public TOrviRaisable<EOrviNotOrviSSLException, EOrviTopException>
{
public:
    EOrviNotOrviSSLException(const QString &AMsg, std::int32_t AErrorCode)
        : TOrviRaisable(AMsg, false), FErrorCode(AErrorCode)
    {
    }
    std::unique_ptr<EOrviException> Clone() const override;

    std::int32_t ErrorCode() const { return FErrorCode; }

private:
    std::int32_t FErrorCode = 0;
};

// An answer that redirects where the request did not follow redirects.
class EOrviRedirectException : public TOrviRaisable<EOrviRedirectException, EOrviTopException>
{
public:
    EOrviRedirectException(std::int32_t AErrorCode, const QString &ARedirectUrl)
        : TOrviRaisable(QString(), false), RedirectUrl(ARedirectUrl), ErrorCode(AErrorCode)
    {
    }
    std::unique_ptr<EOrviException> Clone() const override;

    QString RedirectUrl;
    std::int32_t ErrorCode = 0;
};

// "http请求资源未修改!"
class EOrviResourceNoModifyException : public TOrviRaisable<EOrviResourceNoModifyException, EOrviTopException>
{
public:
    EOrviResourceNoModifyException();
    std::unique_ptr<EOrviException> Clone() const override;
};

// Raised by the view engine to reopen a page in another web kernel.
class EOrviKernelModeException : public TOrviRaisable<EOrviKernelModeException, EOrviException>
{
public:
    explicit EOrviKernelModeException(std::int32_t AKernelMode) : TOrviRaisable(QString()), FKernelMode(AKernelMode)
    {
    }
    std::unique_ptr<EOrviException> Clone() const override;

    std::int32_t KernelMode() const { return FKernelMode; }

private:
    std::int32_t FKernelMode = 0;
};
