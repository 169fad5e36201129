#include "OrviRichViewEdit.h"

#include "ImageShowBitmap.h"
#include "OrviChoiceDialogs.h"
#include "OrviReporter.h"
#include "OrviRtfReader.h"
#include "QuillTest.h"
#include "RtfDigest.h"

#include <Screen.h>

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

const QString BoldRedCentred = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                              "{\\colortbl ;\\red255\\green0\\blue0;}"
                                              "\\pard\\qc\\li600\\b\\cf1 Hello\\b0\\cf0  world\\par"
                                              "\\pard\\li150 second\\par}");

class TRichViewEditTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::PinPixelsPerInch(96); }

    QTextDocument &Document() { return *Edit.Editor()->document(); }
    QAction *Action(const char *AName) { return Edit.findChild<QAction *>(QLatin1StringView(AName)); }
    QComboBox *Combo(const char *AName) { return Edit.findChild<QComboBox *>(QLatin1StringView(AName)); }

    // Selects the characters [AFrom, ATo) of the document.
    void Select(int AFrom, int ATo)
    {
        QTextCursor cursor(&Document());
        cursor.setPosition(AFrom);
        cursor.setPosition(ATo, QTextCursor::KeepAnchor);
        Edit.Editor()->setTextCursor(cursor);
    }

    QTextCharFormat FormatAt(int APosition)
    {
        QTextCursor cursor(&Document());
        cursor.setPosition(APosition);
        return cursor.charFormat();
    }

    void Type(const QString &AText) { Edit.Editor()->textCursor().insertText(AText); }

    QString SavePicture(const char *AName, const char *AFormat)
    {
        const QString file = quilltest::MakeTempDir(QStringLiteral("pictures")) + QLatin1StringView(AName);
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (qstrcmp(AFormat, "gif") == 0)
            SavePictureFile(image, file);
        else
            image.save(file, AFormat);
        return file;
    }

    TOrviRichViewEdit Edit;
};

} // namespace

TEST_F(TRichViewEditTest, rtf_with_bold_red_centred_text_and_an_indent_shows_those_looks)
{
    Edit.SetText(BoldRedCentred);

    const QTextBlock first = Document().begin();
    EXPECT_EQ(first.text(), QStringLiteral("Hello world"));
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.blockFormat().leftMargin(), 40);
    EXPECT_EQ(first.next().blockFormat().leftMargin(), 10);
    const QTextCharFormat hello = FormatAt(1);
    EXPECT_EQ(hello.fontWeight(), QFont::Bold);
    EXPECT_EQ(hello.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(hello.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_NE(FormatAt(8).fontWeight(), QFont::Bold);
}

TEST_F(TRichViewEditTest, the_tool_bar_shows_the_style_at_the_caret)
{
    Edit.SetText(BoldRedCentred);

    Select(2, 2);
    EXPECT_TRUE(Action("btnBold")->isChecked());
    EXPECT_TRUE(Action("btnCenter")->isChecked());
    EXPECT_FALSE(Action("btnLeft")->isChecked());
    EXPECT_EQ(Combo("comboFontSize")->currentText(), QStringLiteral("12"));

    Select(14, 14);
    EXPECT_FALSE(Action("btnBold")->isChecked());
    EXPECT_TRUE(Action("btnLeft")->isChecked());
}

TEST_F(TRichViewEditTest, get_text_gives_the_text_set_until_the_document_is_edited)
{
    const QString odd = QStringLiteral("{\\rtf1\\unknown {\\*\\mine x}Hi}");
    Edit.SetText(odd);
    EXPECT_EQ(Edit.GetText(), odd);
    EXPECT_FALSE(Edit.GetModified());

    Select(2, 2);
    Type(QStringLiteral(" there"));
    ASSERT_TRUE(Edit.GetModified());
    const QString written = Edit.GetText();

    EXPECT_NE(written, odd);
    QTextDocument back;
    ReadRtf(written, back);
    EXPECT_EQ(rtftest::Digest(back), rtftest::Digest(Document()));
    EXPECT_EQ(Edit.SaveText(), written);
    EXPECT_FALSE(Edit.GetModified());
    EXPECT_EQ(Edit.GetText(), written);
}

TEST_F(TRichViewEditTest, setting_the_text_it_holds_keeps_the_document_and_its_undo)
{
    Edit.SetText(BoldRedCentred);
    Select(0, 0);
    Type(QStringLiteral("X"));
    ASSERT_TRUE(Document().isUndoAvailable());

    Edit.SetText(BoldRedCentred);
    EXPECT_TRUE(Document().isUndoAvailable());
    EXPECT_TRUE(Document().begin().text().startsWith(u'X'));

    Edit.SetText(QStringLiteral("{\\rtf1 other}"));
    EXPECT_FALSE(Document().isUndoAvailable());
    EXPECT_EQ(Document().toPlainText(), QStringLiteral("other"));
    EXPECT_FALSE(Edit.GetModified());
}

TEST_F(TRichViewEditTest, indent_steps_by_20_between_0_and_200)
{
    const struct
    {
        int Twips;
        const char *Button;
        double Indent;
    } cases[] = {
        {2850, "btnIdentInc", 200}, {150, "btnIdentDec", 0}, {3000, "btnIdentInc", 200},
        {0, "btnIdentDec", 0},      {1500, "btnIdentInc", 120}, {1500, "btnIdentDec", 80},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Twips);
        // A text of its own each time, since the text held is not loaded again.
        Edit.SetText(QStringLiteral("{\\rtf1\\li%1 a\\par b\\par %2}").arg(entry.Twips).arg(entry.Button));
        Select(0, 3);

        Action(entry.Button)->trigger();

        EXPECT_EQ(Document().findBlockByNumber(0).blockFormat().leftMargin(), entry.Indent);
        EXPECT_EQ(Document().findBlockByNumber(1).blockFormat().leftMargin(), entry.Indent);
        EXPECT_EQ(Document().findBlockByNumber(2).blockFormat().leftMargin(), entry.Twips / 15);
    }
}

TEST_F(TRichViewEditTest, the_alignment_buttons_align_and_none_checked_justifies)
{
    Edit.SetText(BoldRedCentred);
    Select(1, 1);

    Action("btnRight")->trigger();
    EXPECT_EQ(Document().begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    Action("btnRight")->trigger();
    EXPECT_EQ(Document().begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    Action("btnLeft")->trigger();
    EXPECT_EQ(Document().begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(TRichViewEditTest, the_style_buttons_and_boxes_convert_the_selection)
{
    Edit.SetText(BoldRedCentred);
    QComboBox *sizes = Combo("comboFontSize");
    QStringList listed;
    for (int i = 0; i < sizes->count(); ++i)
        listed << sizes->itemText(i);
    EXPECT_EQ(listed, (QStringList{"6", "8", "9", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36",
                                   "48", "72"}));
    Select(6, 11);

    Action("btnItalic")->trigger();
    Action("btnUnderline")->trigger();
    Action("btnBold")->trigger();
    sizes->setEditText(QStringLiteral("20"));
    Q_EMIT sizes->textActivated(QStringLiteral("20"));
    auto *fonts = Edit.findChild<QFontComboBox *>(QStringLiteral("comboFontName"));
    fonts->setCurrentFont(QFont(QStringLiteral("Courier")));
    Q_EMIT fonts->activated(fonts->currentIndex());

    const QTextCharFormat world = FormatAt(8);
    EXPECT_TRUE(world.fontItalic());
    EXPECT_TRUE(world.fontUnderline());
    EXPECT_EQ(world.fontWeight(), QFont::Bold);
    EXPECT_EQ(world.fontPointSize(), 20);
    EXPECT_EQ(world.fontFamilies().toStringList(), QStringList{fonts->currentFont().family()});
    EXPECT_FALSE(FormatAt(3).fontItalic());
}

TEST_F(TRichViewEditTest, a_confirmed_colour_converts_and_a_cancelled_one_does_nothing)
{
    QColor preset;
    std::optional<QColor> answer;
    const TOrviChoiceDialogsScope dialogs({{}, {}, [&](QColor &AColor) {
                                               preset = AColor;
                                               if (answer)
                                                   AColor = *answer;
                                               return answer.has_value();
                                           }});
    Edit.SetText(BoldRedCentred);
    Select(1, 4);

    answer.reset();
    Action("btnFontColor")->trigger();
    EXPECT_EQ(preset, QColor(255, 0, 0));
    EXPECT_EQ(FormatAt(2).foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(Edit.GetModified());

    answer = QColor(0, 0, 255);
    Action("btnFontColor")->trigger();
    Action("btnFontBgColor")->trigger();
    EXPECT_EQ(FormatAt(2).foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(FormatAt(2).background().color(), QColor(0, 0, 255));
    EXPECT_EQ(FormatAt(5).foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(Edit.GetModified());
}

TEST_F(TRichViewEditTest, a_read_only_editor_hides_its_tool_bar_and_keeps_its_document)
{
    int asked = 0;
    const auto ask = [&] {
        ++asked;
        return false;
    };
    const TOrviChoiceDialogsScope dialogs(
        {{}, [&](TOrviFileChoice &) { return ask(); }, [&](QColor &) { return ask(); }});
    Edit.SetText(BoldRedCentred);
    const QStringList before = rtftest::Digest(Document());
    Select(0, 11);

    Edit.SetIsAllowEdit(false);
    EXPECT_TRUE(Edit.ToolBar()->isHidden());
    EXPECT_TRUE(Edit.Editor()->isReadOnly());
    for (QAction *action : Edit.ToolBar()->actions())
        action->trigger();
    Q_EMIT Combo("comboFontSize")->textActivated(QStringLiteral("20"));
    Q_EMIT Combo("comboFontName")->activated(0);

    EXPECT_EQ(asked, 0);
    EXPECT_EQ(rtftest::Digest(Document()), before);
    EXPECT_FALSE(Edit.GetModified());
    Edit.SetIsAllowEdit(true);
    EXPECT_FALSE(Edit.ToolBar()->isHidden());
}

TEST_F(TRichViewEditTest, pictures_go_in_at_the_caret_and_keep_their_bytes)
{
    QString chosen;
    const TOrviChoiceDialogsScope dialogs({{},
                                           [&](TOrviFileChoice &AChoice) {
                                               EXPECT_TRUE(AChoice.Filter.startsWith("All (*.png;*.jpg;*.jpeg;*.bmp)"));
                                               AChoice.FileName = chosen;
                                               return true;
                                           },
                                           {}});
    Edit.SetText(QStringLiteral("{\\rtf1 ab}"));
    Select(1, 1);

    const std::pair<const char *, const char *> pictures[] = {{"p.jpg", "jpeg"}, {"p.png", "png"}, {"p.bmp", "bmp"}};
    for (const auto &[name, format] : pictures) {
        chosen = SavePicture(name, format);
        Edit.AddPicture();
    }

    const QString text = Edit.GetText();
    EXPECT_EQ(text.count(QStringLiteral("\\jpegblip")), 1);
    EXPECT_EQ(text.count(QStringLiteral("\\pngblip")), 2);
    QFile jpeg(quilltest::TempRoot() + "/pictures/p.jpg");
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(text.contains(QString::fromLatin1(jpeg.readAll().toHex().left(64))));
    EXPECT_EQ(Document().toPlainText(), QStringLiteral("a") + QString(3, QChar::ObjectReplacementCharacter) + "b");
}

TEST_F(TRichViewEditTest, a_picture_that_cannot_go_in_shows_why)
{
    QString chosen;
    const TOrviChoiceDialogsScope dialogs({{},
                                           [&](TOrviFileChoice &AChoice) {
                                               AChoice.FileName = chosen;
                                               return true;
                                           },
                                           {}});
    QStringList shown;
    Edit.InitErrorMsgShowProc([&](const QString &AMsg) { shown << AMsg; });

    chosen = SavePicture("p.gif", "gif");
    Edit.AddPicture();

    EXPECT_EQ(shown, QStringList{"添加图片出错:GIF格式图片暂不支持，请使用Png, bmp,jpg图片格式!"});
    EXPECT_FALSE(Edit.GetModified());

    TOrviRecordingReporter reporter;
    const TOrviReporterScope scope(reporter);
    Edit.InitErrorMsgShowProc({});
    chosen = quilltest::TempRoot() + "/pictures/missing.png";
    Edit.AddPicture();
    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_TRUE(reporter.Messages()[0].Text.startsWith("添加图片出错:"));
}

TEST_F(TRichViewEditTest, edits_raise_on_change_and_loading_does_not)
{
    int changes = 0;
    Edit.OnChange = [&] { ++changes; };

    Edit.SetText(BoldRedCentred);
    EXPECT_EQ(changes, 0);

    Type(QStringLiteral("x"));
    EXPECT_EQ(changes, 1);
    Select(0, 3);
    Action("btnIdentInc")->trigger();
    EXPECT_GT(changes, 1);
}

TEST_F(TRichViewEditTest, the_editor_takes_the_focus_once_it_can)
{
    Edit.SetEditFocus();
    EXPECT_EQ(Edit.focusWidget(), nullptr);

    Edit.show();
    Edit.SetEditFocus();
    EXPECT_EQ(Edit.focusWidget(), Edit.Editor());
    EXPECT_NE(dynamic_cast<IOrviEditFocus *>(&Edit), nullptr);
}
