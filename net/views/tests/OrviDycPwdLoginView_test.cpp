#include "OrviDycPwdLoginView.h"

#include "NetViewsModalSpy.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace OrviDycPwdLoginView_test {

TEST(TDycCodeView, the_hint_memo_grows_with_its_lines_and_the_client_height_follows)
{
    struct TCase
    {
        QString Hint;
        int MemoHeight;
        bool Scrolls;
    };
    const TCase cases[] = {
        {"一行", 18, false},
        {"一行\n两行", 32, false},
        {"1\n2\n3", 48, false},
        {"1\n2\n3\n4", 48, true},
    };
    TDycCodeView view;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Hint.toStdString());

        view.SetHint(c.Hint);

        EXPECT_TRUE(view.mmoHint->isVisibleTo(&view));
        EXPECT_EQ(view.mmoHint->height(), c.MemoHeight);
        EXPECT_EQ(view.GetClientHeight(), c.MemoHeight + 88 + 5);
        EXPECT_EQ(view.mmoHint->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.Scrolls);
    }
    view.SetHint(QString());
    EXPECT_FALSE(view.mmoHint->isVisibleTo(&view));
}

TEST(TDycCodeView, the_code_is_asked_for_until_one_is_given)
{
    netviewstest::TModalSpy spy;
    QStringList seen;
    spy.OnView = [&](TApiView &AView) {
        auto &view = dynamic_cast<TDycCodeView &>(AView);
        seen << view.GetCaption() << view.mmoHint->toPlainText() << QString::number(view.GetClientWidth())
             << QString::number(view.GetClientHeight());
        view.edtDycPwd->setText("   ");
        view.btnLogin->click();
        seen << view.mmoHint->toPlainText() << QString::number(view.GetModalResult());
        view.edtDycPwd->setText(" 654321 ");
        Q_EMIT view.edtDycPwd->returnPressed();
    };
    QString code;

    EXPECT_TRUE(TDycCodeView::GetDYCCode(code));

    EXPECT_EQ(code, u"654321");
    EXPECT_EQ(seen, (QStringList{u"登态密码登录"_qs, u"请输入动态码"_qs, "420", "111", u"动态密码不能为空！"_qs, "0"}));
    EXPECT_EQ(spy.Shown, QStringList());
}

TEST(TDycCodeView, a_cancelled_dialog_gives_no_code)
{
    netviewstest::TModalSpy spy;
    spy.OnView = [](TApiView &AView) { AView.SetModalResult(mrCancel); };
    QString code = QStringLiteral("unchanged");

    EXPECT_FALSE(TDycCodeView::GetDYCCode(code));
    EXPECT_EQ(code, u"unchanged");
}

} // namespace OrviDycPwdLoginView_test
