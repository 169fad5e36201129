#include "OrviHttpException.h"

namespace {

// The first four classes of the family keep the detail lines in a copy.
template <class T, class... TArgs>
std::unique_ptr<EOrviException> CloneWithDetails(const EOrviException &ASource, TArgs &&...AArgs)
{
    auto result = std::make_unique<T>(std::forward<TArgs>(AArgs)...);
    result->AssignMsgList(ASource);
    return result;
}

} // namespace

std::unique_ptr<EOrviException> EOrviServerReturnException::Clone() const
{
    return CloneWithDetails<EOrviServerReturnException>(*this, Message());
}

std::unique_ptr<EOrviException> EOrviServerCloseException::Clone() const
{
    return CloneWithDetails<EOrviServerCloseException>(*this, Message());
}

std::unique_ptr<EOrviException> EOrviServerConnectTimeOutException::Clone() const
{
    return CloneWithDetails<EOrviServerConnectTimeOutException>(*this, Message());
}

EOrviServerInnerException::EOrviServerInnerException(std::int32_t AErrorCode, const QString &AServerErrorMsg,
                                                     const QString &ACharSet, const QString &AContentType)
    : TOrviRaisable(QStringLiteral("服务器错误, Code:%1, 错误信息:%2").arg(AErrorCode).arg(AServerErrorMsg)),
      ErrorCode(AErrorCode), ContentType(AContentType), CharSet(ACharSet), ServerErrorMsg(AServerErrorMsg)
{
}

std::unique_ptr<EOrviException> EOrviServerInnerException::Clone() const
{
    return CloneWithDetails<EOrviServerInnerException>(*this, ErrorCode, ServerErrorMsg, CharSet, ContentType);
}

std::unique_ptr<EOrviException> EOrviNotOrviSSLException::Clone() const
{
    return std::make_unique<EOrviNotOrviSSLException>(Message(), FErrorCode);
}

std::unique_ptr<EOrviException> EOrviRedirectException::Clone() const
{
    return std::make_unique<EOrviRedirectException>(ErrorCode, RedirectUrl);
}

EOrviResourceNoModifyException::EOrviResourceNoModifyException()
    : TOrviRaisable(QStringLiteral("http请求资源未修改!"), false)
{
}

std::unique_ptr<EOrviException> EOrviResourceNoModifyException::Clone() const
{
    return std::make_unique<EOrviResourceNoModifyException>();
}

std::unique_ptr<EOrviException> EOrviKernelModeException::Clone() const
{
    return std::make_unique<EOrviKernelModeException>(FKernelMode);
}
