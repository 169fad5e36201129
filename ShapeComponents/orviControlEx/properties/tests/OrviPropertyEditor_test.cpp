/*
 * Checks the property editors that work with dialogs or special text: names, pictures, fonts,
 * colours and paper. The fixture registers one class with a property for each editor, keeps the
 * values in a simple store and answers dialogs from a script. A test queues its answers first,
 * then types a text or runs the editor, and at the end compares the stored value, the displayed
 * text and the logged dialog requests. The paper tests also set up a current printer, which is
 * shared outside the fixture and therefore has to be reset.
 */
#include "OrviPropertyEditor.h"

#include "CommonDialogs.h"
#include "CurrentPrinter.h"
#include "JsonNode.h"
#include "PropertyTestKit.h"
#include "QuillTest.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtCore/QSizeF>

#include <gtest/gtest.h>

using plat::TDialogKind;

namespace {

// The tests reach the editors by these captions. The numbers are property types; 15, used here for
// the colour text, turns up again as the type of the font's color member.
void AddDialogEditedProperties(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("名称"), 0, false);
    AddClassProperty(AInfo, QStringLiteral("图片"), 12, false);
    AddClassProperty(AInfo, QStringLiteral("字体"), 13, false);
    AddClassProperty(AInfo, QStringLiteral("颜色"), 14, false);
    AddClassProperty(AInfo, QStringLiteral("颜色文本"), 15, false);
    AddClassProperty(AInfo, QStringLiteral("纸张"), 19, false);
}

// The value store and the class info both refer to this record, so the store's values and the
// looked-up properties belong to the same class.
const TOrviClassRecord DialogEditedClass{"TOrviDialogEdited", nullptr, &AddDialogEditedProperties};

// GoogleTest builds a new fixture for each test, so stored values and queued dialog answers do not
// carry over from one test to the next.
class DialogEditors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Info = ptytest::RegisteredClassInfo(&DialogEditedClass);
    }

    TOrviClassPty *Property(const QString &AName) { return Info->FindPropertyObj(AName); }
    QString Display(const QString &AName, IPropertySupport *AInstance) { return Property(AName)->GetDisplay(AInstance); }
    QString Display(const QString &AName) { return Display(AName, &Instance); }
    // Takes the path of text entered by a user: the property's default editor decides whether and
    // in what form the text reaches the store.
    void Type(const QString &AName, const QString &AText)
    {
        TOrviClassPty *property = Property(AName);
        TOrviClassPtyEditor::SetValueFormDisplayEx(property->DefaultEditor(), property, AText, &Instance);
    }
    // Runs the editor's dialog. The result is true when a choice was confirmed and false on a
    // cancel, and the answer must already be queued.
    bool Execute(const QString &AName)
    {
        TOrviClassPty *property = Property(AName);
        return property->DefaultEditor()->ExecuteEx(property, &Instance);
    }
    // The stored JSON text of a property, parsed.
    plat::JsonPtr Stored(const QString &AName) { return plat::TJsonNode::Parse(Instance.Values.value(AName).ToText()); }

    TOrviClassInfo *Info = nullptr;
    ptytest::TValueStore Instance{&DialogEditedClass};
    plat::TDialogScript Dialogs;
};

} // namespace

TEST_F(DialogEditors, a_name_is_stored_only_when_it_is_an_identifier)
{
    const struct
    {
        const char16_t *Typed;
        bool Stored;
    } cases[] = {{u"1abc", false}, {u"a.b", false}, {u"", false}, {u"名字", false},
                 {u"_a1", true},   {u"Abc_9", true}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(QString::fromUtf16(entry.Typed).toStdString());
        // Reset for each case, so that a refused text shows as "old" and cannot be confused with
        // the result of the case before.
        Instance.Values[QStringLiteral("名称")] = QStringLiteral("old");

        Type(QStringLiteral("名称"), QString::fromUtf16(entry.Typed));

        EXPECT_EQ(Instance.Values.value(QStringLiteral("名称")).ToText(),
                  entry.Stored ? QString::fromUtf16(entry.Typed) : QStringLiteral("old"));
    }
    // A name is edited as plain text; there is no dialog to open, and the typed cases have
    // requested none.
    EXPECT_FALSE(Property(QStringLiteral("名称"))->DefaultEditor()->HasEditor());
    EXPECT_TRUE(Dialogs.Requests().empty());
}

TEST_F(DialogEditors, a_picture_is_cleared_by_typing_its_empty_word_and_kept_otherwise)
{
    Instance.Values[QStringLiteral("图片")] = QStringLiteral("/p/a.png");
    EXPECT_EQ(Display(QStringLiteral("图片")), QStringLiteral("< 图片 >"));

    // A path cannot be typed in: text other than the empty word is dropped and the old file stays.
    Type(QStringLiteral("图片"), QStringLiteral("abc"));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("图片")).ToText(), QStringLiteral("/p/a.png"));

    Type(QStringLiteral("图片"), QStringLiteral("空"));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("图片")).ToText(), QString());
    EXPECT_EQ(Display(QStringLiteral("图片")), QStringLiteral("空"));
    // Without an instance the picture counts as empty, so the display is the same as for an empty
    // path.
    EXPECT_EQ(Display(QStringLiteral("图片"), nullptr), QStringLiteral("空"));
}

TEST_F(DialogEditors, a_chosen_picture_file_is_stored_and_a_cancel_changes_nothing)
{
    Instance.Values[QStringLiteral("图片")] = QStringLiteral("/p/old.png");
    // Answers are used in the order they are queued: the first Execute meets the cancel, the
    // second gets the file.
    Dialogs.AnswerCancel(TDialogKind::OpenFile);
    Dialogs.AnswerFile(TDialogKind::OpenFile, QStringLiteral("/p/new.jpg"));

    EXPECT_FALSE(Execute(QStringLiteral("图片")));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("图片")).ToText(), QStringLiteral("/p/old.png"));
    EXPECT_TRUE(Execute(QStringLiteral("图片")));

    EXPECT_EQ(Instance.Values.value(QStringLiteral("图片")).ToText(), QStringLiteral("/p/new.jpg"));
    // The cancelled dialog is logged too, hence two requests, with the confirmed one at index 1.
    ASSERT_EQ(Dialogs.Requests().size(), 2u);
    EXPECT_EQ(Dialogs.Requests()[1].Title, QStringLiteral("选择图片文件"));
    // The filter is a flat list of caption and pattern pairs separated by bars; the first pair
    // covers all the formats together.
    EXPECT_EQ(Dialogs.Requests()[1].Filter,
              QStringLiteral("All Image File(*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png)|"
                             "*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png|JPEG Image File (*.jpg)|*.jpg|"
                             "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
                             "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|Metafiles (*.png)|*.png"));
    EXPECT_EQ(Dialogs.UnexpectedCount(), 0);
}

TEST_F(DialogEditors, a_colour_number_shows_as_argb_text_and_reads_typed_text)
{
    // Held in 64 bits, the value is the positive number 4294967295; a 32-bit signed integer would
    // make it -1.
    Instance.Values[QStringLiteral("颜色")] = std::int64_t(0xFFFFFFFF);
    EXPECT_EQ(Display(QStringLiteral("颜色")), QStringLiteral("#FFFFFFFF"));

    const struct
    {
        const char *Typed;
        std::int64_t Stored;
    } cases[] = {{"#102030", 0xFF102030}, {"#80102030", 0x80102030}, {"zz", 0}, {"#1020", 0}, {"#10203g", 0}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Typed);
        Type(QStringLiteral("颜色"), QString::fromLatin1(entry.Typed));
        EXPECT_EQ(Instance.Values.value(QStringLiteral("颜色")), TOrviVariant(entry.Stored));
    }

    // This editor expects a number, so a stored text, even a colour name, displays as zero.
    Instance.Values[QStringLiteral("颜色")] = QStringLiteral("red");
    EXPECT_EQ(Display(QStringLiteral("颜色")), QStringLiteral("#00000000"));
    EXPECT_EQ(Display(QStringLiteral("颜色"), nullptr), QStringLiteral("#00000000"));
}

TEST_F(DialogEditors, a_chosen_colour_is_stored_opaque_and_a_cancel_changes_nothing)
{
    Instance.Values[QStringLiteral("颜色")] = std::int64_t(0x80FF0000);
    Dialogs.AnswerCancel(TDialogKind::ChooseColor);
    Dialogs.AnswerColor(QColor(0, 0, 255));

    EXPECT_FALSE(Execute(QStringLiteral("颜色")));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("颜色")), TOrviVariant(std::int64_t(0x80FF0000)));
    EXPECT_TRUE(Execute(QStringLiteral("颜色")));

    // The dialog's blue is stored with alpha FF; the alpha of 80 from the old value is not carried
    // over.
    EXPECT_EQ(Instance.Values.value(QStringLiteral("颜色")), TOrviVariant(std::int64_t(0xFF0000FF)));
}

TEST_F(DialogEditors, a_colour_text_shows_as_stored_and_stores_the_chosen_colour_as_text)
{
    EXPECT_EQ(Display(QStringLiteral("颜色文本")), QStringLiteral("#00000000"));
    // Typed text is stored unchecked here, unlike in the number editor, where bad text turns into
    // 0.
    Type(QStringLiteral("颜色文本"), QStringLiteral("anything"));
    EXPECT_EQ(Display(QStringLiteral("颜色文本")), QStringLiteral("anything"));
    Dialogs.AnswerColor(QColor(0x12, 0x34, 0x56));

    EXPECT_TRUE(Execute(QStringLiteral("颜色文本")));

    // A chosen colour is written with eight digits, alpha first: 12, 34, 56 becomes #FF123456.
    EXPECT_EQ(Instance.Values.value(QStringLiteral("颜色文本")).ToText(), QStringLiteral("#FF123456"));
    EXPECT_EQ(Display(QStringLiteral("颜色文本"), nullptr), QStringLiteral("#00000000"));
}

TEST_F(DialogEditors, a_font_has_colour_and_size_sub_properties)
{
    TOrviClassPty *font = Property(QStringLiteral("字体"));

    // The registration above adds no members to the font; these two come with the property type
    // itself.
    ASSERT_EQ(font->SubPropertyCount(), 2);
    EXPECT_EQ(font->SubProperty(0)->PropertyName(), QStringLiteral("color"));
    EXPECT_EQ(font->SubProperty(0)->Describe(), QStringLiteral("颜色"));
    EXPECT_EQ(font->SubProperty(0)->PropertyType(), 15);
    EXPECT_EQ(font->SubProperty(1)->PropertyName(), QStringLiteral("height"));
    EXPECT_EQ(font->SubProperty(1)->Describe(), QStringLiteral("大小"));
    EXPECT_EQ(font->SubProperty(1)->PropertyType(), 2);
    EXPECT_EQ(Display(QStringLiteral("字体")), QStringLiteral("< 字体 >"));
}

TEST_F(DialogEditors, a_chosen_font_is_written_back_keeping_charset_pitch_and_orientation)
{
    // The font dialog's answer has no charset, pitch or orientation of this kind, so these three
    // can survive only if the editor updates the old object instead of writing a new one.
    Instance.Values[QStringLiteral("字体")] =
        QStringLiteral(R"({"charset":134,"color":"#000000","name":"Tahoma","orientation":900,)"
                       R"("pitch":"fpFixed","height":11})");
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPixelSize(16);
    chosen.setBold(true);
    Dialogs.AnswerFont({chosen, QColor(255, 0, 0)});

    EXPECT_TRUE(Execute(QStringLiteral("字体")));

    const plat::JsonPtr font = Stored(QStringLiteral("字体"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetString(QStringLiteral("name")), QStringLiteral("DejaVu Sans"));
    // The height is the pixel size of the chosen font, so 11 becomes 16.
    EXPECT_EQ(font->GetInteger(QStringLiteral("height")), 16);
    // A font colour is written with six digits and no alpha, unlike the colour text property.
    EXPECT_EQ(font->GetString(QStringLiteral("color")), QStringLiteral("#FF0000"));
    EXPECT_EQ(font->Get(QStringLiteral("style"))->AsJson(plat::TJsonForm::Compact), QStringLiteral(R"(["fsBold"])"));
    EXPECT_EQ(font->GetInteger(QStringLiteral("charset")), 134);
    EXPECT_EQ(font->GetString(QStringLiteral("pitch")), QStringLiteral("fpFixed"));
    EXPECT_EQ(font->GetInteger(QStringLiteral("orientation")), 900);
}

TEST_F(DialogEditors, a_font_dialog_on_a_null_value_opens_on_an_empty_font_and_a_cancel_keeps_it)
{
    Dialogs.AnswerCancel(TDialogKind::ChooseFont);
    Dialogs.AnswerFont({QFont(QStringLiteral("DejaVu Sans")), QColor(0, 0, 0)});

    EXPECT_FALSE(Execute(QStringLiteral("字体")));
    // After the cancel the key is still absent; not even an empty font has been stored.
    EXPECT_FALSE(Instance.Values.contains(QStringLiteral("字体")));
    EXPECT_TRUE(Execute(QStringLiteral("字体")));

    const plat::JsonPtr font = Stored(QStringLiteral("字体"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetString(QStringLiteral("name")), QStringLiteral("DejaVu Sans"));
    // With no earlier font to take it from, the charset is written as 0.
    EXPECT_EQ(font->GetInteger(QStringLiteral("charset")), 0);
    EXPECT_EQ(Dialogs.UnexpectedCount(), 0);
}

namespace {

// Each test prints to a PDF printer of its own and leaves none.
class PaperEditor : public DialogEditors
{
protected:
    void SetUp() override
    {
        // The base has to run too, since it fills Info, which each property lookup needs.
        DialogEditors::SetUp();
        plat::CurrentPrinter::SelectPdf(quilltest::MakeTempDir(QStringLiteral("paper")) + QStringLiteral("p.pdf"));
    }
    // The current printer lives outside the fixture, so it must be cleared or the next test would
    // start with this one.
    void TearDown() override { plat::CurrentPrinter::SelectNone(); }

    static QPageLayout Layout(QPageSize::PageSizeId ASize, QPageLayout::Orientation AOrientation)
    {
        // The margins run left, top, right, bottom. The uneven 12.34 mm shows how a value finer
        // than a tenth of a millimetre is stored.
        return QPageLayout(QPageSize(ASize), AOrientation, QMarginsF(10, 12.34, 15, 20), QPageLayout::Millimeter);
    }
};

} // namespace

TEST_F(PaperEditor, an_empty_paper_opens_with_25_mm_margins_on_the_printers_paper)
{
    Instance.Values[QStringLiteral("纸张")] = QStringLiteral("{}");
    Dialogs.AnswerCancel(TDialogKind::PageSetup);
    // Taken before the dialog runs, to prove afterwards that a cancel leaves the printer's layout
    // alone.
    const QPageLayout before = plat::CurrentPrinter::Printer()->pageLayout();

    EXPECT_FALSE(Execute(QStringLiteral("纸张")));

    ASSERT_EQ(Dialogs.Requests().size(), 1u);
    const QPageLayout asked = Dialogs.Requests()[0].PageLayout;
    EXPECT_EQ(asked.margins(QPageLayout::Millimeter), QMarginsF(25, 25, 25, 25));
    EXPECT_EQ(asked.pageSize().id(), before.pageSize().id());
    EXPECT_EQ(Instance.Values.value(QStringLiteral("纸张")).ToText(), QStringLiteral("{}"));
    EXPECT_TRUE(plat::CurrentPrinter::Printer()->pageLayout().isEquivalentTo(before));
}

TEST_F(PaperEditor, a_confirmed_page_setup_stores_tenths_of_millimetres_and_the_orientation)
{
    const struct
    {
        QPageLayout::Orientation Orientation;
        const char *Stored;
    } cases[] = {
        {QPageLayout::Portrait,
         R"({"w":2100,"h":2970,"landscape":false,"margin":{"left":100,"top":123,"right":150,"bottom":200}})"},
        {QPageLayout::Landscape,
         R"({"w":2970,"h":2100,"landscape":true,"margin":{"left":100,"top":123,"right":150,"bottom":200}})"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Stored);
        // The old paper has to reach the dialog converted to millimetres: 1480 by 2100 opens as
        // 148 by 210, and the margins of 50 to 80 as 5 to 8.
        Instance.Values[QStringLiteral("纸张")] =
            QStringLiteral(R"({"w":1480,"h":2100,"margin":{"left":50,"top":60,"right":70,"bottom":80}})");
        Dialogs.AnswerPageLayout(Layout(QPageSize::A4, entry.Orientation));

        EXPECT_TRUE(Execute(QStringLiteral("纸张")));

        // The request log grows with each case, so the last entry belongs to the current one.
        const QPageLayout asked = Dialogs.Requests().back().PageLayout;
        EXPECT_EQ(asked.margins(QPageLayout::Millimeter), QMarginsF(5, 6, 7, 8));
        EXPECT_EQ(asked.pageSize().size(QPageSize::Millimeter), QSizeF(148, 210));
        const plat::JsonPtr paper = Stored(QStringLiteral("纸张"));
        ASSERT_TRUE(paper);
        // The compact text is compared as a whole, so the order of the members is fixed by this
        // test as well.
        EXPECT_EQ(paper->AsJson(plat::TJsonForm::Compact), QString::fromLatin1(entry.Stored));
    }
}

TEST_F(PaperEditor, without_a_printer_the_page_setup_runs_on_a_pdf_printer)
{
    // Undoes the printer selection made in SetUp, so that the editor starts with no current
    // printer.
    plat::CurrentPrinter::SelectNone();
    Dialogs.AnswerPageLayout(Layout(QPageSize::A4, QPageLayout::Portrait));

    EXPECT_TRUE(Execute(QStringLiteral("纸张")));

    const plat::JsonPtr paper = Stored(QStringLiteral("纸张"));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->GetInteger(QStringLiteral("w")), 2100);
    EXPECT_EQ(paper->GetInteger(QStringLiteral("h")), 2970);
    const TOrviClassPty *width = Property(QStringLiteral("纸张"))->SubProperty(0);
    EXPECT_EQ(width->PropertyName(), QStringLiteral("w"));
    EXPECT_EQ(width->Describe(), QStringLiteral("宽度"));
}
