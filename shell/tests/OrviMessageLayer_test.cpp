#include "OrviMessageLayer.h"

#include "OrviReporter.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"

#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(OrviMessageLayer, the_close_box_answers_cancel_so_a_yes_no_question_is_no)
{
    QString caption;
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        caption = AForm.windowTitle();
        AForm.close();
    });

    EXPECT_FALSE(QueryYesNoMsg("m", "c"));
    EXPECT_EQ(caption, "c");
}

TEST(OrviMessageLayer, escape_presses_cancel_else_no_else_ok)
{
    struct TCase
    {
        TOrviMsgDlgBtns Buttons;
        int Result;
    };
    const TCase cases[] = {
        {OrviButtons({mbYes, mbNo, mbCancel}), mrCancel},
        {OrviButtons({mbYes, mbNo}), mrNo},
        {OrviButtons({mbOK, mbRetry}), mrOk},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Buttons);
        WhenShown<TMessageForm>([](TMessageForm &AForm) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&AForm, &escape);
        });

        EXPECT_EQ(TOrviMessageLayerSafe::ShowLayer("m", "c", mtWarning, item.Buttons, mbOK), item.Result);
    }
}

TEST(OrviMessageLayer, a_worker_gets_the_answer_given_on_the_main_thread)
{
    ClickWhenShown<TMessageForm>("Yes");
    std::atomic<int> answer{-1};

    std::thread worker([&] { answer = QueryYesNoMsg("m", "c") ? 1 : 0; });
    EXPECT_TRUE(quilltest::WaitFor([&] { return answer != -1; }));
    worker.join();

    EXPECT_EQ(answer, 1);
}

TEST(OrviMessageLayer, ctrl_c_copies_the_form_as_text)
{
    WhenShown<TMessageForm>([](TMessageForm &AForm) {
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(&AForm, &copy);
        AForm.close();
    });

    QueryYesNoMsg("m", "c");

    const QString dashes(27, u'-');
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              dashes + "\r\nc\r\n" + dashes + "\r\nm\r\n" + dashes + "\r\n是(Y)   否(N)   \r\n" + dashes + "\r\n");
}

TEST(OrviMessageLayer, an_input_box_hands_back_its_text_beside_the_result)
{
    WhenShown<TMessageForm>([](TMessageForm &AForm) {
        AForm.Input()->setText("edited");
        AForm.findChild<QPushButton *>("Cancel")->click();
    });
    TInputParam input{true, false, "start"};

    const int result =
        TOrviMessageLayerSafe::ShowLayer("t", "c", mtConfirmation, OrviButtons({mbOK, mbCancel}), mbOK, input);

    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(input.InputBoxText, "edited");
}

TEST(OrviMessageLayer, an_input_query_gives_the_typed_text_only_with_ok)
{
    WhenShown<QDialog>([](QDialog &AForm) {
        AForm.findChild<QLineEdit *>()->setText("typed");
        AForm.findChild<QPushButton *>("OK")->click();
    });
    QString value = "old";

    EXPECT_TRUE(InputQueryMsg("c", "p", value));
    EXPECT_EQ(value, "typed");
}

TEST(OrviMessageLayer, a_long_line_wraps_at_half_the_screen_width)
{
    const QString words = QString("word ").repeated(20).trimmed() + QString(" longer").repeated(40);

    const TMessageForm form(words, mtInformation, OrviButtons({mbOK}), mbOK);

    EXPECT_LE(form.Message()->width(), QGuiApplication::primaryScreen()->geometry().width() / 2);
    EXPECT_GT(form.Message()->height(), 2 * form.fontMetrics().height());
    EXPECT_EQ(form.windowTitle(), "提示");
}

TEST(OrviMessageLayer, the_installed_reporter_turns_library_questions_into_layers)
{
    InstallMessageLayerReporter();
    QString caption;
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        caption = AForm.windowTitle();
        AForm.findChild<QPushButton *>("Yes")->click();
    });

    EXPECT_EQ(OrviReporter().AskYesNo("q"), TOrviAnswer::Yes);
    EXPECT_EQ(caption, "询问");
}
