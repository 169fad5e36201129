#pragma once
// The template property dialog over the fixture template 销售订单: opened
// with all pages (or the page set a test names), its controls found by
// name, and the JSON of the caller's template after OK.

#include "UserTemplateInfoView.h"

#include "ExpressView.h"
#include "OrviUserTemplate.h"
#include "TemplateInfoTestKit.h"
#include "../../../../model/services/tests/TemplateFixture.h"

#include <JsonNode.h>

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace templateinfotest {

class TUserTemplateInfoTest : public ::testing::Test
{
protected:
    void Open(TOrviTemplatePageType APage = ltpBase, TOrviTemplatePageTypeSet APages = OrviAllTemplatePages)
    {
        View = std::make_unique<TUserTemplateInfoView>();
        View->InitParam(Param());
        View->InitView(nullptr, &Express, APages, APage, Template.get(), nullptr);
    }
    TOrviTemplateInfoParam Param()
    {
        TOrviTemplateInfoParam param;
        param.ExpressView = &Express;
        param.Template = Template.get();
        return param;
    }
    template <class TControl>
    TControl &Control(const char *AName) const
    {
        auto *control = View->findChild<TControl *>(QString::fromLatin1(AName));
        EXPECT_NE(control, nullptr) << AName;
        return *control;
    }
    void Click(const char *AButton) const { Control<QAbstractButton>(AButton).click(); }
    // OK as the user presses it: true when the dialog closed.
    bool PressOk() const
    {
        Click("btnOK");
        return View->GetModalResult() == mrOk;
    }
    // The caller's template as stored.
    plat::JsonPtr Saved() const { return Template->SaveToJson(); }
    QString SavedText(const QString &AKey) const { return Saved()->GetString(AKey); }

    TModalDriver Driver;
    TExpressView Express;
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    std::unique_ptr<TUserTemplateInfoView> View;
};

} // namespace templateinfotest
