/*
 * Checks the frame that TProxyDlg puts around a form: its size, caption, modal result, closing,
 * grips, painting and focus. InitView takes the form in and FinalizeView hands it back without a
 * parent, still owned by the test. Between the two, results and captions set on the form can be
 * read from the frame. Sizes are checked as fixed sums of the form's size and the borders.
 */
#include "ProxyDlg.h"

#include "QuillTest.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A view whose close query can refuse.
class TRefusingView : public TApiView
{
public:
    using TApiView::TApiView;
    bool Refuse = false;

protected:
    // An ignored close event makes close() return false and leaves the widget open.
    void closeEvent(QCloseEvent *AEvent) override
    {
        if (Refuse)
            AEvent->ignore();
        else
            TApiView::closeEvent(AEvent);
    }
};

std::unique_ptr<TRefusingView> NewView(int AWidth, int AHeight, const QString &ACaption)
{
    auto view = std::make_unique<TRefusingView>();
    view->resize(AWidth, AHeight);
    view->setWindowTitle(ACaption);
    return view;
}

} // namespace

TEST(TProxyDlg, a_view_sizes_the_frame_by_its_standard_layout_and_comes_back_hidden_without_parent)
{
    auto view = NewView(400, 300, "v");
    auto frame = std::make_unique<TProxyDlg>();

    frame->InitView(*view);

    // The view's 400 by 300 plus 12 in width and 36 in height.
    EXPECT_EQ(frame->size(), QSize(412, 336));
    EXPECT_EQ(frame->TitleBarHeight(), 29);
    EXPECT_EQ(frame->GetCaption(), "v");
    EXPECT_EQ(view->parentWidget(), frame.get());
    EXPECT_EQ(view->GetTitleBarHeight(), 29);
    view->SetCaption("w");
    EXPECT_EQ(frame->GetCaption(), "w");
    view->CloseDlg(6);
    // Destroying the frame without FinalizeView must release the view as well: it loses its
    // parent, is hidden and reports its own title height of 20 again, but keeps the result 6.
    frame.reset();
    EXPECT_EQ(view->parentWidget(), nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->GetTitleBarHeight(), 20);
    EXPECT_EQ(view->GetModalResult(), 6);
}

TEST(TProxyDlg, another_form_sizes_the_frame_by_its_client_area_and_the_default_borders)
{
    QDialog form;
    form.resize(200, 100);
    TProxyDlg frame;

    frame.InitView(form);
    // Set on the dialog after it was framed, and still readable from the frame once the form has
    // been released.
    form.setResult(4);
    frame.FinalizeView(form);

    // The 200 by 100 form plus 12 and 35; for a plain form the height added is one less than for a
    // view.
    EXPECT_EQ(frame.size(), QSize(212, 135));
    EXPECT_EQ(frame.GetModalResult(), 4);
    EXPECT_EQ(form.parentWidget(), nullptr);
}

TEST(TProxyDlg, the_close_button_gives_2_unless_the_close_query_refuses_and_no_form_is_an_error)
{
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        auto view = NewView(300, 200, "v");
        view->Refuse = refuse;
        TProxyDlg frame;
        frame.InitView(*view);
        frame.Show();

        frame.CloseButton()->click();
        // The click sets 2 at once, whatever the view will say; CloseModal then asks the view, and
        // a refusal puts the result back to 0.
        EXPECT_EQ(frame.GetModalResult(), 2);
        frame.CloseModal();

        EXPECT_EQ(frame.GetModalResult(), refuse ? 0 : 2);
        EXPECT_EQ(frame.close(), !refuse);
        frame.FinalizeView(*view);
    }
    TProxyDlg empty;
    // With neither a form nor a result set there is nothing to return; setting one ends the error.
    EXPECT_THROW(empty.GetModalResult(), EOrviException);
    empty.SetModalResult(3);
    EXPECT_EQ(empty.GetModalResult(), 3);
}

TEST(TProxyDlg, a_shown_view_keeps_the_result_that_closes_it)
{
    auto view = NewView(300, 200, "v");
    TProxyDlg frame;
    frame.InitView(*view);
    frame.Show();

    // Set on the view and read from the frame, so the two share one result.
    view->SetModalResult(1);
    frame.CloseModal();

    EXPECT_EQ(frame.GetModalResult(), 1);
    EXPECT_FALSE(view->isVisible());
    frame.FinalizeView(*view);
}

TEST(TProxyDlg, borders_are_grips_and_the_client_area_keeps_50_by_50)
{
    TProxyDlg frame;
    frame.resize(300, 200);
    struct TCase
    {
        QPoint Pos;
        TProxyDlg::THitZone Zone;
    };
    // A zone is a column and a row, each 0, 1 or 2 from left or top. At 300 by 200 the left grip
    // ends at x 6 and the right one starts at 295; the top grip ends at y 2 and the bottom one
    // starts at 194. {1, 1} is the inside.
    const TCase cases[] = {
        {{6, 100}, {0, 1}},   {{7, 100}, {1, 1}},   {{294, 100}, {1, 1}}, {{295, 100}, {2, 1}},
        {{100, 2}, {1, 0}},   {{100, 3}, {1, 1}},   {{100, 193}, {1, 1}}, {{100, 194}, {1, 2}},
        {{0, 0}, {0, 0}},     {{299, 199}, {2, 2}},
    };

    for (const TCase &test : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(test.Pos.x()).arg(test.Pos.y()).toStdString());
        EXPECT_EQ(frame.HitZone(test.Pos), test.Zone);
    }
    // Asks for less than the minimum, so the frame has to grow until 50 by 50 remain inside its
    // borders.
    frame.resize(10, 10);
    EXPECT_EQ(frame.contentsRect().width(), 50);
    EXPECT_EQ(frame.GetClientHeight(), 50);
    frame.SetClientHeight(120);
    EXPECT_EQ(frame.GetClientHeight(), 120);
}

TEST(TProxyDlg, a_form_that_paints_nothing_shows_the_window_colour_and_not_what_lies_below_the_frame)
{
    QWidget form;
    form.resize(200, 100);
    QWidget page;
    page.resize(400, 300);
    auto *below = new QWidget(&page);
    QPalette red;
    red.setColor(QPalette::Window, Qt::red);
    // Red fills the page behind the frame; it would show in the picture wherever the frame painted
    // nothing.
    below->setPalette(red);
    below->setAutoFillBackground(true);
    below->setGeometry(page.rect());
    auto *frame = new TProxyDlg(&page);
    frame->InitView(form);
    frame->move(50, 50);
    frame->Show();
    page.show();

    const QImage picture = page.grab().toImage();

    // The form's geometry is relative to the frame, so the frame's corner is added to reach the
    // form's centre in the page.
    EXPECT_EQ(picture.pixelColor(frame->geometry().topLeft() + form.geometry().center()),
              frame->palette().window().color());
    // The form is a local and page is destroyed before it, taking the frame along, so the form is
    // released first.
    frame->FinalizeView(form);
}

TEST(TProxyDlg, showing_focuses_the_control_the_form_had_chosen_before_it_came_into_the_frame)
{
    QWidget form;
    // An earlier field in the tab order, so that focus on the second cannot come from simply
    // taking the first.
    new QLineEdit(&form);
    auto *chosen = new QLineEdit(&form);
    // The form is not shown yet; Qt only remembers the field as the form's focus widget, and that
    // memory must survive the move into the frame.
    chosen->setFocus();
    QWidget page;
    page.resize(400, 300);
    auto *frame = new TProxyDlg(&page);
    frame->InitView(form);
    page.show();
    page.activateWindow();
    // hasFocus() is true only in the active window, so the check below means nothing before this.
    ASSERT_TRUE(quilltest::WaitFor([&] { return page.isActiveWindow(); }));

    frame->Show();

    EXPECT_TRUE(chosen->hasFocus());
    frame->FinalizeView(form);
}
