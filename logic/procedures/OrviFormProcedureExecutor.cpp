#include "OrviFormProcedureExecutor.h"

#include "ErrorView.h"
#include "FileLog.h"
#include "OrviBizContentProcess.h"
#include "OrviBizView.h"
#include "OrviBizViewDlg.h"
#include "OrviBizViewIntf.h"
#include "OrviCodeBlockContext.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormPersister.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviPropValueConvert.h"
#include "OrviProtocol.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>

namespace OrviFormProcedureExecutorModule {

bool IsWord(const QString &AText, QStringView AWord)
{
    return AText.compare(AWord, Qt::CaseInsensitive) == 0;
}

// The page targets that pass unchanged.
bool IsPageTarget(const QString &ATarget)
{
    static constexpr std::array<QStringView, 4> targets{u"_self", u"_top", u"globalFloat", u"_blank"};
    return std::any_of(targets.begin(), targets.end(), [&](QStringView AWord) { return IsWord(ATarget, AWord); });
}

} // namespace OrviFormProcedureExecutorModule

bool OrviIsOpenableUrl(const QString &AFullUrl)
{
    const QString scheme = TOrviProtocol::GetProtocol(AFullUrl);
    if (scheme == u"http" || scheme == u"https" || scheme == u"quillgrid")
        return true;
    WriteLog(QStringLiteral("拒绝打开地址[%1]: 只能打开http、https和quillgrid地址").arg(AFullUrl), TLogLevel::Warn);
    return false;
}

bool TOrviFormProcedureExecutor::OpenDlg(QWidget *AOwner, TOrviPageService *APageService, IOrviBizViewManager *AManager,
                                         IOrviFormReturnDataReservoir *AFormReturnData, const QString &AUrl,
                                         const QString &AHeaders, bool IsUseViewBuffer)
{
    QWidget *owner = AOwner || !APageService ? AOwner : APageService->View();
    const auto dialog = std::make_unique<TOrviBizViewDlg>(owner);
    try {
        dialog->Navatage(APageService, AManager, AFormReturnData, AUrl, AHeaders, IsUseViewBuffer);
        const bool confirmed = dialog->ShowDlg();
        if (confirmed && AFormReturnData)
            dialog->BuildReturnData();
        return confirmed;
    } catch (const EOrviClosePageException &E) {
        dialog->CloseDlg(E.FModelResult);
    } catch (const EOrviNavigateUrlException &E) {
        if (APageService)
            APageService->OpenUrl(E.NavigateUrl, QString(), QStringLiteral("_self"), false);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("访问视图出错"), E, false);
    }
    return false;
}

void TOrviFormProcedureExecutor::OpenForm(TOrviPageService &APageService, const QString &AUrl,
                                          const QString &AHeaders, const QString &ATarget)
{
    APageService.OpenUrl(AUrl, AHeaders, ATarget, true);
}

TOrviBizView *TOrviFormProcedureExecutor::ShowInView(TOrviPageService &APageService, const QString &AUrl,
                                                     const QString &AHeaders, QWidget &AParent)
{
    TOrviStringResponse response;
    TOrviGetFormExecutor::Execute(APageService, AUrl, AHeaders, response);
    const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(response.ContentType());
    if (!viewClass)
        return nullptr;
    std::unique_ptr<TOrviBaseView> created(viewClass->Create(&AParent));
    auto *view = dynamic_cast<TOrviBizView *>(created.get());
    if (!view)
        return nullptr;
    view->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    view->SetNeedLoadExtendLinksInfo(false);
    view->SetIsForbidSideBar(true);
    if (!AParent.layout())
        new QVBoxLayout(&AParent);
    AParent.layout()->setContentsMargins(0, 0, 0, 0);
    AParent.layout()->addWidget(view);
    view->InitPageService(APageService.CreatePageService(response.Url(), view));
    view->InitView(response, QString());
    view->show();
    return static_cast<TOrviBizView *>(created.release());
}

TOrviFormOpener::TOrviFormOpener(IOrviCodeBlockContext &AContext) : FContext(AContext), FBizForm(*AContext.GetBizForm())
{
}

QString TOrviFormOpener::FormStyleOf(const QString &ATemplateName) const
{
    if (ATemplateName.isEmpty() || ATemplateName == FBizForm.TemplateName() || OrviIsOwnTemplate(ATemplateName))
        return TOrviPropValueConvert::ToStr(FBizForm.GetData(QStringLiteral("orviFormStyle")));
    QString templateJson;
    TOrviFormReader::LoadTemplate(FBizForm, ATemplateName, templateJson);
    const plat::JsonPtr template_ = plat::TJsonNode::Parse(templateJson);
    QString style = QStringLiteral("page");
    if (template_ && template_->IsKind(plat::TJsonKind::Object))
        template_->ReadString(QStringLiteral("formStyle"), style);
    return style;
}

QString TOrviFormOpener::ResolveFormUrl(const QString &ATemplateName, const QString &ATarget, bool &AIsDlg) const
{
    using namespace OrviFormProcedureExecutorModule;
    AIsDlg = false;
    QString target = ATarget;
    if (IsWord(target, u"auto")) {
        target = FormStyleOf(ATemplateName);
        if (target.isEmpty())
            target = QStringLiteral("dlg");
    }
    if (IsWord(target, u"page"))
        return QString();
    if (IsWord(target, u"dlg")) {
        AIsDlg = true;
        return QStringLiteral("dlg");
    }
    if (target.isEmpty() || IsPageTarget(target))
        return target;
    try {
        return FContext.CalcString(target);
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("计算目标窗体表达式%1出错:"), E, TOrviAppend::NoAppend, target);
    }
}

bool TOrviFormOpener::OpenFormByTarget(const QString &AUrl, const QString &AHeaders,
                                       IOrviFormReturnDataReservoir *AReturnData, bool IsUseViewBuffer,
                                       const QString &ATarget, const QString &ATemplateName) const
{
    bool isDlg = false;
    const QString target = ResolveFormUrl(ATemplateName, ATarget, isDlg);
    if (isDlg)
        return OpenDlgInForm(AUrl, AHeaders, AReturnData, IsUseViewBuffer);
    return Navigate(AUrl, AHeaders, IsUseViewBuffer, target);
}

bool TOrviFormOpener::OpenDlgInForm(const QString &AUrl, const QString &AHeaders,
                                    IOrviFormReturnDataReservoir *AReturnData, bool IsUseViewBuffer) const
{
    return TOrviFormProcedureExecutor::OpenDlg(FBizForm.GetView(), FBizForm.GetPageService(),
                                               dynamic_cast<IOrviBizViewManager *>(&FBizForm), AReturnData, AUrl,
                                               AHeaders, IsUseViewBuffer);
}

bool TOrviFormOpener::Navigate(const QString &AUrl, const QString &AHeaders, bool IsUseViewBuffer,
                               const QString &ATarget) const
{
    FBizForm.Navatage(AUrl, AHeaders, ATarget, IsUseViewBuffer);
    return true;
}
