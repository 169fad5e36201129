/*
 * Checks the department and post records in memory, with no server or window. Most tests feed a
 * short JSON text to ReadFromJson and compare what SaveToJson, BuildDataTable or Clone makes of
 * it. The written text is compared character by character, so the order of the keys counts as well
 * as their values. The lists own their items: Add takes a unique_ptr and hands back a plain
 * pointer, which is good while the item stays in the list.
 */
#include "OrviDepartment.h"

#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldType.h"

#include <gtest/gtest.h>

namespace {

// The literals are UTF-8, so they are converted explicitly to keep the Chinese names intact.
plat::JsonPtr ParseOrgJson(const char *AText)
{
    return plat::TJsonNode::Parse(QString::fromUtf8(AText));
}

// The id also serves as the name, and the code stays empty. The constructor takes id, code and
// name in that order.
std::unique_ptr<TOrviDepartmentRef> MakeDepartmentRef(const QString &AID, std::initializer_list<const char *> APostIds)
{
    auto result = TOrviDepartmentRef::CreateByAssign(TOrviDepartmentCommInfo(AID, {}, AID));
    // Add has taken the new post over by the time its id is set through the returned pointer.
    for (const char *id : APostIds)
        result->FPostList.Add(std::make_unique<TOrviPostRef>())->FID = QString::fromUtf8(id);
    return result;
}

} // namespace

TEST(TOrviPostRef, display_joins_the_name_and_the_code_that_are_set)
{
    struct TCase { const char *Name, *Code, *Display; };
    // Covers each mix of set and empty parts: the brackets appear only when both are set, a single
    // part stands alone, and with neither a fixed text is shown.
    const TCase cases[] = {{"岗位", "P01", "岗位(P01)"}, {"岗位", "", "岗位"}, {"", "P01", "P01"}, {"", "", "未命名"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Display);
        TOrviPostRef post;
        post.FName = QString::fromUtf8(c.Name);
        post.FCode = QString::fromUtf8(c.Code);

        EXPECT_EQ(post.GetDisplay(), QString::fromUtf8(c.Display));
        // A department must follow the same display rule as a post, so both run through one table.
        EXPECT_EQ(TOrviDepartmentCommInfo({}, post.FCode, post.FName).GetDisplay(), QString::fromUtf8(c.Display));
    }
}

TEST(TOrviOrganPost, accounts_are_read_but_written_as_an_empty_list)
{
    TOrviOrganPost post;

    post.ReadFromJson(ParseOrgJson(R"({"orviId":"p1","name":"经理","code":"M","desc":"d",)"
                                   R"("superior":{"orviId":"p0","name":"总监","code":"D"},)"
                                   R"("userList":[{"account":"a"},{"account":"b"}],)"
                                   R"("roleList":[{"name":"r","orviId":"1","desc":""}]})"));

    EXPECT_EQ(post.UserList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(post.SuperiorName(), QStringLiteral("总监"));
    // Accounts a and b were read, yet userList is written empty: a post shows who fills it but
    // does not save them. The list also moves behind roleList, so the writer's own key order
    // applies and not that of the input.
    EXPECT_EQ(post.SaveToJson()->AsJson(),
              QString::fromUtf8(R"({"orviId":"p1","name":"经理","code":"M","desc":"d",)"
                                R"("superior":{"orviId":"p0","name":"总监","code":"D"},)"
                                R"("roleList":[{"name":"r","orviId":"1","desc":""}],"userList":[]})"));
}

TEST(TOrviDepartment, parent_name_and_code_are_read_but_never_written)
{
    TOrviDepartment department(QStringLiteral("组织机构"));

    department.ReadFromJson(ParseOrgJson(R"({"formId":"9","name":"销售部","code":"S","isBranch":true,)"
                                         R"("parentId":"1","parentName":"总部","parentCode":"H","postList":[]})"));
    // The parent is saved by its id alone; its name and code serve for display. The input has no
    // disabled key, and the output below shows that it then counts as false.
    const QString written = department.SaveToJson()->AsJson();

    EXPECT_EQ(department.FSuperiorName, QStringLiteral("总部"));
    EXPECT_FALSE(written.contains(QStringLiteral("parentName")));
    EXPECT_FALSE(written.contains(QStringLiteral("parentCode")));
    EXPECT_TRUE(written.endsWith(QString::fromUtf8(R"("name":"销售部","code":"S","isBranch":true,)"
                                                   R"("disabled":false,"parentId":"1","postList":[]})")));
}

TEST(TOrviDepartment, builds_one_tree_row_under_the_named_key_columns)
{
    TOrviDepartment department(QStringLiteral("组织机构"));
    department.ReadFromJson(ParseOrgJson(R"({"formId":"9","name":"销售部","code":"S","isBranch":true,)"
                                         R"("disabled":false,"parentId":"1","postList":[]})"));

    // The two names passed in become the last two columns, so the caller decides under which keys
    // the tree finds a row and its parent.
    const std::unique_ptr<TOrviFormDataTable> table =
        department.BuildDataTable(QStringLiteral("m_key"), QStringLiteral("m_parent"));

    QStringList columns;
    QList<TOrviFieldType> types;
    for (int index = 0; index < table->GetDataColumnCount(); ++index) {
        columns << table->DataColumns(index)->FieldName();
        types << table->DataColumns(index)->FieldType();
    }
    EXPECT_EQ(columns, (QStringList{"m_name", "m_code", "m_is_branch", "m_disabled", "m_key", "m_parent"}));
    EXPECT_EQ(types, (QList<TOrviFieldType>{lftString, lftString, lftBoolean, lftBoolean, lftString, lftString}));
    ASSERT_EQ(table->GetDataRowCount(), 1);
    const TOrviDataRow &row = *table->DataRows(0);
    // Cell 4 holds the department's own id 9 and cell 5 its parent's id 1; swapped, the row would
    // hang in the wrong place.
    EXPECT_EQ(QStringList({row.GetAsString(0), row.GetAsString(1), row.GetAsString(4), row.GetAsString(5)}),
              (QStringList{"销售部", "S", "9", "1"}));
    EXPECT_TRUE(row.GetAsBoolean(2));
    EXPECT_FALSE(row.GetAsBoolean(3));
}

TEST(TOrviDepartmentRefManager, a_second_main_department_clears_the_former_main_post)
{
    TOrviDepartmentRefManager departments;
    TOrviDepartmentRef *first = departments.Add(MakeDepartmentRef(QStringLiteral("d1"), {"p1", "p2"}));
    TOrviDepartmentRef *second = departments.Add(MakeDepartmentRef(QStringLiteral("d2"), {"p3"}));
    // The department is made main before its post is marked.
    departments.SetMainDepartment(first);
    first->SetMainPost(first->FindPostByID(QStringLiteral("p2")));
    // Makes sure p2, at index 1, really is marked; otherwise the null expected at the end would
    // prove nothing.
    ASSERT_EQ(first->FindMainPost(), first->FPostList.Items(1));

    // The former department loses its own mark and that of its post, so a main post does not
    // remain in a department that is no longer main.
    departments.SetMainDepartment(second);

    EXPECT_EQ(departments.FindMainDepartment(), second);
    EXPECT_FALSE(first->FIsMain);
    EXPECT_EQ(first->FindMainPost(), nullptr);
}

TEST(TOrviDepartmentRef, main_post_none_clears_every_mark_and_none_department_changes_nothing)
{
    TOrviDepartmentRefManager departments;
    TOrviDepartmentRef *department = departments.Add(MakeDepartmentRef(QStringLiteral("d1"), {"p1", "p2"}));
    departments.SetMainDepartment(department);
    department->SetMainPost(department->FPostList.First());

    // Null means different things in the two calls. For a post it clears the marks in the
    // department; for a department it is ignored, and d1 stays main.
    department->SetMainPost(nullptr);
    departments.SetMainDepartment(nullptr);

    EXPECT_EQ(department->FindMainPost(), nullptr);
    EXPECT_EQ(departments.FindMainDepartment(), department);
    EXPECT_EQ(department->FPostList.FindByID(QString()), nullptr);
}

TEST(TOrviDepartmentRefManager, reads_and_writes_the_user_departments_in_order)
{
    TOrviDepartmentRefManager departments;
    // Written just as the writer would put it, key order and empty code included, so one string
    // serves as input and as expected output.
    const QString json = QString::fromUtf8(
        R"([{"orviId":"d1","name":"销售部","code":"S","postList":[{"orviId":"p1","name":"销售员","code":""}]},)"
        R"({"orviId":"d2","name":"财务部","code":"F","postList":[]}])");

    departments.ReadFromJson(plat::TJsonNode::Parse(json));

    ASSERT_EQ(departments.Count(), 2);
    EXPECT_EQ(departments.SaveToJson()->AsJson(), json);
    // Takes the department out of the list and passes its ownership to the caller, so it is still
    // readable after the count has dropped to 1.
    std::unique_ptr<TOrviDepartmentRef> taken = departments.RemoveWithoutFree(departments.First());
    EXPECT_EQ(taken->FID, QStringLiteral("d1"));
    EXPECT_EQ(departments.Count(), 1);
}

TEST(TOrviDepartment, a_clone_owns_copies_of_its_posts_and_their_superiors)
{
    TOrviDepartment department(QStringLiteral("组织机构"));
    department.ReadFromJson(ParseOrgJson(
        R"({"formId":"2","orviVersion":3,"name":"销售部","code":"XS","parentId":"1","parentName":"总公司",)"
        R"("postList":[{"orviId":"P3","name":"销售员","code":"P03","desc":"拜访","superior":{"orviId":"P2",)"
        R"("name":"销售经理"},"roleList":[{"orviId":"1","name":"销售员"}],"userList":[{"account":"zhangsan"}]}]})"));

    const std::unique_ptr<TOrviDepartment> copy = department.Clone();
    // Changes the original after the copy was made. If the clone shared a post or its superior,
    // the new name or the missing superior would show up in the checks below.
    department.FPostManager.First()->SetSuperior(nullptr);
    department.FPostManager.First()->FName = QStringLiteral("改名");

    EXPECT_EQ(copy->ClassTemplateName(), "组织机构");
    EXPECT_EQ(copy->FormID(), "2");
    EXPECT_EQ(copy->Version(), 3);
    EXPECT_EQ(copy->FSuperiorFormID, "1");
    EXPECT_EQ(copy->FSuperiorName, "总公司");
    ASSERT_EQ(copy->FPostManager.Count(), 1);
    const TOrviOrganPost &post = *copy->FPostManager.First();
    EXPECT_EQ(post.FName, "销售员");
    EXPECT_EQ(post.Description(), "拜访");
    EXPECT_EQ(post.SuperiorName(), "销售经理");
    EXPECT_EQ(post.UserList(), QStringList{"zhangsan"});
    // RoleManager cannot be called on a const post. The cast is allowed because the post itself
    // was not created const.
    EXPECT_EQ(const_cast<TOrviOrganPost &>(post).RoleManager().GetCount(), 1);
}
