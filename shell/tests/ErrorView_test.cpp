#include "ErrorView.h"

#include "OrviMessageLayer.h"
#include "ShellFormDriver.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

struct TShown
{
    QString Hint;
    QString Details;
    bool DetailsVisible = false;
};

// Records what the next error view shows and closes it.
TShown *RecordErrorView()
{
    static TShown shown;
    shown = {};
    WhenShown<TErrorView>([](TErrorView &AView) {
        shown.Hint = AView.findChild<QPlainTextEdit *>("mmoHint")->toPlainText();
        const auto *details = AView.findChild<QPlainTextEdit *>("mmoErrorInfo");
        shown.Details = details->toPlainText();
        shown.DetailsVisible = details->isVisible();
        AView.findChild<QPushButton *>("btnOK")->click();
    });
    return &shown;
}

EOrviTopException TopWithDetail()
{
    EOrviTopException E("m", false);
    E.AddDetail("d");
    return E;
}

} // namespace

TEST(ErrorView, a_short_message_without_details_has_no_memo_and_the_copy_button_moves_left)
{
    TErrorView view;

    view.Fill("出错", {}, QString());
    view.show();

    EXPECT_FALSE(view.findChild<QPlainTextEdit *>("mmoErrorInfo")->isVisible());
    EXPECT_EQ(view.findChild<QPushButton *>("btnCopyError")->pos(), view.findChild<QPushButton *>("btnExpand")->pos());
}

TEST(ErrorView, show_exception_with_text_places_text_message_and_details_by_exception_class)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Show;
        QString Hint;
        QString Details;
    };
    EOrviException orvi("m");
    orvi.AddDetail("d");
    const TCase cases[] = {
        {"top, appended", [] { ShowExceptionWithText("T", TopWithDetail(), true); }, "T m", "m\nd"},
        {"top", [] { ShowExceptionWithText("T", TopWithDetail(), false); }, "m", "T\nm\nd"},
        {"orvi", [&] { ShowExceptionWithText("T", orvi, true); }, "T", "m\nd"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        const TShown *shown = RecordErrorView();

        item.Show();

        EXPECT_EQ(shown->Hint, item.Hint);
        EXPECT_EQ(shown->Details, item.Details);
        EXPECT_TRUE(shown->DetailsVisible);
    }
}

TEST(ErrorView, another_exception_becomes_a_warning_layer_and_an_ignore_shows_nothing)
{
    QString text, caption;
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        text = AForm.Message()->text();
        caption = AForm.windowTitle();
        AForm.close();
    });

    ShowExceptionWithText("T", EPlainError("x"), false);
    ShowExceptionWithText("T", EOrviIgnoreException(), false);
    ShowException(EOrviIgnoreException());

    EXPECT_EQ(text, "T 错误信息:x");
    EXPECT_EQ(caption, "警告");
}

TEST(ErrorView, a_handler_run_showing_its_exception_passes_nothing_on)
{
    const TShown *shown = RecordErrorView();
    bool ranOn = false;

    ShowingException([] { throw EOrviException("处理出错"); });
    ShowingException([&ranOn] { ranOn = true; });

    EXPECT_EQ(shown->Hint, "处理出错");
    EXPECT_TRUE(ranOn);
}
