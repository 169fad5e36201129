/*
 * Drives the message page through a real main window: messages go in through AddMsgs, and the
 * tests read the conversation list, the popup, the badge and the painted content. Each test gets a
 * new window from the fixture, linked to a recording proxy window, and sets InFront to decide
 * whether the window counts as in front. Rows and Session build the input. Loading from the store
 * and sending to the proxy finish later, so those results are awaited with WaitFor.
 */
#include "frmMsgPage.h"

#include "../../tests/JsonValues.h"
#include "FrmContent.h"
#include "OrviLoginInfo.h"
#include "OrviMsgDBService.h"
#include "OrviPaths.h"
#include "OrviService.h"
#include "OrviStoreKey.h"
#include "frmMain.h"
#include "frmPopup.h"
#include "spSvcTask.h"

#include <ProxyWindow.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

using quilltest::WaitFor;

// Stored message rows of conversation "1", newest first, IDs AFrom down to ATo.
TspRef<IDataArray> Rows(int AFrom, int ATo)
{
    // Newest first is the order AddMsgs is given throughout; the content shows the cards the other
    // way round, oldest on top.
    const TspRef<IDataArray> rows = TspJsonSupport::CreateArray();
    for (int id = AFrom; id >= ATo; --id)
        rows->Add(Obj(QStringLiteral(R"({"ID":"%1","title":"t%1","content":"text %1","created_at":"2024-05-15 10:00:00.000"})")
                          .arg(id)));
    return rows;
}

TspRef<IDataObject> Session(const QString &AID)
{
    return Obj(QStringLiteral(R"({"ID":"%1","session_caption":"c%1"})").arg(AID));
}

// A main window whose link reaches a recording main client; whether the
// window counts as in front is up to the test.
class TMsgPageTest : public ::testing::Test
{
protected:
    // The proxy's handle travels in an environment variable, so it must be set before TfrmMain is
    // built. It is removed right after, so that nothing created later picks it up.
    TMsgPageTest()
    {
        qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(Proxy.Handle()));
        Form = std::make_unique<TfrmMain>();
        qunsetenv(TOrviService::ProxyWindowVariable);
        // The probe reads InFront at each call, so a test can change it midway. It holds this
        // fixture's pointer, which is why the destructor has to replace it.
        TfrmMain::SetForegroundProbe([this](const QWidget *) { return InFront.load(); });
    }
    // The window goes first, while its probe and data folder still exist. Then the probe is
    // replaced by one that does not refer to this fixture, and last the folder is deleted, so that
    // stored messages do not leak into the next test.
    ~TMsgPageTest() override
    {
        Form.reset();
        TfrmMain::SetForegroundProbe([](const QWidget *AWindow) {
            return QGuiApplication::focusWindow() == AWindow->windowHandle();
        });
        QDir(TOrviPaths::CreateOrviSysPath("OrviCenter/")).removeRecursively();
    }

    TfrmMsgPage *Page() const { return Form->MsgPage(); }
    QListWidget *List() const { return Page()->findChild<QListWidget *>("lstIMessage"); }
    // The conversation must be in the list already: the item found is used without a null check.
    QString Data(const QString &AName, int ARole) const { return Page()->FindItem(AName)->data(ARole).toString(); }
    TFrmContent *Content(const QString &AName) const { return TfrmMsgPage::ContentOf(Page()->FindItem(AName)); }

    // Declared before Form, so it is destroyed after it and the handle stays valid for the
    // window's whole life.
    TProxyWindow Proxy;
    std::unique_ptr<TfrmMain> Form;
    std::atomic<bool> InFront{false};
};

} // namespace

TEST_F(TMsgPageTest, new_messages_behind_the_application_page_are_counted_on_item_popup_and_badge)
{
    Form->show();
    Form->btnAppListClick();
    Page()->AddMsgs(Session("2").get(), Rows(5, 5).get());

    Page()->AddMsgs(Session("1").get(), Rows(3, 1).get());

    // Conversation 1 came last and therefore stands on top. The total of 4 is its three messages
    // plus the one of conversation 2. The page's item keeps the unread count in Detail4, the
    // popup's item in Detail3.
    EXPECT_EQ(List()->item(0)->data(orviMsgItem::Name).toString(), "1");
    EXPECT_EQ(Data("1", orviMsgItem::Detail4), "3");
    EXPECT_TRUE(Page()->Popup()->isVisible());
    EXPECT_EQ(Page()->Popup()->Count()->text(), "4");
    EXPECT_EQ(Page()->Popup()->List()->item(0)->data(orviMsgItem::Detail3).toString(), "3");
    EXPECT_EQ(Form->Badge(), 4);
}

TEST_F(TMsgPageTest, the_selected_conversation_in_front_shows_no_popup_or_badge_and_selecting_clears_the_count)
{
    Form->show();
    Page()->AddMsgs(Session("1").get(), Rows(1, 1).get());
    Page()->AddMsgs(Session("2").get(), Rows(2, 2).get());
    Page()->SelectItem(Page()->FindItem("1"));
    // Kept now, because the popup is hidden by hand below and the later check would no longer show
    // what selecting did.
    const bool popupAfterSelect = Page()->Popup()->isVisible();
    InFront = true;
    // With the popup hidden first, a visible popup at the end could only come from the AddMsgs
    // that follows.
    Page()->Popup()->hide();

    Page()->AddMsgs(Session("1").get(), Rows(3, 3).get());

    EXPECT_FALSE(popupAfterSelect);
    EXPECT_FALSE(Page()->Popup()->isVisible());
    EXPECT_EQ(Data("1", orviMsgItem::Detail4), "");
    EXPECT_EQ(Data("1", orviMsgItem::Tag1), "0");
    EXPECT_EQ(Form->Badge(), 0);
    // The item left is conversation 2, whose message was never looked at; conversation 1 was taken
    // out when it was selected.
    EXPECT_EQ(Page()->Popup()->List()->count(), 1);
    EXPECT_EQ(Page()->Content(), Content("1"));
    EXPECT_EQ(Page()->Theme()->text(), "c1");
}

TEST_F(TMsgPageTest, a_total_of_one_hundred_shows_99_plus)
{
    Page()->AddMsgs(Session("1").get(), Rows(100, 1).get());

    // Only the label is cut; the item keeps the exact number.
    EXPECT_EQ(Page()->Popup()->Count()->text(), "99+");
    EXPECT_EQ(Data("1", orviMsgItem::Detail4), "100");
}

TEST_F(TMsgPageTest, the_popup_grows_with_five_items_at_the_corner_then_scrolls)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);

        Page()->AddMsgs(Session(QString::number(n)).get(), Rows(n, n).get());

        const QRect popup = Page()->Popup()->geometry();
        // Three items give 3 * 45 + 60 = 195 pixels. Five give 285, and the sixth adds nothing
        // because the list scrolls from there on.
        const int height = std::min(n, 5) * 45 + 60;
        EXPECT_EQ(popup.height(), height);
        // 220 is the popup's width of 219 plus one pixel of space to the right edge; the top
        // leaves one pixel below in the same way.
        EXPECT_EQ(popup.left(), work.left() + work.width() - 220);
        EXPECT_EQ(popup.top(), work.top() + work.height() - height - 1);
        EXPECT_EQ(Page()->Popup()->List()->verticalScrollBarPolicy(),
                  n > 5 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    // Selecting takes the conversation out of the popup's list and hides the popup, although five
    // others are still waiting in it.
    Page()->SelectItem(Page()->FindItem("6"));
    EXPECT_EQ(Page()->Popup()->List()->count(), 5);
    EXPECT_FALSE(Page()->Popup()->isVisible());
}

TEST_F(TMsgPageTest, content_items_stand_apart_and_the_content_ends_sixty_below_the_last)
{
    Form->show();
    Page()->AddMsgs(Session("1").get(), Rows(3, 1).get());
    Page()->SelectItem(Page()->FindItem("1"));
    TFrmContent *content = Content("1");
    const TOrviFrameLinkList &frames = content->Frames();

    // One separator and three cards: all rows carry the same time, so no second separator appears.
    // Index 0 is the separator and index 1 the oldest card.
    ASSERT_EQ(frames.Count(), 4);
    EXPECT_EQ(static_cast<const TfrmSystemMsg &>(frames.At(1)).Data()->GetS("ID"), "1");
    EXPECT_EQ(content->ContentHeight(), frames.Height() + 60);
    EXPECT_EQ(frames.At(1).Geometry.left(), (content->viewport()->width() - TfrmSystemMsg::CardWidth) / 2);
}

// Three cards fit the page: "加载更多" above them shows whole, not half
// scrolled under the conversation's header; a long conversation opens on its
// newest card.
TEST_F(TMsgPageTest, cards_that_fit_leave_the_pull_panel_whole_and_a_long_conversation_opens_at_its_end)
{
    Form->show();
    Page()->AddMsgs(Session("1").get(), Rows(3, 1).get());
    Page()->AddMsgs(Session("2").get(), Rows(40, 1).get());
    Page()->SelectItem(Page()->FindItem("1"));
    TFrmContent *few = Content("1");
    // The viewport's height is part of the condition because the scroll position checked below
    // depends on the final layout, not just on the widget being visible.
    ASSERT_TRUE(WaitFor([&] { return few->isVisible() && few->viewport()->height() > 400; }));

    EXPECT_EQ(few->PullPanel()->geometry().top(), 0);
    Page()->SelectItem(Page()->FindItem("2"));
    TFrmContent *many = Content("2");
    ASSERT_TRUE(WaitFor([&] { return many->isVisible(); }));
    EXPECT_EQ(many->verticalScrollBar()->value(), many->verticalScrollBar()->maximum());
    EXPECT_GT(many->verticalScrollBar()->maximum(), 0);
}

TEST_F(TMsgPageTest, copy_puts_the_card_text_on_the_clipboard_and_details_run_the_action)
{
    // The login data supplies the application that the message's action refers to by its OpenID;
    // its address becomes part of the URL expected below.
    Form->MsgService()->GetLoginInfo()->Login(nullptr, nullptr, nullptr,
                                              Obj(R"({"appList":[{"OpenID":"A","访问地址":"https://h/app"}]})").get());
    const TspRef<IDataArray> rows = Rows(1, 1);
    // The action is JSON kept as text inside a string field, not a nested object.
    rows->GetO(0)->SetS("desc", R"({"action":{"cmd":"openForm","appOpenID":"A","templateName":"T"}})");
    rows->GetO(0)->SetS("content", QStringLiteral("整段 text\n第二行"));
    Page()->AddMsgs(Session("1").get(), rows.get());
    TFrmContent *content = Content("1");

    // Index 1 is the card; index 0 is the time separator above it.
    content->MenuItem1Click(1);
    content->lblDetailsClick(1);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("整段 text\n第二行"));
    // The message reaches the proxy later and may come among others, so all received texts are
    // searched. Texts that are no JSON object or have no "data" are passed over.
    EXPECT_TRUE(WaitFor([&] {
        const auto sent = Proxy.Received();
        return std::any_of(sent.begin(), sent.end(), [](const TProxyMessage &AMessage) {
            const TspDataRef sent = TspJsonObject::ParseJsonStr(AMessage.Text());
            return sent && sent->GetDataType() == dtObject && sent->AsObject()->GetO("data")
                   && sent->AsObject()->GetO("data")->GetS("URL") == "quillgrid://push/openform/T/https://h/app/T";
        });
    }));
}

TEST_F(TMsgPageTest, pulling_at_the_top_loads_ten_older_messages_above)
{
    // The folder has to be the one the account "u1" gets on login, since the service then finds
    // the messages stored here beforehand.
    const QString folder =
        TOrviPaths::CreateOrviSysPath("OrviCenter/Datas/" + TOrviLoginInfo::AccountFolderName("u1") + "/");
    const TspRef<TOrviMsgDBService> store = TOrviMsgDBService::Create(folder, TOrviStoreKey::StoreKeys());
    store->UpdateSessionInfos("L", Ary(R"([{"sessionID":"s","caption":"c"}])").get());
    store->UpdateMsgs("s", "", "", Rows(120, 1).get());
    Form->MsgService()->GetLoginInfo()->LoginVIP(Form->TaskService(), "u1");
    // Login loads the stored conversation, which the page lists under "1" although it was stored
    // with the session ID "s". Only then is the page cleared, so the late load cannot add to the
    // cards set up below.
    ASSERT_TRUE(WaitFor([&] { return Page()->FindItem("1"); }));
    Page()->ClearMsgs();
    // Each conversation starts with a single card. Loading above ID 120 must bring 110 to 119;
    // conversation 2 has nothing older.
    Page()->AddMsgs(Session("1").get(), Obj(R"({"a":[{"ID":"120","content":"x"}]})")->GetA("a").get());
    Page()->AddMsgs(Session("2").get(), Obj(R"({"a":[{"ID":"1","content":"x"}]})")->GetA("a").get());

    Content("1")->pullLoadPanelAppendExecuteLoad();
    Content("2")->pullLoadPanelAppendExecuteLoad();

    // More than two frames means more than the separator and the first card, so older messages
    // have arrived.
    ASSERT_TRUE(WaitFor([&] { return Content("1")->Frames().Count() > 2; }));
    QStringList ids;
    for (int i = 0; i < Content("1")->Frames().Count(); ++i)
        if (Content("1")->Frames().At(i).Kind() == TOrviFrame::TKind::Message)
            ids.append(static_cast<const TfrmSystemMsg &>(Content("1")->Frames().At(i)).Data()->GetS("ID"));
    EXPECT_EQ(ids, (QStringList{"110", "111", "112", "113", "114", "115", "116", "117", "118", "119", "120"}));
    EXPECT_EQ(Content("1")->PullPanel()->text(), QStringLiteral("刷新成功!"));
    ASSERT_TRUE(WaitFor([&] { return Content("2")->PullPanel()->text() == QStringLiteral("刷新成功!"); }));
    // Still the separator and its one card: a load that finds nothing also reports success and
    // adds no frame.
    EXPECT_EQ(Content("2")->Frames().Count(), 2);
}

TEST_F(TMsgPageTest, clicks_are_hit_tested_on_the_painted_items)
{
    Form->show();
    Page()->AddMsgs(Session("1").get(), Rows(1, 1).get());
    Page()->SelectItem(Page()->FindItem("1"));
    TFrmContent *content = Content("1");
    // Scrolled to the top so that the pull panel lies inside the viewport for the click sent
    // below.
    content->verticalScrollBar()->setValue(0);
    const QRect card = content->ItemRect(1);
    const auto &frame = static_cast<const TfrmSystemMsg &>(content->Frames().At(1));
    // The frame's rectangles are relative to its card, so the card's corner in the viewport is
    // added to get a point that can be clicked.
    const QPoint details = card.topLeft() + frame.DetailsRect().center();
    const QPoint text = card.topLeft() + frame.MsgRect().center();
    QPoint inItem;

    const int onText = content->ItemAt(text, &inItem);
    const QPoint textInCard = inItem;
    const int onDetails = content->ItemAt(details);
    // Five pixels above the card falls into the 20-pixel gap between items, which belongs to none
    // of them.
    const int between = content->ItemAt(card.topLeft() - QPoint(0, 5));
    // The release goes straight to the viewport without a press before it: the release alone
    // triggers the load.
    QMouseEvent release(QEvent::MouseButtonRelease, content->PullPanel()->geometry().center(),
                        content->viewport()->mapToGlobal(content->PullPanel()->geometry().center()), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content->viewport(), &release);

    EXPECT_EQ(onText, 1);
    EXPECT_TRUE(frame.MsgRect().contains(textInCard));
    EXPECT_EQ(onDetails, 1);
    EXPECT_EQ(between, -1);
    EXPECT_EQ(content->PullPanel()->text(), QStringLiteral("刷新成功!"));
}

TEST_F(TMsgPageTest, a_click_on_a_popup_item_shows_the_message_page_with_that_conversation)
{
    Form->show();
    Form->btnAppListClick();
    Page()->AddMsgs(Session("1").get(), Rows(1, 1).get());
    Page()->AddMsgs(Session("2").get(), Rows(2, 2).get());

    // Item 1 is conversation 1, because conversation 2 arrived later and stands above it.
    Page()->Popup()->lstMsgClickItem(Page()->Popup()->List()->item(1));

    EXPECT_TRUE(Page()->isVisible());
    EXPECT_TRUE(Page()->FindItem("1")->isSelected());
    EXPECT_EQ(Page()->Content(), Content("1"));
    EXPECT_EQ(Page()->Popup()->List()->count(), 1);
    EXPECT_FALSE(Page()->Popup()->isVisible());
    EXPECT_EQ(Data("1", orviMsgItem::Detail4), "");
}
