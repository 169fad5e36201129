#include "OrviPtysRegister.h"

#include "Exception.h"
#include "GxShape.h"
#include "GxShapeJson.h"
#include "PropertyTestKit.h"

#include <gtest/gtest.h>

namespace {

TOrviPtyEditorsRegister *EditorsRegister()
{
    return TOrviPtyEditorsRegister::EditorsManager();
}

void AddTimerProperties(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("interval"), 2, false);
    AInfo->AddEvent(QStringLiteral("onFormTimer"), QString());
}

const TOrviClassRecord TimerDefineClass{"TOrviTimerDefine", nullptr, &AddTimerProperties};
const TOrviClassRecord TimerDefineSubclass{"TOrviTimerDefineEx", &TimerDefineClass, nullptr};

QStringList ClassNames()
{
    QStringList names;
    EditorsRegister()->EnumClasses([&](TOrviClassInfo *AInfo) { names << AInfo->ShapeClassName(); });
    return names;
}

// Prepares properties of its type with one sub-property named after itself,
// and counts what happens to it.
struct TEditorLog
{
    int Prepared = 0;
    int Unprepared = 0;
    int Freed = 0;
};

class TTestEditor : public TOrviClassPtyEditor
{
public:
    TTestEditor(QString AName, TEditorLog *ALog) : FName(std::move(AName)), FLog(ALog) {}
    ~TTestEditor() override { ++FLog->Freed; }

    void PrepareProperty(TOrviClassPty *AProperty) override
    {
        ++FLog->Prepared;
        AProperty->AddSubProperty(FName, QString(), 1, false);
    }
    void UnprepareProperty(TOrviClassPty *AProperty) override
    {
        ++FLog->Unprepared;
        AProperty->ClearSubProperty();
    }
    TOrviVariant GetPtyValue(TOrviClassPty *, IPropertySupport *) override { return {}; }
    void SetPtyValue(TOrviClassPty *, const TOrviVariant &, IPropertySupport *) override {}
    QString GetDisplay(TOrviClassPty *, IPropertySupport *) override { return FName; }
    void SetPtyValueFormDisplay(TOrviClassPty *, const QString &, IPropertySupport *) override {}
    bool ExecuteEx(TOrviClassPty *, IPropertySupport *) override { return false; }

private:
    QString FName;
    TEditorLog *FLog;
};

QStringList SubNames(const TOrviClassPty *AProperty)
{
    QStringList names;
    for (int i = 0; i < AProperty->SubPropertyCount(); ++i)
        names << AProperty->SubProperty(i)->PropertyName();
    return names;
}

} // namespace

TEST(TOrviPtyEditorsRegister, a_class_without_name_or_caption_takes_its_class_name)
{
    const auto unregister = ptytest::UnregisteredAtEnd({QStringLiteral("OrviTimerDefine")});
    RegisterPropertyClass(&TimerDefineClass, QString(), QString(), QStringLiteral("定时器"));
    const QStringList before = ClassNames();

    TOrviClassInfo *info = EditorsRegister()->FindClassInfo(QStringLiteral("OrviTimerDefine"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Describe(), QStringLiteral("OrviTimerDefine"));
    EXPECT_EQ(info->Group(), QStringLiteral("定时器"));
    EXPECT_TRUE(info->HaveProperty(QStringLiteral("interval")));
    EXPECT_EQ(info->FindEventObj(QStringLiteral("onFormTimer"))->Describe(), QStringLiteral("onFormTimer"));
    EXPECT_EQ(EditorsRegister()->FindClassInfo(&TimerDefineClass), info);
    EXPECT_EQ(EditorsRegister()->FindClassInfo(&TimerDefineSubclass), nullptr);
    EXPECT_EQ(EditorsRegister()->FindClassInfo(QStringLiteral("orviTimerDefine")), nullptr);

    try {
        EditorsRegister()->RegisterPtysClass(std::make_unique<TOrviClassInfo>(&TimerDefineSubclass,
                                                                      QStringLiteral("OrviTimerDefine"),
                                                                      QString(), QString()));
        ADD_FAILURE() << "a second class of one name was registered";
    } catch (const EPlainError &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("重复注册类型 [OrviTimerDefine]"));
    }
    EXPECT_EQ(ClassNames(), before);
}

TEST(TOrviPtyEditorsRegister, classes_enumerate_newest_first_and_an_info_registers_once)
{
    static const TOrviClassRecord first{"TEnumFirst", nullptr, nullptr}, second{"TEnumSecond", nullptr, nullptr};
    const auto unregister = ptytest::UnregisteredAtEnd({QStringLiteral("EnumFirst"), QStringLiteral("EnumSecond")});
    TEditorLog log;
    EditorsRegister()->RegisterPropertyEditor(std::make_unique<TTestEditor>(QStringLiteral("p"), &log), 901);
    TOrviClassInfo *info = ptytest::RegisterTestClass(&first, QStringLiteral("EnumFirst"), [](TOrviClassInfo *AInfo) {
        AInfo->AddPropertyObj(QStringLiteral("prepared"), QString(), 901, false);
    });
    ptytest::RegisterTestClass(&second, QStringLiteral("EnumSecond"), [](TOrviClassInfo *) {});
    const int preparedOnce = log.Prepared;
    info->Property(0)->ClearSubProperty();

    EditorsRegister()->RegisterPtysClass(info);

    EXPECT_EQ(ClassNames().mid(0, 2), (QStringList{QStringLiteral("EnumSecond"), QStringLiteral("EnumFirst")}));
    EXPECT_EQ(ClassNames().count(QStringLiteral("EnumFirst")), 1);
    EXPECT_EQ(log.Prepared, preparedOnce + 1);
    EXPECT_EQ(SubNames(info->Property(0)), QStringList{QStringLiteral("p")});
    EditorsRegister()->UnregisterPropertyEditor(901);
}

TEST(TOrviPtyEditorsRegister, a_new_editor_replaces_the_old_and_prepares_again)
{
    static const TOrviClassRecord record{"TEditorSwap", nullptr, nullptr};
    const auto unregister = ptytest::UnregisteredAtEnd({QStringLiteral("EditorSwap")});
    TEditorLog firstLog, secondLog;
    EditorsRegister()->RegisterPropertyEditor(std::make_unique<TTestEditor>(QStringLiteral("first"), &firstLog), 902);
    TOrviClassInfo *info = ptytest::RegisterTestClass(&record, QStringLiteral("EditorSwap"), [](TOrviClassInfo *AInfo) {
        AInfo->AddPropertyObj(QStringLiteral("swapped"), QString(), 902, false);
    });
    TOrviClassPty *property = info->Property(0);
    EXPECT_EQ(SubNames(property), QStringList{QStringLiteral("first")});

    EditorsRegister()->RegisterPropertyEditor(std::make_unique<TTestEditor>(QStringLiteral("second"), &secondLog), 902);
    EXPECT_EQ(firstLog.Unprepared, 1);
    EXPECT_EQ(firstLog.Freed, 1);
    EXPECT_EQ(SubNames(property), QStringList{QStringLiteral("second")});
    EXPECT_EQ(property->GetDisplay(nullptr), QStringLiteral("second"));

    EditorsRegister()->UnregisterPropertyEditor(902);
    EXPECT_EQ(secondLog.Unprepared, 1);
    EXPECT_EQ(secondLog.Freed, 1);
    EXPECT_EQ(property->SubPropertyCount(), 0);
    EXPECT_EQ(EditorsRegister()->FindEditor(902), nullptr);
}

TEST(TOrviPtyEditorsRegister, shape_classes_are_found_and_named_through_the_register)
{
    static const TOrviClassRecord record{"TGxShape", nullptr, nullptr, nullptr, &TGxShape::ClassRecord()};
    const auto unregister = ptytest::UnregisteredAtEnd({QStringLiteral("testShape")});
    EditorsRegister()->InstallShapeClassLookups();
    EditorsRegister()->RegisterPtysClass(
        std::make_unique<TOrviClassInfo>(&record, QStringLiteral("testShape"), QStringLiteral("测试形状"), QString()));
    const TspRef<TGxShape> shape = TGxShape::ClassRecord().Bare();

    EXPECT_EQ(GxShapeJson::FindShapeClass(QStringLiteral("testShape")), &TGxShape::ClassRecord());
    EXPECT_EQ(GxShapeJson::FindShapeClass(QStringLiteral("TestShape")), nullptr);
    EXPECT_EQ(GxShapeJson::GetShapeClassName(shape.get()), QStringLiteral("testShape"));
    EXPECT_EQ(GxShapeJson::GetShapeClassPrefix(shape.get()), QStringLiteral("测试形状"));
}

TEST(TOrviClassPty, sub_properties_never_repeat_the_grandparent_type)
{
    TOrviClassPty margin(QStringLiteral("margin"), QString(), 7, false, nullptr);
    TOrviClassPty *top = margin.AddSubProperty(QStringLiteral("top"), QString(), 2, false);

    EXPECT_EQ(top->AddSubProperty(QStringLiteral("deeper"), QString(), 7, false), nullptr);
    EXPECT_EQ(top->AddSubProperty(QString(), QString(), 1, false), nullptr);
    EXPECT_EQ(margin.AddSubProperty(QStringLiteral("top"), QStringLiteral("other"), 4, false), top);
    EXPECT_EQ(top->Describe(), QStringLiteral("top"));
    EXPECT_EQ(top->Owner(), &margin);
}

TEST(TOrviClassPty, sub_properties_inherit_read_only_and_count_at_every_depth)
{
    static const TOrviClassRecord record{"TCounted", nullptr, nullptr};
    TOrviClassInfo info(&record, QStringLiteral("Counted"), QString(), QString());
    info.AddPropertyObj(QStringLiteral("plain"), QString(), 1, false);
    TOrviClassPty *group = info.AddPropertyObj(QStringLiteral("group"), QString(), 9, true);
    TOrviClassPty *first = group->AddSubProperty(QStringLiteral("first"), QString(), 7, false);
    group->AddSubProperty(QStringLiteral("second"), QString(), 1, false);
    first->AddSubProperty(QStringLiteral("a"), QString(), 1, false);
    first->AddSubProperty(QStringLiteral("b"), QString(), 1, false);

    EXPECT_EQ(info.PropertyCount(), 2);
    EXPECT_EQ(info.PropertyTotalCount(), 6);
    EXPECT_TRUE(first->OnlyRead());
    EXPECT_EQ(info.FindPropertyObj(QStringLiteral("Group")), nullptr);
    group->DelProperty(QStringLiteral("first"));
    EXPECT_EQ(info.PropertyTotalCount(), 3);
}

TEST(TOrviClassPty, of_two_entries_the_newest_wins)
{
    TOrviClassPty corners(QStringLiteral("corners"), QString(), 1, false, nullptr);
    corners.AddSubProperty(QStringLiteral("old"), QStringLiteral("角"), 3, false);
    TOrviClassPty *newer = corners.AddSubProperty(QStringLiteral("new"), QStringLiteral("角"), 3, false);
    corners.AddDefaultItems({QStringLiteral("x:1"), QStringLiteral("y:1")});

    EXPECT_EQ(corners.FindSubPropertyByCaption(QStringLiteral("角")), newer);
    EXPECT_EQ(corners.DefaultValueToName(QStringLiteral("1")), QStringLiteral("y"));
}

TEST(TOrviClassPty, defaults_are_name_value_entries)
{
    TOrviClassPty property(QStringLiteral("p"), QString(), 1, false, nullptr);

    property.AddDefault(QStringLiteral("a"), QStringLiteral("1"));
    property.AddDefault(QStringLiteral("A"), QStringLiteral("2"));
    property.AddDefault(QStringLiteral("b"), QStringLiteral("x"));
    property.AddDefaultItem(QStringLiteral("B:X"));
    property.AddDefaultItem(QStringLiteral("plain"));

    EXPECT_EQ(property.Defaults(), (QStringList{QStringLiteral("a:1"), QStringLiteral("b:x"), QStringLiteral("plain")}));
    EXPECT_EQ(property.GetDefaultValueAsInt(QStringLiteral("a")), 1);
    EXPECT_EQ(property.GetDefaultValueAsInt(QStringLiteral("b")), -1);
    EXPECT_EQ(property.GetDefaultValueAsInt(QStringLiteral("missing")), -1);
    EXPECT_EQ(property.GetDefaultName(2), QString());
    EXPECT_EQ(property.GetDefault(3), QString());
    property.DelDefaultName(QStringLiteral("A"));
    EXPECT_EQ(property.IndexOfDefault(QStringLiteral("B:X")), 0);
}

TEST(TOrviPropertySupport, a_referenced_object_is_freed_without_an_exception)
{
    class TCounted : public ptytest::TValueStore
    {
    public:
        bool IsRefCounted() override { return true; }
    };
    auto *counted = new TCounted;
    counted->_AddRef();
    counted->_AddRef();

    EXPECT_EQ(counted->_Release(), 1);
    EXPECT_NO_THROW(delete counted);
}
