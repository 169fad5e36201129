#include "OrviPopupMenuView.h"

#include "QuillTest.h"

#include <Exception.h>

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// An edit box that notes the keys it receives.
class TKeyNotingEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    std::vector<int> Keys;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override
    {
        Keys.push_back(AEvent->key());
        QLineEdit::keyPressEvent(AEvent);
    }
};

// An owner window with two edit boxes, the first focused, and a popup.
class OrviPopupMenuViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&Owner);
        OwnerEdit = new TKeyNotingEdit(&Owner);
        OtherEdit = new QLineEdit(&Owner);
        layout->addWidget(OwnerEdit);
        layout->addWidget(OtherEdit);
        Owner.show();
        Owner.activateWindow();
        QApplication::setActiveWindow(&Owner);
        OwnerEdit->setFocus();
        ASSERT_TRUE(quilltest::WaitFor([&] { return QApplication::focusWidget() == OwnerEdit; }));
        Popup = std::make_unique<TOrviPopupMenuView>(&Owner);
        Popup->OnCloseUp = [this](TOrviPopupMenuView *) { ++CloseUps; };
    }

    void PopupBelowOwnerEdit()
    {
        Popup->Popup([](TOrviPopupMenuView &APopup) { APopup.UpdatePopition({100, 150, 300, 200}, 200, 120); });
    }

    void MoveFocusToOtherEdit()
    {
        OtherEdit->setFocus();
        ASSERT_TRUE(quilltest::WaitFor([&] { return QApplication::focusWidget() == OtherEdit; }));
    }

    static void Press(QWidget &AReceiver, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, AKey, AModifiers);
        QApplication::sendEvent(&AReceiver, &press);
    }

    QWidget Owner;
    TKeyNotingEdit *OwnerEdit = nullptr;
    QLineEdit *OtherEdit = nullptr;
    std::unique_ptr<TOrviPopupMenuView> Popup;
    int CloseUps = 0;
};

} // namespace

TEST_F(OrviPopupMenuViewTest, update_popition_places_the_popup_below_the_owner_rectangle)
{
    Popup->UpdatePopition({100, 150, 300, 200}, 200, 120);

    EXPECT_EQ(Popup->geometry(), QRect(93, 202, 200, 120));
}

TEST_F(OrviPopupMenuViewTest, popping_up_shows_a_frameless_tool_window_without_taking_the_focus)
{
    PopupBelowOwnerEdit();

    EXPECT_TRUE(Popup->isVisible());
    EXPECT_EQ(Popup->pos(), QPoint(93, 202));
    EXPECT_TRUE(Popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Window managers leave the keyboard with the owner.
    EXPECT_TRUE(Popup->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(Popup->windowType(), Qt::Tool);
    EXPECT_TRUE(Popup->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::focusWidget(), OwnerEdit);
}

TEST_F(OrviPopupMenuViewTest, a_focus_change_closes_the_popup_unless_on_can_hide_keeps_it)
{
    for (const bool canHide : {false, true}) {
        SCOPED_TRACE(canHide ? "may hide" : "kept open");
        OwnerEdit->setFocus();
        ASSERT_TRUE(quilltest::WaitFor([&] { return QApplication::focusWidget() == OwnerEdit; }));
        Popup->OnCanHide = [canHide](bool &IsCanHide) { IsCanHide = canHide; };
        PopupBelowOwnerEdit();

        MoveFocusToOtherEdit();

        EXPECT_EQ(Popup->isVisible(), !canHide);
        EXPECT_EQ(CloseUps, canHide ? 1 : 0);
    }
}

TEST_F(OrviPopupMenuViewTest, a_key_the_handler_takes_never_reaches_the_owner_edit_box)
{
    std::vector<std::uint16_t> offered;
    Popup->SetOnHandleKeyDown([&](std::uint16_t AKey, plat::TShiftState) {
        offered.push_back(AKey);
        return AKey == plat::VK_DOWN;
    });
    PopupBelowOwnerEdit();

    Press(*OwnerEdit, Qt::Key_Down);
    Press(*OwnerEdit, Qt::Key_Up);

    EXPECT_EQ(offered, (std::vector<std::uint16_t>{plat::VK_DOWN, plat::VK_UP}));
    EXPECT_EQ(OwnerEdit->Keys, std::vector<int>{Qt::Key_Up});
    EXPECT_TRUE(Popup->isVisible());
}

TEST_F(OrviPopupMenuViewTest, keys_pass_untouched_while_the_popup_is_hidden)
{
    int offered = 0;
    Popup->SetOnHandleKeyDown([&](std::uint16_t, plat::TShiftState) { return ++offered > 0; });

    Press(*OwnerEdit, Qt::Key_Down);

    EXPECT_EQ(offered, 0);
    EXPECT_EQ(OwnerEdit->Keys, std::vector<int>{Qt::Key_Down});
}

TEST_F(OrviPopupMenuViewTest, alt_with_a_key_and_application_deactivation_close_the_popup)
{
    PopupBelowOwnerEdit();
    Press(*OwnerEdit, Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(Popup->isVisible());

    PopupBelowOwnerEdit();
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(CloseUps, 2);
}

TEST_F(OrviPopupMenuViewTest, the_guard_closes_only_a_popup_whose_linked_controls_lost_the_focus)
{
    EXPECT_EQ(Popup->VisibleGuarder().interval(), 1200);
    EXPECT_TRUE(Popup->VisibleGuarder().isActive());
    Popup->OnCanHide = [](bool &IsCanHide) { IsCanHide = false; };
    PopupBelowOwnerEdit();
    MoveFocusToOtherEdit();

    Popup->VisibleGuarderTimer();
    EXPECT_TRUE(Popup->isVisible()) << "no linked controls";

    Popup->RegisterLinkCtrl(OtherEdit);
    Popup->VisibleGuarderTimer();
    EXPECT_TRUE(Popup->isVisible()) << "the linked control has the focus";

    Popup->RegisterLinkCtrl(OwnerEdit);
    OwnerEdit->setFocus();
    ASSERT_TRUE(quilltest::WaitFor([&] { return QApplication::focusWidget() == OwnerEdit; }));
    delete OtherEdit;
    OtherEdit = nullptr;
    EXPECT_EQ(Popup->LinkCtrls(), std::vector<QWidget *>{OwnerEdit}) << "a destroyed control leaves the list";
    Owner.setFocus();
    ASSERT_TRUE(quilltest::WaitFor([&] { return QApplication::focusWidget() != OwnerEdit; }));
    Popup->VisibleGuarderTimer();
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(CloseUps, 1);
}

TEST_F(OrviPopupMenuViewTest, close_up_fires_on_close_up_and_can_run_again)
{
    PopupBelowOwnerEdit();

    Popup->CloseUp();
    Popup->CloseUp();

    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(CloseUps, 2);
    MoveFocusToOtherEdit();
    EXPECT_EQ(CloseUps, 2) << "a closed popup holds no focus hook";
}

TEST(OrviFormPopuper, hosts_one_child_form_that_shows_and_closes_with_it)
{
    TOrviFormPopuper popup;
    QWidget first, second;
    popup.SetChildView(&first);

    const QString message = quilltest::RaisedMessage<Exception>([&] { popup.SetChildView(&second); });
    popup.Popup([](TOrviPopupMenuView &APopup) { APopup.UpdatePopition({10, 10, 60, 30}, 120, 80); });

    EXPECT_EQ(message, "PopupView只能添加一个子视图");
    EXPECT_EQ(popup.ChildView(), &first);
    EXPECT_EQ(first.parentWidget(), &popup);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(second.parentWidget(), nullptr);
    popup.CloseUp();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(first.isHidden());
}
