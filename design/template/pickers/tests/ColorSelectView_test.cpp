#include "ColorSelectView.h"

#include "ColorDialogDriver.h"
#include "CommonDialogs.h"
#include "ProgramResources.h"
#include "Screen.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr plat::TColor Red = 0x0000FF;
constexpr plat::TColor Green = 0x00FF00;
constexpr plat::TColor Blue = 0xFF0000;

void PressKey(QWidget *AWidget, int AKey)
{
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QCoreApplication::sendEvent(AWidget, &press);
}

void SendMouse(QWidget *AWidget, QEvent::Type AType, const QPoint &APos)
{
    const Qt::MouseButton button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(AType, QPointF(APos), QPointF(AWidget->mapToGlobal(APos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(AWidget, &event);
}

void SendHover(QWidget *AWidget, QEvent::Type AType)
{
    if (AType == QEvent::Enter) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), AWidget->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(AWidget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(AWidget, &leave);
    }
}

class ColorSelectViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterProgramResources();
        View.OnSelect = [this](TColorSelectView *ASender) { Chosen.push_back(ASender->SelectedColor()); };
        View.SetSelectedColor(Red);
        View.show();
    }

    template <class TWidget> TWidget *Child(const char *AName)
    {
        auto *widget = View.findChild<TWidget *>(QString::fromLatin1(AName));
        EXPECT_NE(widget, nullptr) << AName;
        return widget;
    }
    QString Text() { return Child<QLineEdit>("edtColor")->text(); }

    TColorSelectView View;
    std::vector<plat::TColor> Chosen;
    plat::TDialogScript Dialogs;
};

} // namespace

TEST_F(ColorSelectViewTest, is_a_borderless_palette_window_of_217_by_211)
{
    EXPECT_EQ(View.GetCaption(), QStringLiteral("调色板"));
    EXPECT_TRUE(View.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(View.size(), QSize(217, 211));
    EXPECT_EQ(View.minimumSize(), QSize(217, 211));
    EXPECT_EQ(View.geometry().center(), View.screen()->availableGeometry().center());
    EXPECT_EQ(Child<QTabWidget>("SpTBXTabControl1")->count(), 3);
    EXPECT_EQ(Child<QPushButton>("btnColorPicker")->text(), QStringLiteral("Drag && Drop"));
}

TEST_F(ColorSelectViewTest, the_text_box_shows_lower_case_rgb_or_transparent)
{
    EXPECT_EQ(Text(), QStringLiteral("#ff0000"));
    EXPECT_EQ(View.SwatchColor(), Red);

    View.UpdateColorLabel(plat::clNone);
    EXPECT_EQ(Text(), QStringLiteral("Transparent Color"));

    View.UpdateColorLabel(plat::SystemColor(plat::COLOR_WINDOW));
    const QColor window = plat::SysColor(plat::COLOR_WINDOW);
    EXPECT_EQ(Text(), QStringLiteral("#%1").arg(window.rgb() & 0xFFFFFF, 6, 16, QChar(u'0')));
}

TEST_F(ColorSelectViewTest, typed_text_of_7_or_9_characters_shows_its_colour_and_enter_chooses_it)
{
    QLineEdit *edit = Child<QLineEdit>("edtColor");
    const struct
    {
        const char *Typed;
        plat::TColor Swatch;
    } cases[] = {{"#00ff", Red}, {"#00ff000", Red}, {" #0000ff ", Blue}, {"#80ff0000", Red}, {"x00ff00", Red},
                 {"#00ff00", Green}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Typed);
        View.UpdateColorLabel(Red);

        edit->setText(QString::fromLatin1(entry.Typed));

        EXPECT_EQ(View.SwatchColor(), entry.Swatch);
        EXPECT_EQ(View.SelectedColor(), Red);
    }
    edit->setText(QStringLiteral("#0000"));
    PressKey(edit, Qt::Key_Return);
    EXPECT_TRUE(Chosen.empty());

    edit->setText(QStringLiteral("#00ff00"));
    PressKey(edit, Qt::Key_Return);
    EXPECT_EQ(Chosen, std::vector<plat::TColor>{Green});
}

TEST_F(ColorSelectViewTest, the_no_colour_button_shows_transparent_while_hovered_and_chooses_none)
{
    QToolButton *none = Child<QToolButton>("btnColorNone");

    SendHover(none, QEvent::Enter);
    EXPECT_EQ(Text(), QStringLiteral("Transparent Color"));
    EXPECT_EQ(View.SwatchColor(), plat::clNone);
    SendHover(none, QEvent::Leave);
    EXPECT_EQ(Text(), QStringLiteral("#ff0000"));
    EXPECT_EQ(View.SwatchColor(), Red);

    none->click();

    EXPECT_EQ(Chosen, std::vector<plat::TColor>{0x1FFFFFFF});
    EXPECT_EQ(View.SelectedColor(), 0x1FFFFFFFu);
}

TEST_F(ColorSelectViewTest, the_dialog_button_names_itself_while_hovered_and_chooses_the_system_dialogs_colour)
{
    QToolButton *dialog = Child<QToolButton>("btnColorDialog");

    SendHover(dialog, QEvent::Enter);
    EXPECT_EQ(Text(), QStringLiteral("Color Picker"));
    EXPECT_EQ(View.SwatchColor(), Red);
    SendHover(dialog, QEvent::Leave);
    EXPECT_EQ(Text(), QStringLiteral("#ff0000"));

    Dialogs.AnswerCancel(plat::TDialogKind::ChooseColor);
    dialog->click();
    EXPECT_TRUE(Chosen.empty());
    Dialogs.AnswerColor(QColor(0, 0, 255));
    dialog->click();

    EXPECT_EQ(Chosen, std::vector<plat::TColor>{Blue});
    ASSERT_EQ(Dialogs.Requests().size(), 2u);
}

TEST_F(ColorSelectViewTest, the_palette_shows_the_pixel_under_the_pointer_but_not_its_separators)
{
    QLabel *palette = Child<QLabel>("imgPalette");
    const QImage picture(QStringLiteral(":/rcdata/COLORPALETTE"));
    ASSERT_EQ(picture.size(), QSize(200, 137));
    const QPoint margin((palette->width() - 200) / 2, (palette->height() - 137) / 2);
    const plat::TColor pixel = plat::FromQColor(picture.pixelColor(10, 10));
    ASSERT_EQ(plat::FromQColor(picture.pixelColor(0, 0)), 0x010101u);

    SendMouse(palette, QEvent::MouseMove, margin + QPoint(10, 10));
    EXPECT_EQ(View.SwatchColor(), pixel);
    SendMouse(palette, QEvent::MouseMove, margin);
    EXPECT_EQ(View.SwatchColor(), pixel);
    EXPECT_TRUE(Chosen.empty());

    SendMouse(palette, QEvent::MouseButtonPress, margin);

    EXPECT_EQ(Chosen, std::vector<plat::TColor>{pixel});
}

TEST_F(ColorSelectViewTest, the_palette_is_centred_in_its_sheet)
{
    QLabel *palette = Child<QLabel>("imgPalette");
    const QSize sheet = palette->parentWidget()->size();

    EXPECT_EQ(palette->pos(), QPoint((sheet.width() - 200) / 2, (sheet.height() - 137) / 2));
}

TEST_F(ColorSelectViewTest, an_eyedropper_dropped_inside_chooses_nothing_and_shows_the_remembered_colour)
{
    Child<QTabWidget>("SpTBXTabControl1")->setCurrentIndex(2);
    QPushButton *picker = Child<QPushButton>("btnColorPicker");

    SendMouse(picker, QEvent::MouseButtonPress, QPoint(2, 2));
    View.UpdateColorLabel(Blue);
    SendMouse(picker, QEvent::MouseButtonRelease, QPoint(4, 4));

    EXPECT_TRUE(Chosen.empty());
    EXPECT_EQ(View.SwatchColor(), Red);
    EXPECT_EQ(Text(), QStringLiteral("#ff0000"));
    EXPECT_FALSE(picker->isHidden());
    EXPECT_TRUE(Child<QLabel>("imgColorPicker")->isHidden());
}

TEST_F(ColorSelectViewTest, an_eyedropper_dropped_outside_an_unreadable_screen_chooses_nothing)
{
    Child<QTabWidget>("SpTBXTabControl1")->setCurrentIndex(2);
    QPushButton *picker = Child<QPushButton>("btnColorPicker");
    const QPoint outside = picker->mapFromGlobal(View.mapToGlobal(QPoint(-50, -50)));

    SendMouse(picker, QEvent::MouseButtonPress, QPoint(2, 2));
    View.UpdateColorLabel(Blue);
    SendMouse(picker, QEvent::MouseButtonRelease, outside);

    EXPECT_TRUE(Chosen.empty());
    EXPECT_EQ(View.SwatchColor(), Red);
}

TEST_F(ColorSelectViewTest, escape_cancels_an_eyedropper_drag)
{
    QPushButton *picker = Child<QPushButton>("btnColorPicker");
    SendMouse(picker, QEvent::MouseButtonPress, QPoint(2, 2));
    View.UpdateColorLabel(Blue);

    PressKey(picker, Qt::Key_Escape);
    SendMouse(picker, QEvent::MouseButtonRelease, QPoint(2, 2));

    EXPECT_TRUE(Chosen.empty());
    EXPECT_EQ(View.SwatchColor(), Red);
}

TEST(TOrviColorDlg, enter_on_a_typed_colour_closes_with_ok_and_answers_it)
{
    QString shownText;
    colortest::TColorDialogDriver driver([&](TOrviColorDlg &ADialog) {
        auto *edit = ADialog.findChild<QLineEdit *>(QStringLiteral("edtColor"));
        shownText = edit->text();
        edit->setText(QStringLiteral("#00ff00"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
    });
    plat::TColor color = Red;

    EXPECT_TRUE(TOrviColorDlg::Execute(color));

    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(shownText, QStringLiteral("#ff0000"));
    EXPECT_EQ(color, Green);
}

TEST(TOrviColorDlg, closing_without_a_choice_answers_false_and_keeps_the_colour)
{
    colortest::TColorDialogDriver driver([](TOrviColorDlg &ADialog) {
        ADialog.UpdateColorLabel(Blue);
        ADialog.reject();
    });
    plat::TColor color = Red;

    EXPECT_FALSE(TOrviColorDlg::Execute(color));

    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(color, Red);
}
