/*
 * Builds the exceptions of the family and adds context to them on their way up. Wrapping puts the
 * newest text in the message and moves older texts into the detail lines, so the lines run from
 * the latest cause to the earliest. ReraiseKypWithContext decides by class whether an exception is
 * wrapped, joined or passed on, and uses Clone and Raise so that one caught by base reference
 * keeps its real class.
 */
#include "KypException.h"

namespace KypException {

EKypException::EKypException(const QString &AMsg, bool AIsShowMsg) : Exception(AMsg), FIsShowMsg(AIsShowMsg)
{
}

// Wrapping "B" with the detail line "C" in "A" gives the message "A" and the lines "B", "C". The
// show-message flag of ALast is not taken over.
EKypException::EKypException(const QString &AMsg, const EKypException &ALast) : Exception(AMsg)
{
    QStringList lines{ALast.Message()};
    if (ALast.FMsgList)
        lines += *ALast.FMsgList;
    FMsgList = lines;
}

EKypException EKypException::CreateWithDetail(const QString &AMsg, const QString &ADetail)
{
    EKypException result(AMsg);
    result.AddDetail(ADetail);
    return result;
}

void EKypException::AddDetail(const QString &ADetail)
{
    if (ADetail.isEmpty())
        return;
    if (!FMsgList)
        FMsgList.emplace();
    FMsgList->append(ADetail);
}

bool EKypException::GetDetailMsg(QString &AText) const
{
    if (!FMsgList || FMsgList->isEmpty())
        return false;
    AText = FMsgList->join(u'\n');
    return true;
}

void EKypException::GetDetailMsg(QStringList &ATarget) const
{
    ATarget = FMsgList && !FMsgList->isEmpty() ? *FMsgList : QStringList{Message()};
}

// Copies just this class; derived classes get their own copy through TKypRaisable, without which
// their fields would be sliced off.
std::unique_ptr<EKypException> EKypException::Clone() const
{
    return std::make_unique<EKypException>(*this);
}

} // namespace KypException

using KypException::EKypException;

EKypTopException EKypTopException::CreateAppend(const QString &AMsg, const EKypException &E)
{
    // Both texts go in with one arg call, so a "%2" inside AMsg stays as text. "A" and "B" give
    // "A,B". The result is a plain EKypTopException even when E was a derived class, so handlers
    // for that class no longer match it.
    EKypTopException result(QStringLiteral("%1,%2").arg(AMsg, E.Message()));
    if (E.DetailMsgList())
        result.MsgList() = E.DetailMsgList();
    return result;
}

EKypCancelLoginException::EKypCancelLoginException() : TKypRaisable(QStringLiteral("取消登录"))
{
}

EKypStdServerInnerException::EKypStdServerInnerException(std::int32_t AErrorCode, const QString &AServerErrorMsg,
                                                         const QString &ACharSet, const QString &AContentType)
    : TKypRaisable(QStringLiteral("服务器错误, Code:%1, 错误信息:%2").arg(AErrorCode).arg(AServerErrorMsg)),
      ErrorCode(AErrorCode), ContentType(AContentType), CharSet(ACharSet), ServerErrorMsg(AServerErrorMsg)
{
}

EKypServerInnerException::EKypServerInnerException(std::int32_t AErrorCode, const QString &AMsg, const QString &ADetail)
    : TKypRaisable(AMsg), FErrorCode(AErrorCode)
{
    AddDetail(ADetail);
}

EKypReloginCountLimitException::EKypReloginCountLimitException(std::int32_t ACount)
    : TKypRaisable(QStringLiteral("连续登陆次数超过%1").arg(ACount)), FCount(ACount)
{
}

EKypNeedImproveUserInfo::EKypNeedImproveUserInfo(const QString &AUrl)
    : TKypRaisable(QStringLiteral("需要完善信息")), FUrl(AUrl)
{
}

void RaiseKypError(const QString &AMsg)
{
    throw EKypException(AMsg);
}

void ReraiseKypWithContext(const QString &AMsg, bool AIsAppend)
{
    try {
        // Brings back the exception being handled to sort it by type; with none in flight this
        // ends the program through std::terminate.
        throw;
    } catch (const EKypIgnoreException &) {
        // Ignore and top exceptions derive from EKypException, so their handlers have to stand
        // before its handler.
        throw EKypIgnoreException();
    } catch (const EKypTopException &E) {
        if (AIsAppend && E.CanAppend)
            throw EKypTopException::CreateAppend(AMsg, E);
        E.Clone()->Raise();
    } catch (const EKypException &E) {
        throw EKypException(AMsg, E);
    } catch (const Exception &E) {
        // KypCore::EKypException arrives here too, as it is no member of this family; its text is
        // joined to the message instead of becoming a detail line.
        throw EKypException(AMsg + QStringLiteral(" 错误信息:") + E.Message());
    } catch (const std::exception &E) {
        throw EKypException(AMsg + QStringLiteral(" 错误信息:") + QString::fromUtf8(E.what()));
    }
    // Objects that are no exceptions pass unchanged.
    throw;
}
