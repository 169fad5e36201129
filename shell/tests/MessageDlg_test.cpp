#include "MessageDlg.h"

#include "QuillTest.h"
#include "ShellFormDriver.h"

#include <gtest/gtest.h>

TEST(MessageDlg, a_timed_question_counts_down_on_ok_and_presses_it)
{
    QStringList captions;
    const auto note = [&](const QString &AText) {
        if (captions.isEmpty() || captions.last() != AText)
            captions << AText;
    };
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<TMessageDlg *>(widget); dlg && dlg->isVisible()) {
                auto *ok = dlg->findChild<QPushButton *>("btnOK");
                if (captions.isEmpty())
                    QObject::connect(ok, &QPushButton::clicked, [&, ok] { note(ok->text()); });
                note(ok->text());
            }
    });
    watch.start();

    const bool result = TMessageDlg::QueryYesOrNo(3, QString(), "m", true);

    EXPECT_TRUE(result);
    EXPECT_EQ(captions, QStringList({"确定", "确定(3)", "确定(2)", "确定(1)", "确定(0)"}));
}

TEST(MessageDlg, cancel_answers_false_and_the_title_defaults_by_type)
{
    QString title;
    WhenShown<TMessageDlg>([&](TMessageDlg &ADlg) {
        title = ADlg.windowTitle();
        ADlg.findChild<QPushButton *>("btnClose")->click();
    });

    EXPECT_FALSE(TMessageDlg::QueryYesOrNo(0, QString(), "m", true, mtError));
    EXPECT_EQ(title, "错误");
}
