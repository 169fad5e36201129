/*
 * Drives the settings view through its own widgets over a real ini file in a temporary directory,
 * then checks the widgets, the file and what the listener heard. Open writes the starting file and
 * calls Reopen, which builds the settings object, the listener and the view and initialises the
 * view. Saved reads the file through a separate settings object, so those checks see what reached
 * the disk and not what the view holds in memory. Messages and questions go to a recording
 * reporter that answers Yes unless told otherwise. A second fixture opens the same page by its
 * typed address in a browser and checks its tab and its closing.
 */
#include "OrviServerUrlSetView.h"

#include "../../../shell/tests/BrowserTestBed.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "NetViewsModalSpy.h"
#include "OrviAppInfoFiler.h"
#include "OrviReporter.h"
#include "QuillTest.h"
#include "spInterfacedObject.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The settings object of one test, counting its file writes; a proxy step
// fails on demand.
class TCountingFiler : public TOrviAppInfoFiler
{
public:
    using TOrviAppInfoFiler::TOrviAppInfoFiler;

    // Throws before the base class is called, so a failing step leaves the stored proxies as they
    // were.
    void SetProxy(std::int32_t AKind, std::int32_t APort, const QString &AHost, const QString &AUsername,
                  const QString &APassword) override
    {
        if (FailProxy)
            throw std::runtime_error("proxy store failed");
        TOrviAppInfoFiler::SetProxy(AKind, APort, AHost, AUsername, APassword);
    }

    int Saves = 0;
    bool FailProxy = false;

protected:
    // Counts before it writes, so an attempt that throws in the base class is counted too.
    void SaveToFile(const QString &AFileName) override
    {
        ++Saves;
        TOrviAppInfoFiler::SaveToFile(AFileName);
    }
};

// Keeps the event numbers in order of arrival. Comparing the list with {1} therefore checks both
// the number and that it came exactly once.
class TEventCounter : public TspInterfacedObject, public IOrviChangedNotify
{
public:
    void Changed(std::int32_t AEvent) override { Events << AEvent; }
    QList<std::int32_t> Events;
};

// With the header as row 0 and one spare row at the end, these two servers make a grid of four
// rows, and row 3 is the first one free for typing.
const QString TwoServers = QStringLiteral("[Server]\nhttp://a.example.com/=甲\nhttp://b.example.com/=乙\n");

class TServerUrlSetViewTest : public ::testing::Test
{
protected:
    void SetUp() override { FFile = quilltest::MakeTempDir("urlset") + "Service.ini"; }

    // The view on a per-user file holding ASettings.
    TServerUrlSetView &Open(const QString &ASettings)
    {
        // WriteOnly truncates the file, so a test that calls Open in a loop starts each case from
        // exactly ASettings.
        QFile file(FFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ASettings.toUtf8());
        // Closed before Reopen so that the buffered bytes are on disk when the settings object
        // reads them.
        file.close();
        return Reopen();
    }
    // A new view on a new settings object over the same file.
    TServerUrlSetView &Reopen()
    {
        // A new object per view also restarts the save count at zero, which the looping tests rely
        // on.
        FFiler = spNew<TCountingFiler>(FFile);
        FListener = spNew<TEventCounter>();
        // The listener is attached before the view exists, so an event raised while the view
        // initialises would be recorded as well.
        FFiler->AddNotify(FListener);
        // One settings object fills both parameters, so everything the view stores goes through
        // the counting overrides.
        FView = std::make_unique<TServerUrlSetView>(nullptr, FFiler, FFiler);
        FView->InitView();
        return *FView;
    }
    TspRef<TOrviAppInfoFiler> Saved() const { return spNew<TOrviAppInfoFiler>(FFile); }
    QString Cell(int ACol, int ARow) const { return FView->gridServer->GetCells(ACol, ARow).GetAsString(); }
    void SetCell(int ACol, int ARow, const QString &AText)
    {
        FView->gridServer->GetCells(ACol, ARow).SetAsString(AText);
    }
    void TypeProxy(const QString &AHost, const QString &APort)
    {
        FView->edtProxyHost->setText(AHost);
        FView->edtProxyPort->setText(APort);
    }
    // A file that cannot be opened reads as an empty string.
    QString FileText() const
    {
        QFile file(FFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString FFile;
    TspRef<TCountingFiler> FFiler;
    TspRef<TEventCounter> FListener;
    std::unique_ptr<TServerUrlSetView> FView;
    // Declared before the scope, which refers to it. Members are destroyed in reverse order, so
    // the scope ends while the reporter still exists.
    TOrviRecordingReporter FReporter{TOrviAnswer::Yes};
    TOrviReporterScope FReporterScope{FReporter};
};

TEST_F(TServerUrlSetViewTest, fills_the_server_grid_with_an_empty_row_to_type_into)
{
    TServerUrlSetView &view = Open(TwoServers);

    // One header row, two servers and the empty row: 1 + 2 + 1 = 4.
    EXPECT_EQ(view.gridServer->RowCount(), 4);
    EXPECT_EQ(Cell(TServerUrlSetView::UrlCol, 1), "http://a.example.com/");
    EXPECT_EQ(Cell(TServerUrlSetView::AliasCol, 1), "甲");
    EXPECT_EQ(Cell(TServerUrlSetView::UrlCol, 2), "http://b.example.com/");
    EXPECT_EQ(Cell(TServerUrlSetView::AliasCol, 2), "乙");
    EXPECT_EQ(Cell(TServerUrlSetView::UrlCol, 3), "");
    EXPECT_EQ(view.windowTitle(), "设置");
}

TEST_F(TServerUrlSetViewTest, typing_into_the_last_row_adds_a_row)
{
    Open(TwoServers);

    // An alias alone is enough to use up the spare row. The grid grows from 4 to 5 rows, so an
    // empty one remains at the end.
    SetCell(TServerUrlSetView::AliasCol, 3, "丙");

    EXPECT_EQ(FView->gridServer->RowCount(), 5);
}

TEST_F(TServerUrlSetViewTest, checks_the_home_page_choice_of_the_stored_address)
{
    const struct
    {
        const char *Home;
        const char *Checked;
        bool EditShown;
    } cases[] = {
        {"", "rbHomeApps", false},
        {"quillgrid://home", "rbHomeApps", false},
        {"quillgrid://blank", "rbHomeBlank", false},
        {"http://portal.example.com/start", "rbHomeCustom", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Home);

        TServerUrlSetView &view = Open(QStringLiteral("[Settings]\nHomeURL=%1\n").arg(c.Home));

        // The button is looked up by object name, so the names in the table must match the names
        // given to the widgets.
        EXPECT_TRUE(view.findChild<QRadioButton *>(c.Checked)->isChecked());
        // The view is never shown in this fixture, so isVisible would be false for every child.
        // isVisibleTo asks whether the edit would appear if the view did.
        EXPECT_EQ(view.edtHomeUrl->isVisibleTo(&view), c.EditShown);
        EXPECT_EQ(view.edtHomeUrl->text(), c.EditShown ? c.Home : "");
    }
}

TEST_F(TServerUrlSetViewTest, shows_the_full_screen_password_and_the_kernel)
{
    TServerUrlSetView &view = Open("[Settings]\nFullScreenPwd=secret\nKernelMode=1\nExoteric=1\nQueryCloseTab=1\n");

    EXPECT_TRUE(view.chkFullScreenPW->isChecked());
    EXPECT_TRUE(view.edt1->isVisibleTo(&view));
    EXPECT_EQ(view.edt1->text(), "secret");
    EXPECT_TRUE(view.chkExoteric->isChecked());
    EXPECT_TRUE(view.chkCloseAllTab->isChecked());
    EXPECT_EQ(view.cbbKernelMode->currentText(), "兼容模式");
}

// The file has no Settings section, so these are the values the view falls back on.
TEST_F(TServerUrlSetViewTest, without_a_password_the_box_is_unchecked_and_the_kernel_fast)
{
    TServerUrlSetView &view = Open(TwoServers);

    EXPECT_FALSE(view.chkFullScreenPW->isChecked());
    EXPECT_FALSE(view.edt1->isVisibleTo(&view));
    EXPECT_FALSE(view.chkExoteric->isVisibleTo(&view));
    EXPECT_EQ(view.cbbKernelMode->currentText(), "极速模式");
}

// Each case leads to one message, a cursor on the later cell of the clashing pair and a view that
// stays open. Addresses are compared without regard to case or surrounding blanks, while the
// message quotes the trimmed text as typed. In the repeated alias case row 2 has the alias 甲 but
// no address and is passed over: the clash is reported at row 3, between rows 1 and 3.
TEST_F(TServerUrlSetViewTest, refuses_repeated_addresses_and_aliases_and_writes_nothing)
{
    const int url = TServerUrlSetView::UrlCol;
    const int alias = TServerUrlSetView::AliasCol;
    const struct
    {
        const char *Name;
        QStringList Rows; // address|alias per row from row 1
        QString Message;
        // The expected cell, with the column in x and the row in y.
        QPoint Cursor;
    } cases[] = {
        {"addresses differing in case", {"http://a.com/|", " HTTP://A.com/ |"}, "存在相同的服务器地址HTTP://A.com/", {url, 2}},
        {"alias equal to an earlier address", {"http://a.com/|", "http://b.com/|http://A.com/"},
         "别名http://A.com/和存在的服务器地址相同", {alias, 2}},
        {"repeated alias", {"http://a.com/|甲", "|甲", "http://b.com/|甲"}, "存在相同的别名甲", {alias, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Open(TwoServers);
        const QString before = FileText();
        // Adds the header and one spare row to the case's rows, so 2 rows give 4 and 3 give 5. The
        // loop below stops short of the last row and so does not make the grid grow.
        FView->gridServer->SetRowCount(int(c.Rows.size()) + 2);
        for (int i = 0; i < c.Rows.size(); ++i) {
            SetCell(url, i + 1, c.Rows[i].section('|', 0, 0));
            SetCell(alias, i + 1, c.Rows[i].section('|', 1));
        }
        // The reporter lives through all the cases, so only the increase in its messages belongs
        // to this click.
        const size_t shown = FReporter.Messages().size();

        FView->btnOK->click();

        ASSERT_EQ(FReporter.Messages().size(), shown + 1);
        EXPECT_EQ(FReporter.Messages().back().Text, c.Message);
        EXPECT_EQ(FReporter.Messages().back().Kind, TOrviMsgKind::Information);
        EXPECT_EQ(FView->gridServer->CurCol(), c.Cursor.x());
        EXPECT_EQ(FView->gridServer->CurRow(), c.Cursor.y());
        EXPECT_EQ(FFiler->Saves, 0);
        EXPECT_TRUE(FListener->Events.isEmpty());
        EXPECT_EQ(FileText(), before);
        // The result stays 0 while the view has not ended; OK gives 1 and Cancel gives 2.
        EXPECT_EQ(FView->result(), 0);
    }
}

// The combo index is the proxy kind. Each switch must put away the values of the kind being left
// before showing those of the new one. Going 2, 4, 2, 4 checks this in both directions, and the
// empty host on the first visit to 4 shows that nothing leaks over from kind 2.
TEST_F(TServerUrlSetViewTest, switching_proxy_kinds_keeps_the_values_typed_for_each)
{
    Open(TwoServers);
    FView->cbb1->setCurrentIndex(2);
    TypeProxy("http.example.com", "8080");
    FView->cbb1->setCurrentIndex(4);
    EXPECT_EQ(FView->edtProxyHost->text(), "");
    TypeProxy("socks.example.com", "1080");

    FView->cbb1->setCurrentIndex(2);

    EXPECT_EQ(FView->edtProxyHost->text(), "http.example.com");
    EXPECT_EQ(FView->edtProxyPort->text(), "8080");
    EXPECT_TRUE(FView->edtProxyHost->isEnabled());
    FView->cbb1->setCurrentIndex(4);
    EXPECT_EQ(FView->edtProxyHost->text(), "socks.example.com");
}

TEST_F(TServerUrlSetViewTest, the_system_and_no_proxy_kinds_clear_and_disable_the_edits)
{
    Open(TwoServers);
    // Starts from a kind with typed values, so that the switch to kind 0 has something to clear.
    // Kind 1 is then reached from 0 and must keep the edits empty and disabled.
    FView->cbb1->setCurrentIndex(3);
    TypeProxy("https.example.com", "443");

    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);

        FView->cbb1->setCurrentIndex(kind);

        for (QLineEdit *edit :
             {FView->edtProxyHost, FView->edtProxyPort, FView->edtProxyUser, FView->edtProxyPassword}) {
            EXPECT_EQ(edit->text(), "");
            EXPECT_FALSE(edit->isEnabled());
        }
    }
}

TEST_F(TServerUrlSetViewTest, shows_the_stored_proxy_of_the_current_kind)
{
    TServerUrlSetView &view = Open("[Settings]\nProxyType=4\n[ProxySocks]\nHost=socks.example.com\nPort=1080\n"
                                   "Username=u\n[ProxyHTTP]\nHost=http.example.com\nPort=3128\n");

    EXPECT_EQ(view.cbb1->currentIndex(), 4);
    EXPECT_EQ(view.edtProxyHost->text(), "socks.example.com");
    EXPECT_EQ(view.edtProxyPort->text(), "1080");
    EXPECT_EQ(view.edtProxyUser->text(), "u");
    // The values of a kind that is not the current one are loaded too, and appear as soon as it is
    // chosen.
    view.cbb1->setCurrentIndex(2);
    EXPECT_EQ(view.edtProxyHost->text(), "http.example.com");
}

TEST_F(TServerUrlSetViewTest, ok_stores_the_typed_proxy_and_removes_kinds_without_host_or_port)
{
    Open("[Settings]\nProxyType=4\n[ProxySocks]\nHost=socks.example.com\nPort=1080\n");
    // Only the host is cleared and port 1080 stays. Half a proxy is not kept, so OK removes the
    // whole section of that kind.
    FView->edtProxyHost->clear();
    FView->cbb1->setCurrentIndex(2);
    TypeProxy("http.example.com", "8080");

    FView->btnOK->click();

    const TspRef<TOrviAppInfoFiler> saved = Saved();
    EXPECT_EQ(saved->GetProxyType(), 2);
    const TspRef<IOrviProxyInfo> http = saved->GetProxy(2);
    ASSERT_TRUE(http);
    EXPECT_EQ(http->GetHost(), "http.example.com");
    EXPECT_EQ(http->GetPort(), 8080);
    EXPECT_FALSE(FileText().contains("ProxySocks"));
}

// The Socks5 section belongs to a kind that is neither the stored nor the chosen one, which shows
// that OK removes all kinds and not just the current one.
TEST_F(TServerUrlSetViewTest, ok_with_the_system_or_no_proxy_removes_every_proxy)
{
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        Open("[Settings]\nProxyType=2\n[ProxyHTTP]\nHost=http.example.com\nPort=3128\n"
             "[ProxySocks5]\nHost=s5.example.com\nPort=1081\n");
        FView->cbb1->setCurrentIndex(kind);

        FView->btnOK->click();

        EXPECT_EQ(Saved()->GetProxyType(), kind);
        // The bracket limits the search to section headings. The key ProxyType also contains
        // "Proxy" and may remain in the file.
        EXPECT_FALSE(FileText().contains("[Proxy"));
    }
}

// Changes a server row, the home page and the kernel before one click. However many settings OK
// stores, they must end in a single write and a single event, or listeners would react to
// half-stored settings.
TEST_F(TServerUrlSetViewTest, ok_writes_once_tells_the_listeners_once_and_closes)
{
    Open(TwoServers);
    SetCell(TServerUrlSetView::UrlCol, 3, "http://c.example.com/");
    SetCell(TServerUrlSetView::AliasCol, 3, "丙");
    FView->rbHomeBlank->setChecked(true);
    // The list position is not the stored number: position 0 is saved as kernel mode 1.
    FView->cbbKernelMode->setCurrentIndex(0);

    FView->btnOK->click();

    EXPECT_EQ(FFiler->Saves, 1);
    EXPECT_EQ(FListener->Events, QList<std::int32_t>{1});
    EXPECT_EQ(FView->result(), 1);
    const TspRef<TOrviAppInfoFiler> saved = Saved();
    QStringList servers;
    saved->EnumAPPInfos(servers);
    EXPECT_EQ(servers, (QStringList{"http://a.example.com/=甲", "http://b.example.com/=乙", "http://c.example.com/=丙"}));
    EXPECT_EQ(saved->GetHomeURL(), "quillgrid://blank");
    EXPECT_EQ(saved->GetKernelMode(), 1);
}

// The address is kept whole and read back normalised, as every address is.
TEST_F(TServerUrlSetViewTest, an_address_and_an_alias_holding_equals_signs_are_stored_and_read_back_whole)
{
    Open(TwoServers);
    SetCell(TServerUrlSetView::UrlCol, 3, "http://c.example.com/tenant=a/app/");
    SetCell(TServerUrlSetView::AliasCol, 3, "丙=租户a");

    FView->btnOK->click();

    const TspRef<TOrviAppInfoFiler> saved = Saved();
    // Asserted because the reads below use index 2, the third server. Stored servers count from 0
    // while grid rows count from 1 below the header, so grid row 3 is index 2.
    ASSERT_EQ(saved->GetCount(), 3);
    // The equals sign reads back as %3D and the closing app/ segment is gone, so tenant=a/app/
    // becomes tenant%3Da/. The alias keeps its own equals sign unchanged.
    EXPECT_EQ(saved->GetServiceURL(2), "http://c.example.com/tenant%3Da/");
    EXPECT_EQ(saved->GetAliasFromIndex(2), "丙=租户a");
    // Unlike Open, this leaves the file alone, so the new view shows what OK stored.
    Reopen();
    EXPECT_EQ(Cell(TServerUrlSetView::UrlCol, 3), "http://c.example.com/tenant%3Da/");
    EXPECT_EQ(Cell(TServerUrlSetView::AliasCol, 3), "丙=租户a");
}

// Even when storing the proxy throws, the file is written once and the listeners hear one event.
// The view stays open with result 0 and the error is shown to the user.
TEST_F(TServerUrlSetViewTest, a_failing_step_still_ends_the_bracket_and_tells_the_listeners)
{
    netviewstest::TModalSpy errors;
    Open(TwoServers);
    // Set after Open, so that only the click on OK can meet the failure.
    FFiler->FailProxy = true;

    FView->btnOK->click();

    EXPECT_EQ(FFiler->Saves, 1);
    EXPECT_EQ(FListener->Events, QList<std::int32_t>{1});
    EXPECT_EQ(FView->result(), 0);
    EXPECT_FALSE(errors.Shown.isEmpty());
}

TEST_F(TServerUrlSetViewTest, unchecking_the_password_box_removes_the_password)
{
    Open("[Settings]\nFullScreenPwd=secret\n");
    FView->chkFullScreenPW->setChecked(false);

    FView->btnOK->click();

    EXPECT_EQ(Saved()->GetFullScreenPW(), "");
    TServerUrlSetView &next = Reopen();
    EXPECT_FALSE(next.chkFullScreenPW->isChecked());
}

// Typing " new " stores "new". With the box still checked, an empty edit means no change, so
// "secret" stays; removing the password takes unchecking the box.
TEST_F(TServerUrlSetViewTest, a_checked_box_keeps_the_trimmed_password_or_the_old_one_when_empty)
{
    for (const char *typed : {" new ", ""}) {
        SCOPED_TRACE(typed);
        Open("[Settings]\nFullScreenPwd=secret\n");
        FView->edt1->setText(typed);

        FView->btnOK->click();

        EXPECT_EQ(Saved()->GetFullScreenPW(), *typed ? "new" : "secret");
    }
}

// Only the addresses are emptied. Rows without an address are dropped on OK, and their equal
// aliases do not count as repeated, since the view closes with result 1.
TEST_F(TServerUrlSetViewTest, a_grid_of_empty_rows_saves_no_servers)
{
    Open(TwoServers);
    for (int row = 1; row <= 2; ++row) {
        SetCell(TServerUrlSetView::UrlCol, row, "");
        SetCell(TServerUrlSetView::AliasCol, row, "别名");
    }

    FView->btnOK->click();

    EXPECT_EQ(Saved()->GetCount(), 0);
    EXPECT_EQ(FView->result(), 1);
}

TEST_F(TServerUrlSetViewTest, cancel_ends_without_writing)
{
    Open(TwoServers);

    FView->btnCancel->click();

    EXPECT_EQ(FView->result(), 2);
    EXPECT_EQ(FFiler->Saves, 0);
}

TEST_F(TServerUrlSetViewTest, row_buttons_never_cross_the_header_row)
{
    Open(TwoServers);
    TVornDataGrid &grid = *FView->gridServer;
    const int url = TServerUrlSetView::UrlCol;

    // Row 1 is the first below the header, so moving up must change nothing.
    grid.SetCurRow(1);
    FView->btnMoveUp->click();
    EXPECT_EQ(Cell(url, 1), "http://a.example.com/");
    EXPECT_EQ(grid.GetCells(url, 0).GetText(), "URL");

    FView->btnMoveDown->click();
    EXPECT_EQ(Cell(url, 2), "http://a.example.com/");
    // The cursor travels with the moved row, so the next click on the up button moves the same
    // server back.
    EXPECT_EQ(grid.CurRow(), 2);
    FView->btnMoveUp->click();
    EXPECT_EQ(Cell(url, 1), "http://a.example.com/");
    EXPECT_EQ(grid.CurRow(), 1);

    // Inserting with the cursor on the header puts the new row at 1, below it. The first server
    // shifts to row 2 and the count goes from 4 to 5.
    grid.SetCurRow(0);
    FView->btnInsertRow->click();
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.GetCells(url, 0).GetText(), "URL");
    EXPECT_EQ(Cell(url, 1), "");
    EXPECT_EQ(Cell(url, 2), "http://a.example.com/");
}

TEST_F(TServerUrlSetViewTest, delete_asks_and_removes_the_selected_rows_below_the_header)
{
    Open(TwoServers);
    TVornDataGrid &grid = *FView->gridServer;
    // Both corners are inclusive: columns 1 to 2, rows 0 to 1. The selection thus covers the
    // header and the first server, and only the server may go, leaving 3 rows.
    grid.SelectRange(QRect(QPoint(1, 0), QPoint(2, 1)));

    FView->btnDeleteRow->click();

    EXPECT_EQ(FReporter.Questions(), std::vector<QString>{"是否删除选中行"});
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.GetCells(TServerUrlSetView::UrlCol, 0).GetText(), "URL");
    EXPECT_EQ(Cell(TServerUrlSetView::UrlCol, 1), "http://b.example.com/");
    // Rows have gone from under the cursor, which must still point at an existing one.
    EXPECT_LT(grid.CurRow(), grid.RowCount());
}

TEST_F(TServerUrlSetViewTest, delete_answered_no_keeps_the_rows)
{
    Open(TwoServers);
    // The queued answer is used in place of the reporter's default Yes.
    FReporter.QueueAnswer(TOrviAnswer::No);
    FView->gridServer->SetCurRow(1);

    FView->btnDeleteRow->click();

    EXPECT_EQ(FView->gridServer->RowCount(), 4);
}

} // namespace

namespace {

class TSettingsPageTest : public browsertest::TLocalPagesTest
{
protected:
    void SetUp() override
    {
        TLocalPagesTest::SetUp();
        RegisterServerUrlSetPage();
    }
    // The page typed into the browser, once its tab reads "设置".
    TServerUrlSetView *OpenPage()
    {
        Form->NavigateTyped("quillgrid://settings", datComm);
        // Requires exactly one tab, so a test that opens the page again must first wait until the
        // earlier tab has closed. On a timeout the result is null, which callers assert against.
        if (!quilltest::WaitFor([this] { return Form->Tabs().count() == 1 && Form->Tabs().tabText(0) == "设置"; }))
            return nullptr;
        return Form->findChild<TServerUrlSetView *>();
    }

    TOrviRecordingReporter FReporter{TOrviAnswer::Yes};
    TOrviReporterScope FReporterScope{FReporter};
};

} // namespace

TEST_F(TSettingsPageTest, the_typed_address_opens_the_page_in_a_tab_with_icon_3)
{
    TServerUrlSetView *view = OpenPage();

    ASSERT_NE(view, nullptr);
    // Waited for separately, because OpenPage waits only for the tab's text.
    EXPECT_TRUE(quilltest::WaitFor([this] { return Form->TabImage(0) == 3; }));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(Pages.Count(), 0u);
}

TEST_F(TSettingsPageTest, ok_and_cancel_close_the_page)
{
    for (const char *button : {"btnOK", "btnCancel"}) {
        SCOPED_TRACE(button);
        TServerUrlSetView *view = OpenPage();
        ASSERT_NE(view, nullptr);
        // A QPointer becomes null when its object is destroyed, so the loop can watch for the
        // deletion without touching a dead view.
        const QPointer<TServerUrlSetView> watched(view);

        view->findChild<QPushButton *>(button)->click();

        // Closing may finish only in the event loop, hence the wait. Reaching zero tabs also
        // prepares the next round, as OpenPage expects one tab.
        EXPECT_TRUE(quilltest::WaitFor([&] { return !watched && Form->Tabs().count() == 0; }));
    }
}
