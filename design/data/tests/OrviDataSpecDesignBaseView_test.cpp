#include "OrviAutoCodeDefine.h"
#include "OrviDataSpecDesignBaseView.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "DataSpecDesignKit.h"

#include <gtest/gtest.h>

namespace dataspecdesignbasetest {

// The smallest designer: an auto number definition and nothing shown.
class TBareSpecDesignView : public TOrviDataSpecDesignBaseView
{
public:
    TBareSpecDesignView() : TOrviDataSpecDesignBaseView(FSpec) {}
    QString GetFormViewClassID() const override { return QStringLiteral("bareSpecView"); }

    TOrviAutoCodeDefine FSpec;
};

std::unique_ptr<TOrviAutoCodeDefine> OwnedSpec(const QString &ACaption)
{
    auto spec = std::make_unique<TOrviAutoCodeDefine>();
    spec->Caption = ACaption;
    return spec;
}

using TOrviDataSpecDesignBaseViewTest = dataspecdesigntest::TShownMessagesTest;

TEST_F(TOrviDataSpecDesignBaseViewTest, template_name_names_the_owner_or_the_global_template)
{
    TOrviUserTemplate owner;
    TBareSpecDesignView view;

    EXPECT_EQ(view.TemplateName(), QStringLiteral("t/0/自动编号"));
    view.SetOwnerTemplate(&owner);
    EXPECT_EQ(view.TemplateName(), QStringLiteral("t/self/自动编号"));
    view.FSpec.OwnerId = QStringLiteral("T9");
    EXPECT_EQ(view.TemplateName(), QStringLiteral("t/T9/自动编号"));
}

TEST_F(TOrviDataSpecDesignBaseViewTest, owned_specs_may_not_share_a_caption_ignoring_case)
{
    TOrviUserTemplate owner;
    owner.Functions().Add(OwnedSpec(QStringLiteral("列表A")));
    TBareSpecDesignView view;
    QLineEdit edit;

    edit.setText(QStringLiteral("列表a"));
    EXPECT_TRUE(view.CheckCaption(&edit));
    view.SetOwnerTemplate(&owner);
    EXPECT_FALSE(view.CheckCaption(&edit));
    edit.setText(QStringLiteral("  "));
    EXPECT_FALSE(view.CheckCaption(&edit));

    EXPECT_EQ(Shown, (QStringList{QStringLiteral("提示|名称列表a已经存存,请输入一个其他的名称"),
                                  QStringLiteral("提示|名称不能为空,请输入一个正确的名称")}));
}

TEST_F(TOrviDataSpecDesignBaseViewTest, only_an_owned_spec_edits_its_privilege_and_skips_the_test_run)
{
    TOrviUserTemplate owner;
    struct TCase
    {
        TOrviUserTemplate *Owner;
        bool Editable;
    };
    for (const TCase &c : {TCase{nullptr, false}, TCase{&owner, true}}) {
        SCOPED_TRACE(c.Editable);
        TBareSpecDesignView view;
        view.SetOwnerTemplate(c.Owner);
        view.FSpec.AccessPrivilege = apPrivate;
        QComboBox access;
        QPushButton test(&view);

        view.InitAccessPrivilege(&access);
        view.InitTestButton(&test);

        EXPECT_EQ(access.currentText(), QStringLiteral("私有"));
        EXPECT_EQ(access.isEnabled(), c.Editable);
        EXPECT_EQ(test.isVisibleTo(&view), !c.Editable);
        EXPECT_FALSE(view.GetIsChanged());
        access.setCurrentIndex(0);
        view.ReadAccessPrivilege(&access);
        EXPECT_EQ(view.FSpec.AccessPrivilege, apPublic);
        EXPECT_TRUE(view.GetIsChanged());
    }
}

} // namespace dataspecdesignbasetest
