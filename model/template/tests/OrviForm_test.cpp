/*
 * Checks the template header of a form, meaning its identity, flags, styles and names, as read
 * from JSON and written back. Many tests read twice into one header or preset a value first,
 * because an absent key resets some members and leaves others alone. The static helpers work
 * straight from JSON or text without a header. The last test covers the comparison of form class
 * descriptions.
 */
#include "OrviForm.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

TEST(TOrviBaseTemplate, form_ids_decide_whether_a_form_is_new)
{
    struct TCase
    {
        const char *Json;
        const char *FormID;
        bool IsNew;
    };
    // A numeric id is taken over as text. Both "0" and an empty id mark a new form, while an
    // absent key leaves the id that was set before.
    const TCase cases[] = {
        {R"({"formId":123})", "123", false},
        {R"({"formId":"0"})", "0", true},
        {R"({"formId":""})", "", true},
        {R"({})", "77", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviBaseTemplate header;
        // This preset id tells an absent key, which keeps 77, from an empty one, which replaces
        // it.
        header.SetFormID(QStringLiteral("77"));

        header.ReadFromJson(Json(c.Json));

        EXPECT_EQ(header.FormID(), QString::fromUtf8(c.FormID));
        EXPECT_EQ(header.IsNew(), c.IsNew);
    }
    // An id that is a null string becomes "0", which counts as new as well.
    EXPECT_EQ(TOrviForm::AdjuestFormId(QString()), QStringLiteral("0"));
}

TEST(TOrviBaseTemplate, absent_flags_read_as_their_defaults_every_time)
{
    TOrviBaseTemplate header;
    header.ReadFromJson(Json(R"({"enabled":false,"seq":4,"isShowInCatalog":true,"orviVersion":3})"));
    EXPECT_FALSE(header.Enabled);

    // The second read lacks all the flags of the first. Enabled, Seq and IsShowInCatalog go back
    // to true, 0 and false rather than keeping their values, but the version stays at 3.
    header.ReadFromJson(Json(R"({"caption":"c"})"));

    EXPECT_TRUE(header.Enabled);
    EXPECT_EQ(header.Seq, 0);
    EXPECT_FALSE(header.IsShowInCatalog);
    EXPECT_EQ(header.Version(), 3);
    EXPECT_EQ(header.Caption, QStringLiteral("c"));
}

TEST(TOrviBaseTemplate, written_header_has_every_key_once_and_no_style_file_address)
{
    TOrviBaseTemplate header;
    // The style and action words are given in capitals to show that reading ignores case, while
    // saving writes "dlg" and "newForm".
    header.ReadFromJson(Json(R"({"templateName":"销售单","orviVersion":5,"styleFileUrl":"http://x/s",)"
                             R"("formStyle":"DLG","catalogHref":{"caption":"c","action":"NEWFORM","target":"t"},)"
                             R"("formListViewClassId":"lv","formViewClassId":"fv"})"));

    const QString written = header.SaveToJsonStr();

    EXPECT_EQ(header.FormStyle, lfsDlg);
    EXPECT_EQ(header.CatalogHref().FAction, chaNewForm);
    // The address can be read from the header but does not appear in the written text, so it is
    // lost in a round trip.
    EXPECT_EQ(header.StyleFileUrl(), QStringLiteral("http://x/s"));
    // Comparing the whole text fixes the key order and shows that empty members are written too.
    // Characters outside ASCII come out as escapes.
    EXPECT_EQ(written,
              QStringLiteral(R"({"formId":"","orviVersion":5,"classTemplateName":"","url":"","templateUrl":"",)"
                             R"("type":"","templateName":"\u9500\u552e\u5355","templateCode":"","caption":"",)"
                             R"("catalogCaption":"","catalogId":"","catalogHref":{"caption":"c","action":"newForm",)"
                             R"("target":"t"},"enabled":true,"styleFileId":"","styleFileType":"","imageIndex":0,)"
                             R"("isShowInCatalog":false,"seq":0,"formStyle":"dlg","isNonpersistent":false,)"
                             R"("formListViewClassId":"lv","formViewClassId":"fv","creatorViewClassId":""})"));
}

TEST(TOrviBaseTemplate, an_empty_form_list_view_makes_a_single_form_template)
{
    TOrviBaseTemplate header;

    // Being a single form template follows from an empty list view id, whether the key is empty or
    // absent. The key is still written when the id is empty.
    header.ReadFromJson(Json(R"({"formListViewClassId":""})"));
    EXPECT_TRUE(header.IsSingleTemp());
    header.ReadFromJson(Json(R"({})"));
    EXPECT_TRUE(header.IsSingleTemp());
    EXPECT_EQ(header.SaveToJson()->GetString(QStringLiteral("formListViewClassId")), QString());
    EXPECT_TRUE(header.SaveToJson()->Contains(QStringLiteral("formListViewClassId")));

    header.ReadFromJson(Json(R"({"formListViewClassId":"lv"})"));
    EXPECT_FALSE(header.IsSingleTemp());
    // Turning the flag on clears the id "lv", so the earlier view cannot be recovered by turning
    // it off.
    header.SetIsSingleTemp(true);
    EXPECT_EQ(header.FormListViewClassID(), QString());
}

TEST(TOrviBaseTemplate, form_styles_and_template_names)
{
    struct TCase
    {
        const char *Json;
        TOrviFormStyle Style;
    };
    // Words match in any case, and an unknown or absent word gives the page style.
    const TCase cases[] = {
        {R"({"formStyle":"DLG"})", lfsDlg}, {R"({"formStyle":"PAGE"})", lfsPage}, {R"({"formStyle":"x"})", lfsPage},
        {R"({})", lfsPage},                 {R"({"formStyle":"_SELF"})", lfsSelf},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);

        EXPECT_EQ(GetFormStyleFromJson(Json(c.Json)), c.Style);
    }
    EXPECT_EQ(FormStyleToStr(lfsPage), QStringLiteral("page"));
    // Text that is not JSON also gives "page" here, whereas asking such text for its template name
    // raises an error, the same one as for a missing name.
    EXPECT_EQ(ReadFormStyleFromJson(QStringLiteral("not json")), QStringLiteral("page"));
    EXPECT_EQ(TOrviBaseTemplate::GetTemplateName(QStringLiteral(R"({"templateName":"t"})")), QStringLiteral("t"));
    EXPECT_EQ(MessageOf([] { TOrviBaseTemplate::GetTemplateName(QStringLiteral("{}")); }),
              QStringLiteral("模板名不存在,请检查!"));
    EXPECT_EQ(MessageOf([] { TOrviBaseTemplate::GetTemplateName(QStringLiteral("not json")); }),
              QStringLiteral("模板名不存在,请检查!"));
}

TEST(TOrviFormClassInfoEx, compares_its_keys_ignoring_case)
{
    TOrviFormClassInfoEx a;
    TOrviFormClassInfoEx b;

    a.ReadFromJson(Json(R"({"version":"V1","name":"Form","uuid":"AB"})"));
    b.Assign(a);
    // Only the case of the uuid changes, so the two still count as the same until the name
    // differs.
    b.FUUID = QStringLiteral("ab");

    EXPECT_TRUE(a.IsSame(b));
    b.FName = QStringLiteral("other");
    EXPECT_FALSE(a.IsSame(b));
}
