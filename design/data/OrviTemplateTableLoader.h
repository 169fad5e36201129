#pragma once
// The designers' loader of tables by path ("本模板", "<template>" or
// "<template>.<table caption>"): the own template answers from memory, every
// other template through a template buffer that fetches it from the server.
//
// A template whose fetch failed is remembered by name and answered at once,
// without asking the server again, until ForgetLoadFailure: a template the
// server says it does not have answers false; one that got no answer at all
// (refused, closed, timed out) or an error of the server's own raises again
// with the server's code and text, so that neither reads as a deleted
// template.

#include "OrviBizClassLoader.h"
#include "OrviBizClassSelector.h"
#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <memory>
#include <unordered_map>

class EOrviException;
class TOrviSimpleTableSelectView;
class TOrviUserTemplateBuffer;

class TOrviTemplateTableLoader : public IOrviBizClassLoader, public IOrviBizClassSelector
{
public:
    // ASelfTemplate is borrowed and may be null.
    explicit TOrviTemplateTableLoader(IOrviBizTemplate *ASelfTemplate = nullptr);
    ~TOrviTemplateTableLoader() override;
    TOrviTemplateTableLoader(const TOrviTemplateTableLoader &) = delete;
    TOrviTemplateTableLoader &operator=(const TOrviTemplateTableLoader &) = delete;

    void Init(const TOrviBizPageService &APageService);
    // A buffer of the host's, used instead of one of the loader's own.
    void InitTemplateBuffer(TOrviUserTemplateBuffer *ATemplateBuffer);

    // True when the path names a table; raises when the template cannot be
    // fetched for want of an answer ("加载模板信息出错<name>").
    bool LoadBizClass(const QString &ABizClassPath, IOrviBizTemplate *&ABizTemplate, IOrviBizClass *&ABizClass);
    bool SafeLoadBizClass(const QString &ABizClassPath, IOrviBizTemplate *&ABizTemplate,
                          IOrviBizClass *&ABizClass) override;
    bool Select(const TOrviPopupObject &APopupObject, IOrviBizTemplate *&ABizTemplate, IOrviBizClass *&ABizClass,
                QString &APath, const TOnAcceptSelectEvent &ASelectProc) override;
    // Lets the next load of the path's template ask the server again.
    void ForgetLoadFailure(const QString &ABizClassPath);

private:
    bool IsSelfTemplate(const QString &ATemplateName) const;
    bool LoadSelfClass(const QString &ATableCaption, IOrviBizTemplate *&ABizTemplate, IOrviBizClass *&ABizClass) const;
    bool LoadBufferedClass(const QString &ATemplateName, const QString &ATableCaption,
                           IOrviBizTemplate *&ABizTemplate, IOrviBizClass *&ABizClass);
    TOrviUserTemplateBuffer &TemplateBuffer();
    TOrviSimpleTableSelectView &TableSelectView();

    IOrviBizTemplate *FSelfTemplate;
    TOrviBizPageService FPageService;
    std::unique_ptr<TOrviUserTemplateBuffer> FOwnedTemplateBuffer;
    TOrviUserTemplateBuffer *FTemplateBuffer = nullptr;
    std::unique_ptr<TOrviSimpleTableSelectView> FTableSelectView;
    // Failed template names: what to raise again, null when the server said
    // it has no such template.
    std::unordered_map<QString, std::unique_ptr<EOrviException>> FFailedTemplates;
};
