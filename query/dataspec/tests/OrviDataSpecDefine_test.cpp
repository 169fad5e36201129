/*
 * Checks how data interface definitions are read and written: the class chosen for a kind number,
 * owner ids, the not-found texts and the auto code settings. Most cases parse a JSON literal and
 * compare the resulting fields; MessageOf supplies the text of a raised error, and a recording
 * reporter collects hints. Messages are compared in full, so a change of wording or punctuation
 * fails here.
 */
#include "OrviDataSpecDefine.h"

#include "OrviAutoCodeDefine.h"
#include "OrviException.h"
#include "OrviListDataSpecDefine.h"
#include "../../../model/bizdata/tests/OrviModelTest.h"
#include "OrviReporter.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

TEST(TOrviDataSpecReader, chooses_the_class_by_kind_and_refuses_kinds_without_one)
{
    // A missing kind and null JSON give a null result, whereas kinds 0 and 7 below raise, each
    // with its own text.
    EXPECT_EQ(TOrviDataSpecReader::ReadDataSpec(Json("{}"), nullptr), nullptr);
    EXPECT_EQ(TOrviDataSpecReader::ReadDataSpec({}, nullptr), nullptr);
    EXPECT_EQ(MessageOf([] { TOrviDataSpecReader::ReadDataSpec(Json(R"({"type":0})"), nullptr); }),
              QStringLiteral("系统变量数据接口无法创建定义对象"));
    EXPECT_EQ(MessageOf([] { TOrviDataSpecReader::ReadDataSpec(Json(R"({"type":7})"), nullptr); }),
              QStringLiteral("数据接口还未有实现对象的构建，请联系开发人员检查！"));
    // The numbers are written out because they are the stored format; renumbering the enum must
    // fail here.
    const struct
    {
        int Kind;
        TOrviDataSpecType Type;
    } kinds[] = {{1, lrtAutoCode}, {2, lrtDropList}, {3, lrtListSelect}, {4, lrtTreeSelect}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.Kind);
        const auto define =
            TOrviDataSpecReader::ReadDataSpec(Json(QStringLiteral(R"({"type":%1})").arg(k.Kind).toUtf8().constData()), nullptr);
        // Fatal on purpose, since the next line dereferences the pointer.
        ASSERT_NE(define, nullptr);
        EXPECT_EQ(define->GetDataSpecType(), k.Type);
    }
}

TEST(TOrviDataSpecDefine, a_written_list_select_carries_its_kind_number_and_reads_back)
{
    TOrviListSelectDefine define;
    define.SetName(QStringLiteral("func_list2"));
    define.OwnerId = QStringLiteral("42");

    const plat::JsonPtr saved = define.SaveToJson();
    // Going through text covers the serializer and parser too, not just the node tree.
    const auto read = TOrviDataSpecReader::ReadDataSpec(plat::TJsonNode::Parse(saved->AsJson()), nullptr);

    // Counted in the text, because a lookup by key would not reveal that "type" was written twice.
    EXPECT_EQ(saved->AsJson().count(QStringLiteral("\"type\":")), 1);
    EXPECT_EQ(saved->Get(QStringLiteral("type"))->Kind(), plat::TJsonKind::Integer);
    EXPECT_EQ(saved->GetInteger(QStringLiteral("type")), 3);
    EXPECT_FALSE(saved->Contains(QStringLiteral("catalogHref")));
    EXPECT_FALSE(saved->Contains(QStringLiteral("systemName")));
    // The kind alone would not prove the class: TOrviListDataSpecDefine also answers
    // lrtListSelect.
    ASSERT_NE(dynamic_cast<TOrviListSelectDefine *>(read.get()), nullptr);
    EXPECT_EQ(read->GetName(), QStringLiteral("func_list2"));
    EXPECT_EQ(read->OwnerId, QStringLiteral("42"));
}

TEST(TOrviDataSpecDefine, owner_ids_and_the_not_found_texts)
{
    const auto define = TOrviDataSpecReader::ReadDataSpec(Json(R"({"type":3,"ownerId":"","systemName":"s1"})"), nullptr);
    // An empty owner id is read as "0", the id that the texts below call global.
    EXPECT_EQ(define->OwnerId, QStringLiteral("0"));
    EXPECT_EQ(define->GetDataSpecSysName(), QStringLiteral("s1"));
    // IsBelongSelfTemplate is case-sensitive, while the text for "Self" further down is that of
    // the own template.
    define->OwnerId = QStringLiteral("Self");
    EXPECT_FALSE(define->IsBelongSelfTemplate());
    define->OwnerId = QStringLiteral("self");
    EXPECT_TRUE(define->IsBelongSelfTemplate());

    const auto text = [](const char *AId) {
        return FormatDataSpecNotFound(QStringLiteral("销售订单"), QString::fromUtf8(AId), QStringLiteral("func_list2"),
                                      QStringLiteral("客户"), lrtListSelect, QStringLiteral("未找到"));
    };
    const QString global = QStringLiteral("全局列表选择类型的数据接口[客户](内部Id:func_list2)未找到, 原因:未找到!");
    EXPECT_EQ(text("0"), global);
    EXPECT_EQ(text(""), global);
    EXPECT_EQ(text("Self"), QStringLiteral("本模板列表选择类型的数据接口[客户](内部Id:func_list2)未找到, 原因:未找到!"));
    // The text for another template has a full-width comma and no closing exclamation mark, unlike
    // the other two.
    EXPECT_EQ(text("42"), QStringLiteral("模板[销售订单]列表选择类型的数据接口[客户](内部Id:func_list2)未找到，原因:未找到"));

    TOrviRecordingReporter reporter;
    TOrviReporterScope scope(reporter);
    ShowDataSpecNotFoundHint(QString(), QStringLiteral("0"), QStringLiteral("n"), QStringLiteral("c"), lrtDropList,
                             QStringLiteral("r"));
    // Must hold before the first message is indexed.
    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0].Kind, TOrviMsgKind::Information);
    EXPECT_EQ(MessageOf([] { RaiseDataSpecNotFound(QString(), QString(), QStringLiteral("n"), QStringLiteral("c"),
                                                   lrtAutoCode, QStringLiteral("r")); }),
              QStringLiteral("全局自动编号类型的数据接口[c](内部Id:n)未找到, 原因:r!"));
}

TEST(TOrviAutoCodeDefine, reads_its_defaults_and_the_known_parts_in_order)
{
    TOrviAutoCodeDefine bare;
    bare.ReadFromJson(Json(R"({"type":1})"));
    TOrviAutoCodeDefine define;
    // The "serial" entry has no known format and is dropped, so three entries leave two parts.
    define.ReadFromJson(Json(R"({"type":1,"isCreateOnSave":false,"currentNumber":17,"formatList":[
        {"type":"text","value":"SO"},{"type":"serial"},{"type":"number","digits":4,"placeholder":"#"}]})"));

    EXPECT_TRUE(bare.IsCreateOnSave);
    EXPECT_TRUE(bare.SeqenceByText);
    EXPECT_FALSE(bare.KeepContinuous);
    EXPECT_EQ(bare.FormatList().Count(), 0);
    EXPECT_EQ(bare.CurSeqenceNumber(), 0);
    EXPECT_FALSE(define.IsCreateOnSave);
    EXPECT_EQ(define.CurSeqenceNumber(), 17);
    ASSERT_EQ(define.FormatList().Count(), 2);
    EXPECT_EQ(define.FormatList().Items(0)->FormatType(), QStringLiteral("text"));
    // The cast relies on the number part having moved up to index 1 after the drop.
    EXPECT_EQ(static_cast<TOrviAutoCodeNumberFormat *>(define.FormatList().Items(1))->PlaceHolder, QStringLiteral("#"));
    const plat::JsonPtr formats = define.SaveToJson()->Get(QStringLiteral("formatList"));
    // Fixes the key order as well, and shows that the number part is written with "0" although "#"
    // was read.
    EXPECT_EQ(formats->AsJson(), QStringLiteral(R"([{"type":"text","value":"SO"},)"
                                                R"({"type":"number","digits":4,"placeholder":"0"}])"));
    // The counter is read, as the 17 above shows, but is not written back with the definition.
    EXPECT_FALSE(define.SaveToJson()->Contains(QStringLiteral("currentNumber")));
}
