#include "JsonNode.h"
#include "OrviAutoCodeDefine.h"
#include "OrviDataSpecWithParamDesignView.h"
#include "OrviFieldParam.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace dataspecwithparamtest {

// An owned auto number (saving posts nothing) with a bare caption box.
class TParamSpecDesignView : public TOrviDataSpecWithParamDesignView
{
public:
    explicit TParamSpecDesignView(const char *AJson) : TOrviDataSpecWithParamDesignView(FSpec)
    {
        SetOwnerTemplate(&FOwner);
        LoadForm(plat::TJsonNode::Parse(QString::fromUtf8(AJson)));
        FCaption.setText(FSpec.Caption);
    }
    QString GetFormViewClassID() const override { return QStringLiteral("paramSpecView"); }
    QString SavedCaption()
    {
        FSpec.Caption = FCaption.text();
        SaveForm();
        return FSpec.Caption;
    }

    TOrviUserTemplate FOwner;
    TOrviAutoCodeDefine FSpec;
    QLineEdit FCaption;

protected:
    QLineEdit *GetCaptionEdit() override { return &FCaption; }
};

} // namespace dataspecwithparamtest

using dataspecwithparamtest::TParamSpecDesignView;

TEST(TOrviDataSpecWithParamDesignView, a_suffix_unlike_the_list_is_kept_before_the_list_suffix)
{
    TParamSpecDesignView view(R"j({"type":1,"caption":"a b(c)","paramList":[{"name":"c"},{"name":"d"}]})j");

    EXPECT_EQ(view.SavedCaption(), QStringLiteral("ab(c)(c,d)"));
    EXPECT_TRUE(view.SavedDataSpec());
}

TEST(TOrviDataSpecWithParamDesignView, an_added_parameter_joins_the_suffix_at_once)
{
    TParamSpecDesignView view(R"j({"type":1,"caption":"ab(c)","paramList":[{"name":"c"}]})j");
    view.FSpec.GetParamManager().Add(std::make_unique<TOrviFieldParam>())->SetName(QStringLiteral("d"));

    view.UpdateCaptionParams();

    EXPECT_EQ(view.FCaption.text(), QStringLiteral("ab(c,d)"));
    EXPECT_EQ(view.SavedCaption(), QStringLiteral("ab(c,d)"));
}

TEST(TOrviDataSpecWithParamDesignView, a_caption_without_parameters_is_saved_as_typed_without_spaces)
{
    TParamSpecDesignView view(R"j({"type":1,"caption":"客户(华东"})j");

    EXPECT_EQ(view.SavedCaption(), QStringLiteral("客户(华东"));
    view.FCaption.setText(QStringLiteral(" "));
    view.UpdateCaptionParams();
    EXPECT_EQ(view.FCaption.text(), QStringLiteral("名称"));
}
