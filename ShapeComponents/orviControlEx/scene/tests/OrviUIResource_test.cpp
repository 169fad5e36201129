#include "OrviUIResource.h"

#include "../../controls/tests/ControlTestKit.h"
#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "OrviButton.h"
#include "OrviCheckBox.h"
#include "OrviDrawPanel.h"
#include "OrviEdit.h"
#include "OrviLabel.h"
#include "OrviResUtils.h"
#include "OrviShapeControl.h"
#include "ProgramResource.h"
#include "ProgramResources.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

// Every member object that is a control, at any depth.
void CollectControls(const JsonPtr &AJson, std::vector<JsonPtr> &AControls)
{
    for (const plat::TJsonMember &member : AJson->Members())
        if (member.Value->IsKind(plat::TJsonKind::Object) && member.Value->Contains(QStringLiteral("className"))) {
            AControls.push_back(member.Value);
            CollectControls(member.Value, AControls);
        }
}

// A built-in document opened at run time in a shown draw panel of 1000 x 600,
// its pictures decoded.
class BuiltInDocument : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        RegisterProgramResources();
        controltest::RegisterTestControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        FPanel.resize(1000, 600);
        FPanel.show();
    }

    void Open(const QString &AText)
    {
        FJson = TJsonNode::Parse(AText);
        FPanel.SetAsJson(AText);
        quilltest::WaitFor([] { return TOrviLoadResThread::RunningCount() == 0; });
        QCoreApplication::processEvents();
    }

    // The root's one child, the centred panel.
    TOrviPanel *Page()
    {
        const GxNewShapeIntfs::TShapeRef root = FPanel.ShapeManager();
        return root->GetCount() == 1 ? dynamic_cast<TOrviPanel *>(root->GetChild(0)->GetObject()) : nullptr;
    }

    template <class T>
    T *Control(const QString &AName)
    {
        return Page() ? dynamic_cast<T *>(Page()->FindControlByName(AName)) : nullptr;
    }

    void ExpectKnownClassesAndPictures() { EXPECT_GT(ExpectKnownClasses(), 0); }

    // Every control of the document is of a known class and loaded; the
    // answer is how many carry a picture, each of which decodes.
    int ExpectKnownClasses()
    {
        std::vector<JsonPtr> controls;
        CollectControls(FJson, controls);
        int pictures = 0;
        for (const JsonPtr &control : controls) {
            const QString className = control->GetString(QStringLiteral("className"));
            SCOPED_TRACE(control->GetString(QStringLiteral("objectName")).toStdString());
            EXPECT_NE(TOrviPtyEditorsRegister::EditorsManager()->FindClassByName(className), nullptr) << className.toStdString();
            if (const JsonPtr image = control->Get(QStringLiteral("image"))) {
                EXPECT_FALSE(QImage::fromData(OrviResUtils::HexToBytes(image->GetString(QStringLiteral("data")))).isNull());
                ++pictures;
            }
        }
        int loaded = 0;
        const std::function<void(GxNewShapeIntfs::IShape *)> count = [&](GxNewShapeIntfs::IShape *AShape) {
            ++loaded;
            for (int i = 0; i < AShape->GetCount(); ++i)
                count(AShape->GetChild(i).get());
        };
        count(Page());
        EXPECT_EQ(loaded, int(controls.size()));
        return pictures;
    }

    void ExpectPageKeys(const char *AFormClass, const char *AFillType)
    {
        EXPECT_EQ(FJson->GetString(QStringLiteral("formClass")), QString::fromLatin1(AFormClass));
        EXPECT_EQ(FJson->GetString(QStringLiteral("fillType")), QString::fromLatin1(AFillType));
        EXPECT_EQ(FJson->GetString(QStringLiteral("version")), QStringLiteral("1.2.0"));
        EXPECT_EQ(GxShapeJson::HtmlToAlphaColor(FJson->GetString(QStringLiteral("color")), 0xFFFFFFFF) >> 24, 0u);
        EXPECT_FALSE(FJson->GetBoolean(QStringLiteral("hidden")));
        EXPECT_TRUE(FJson->Contains(QStringLiteral("hidden")));
        EXPECT_EQ(FJson->GetString(QStringLiteral("className")), QString());
        EXPECT_FALSE(FJson->GetString(QStringLiteral("objectName")).isEmpty());
        EXPECT_FALSE(FJson->Contains(QStringLiteral("resource")));
        EXPECT_EQ(FPanel.ShapeControl()->FormClass(), QString::fromLatin1(AFormClass));
    }

    // The panel's place in the 1000 x 600 view.
    TOrviPoint PagePlace() { return Page()->LocalToWorld(TOrviPoint{0, 0}); }

    TOrviDrawPanel FPanel;
    JsonPtr FJson;
};

} // namespace

TEST(BuiltInDocuments, the_home_page_is_the_login_page_byte_for_byte)
{
    RegisterProgramResources();

    const plat::TProgramResource login(QStringLiteral("LoginUI")), home(QStringLiteral("HomePageUI"));

    ASSERT_TRUE(login.Found());
    EXPECT_EQ(home.Bytes(), login.Bytes());
    EXPECT_EQ(GetHomePageUI(), GetLoginUI());
    EXPECT_EQ(GetLoginUI(), QString::fromUtf8(login.Bytes()));
}

TEST(BuiltInDocuments, each_stays_under_a_hundred_kilobytes_and_an_unknown_name_reads_empty)
{
    RegisterProgramResources();

    for (const char *name : {"LoginUI", "AboutUI", "LoginVIPUI", "RegisterUI", "LoginErrUI"}) {
        SCOPED_TRACE(name);
        const plat::TProgramResource resource(QString::fromLatin1(name));
        EXPECT_TRUE(resource.Found());
        EXPECT_LT(resource.Bytes().size(), 100 * 1024);
    }
    EXPECT_EQ(LoadUIResource(QStringLiteral("NoSuchUI")), QString());
    EXPECT_EQ(LoadUIResource(QStringLiteral("../LoginUI")), QString());
}

TEST_F(BuiltInDocument, login_loads_known_classes_whose_pictures_decode)
{
    Open(GetLoginUI());

    ASSERT_TRUE(Page());
    ExpectPageKeys("login", "bsCenter");
    EXPECT_EQ(FJson->GetString(QStringLiteral("caption")), QStringLiteral("login"));
    EXPECT_EQ(FPanel.ShapeControl()->Caption(), QStringLiteral("login"));
    ExpectKnownClassesAndPictures();
}

TEST_F(BuiltInDocument, login_centres_its_panel_with_the_controls_the_page_finds)
{
    Open(GetLoginUI());

    ASSERT_TRUE(Page());
    EXPECT_EQ(Page()->Align(), alsCenter);
    EXPECT_EQ(Page()->ImageStyle(), isCenter);
    EXPECT_EQ(Page()->GetWidth(), 722);
    EXPECT_EQ(Page()->GetHeight(), 441);
    EXPECT_TRUE(Page()->Image());
    EXPECT_NEAR(PagePlace().X, (1000 - 722) / 2.0, 1);
    EXPECT_NEAR(PagePlace().Y, (600 - 441) / 2.0, 1);
    for (const char *name : {"userNameBox", "passwordBox"}) {
        SCOPED_TRACE(name);
        auto *edit = Control<TOrviEdit>(QString::fromLatin1(name));
        ASSERT_TRUE(edit);
        EXPECT_FALSE(edit->HintText().isEmpty());
        EXPECT_EQ(edit->Color(), 0xFFFFFFFFu);
        EXPECT_EQ(edit->Text(), QString());
    }
    EXPECT_FALSE(Control<TOrviEdit>(QStringLiteral("passwordBox"))->PasswordChar().isEmpty());
    auto *remember = Control<TOrviCheckBox>(QStringLiteral("rememberPwdBox"));
    ASSERT_TRUE(remember);
    EXPECT_EQ(remember->GetWidth(), 15);
    EXPECT_EQ(remember->GetHeight(), 15);
    EXPECT_TRUE(remember->Image());
    auto *submit = Control<TOrviButton>(QStringLiteral("submitBtn"));
    ASSERT_TRUE(submit);
    EXPECT_EQ(submit->GetWidth(), 86);
    EXPECT_EQ(submit->GetHeight(), 43);
    EXPECT_EQ(submit->SkinStyle(), ssDefault);
    EXPECT_TRUE(submit->Image());
}

TEST_F(BuiltInDocument, about_shows_the_program_version_on_a_stretched_centred_panel)
{
    Open(GetAboutUI());

    ASSERT_TRUE(Page());
    ExpectPageKeys("about", "bsStretch");
    EXPECT_FALSE(FJson->GetString(QStringLiteral("caption")).isEmpty());
    ExpectKnownClassesAndPictures();
    EXPECT_EQ(Page()->Align(), alsCenter);
    EXPECT_EQ(Page()->ImageStyle(), isStretch);
    EXPECT_EQ(Page()->GetWidth(), 720);
    EXPECT_EQ(Page()->GetHeight(), 440);
    EXPECT_EQ(PagePlace(), (TOrviPoint{140, 80}));
    auto *version = Control<TOrviVersionLabel>(QStringLiteral("versionLabel"));
    ASSERT_TRUE(version);
    EXPECT_FALSE(version->Text().isEmpty());
    EXPECT_EQ(version->Text(), TOrviVersionLabel::ProgramVersionText());
    auto *title = Control<TOrviLabel>(QStringLiteral("titleLabel"));
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->Text().isEmpty());
}

// The member login window's faces fill its 692 x 419 from the corner; the
// member login page centres its error face.
TEST_F(BuiltInDocument, the_member_faces_load_known_classes_on_white)
{
    struct TCase
    {
        const char *Name;
        QSize Size;
        TOrviPoint Place;
    };
    const TCase cases[] = {
        {"LoginVIPUI", {692, 419}, {0, 0}},
        {"RegisterUI", {692, 419}, {0, 0}},
        {"LoginErrUI", {480, 200}, {260, 200}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Open(LoadUIResource(QString::fromLatin1(c.Name)));

        ASSERT_TRUE(Page());
        ExpectKnownClasses();
        EXPECT_EQ(FJson->GetString(QStringLiteral("objectName")), QString::fromLatin1(c.Name));
        EXPECT_EQ(FPanel.Color(), 0xFFFFFFu);
        EXPECT_EQ(QSize(int(Page()->GetWidth()), int(Page()->GetHeight())), c.Size);
        EXPECT_EQ(PagePlace(), c.Place);
    }
}
