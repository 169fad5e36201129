#include "OrviFieldTypeHelper.h"

#include "OrviFieldObserver.h"
#include "OrviPropDefine.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(TOrviFieldTypeHelper, picker_positions_captions_and_types)
{
    QStringList captions{QStringLiteral("old")};
    TOrviFieldTypeHelper::GetFieldTypeDisplayList(captions);

    EXPECT_EQ(captions.size(), 10);
    EXPECT_EQ(captions.first(), QStringLiteral("文本"));
    EXPECT_EQ(captions.last(), QStringLiteral("文件"));
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldType(QStringLiteral("日期")), lftDate);
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldType(10), lftString);
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldType(-1), lftString);
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldType(QStringLiteral("其他")), lftString);
    // A field saved from the picker changes from lftInteger to lftBigInt.
    EXPECT_EQ(TOrviFieldTypeHelper::GetSelectIndex(lftInteger), 2);
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldType(2), lftBigInt);
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldTypeCaption(lftDouble), QStringLiteral("小数"));
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldTypeCaption(lftFloat), QStringLiteral("小数"));
    for (int i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TOrviFieldTypeHelper::GetSelectIndex(TOrviFieldTypeHelper::GetFieldType(captions[i])), i);
    }
}

TEST(TOrviFieldTypeHelper, default_widths)
{
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldDefWidth(lftTimestamp), 115);
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldDefWidth(lftMemo), 200);
    EXPECT_EQ(TOrviFieldTypeHelper::GetFieldDefWidth(lftDate), 75);
}

TEST(TOrviFieldObserver, reports_a_destroyed_field_once_and_nothing_for_another_component)
{
    TOrviFieldObserver observer;
    std::vector<QString> deleted;
    observer.OnFieldDelete = [&](TOrviComponent *ASender) { deleted.push_back(ASender->Name()); };
    auto field = std::make_unique<TOrviField>();
    field->SetName(QStringLiteral("f1"));
    auto other = std::make_unique<TOrviComponent>(QStringLiteral("other"));

    observer.RegistNotification(field.get());
    observer.RegistNotification(field.get());
    other->FreeNotification(&observer);
    field.reset();
    other.reset();

    EXPECT_EQ(deleted, std::vector<QString>{QStringLiteral("f1")});
}
