/*
 * Loads form templates by name through a page service, keeps them in a list, and finds tables in
 * them by path. GetTemplate looks in the list first and calls Load on a miss; FindTemplate and
 * both GetTableMapByPath overloads go through it, so they share one cache and one failure flag. A
 * page service has to be set, by constructor or InitBizPageService, before the first load. The
 * opener at the end uses such a cache, borrowed or its own, to turn a name into a form address.
 */
#include "OrviTemplateBuffer.h"

#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviFormPersister.h"
#include "OrviPageService.h"
#include "OrviResponseCheck.h"
#include "OrviSystemTemplate.h"
#include "OrviTemplateHelper.h"
#include "OrviUserTemplate.h"

#include <ErrorView.h>

TOrviUserTemplateBuffer::TOrviUserTemplateBuffer() = default;

TOrviUserTemplateBuffer::TOrviUserTemplateBuffer(const TOrviBizPageService &ABizPageService)
{
    InitBizPageService(ABizPageService);
}

// Defaulted here and not in the header, because the unique_ptr elements need the complete
// TOrviUserTemplate to delete it.
TOrviUserTemplateBuffer::~TOrviUserTemplateBuffer() = default;

void TOrviUserTemplateBuffer::InitBizPageService(const TOrviBizPageService &ABizPageService)
{
    FBizPageService = ABizPageService;
    // The rule address is derived from the service, so the two members must change together.
    FTemplateUrl = TOrviBizPageServiceUrl::GetTemplateRuleUri(ABizPageService);
}

namespace {

bool IsTemplateMissing(const std::exception &E)
{
    const auto *answer = dynamic_cast<const EOrviErrorAnswerException *>(&E);
    return answer && answer->Code == 404;
}

} // namespace

TOrviUserTemplate *TOrviUserTemplateBuffer::Cached(const QString &AName) const
{
    for (const auto &templ : FTemplates)
        if (templ->GetName() == AName)
            return templ.get();
    return nullptr;
}

// Fills the template completely before it joins the list, so an exception from the reader leaves
// the cache as it was.
TOrviUserTemplate *TOrviUserTemplateBuffer::Load(const QString &AName)
{
    if (!FBizPageService.PageService)
        throw EOrviNullParamException(QStringLiteral("TOrviUserTemplateBuffer"), QStringLiteral("PageService"));
    auto templ = std::make_unique<TOrviUserTemplate>();
    TOrviFormReader::LoadTemplate(*FBizPageService.PageService, FTemplateUrl, AName, *templ);
    // Cached compares GetName() with the requested name; without this a template carrying another
    // name would be loaded again on each request.
    templ->SetName(AName);
    FTemplates.push_back(std::move(templ));
    // The list holds pointers, so the address returned here stays valid when later loads make the
    // vector grow.
    return FTemplates.back().get();
}

TOrviUserTemplate *TOrviUserTemplateBuffer::GetTemplate(const QString &AName)
{
    if (AName.isEmpty())
        return nullptr;
    if (TOrviUserTemplate *cached = Cached(AName))
        return cached;
    try {
        return Load(AName);
    } catch (std::exception &E) {
        // Read from the original exception, before the reraise leaves the method with added
        // context.
        FLastFailureMissing = IsTemplateMissing(E);
        ReraiseWithContext(QStringLiteral("加载模板信息出错%1").arg(AName), E, TOrviAppend::Append);
    }
}

// A null result has two meanings: an empty name, which shows nothing, or a failure the user has
// already seen.
TOrviUserTemplate *TOrviUserTemplateBuffer::FindTemplate(const QString &AName)
{
    try {
        return GetTemplate(AName);
    } catch (const std::exception &E) {
        ShowException(E);
        return nullptr;
    }
}

bool TOrviUserTemplateBuffer::GetTableMapByPath(const QString &ATemplateName, const QString &ATableCaption,
                                                TOrviTableMap *&ATable, TOrviUserTemplate *&ATemplate)
{
    ATable = nullptr;
    ATemplate = GetTemplate(ATemplateName);
    if (ATemplate)
        ATable = ATableCaption.isEmpty() ? ATemplate->GetMasterTableMap()
                                         : ATemplate->FindTableMapByCaption(ATableCaption);
    return ATable != nullptr;
}

// "A.B.C" gives template "A" and caption "B.C"; "A" and "A." both give the master of "A"; ".B" has
// an empty template name and gives false. The output parameters are in the opposite order to the
// other overload.
bool TOrviUserTemplateBuffer::GetTableMapByPath(const QString &ATablePath, TOrviUserTemplate *&ATemplate,
                                                TOrviTableMap *&ATable)
{
    const qsizetype point = ATablePath.indexOf(u'.');
    if (point < 0)
        return GetTableMapByPath(ATablePath, QString(), ATable, ATemplate);
    return GetTableMapByPath(ATablePath.left(point), ATablePath.mid(point + 1), ATable, ATemplate);
}

QString TOrviUserTemplateBuffer::GetTablePath(const TOrviTableMap *ATable) const
{
    // Searches only what is already cached and never loads, comparing tables by pointer, not by
    // caption.
    for (const auto &templ : FTemplates)
        if (templ->TableMaps().IndexOf(ATable) >= 0) {
            QString path;
            TOrviTemplateFuncHelper::BuildTablePath(templ.get(), ATable, path);
            return path;
        }
    return QString();
}

std::unique_ptr<TOrviUserTemplate> TOrviUserTemplateBuffer::CreateEventDataTemplate()
{
    return TOrviSystemTemplate::CreateClipboardTemplate();
}

TOrviUserTemplate &TOrviUserTemplateBuffer::GetClipboardTemplate()
{
    // Built on the first call and shared by all later callers; C++ guarantees that this
    // initialisation runs once even with several threads.
    static const std::unique_ptr<TOrviUserTemplate> templ = CreateEventDataTemplate();
    return *templ;
}

TOrviTreeTemplate &TOrviUserTemplateBuffer::GetTreeFuncTemplate()
{
    static const std::unique_ptr<TOrviTreeTemplate> templ = TOrviSystemTemplate::CreateTreeFuncTemplate();
    return *templ;
}

// FOwnedBuffer stays empty here, so the caller's buffer must outlive the opener.
TOrviTemplateViewOpener::TOrviTemplateViewOpener(TOrviUserTemplateBuffer &ABuffer) : FBuffer(&ABuffer) {}

// Relies on FOwnedBuffer being declared before FBuffer: members are initialised in declaration
// order, and the raw pointer is taken from the owner.
TOrviTemplateViewOpener::TOrviTemplateViewOpener(const TOrviBizPageService &ABizPageService)
    : FOwnedBuffer(std::make_unique<TOrviUserTemplateBuffer>(ABizPageService)), FBuffer(FOwnedBuffer.get())
{
}

TOrviTemplateViewOpener::~TOrviTemplateViewOpener() = default;

void TOrviTemplateViewOpener::OpenTemplateView(const QString &AName)
{
    // A failed load raises out of this method; only an empty name comes back as null and opens
    // nothing.
    const TOrviUserTemplate *templ = FBuffer->GetTemplate(AName);
    const TOrviBizPageService &service = FBuffer->BizPageService();
    if (!templ || !service.PageService)
        return;
    service.PageService->OpenUrl(TOrviBizPageServiceUrl::GetFormUri(
        service, OrviUrlPathSegment(templ->ClassTemplateName()), OrviUrlPathSegment(templ->FormID())));
}
