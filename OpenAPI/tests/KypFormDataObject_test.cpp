#include "KypFormDataObject.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

QString FormDataRaised(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const Exception &error) {
        return error.Message();
    }
    return "nothing raised";
}

TEST(TKypFormDataObject, a_record_without_object_id_is_new)
{
    const TspRef<TKypFormDataObject> record = TOAFormDataFactory::CreateFormDataObject(nullptr, "t");

    EXPECT_EQ(record->GetObjectID(), "new");

    record->AddRawValue("objectId", std::int64_t(12));
    EXPECT_EQ(record->GetObjectID(), "12");
}

TEST(TKypFormDataObject, without_a_template_name_it_may_be_neither_saved_nor_deleted)
{
    const TspRef<TKypFormDataObject> record = TOAFormDataFactory::CreateFormDataObject(nullptr, "");

    EXPECT_EQ(FormDataRaised([&] { record->Save(true); }), "不允许保存此表单!");
    EXPECT_EQ(FormDataRaised([&] { record->Delete(); }), "不允许删除此表单!");
}

TEST(TKypFormDataObject, the_attachment_list_is_added_once)
{
    const TspRef<TKypFormDataObject> record = TOAFormDataFactory::CreateFormDataObject(nullptr, "t");

    const TspRef<TKypDataObjectList> list = record->GetAttachmentList();

    EXPECT_EQ(record->GetAttachmentList(), list);
    EXPECT_EQ(record->GetCount(), 1);
    EXPECT_EQ(record->Get(0).Name, "附件");
}

TEST(TKypFormListDataObject, a_bookmark_answer_ignores_the_page_information)
{
    const TspRef<TKypFormListDataObject> list = TOAFormDataFactory::CreatFormListDataObject();

    list->LoadFromJsonStr(R"({"results":[{"a":1},{"a":2}],"bookmark":"b1","hasMore":true,"pageInfo":{"total":9}})");

    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_TRUE(list->HasBookmark());
    EXPECT_EQ(list->GetBookmarkInfo().Bookmark, "b1");
    EXPECT_TRUE(list->GetBookmarkInfo().HasMore);
    EXPECT_EQ(list->GetPageInfo().Total, 1);
    EXPECT_EQ(list->SaveToJsonStr(), R"([{"a":1},{"a":2}])");
}

TEST(TKypFormListDataObject, a_page_answer_reads_its_page_information)
{
    const TspRef<TKypFormListDataObject> list = TOAFormDataFactory::CreateQueryDataObject();

    list->LoadFromJsonStr(R"({"results":[],"pageInfo":{"pageIndex":2,"pageCount":3,"pageSize":10}})");

    EXPECT_FALSE(list->HasBookmark());
    EXPECT_EQ(list->GetPageInfo().PageIndex, 2);
    EXPECT_EQ(list->GetPageInfo().PageCount, 3);
    EXPECT_EQ(list->GetPageInfo().PageSize, 10);
    EXPECT_EQ(list->GetPageInfo().Total, 0);
}

TEST(TKypFormListDataObject, an_answer_without_results_or_paging_is_refused)
{
    const TspRef<TKypFormListDataObject> list = TOAFormDataFactory::CreatFormListDataObject();

    EXPECT_EQ(FormDataRaised([&] { list->LoadFromJsonStr(R"({"pageInfo":{}})"); }), "返回Json内容中没有results属性");
    EXPECT_EQ(FormDataRaised([&] { list->LoadFromJsonStr(R"({"results":[]})"); }), "返回Json内容中没有pageInfo属性");
}

} // namespace
