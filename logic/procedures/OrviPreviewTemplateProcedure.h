#pragma once
// "previewTemplate": previews a template in the template designer. Its data
// source gives the row whose "模板JSON" and "样式文件地址" are the template
// and its style file; the stored "templateJson" and "styleFileUrl" texts
// must only be set. The designer installs the previewer at start-up;
// without one the step raises the not-implemented error.
//
//     {"caption", "name", "srcObject" (when set), "templateJson", "styleFileUrl"}

#include "OrviClientProcedure.h"

#include <functional>
#include <memory>

class TOrviDataSrcDefine;
struct TOrviBizPageService;

using TOrviTemplatePreviewer = std::function<void(const TOrviBizPageService &ABizPageService,
                                                  const QString &ATemplateJson, const QString &AStyleFileUrl)>;

// Installs the previewer and answers the one it replaces.
TOrviTemplatePreviewer SetTemplatePreviewer(TOrviTemplatePreviewer APreviewer);

class TOrviPreviewTemplateDefine : public TOrviProcedureKind<TOrviPreviewTemplateDefine, TOrviClientProcedure>
{
public:
    TOrviPreviewTemplateDefine();
    ~TOrviPreviewTemplateDefine() override;

    QString TemplateJson;
    QString StyleFileUrl;
    // None until read.
    TOrviDataSrcDefine *DataSrc() const { return FDataSrc.get(); }

    QString ClassName() const override { return QStringLiteral("TOrviPreviewTemplateDefine"); }
    QString GetName() const override { return QStringLiteral("previewTemplate"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

private:
    std::unique_ptr<TOrviDataSrcDefine> FDataSrc;
};
