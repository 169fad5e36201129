#include "OrviFormCtrlDefine.h"

#include "LogicRegistration.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

using namespace logictest;

namespace {

plat::JsonPtr Json(const QString &AText)
{
    return plat::TJsonNode::Parse(AText);
}


class TFormCtrlDefineTest : public TLogicFixture
{
};

} // namespace

// A button without "imageIndex" shows no picture rather than image 0's.
TEST_F(TFormCtrlDefineTest, a_button_read_from_an_empty_object_is_hidden_disabled_without_image)
{
    TOrviToolBarBtnDefine created;
    TOrviToolBarBtnDefine read;

    read.ReadFromJson(Json("{}"), nullptr);

    EXPECT_TRUE(created.Visible);
    EXPECT_TRUE(created.Enabled);
    EXPECT_EQ(created.ImageIndex(), -1);
    EXPECT_FALSE(created.IsAddToMenu);
    EXPECT_FALSE(read.Visible);
    EXPECT_FALSE(read.Enabled);
    EXPECT_EQ(read.ImageIndex(), -1);
}

TEST_F(TFormCtrlDefineTest, a_button_given_no_object_reads_nothing)
{
    TOrviToolBarBtnDefine button;
    button.SetName(QStringLiteral("b"));

    button.ReadFromJson(Json(R"("text")"), nullptr);
    button.ReadFromJson(nullptr, nullptr);

    EXPECT_EQ(button.Name(), "b");
    EXPECT_TRUE(button.Visible);
}

TEST_F(TFormCtrlDefineTest, a_button_writes_its_keys_in_order_and_reads_them_back)
{
    const QString text = QStringLiteral(
        R"({"name":"b1","caption":"审核","desc":"d","visible":true,"enabled":false,"isAddToMenu":true,)"
        R"("appShortcut":true,"group":"A\\B","imageIndex":7,"privilegeName":"","autoCheck":true,"checked":true,)"
        R"("toolBar":"tb"})");
    TOrviToolBarBtnDefine button;

    button.ReadFromJson(Json(text), nullptr);

    EXPECT_EQ(JsonKeys(button.SaveToJson()),
              (QStringList{"name", "caption", "desc", "visible", "enabled", "isAddToMenu", "appShortcut", "group",
                           "imageIndex", "privilegeName", "autoCheck", "checked", "toolBar"}));
    EXPECT_EQ(button.SaveToJson()->AsJson(), Json(text)->AsJson());
    EXPECT_EQ(button.Group, "A\\B");
}

TEST_F(TFormCtrlDefineTest, a_privilege_name_links_a_known_privilege_and_keeps_an_unknown_one)
{
    const TOrviTemplatePrivilegeList &privileges = Template.PrivilegeManager();
    TOrviToolBarBtnDefine unknown;
    TOrviToolBarBtnDefine known;

    unknown.ReadFromJson(Json(R"({"privilegeName":"zzz"})"), &privileges);
    known.ReadFromJson(Json(R"({"privilegeName":"auditor"})"), &privileges);

    EXPECT_EQ(unknown.Privilege(), nullptr);
    EXPECT_EQ(unknown.PrivilegeName(), "zzz");
    EXPECT_EQ(unknown.SaveToJson()->GetString("privilegeName"), "zzz");
    ASSERT_TRUE(known.Privilege());
    EXPECT_EQ(known.Privilege()->Caption, "审核人");
    EXPECT_EQ(known.PrivilegeName(), "auditor");
    known.SetPrivilege(&privileges, nullptr);
    EXPECT_EQ(known.PrivilegeName(), "");
}

TEST_F(TFormCtrlDefineTest, a_linked_privilege_freed_by_its_list_is_no_longer_linked)
{
    TOrviTemplatePrivilegeList &privileges = Template.PrivilegeManager();
    TOrviToolBarBtnDefine button;
    button.ReadFromJson(Json(R"({"privilegeName":"auditor"})"), &privileges);
    ASSERT_TRUE(button.Privilege());

    privileges.Remove(button.Privilege());

    EXPECT_EQ(button.Privilege(), nullptr);
    EXPECT_EQ(button.PrivilegeName(), "auditor");
}

TEST_F(TFormCtrlDefineTest, a_privilege_name_is_read_only_when_present)
{
    TOrviToolBarBtnDefine button;
    button.SetPrivilegeName(QStringLiteral("update"));

    button.ReadFromJson(Json(R"({"name":"b"})"), &Template.PrivilegeManager());

    EXPECT_EQ(button.PrivilegeName(), "update");
}

TEST_F(TFormCtrlDefineTest, a_timer_runs_on_show_by_default_and_reads_a_missing_interval_as_0)
{
    TOrviTimerDefine created;
    TOrviTimerDefine read;

    read.ReadFromJson(Json(R"({"name":"t","caption":"定时器1"})"), nullptr);

    EXPECT_EQ(created.Interval, 10.0f);
    EXPECT_TRUE(read.IsAutoRunOnFormShow);
    EXPECT_EQ(read.Interval, 0.0f);
    EXPECT_EQ(read.SaveToJson()->AsJson(),
              R"({"name":"t","caption":"定时器1","desc":"","interval":0,"isAutoRunOnFormShow":true})");
}

TEST_F(TFormCtrlDefineTest, a_timer_whose_name_reads_empty_takes_its_caption)
{
    TOrviTimerDefine timer;

    timer.ReadFromJson(Json(R"({"caption":"定时器3","interval":1.5,"isAutoRunOnFormShow":false})"), nullptr);

    EXPECT_EQ(timer.Name(), "定时器3");
    EXPECT_EQ(timer.Interval, 1.5f);
    EXPECT_FALSE(timer.IsAutoRunOnFormShow);
}

TEST_F(TFormCtrlDefineTest, data_source_kinds_write_their_keys_after_the_common_ones)
{
    TOrviDeviceDefine device;
    device.ReadFromJson(Json(R"({"name":"d","dataName":"重量","activeWhenFormIsActive":true,"deviceName":"scale"})"),
                        nullptr);
    TOrviShortCutDefine shortCut;
    shortCut.ReadFromJson(Json(R"({"name":"s","shortCut":"Ctrl+S"})"), nullptr);

    EXPECT_EQ(device.SaveToJson()->AsJson(), R"({"name":"d","caption":"","desc":"","dataName":"重量",)"
                                             R"("activeWhenFormIsActive":true,"deviceName":"scale"})");
    EXPECT_EQ(JsonKeys(TOrviClipboardDefine().SaveToJson()),
              (QStringList{"name", "caption", "desc", "dataName", "activeWhenFormIsActive"}));
    EXPECT_EQ(shortCut.SaveToJson()->AsJson(), R"({"name":"s","caption":"","desc":"","shortCut":"Ctrl+S"})");
}

TEST_F(TFormCtrlDefineTest, a_field_control_is_named_by_class_and_field_and_captioned_by_the_field)
{
    TOrviTableMap &details = *Template.FindTableMapByCaption(QStringLiteral("订单明细"));
    TOrviField *quantity = details.FindBasePropDefineByCaption(QStringLiteral("数量"));

    TOrviFieldControlDefine define(&Template, &details, quantity);

    EXPECT_EQ(define.Name(), details.GetName() + u'.' + quantity->Name());
    EXPECT_EQ(define.ImageIndex(), 63);
    EXPECT_EQ(define.GetCaption(), "数量");
    EXPECT_EQ(define.Field(), quantity);
    EXPECT_EQ(TOrviFieldControlDefine(&Template, &details, nullptr).GetCaption(), "");
}

TEST_F(TFormCtrlDefineTest, a_field_control_reads_and_writes_only_the_common_keys)
{
    TOrviFieldControlDefine define(nullptr, nullptr, nullptr);

    define.ReadFromJson(Json(R"({"name":"n","caption":"c","desc":"d","visible":true,"imageIndex":3})"), nullptr);

    EXPECT_EQ(define.SaveToJson()->AsJson(), R"({"name":"n","caption":"c","desc":"d"})");
    EXPECT_EQ(define.ImageIndex(), 63);
}

TEST_F(TFormCtrlDefineTest, control_class_names_are_fixed_per_kind)
{
    EXPECT_EQ(TOrviToolBarBtnDefine().CtrlClassName(), "orviToolBarBtn");
    EXPECT_EQ(TOrviTimerDefine().CtrlClassName(), "orviTimer");
    EXPECT_EQ(TOrviShortCutDefine().CtrlClassName(), "orviShortCut");
    EXPECT_EQ(TOrviClipboardDefine().CtrlClassName(), "orviClipboard");
    EXPECT_EQ(TOrviDeviceDefine().CtrlClassName(), "orviDevice");
    EXPECT_EQ(TOrviFieldControlDefine(nullptr, nullptr, nullptr).CtrlClassName(), "orviField");
    EXPECT_EQ(TOrviDataSourceDefine().CtrlClassName(), "OrviDataSourceDefine");
    EXPECT_EQ(TOrviTimerDefine().GetCtrlClassName(), "orviTimer");
}

TEST_F(TFormCtrlDefineTest, the_registry_knows_the_properties_of_each_kind)
{
    struct TCase
    {
        const TOrviClassRecord *Class;
        const char16_t *Property;
        int Type;
    };
    const TCase cases[] = {
        {&TOrviBtnDefine::Class, u"可视", OrviFormCtrlPtyType::Boolean},
        {&TOrviBtnDefine::Class, u"禁用", OrviFormCtrlPtyType::Boolean},
        {&TOrviToolBarBtnDefine::Class, u"标题", OrviFormCtrlPtyType::Text},
        {&TOrviTimerDefine::Class, u"运行", OrviFormCtrlPtyType::Boolean},
        {&TOrviTimerDefine::Class, u"时间间隔", OrviFormCtrlPtyType::Float},
        {&TOrviClipboardDefine::Class, u"运行", OrviFormCtrlPtyType::Boolean},
        {&TOrviFieldControlDefine::Class, u"锁定", OrviFormCtrlPtyType::Boolean},
    };
    for (const TCase &entry : cases) {
        const QString property = QString::fromUtf16(entry.Property);
        SCOPED_TRACE((QString::fromLatin1(entry.Class->Name) + u' ' + property).toStdString());

        TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(entry.Class);

        ASSERT_TRUE(info);
        ASSERT_TRUE(info->FindPropertyObj(property));
        EXPECT_EQ(info->FindPropertyObj(property)->PropertyType(), entry.Type);
        EXPECT_FALSE(info->FindPropertyObj(property)->OnlyRead());
    }
    TOrviClassInfo *shortCut = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&TOrviShortCutDefine::Class);
    ASSERT_TRUE(shortCut);
    EXPECT_EQ(shortCut->PropertyCount(), 0);
}

TEST_F(TFormCtrlDefineTest, the_kinds_procedures_address_are_registered_by_name_caption_and_group)
{
    const struct
    {
        const TOrviClassRecord *Class;
        const char16_t *Name, *Caption, *Group;
    } cases[] = {
        {&TOrviToolBarBtnDefine::Class, u"orviToolBarBtn", u"工具栏按钮", u"按钮"},
        {&TOrviTimerDefine::Class, u"orviTimer", u"定时器", u"定时器"},
        {&TOrviClipboardDefine::Class, u"orviClipboard", u"剪贴板监听器", u"剪贴板监听器"},
        {&TOrviFieldControlDefine::Class, u"orviField", u"数据项对象", u"数据项对象"},
        {&TOrviShortCutDefine::Class, u"OrviShortCutDefine", u"OrviShortCutDefine", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Class->Name);

        const TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(c.Class);

        ASSERT_TRUE(info);
        EXPECT_EQ(info->ShapeClassName(), QString::fromUtf16(c.Name));
        EXPECT_EQ(info->Describe(), QString::fromUtf16(c.Caption));
        EXPECT_EQ(info->Group(), QString::fromUtf16(c.Group));
        EXPECT_EQ(TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QString::fromUtf16(c.Name)), info);
    }
}
