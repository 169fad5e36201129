/*
 * Runs the folder list view against the local platform server's document store. A test loads a
 * folder with OpenOk() or Open(), acts through the view's own methods, tool bar or menus, and
 * compares the rows left in the list with the requests the server logged. Messages to the browser
 * are read from FBrowser and the modal forms from FModal. Request counts hold from the last
 * FServer.Reset() on, so a test that counts refreshes resets after loading and before it acts.
 */
#include "FileListView.h"

#include "NetViewsModalSpy.h"
#include "OrviBizContentProcess.h"
#include "OrviBizColGridMap.h"
#include "OrviBizField.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviChoiceDialogs.h"
#include "OrviCodeBlockContext.h"
#include "OrviCopyData.h"
#include "OrviException.h"
#include "OrviFolderRenameView.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormCtrlCenterIntf.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormlistQueryRowController.h"
#include "OrviMessages.h"
#include "OrviNetResponse.h"
#include "OrviPageEvent.h"
#include "OrviParamBindManager.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "OrviVertExBizTable.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <GxCustomDataGrid.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace FileListView_test {

QString FolderPath(int AFolder)
{
    // For folder 800 this gives /app/%E6%96%87%E4%BB%B6%E5%A4%B9/800/files. The encoded name goes
    // in first and contains %96 and %87, which look like place markers to arg(). The second call
    // still hits the right spot because it replaces the lowest number left, which is %2.
    return QStringLiteral("/app/%1/%2/files").arg(QString::fromLatin1(QUrl::toPercentEncoding("文件夹"))).arg(AFolder);
}

// Folder pages of the local platform server's document store (folder 800
// "文档" and what it holds), the modal forms answered and recorded.
class TFileListViewTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(FolderPath(800));
        RegisterSheetInfoKinds();
        FServer.Reset();
    }
    void TearDown() override
    {
        // Destroyed before the app stops, as the view holds on to the page service and the page's
        // events.
        FView.reset();
        StopPageApp();
    }

    // The view of the folder as its page shows it; the load's error, or "".
    QString Open(int AFolder)
    {
        FService = FManager.GetPageService(FServer.Url(FolderPath(AFolder)), nullptr);
        // A second call in one test replaces the view, and with it the list, the grid and the
        // actions. References taken from the earlier one end here.
        FView = std::make_unique<TFileListView>();
        FView->resize(800, 500);
        FView->InitPageService(FService);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(FolderPath(AFolder)), QString(), response);
        FView->show();
        const auto error = quilltest::Raised<EOrviException>([&] { FView->InitView(response, QString()); });
        if (!error)
            return QString();
        QString detail;
        // The message alone, or "message|detail" when the exception brings details.
        return error->GetDetailMsgStr(detail) ? error->Message() + u'|' + detail : error->Message();
    }
    void OpenOk(int AFolder)
    {
        // ASSERT needs a function returning void, which is why this is separate from Open(). It
        // leaves this function only; the test itself goes on after a failed load.
        const QString error = Open(AFolder);
        ASSERT_EQ(error, "");
    }
    // Sets how the server answers the requests that follow. The query is sent as given, so Chinese
    // text and addresses have to be percent-encoded by the caller.
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/files?") + AQuery); }

    TOrviVertExBizTable &List() const { return *FView->GetDataListSet(); }
    // The names in the order of the list, so comparing with a QStringList checks the order as
    // well.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < List().GetObjectCount(); ++i)
            names << List().GetBizObject(i)->GetStrValue(QStringLiteral("名称"));
        return names;
    }
    TOrviBizObject &Row(const QString &AName) const
    {
        // Looks the row up by name each time, because refreshing may replace the rows. The first
        // match counts.
        for (int i = 0; i < List().GetObjectCount(); ++i)
            if (List().GetBizObject(i)->GetStrValue(QStringLiteral("名称")) == AName)
                return *List().GetBizObject(i);
        // Throws instead of returning null, so callers can use the result directly and the failure
        // names the row that was missing.
        throw EOrviException("no row " + AName);
    }
    std::int32_t GridRow(const QString &AName) const
    {
        // The row's position in the grid, needed by ChangeCurrent and SelectRange. A cast to a
        // reference throws if the row is of another type.
        return dynamic_cast<TOrviDetailBizObject &>(Row(AName)).SrcPos();
    }
    void Select(const QString &AName) const
    {
        FView->GetListGrid()->ChangeCurrent(QPoint(1, GridRow(AName)), true, true);
        // Called outright after moving the grid's current cell, so the view has taken up the row
        // by the time Select() returns.
        FView->DoRowSelected(&Row(AName));
    }
    void SelectRows(const QString &AFirst, const QString &ALast) const
    {
        TGxCustomDataGrid &grid = *FView->GetListGrid();
        grid.ChangeCurrent(QPoint(1, GridRow(AFirst)), true, true);
        // Given as column, row, column, row: the range covers column 1 from the first to the last
        // row, both included, with the rows between them.
        grid.SelectRange(1, GridRow(AFirst), 1, GridRow(ALast));
    }
    QList<plat::JsonPtr> RequestsOf(const QString &AMethod, const QString &APath) const
    {
        QList<plat::JsonPtr> found;
        // The logged path is decoded before an exact comparison, so a post to a record's options
        // is kept apart from one to the record.
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == AMethod
                && QUrl::fromPercentEncoding(request->GetString("path").toUtf8()) == APath)
                found << request;
        return found;
    }
    int FolderQueries(int AFolder) const
    {
        // The list asks for its rows with a POST to the folder's own address, so this count is the
        // number of times it queried them. The path is decoded first because RequestsOf() compares
        // decoded paths.
        return int(RequestsOf("POST", QUrl::fromPercentEncoding(FolderPath(AFolder).toUtf8())).size());
    }
    static plat::JsonPtr PartJson(const plat::JsonPtr &ARequest, const QString &AName)
    {
        for (const plat::JsonPtr &part : ARequest->Get("parts")->Elements())
            if (part->GetString("name") == AName)
                return plat::TJsonNode::Parse(part->GetString("text"));
        // An empty object stands for a part that was not sent.
        return plat::TJsonNode::Object();
    }
    void ClearLog() const { FServer.Get(QStringLiteral("/_test/log?all=1")); }
    // The lines of the left bar's design and skin messages the browser got
    // after the first AFrom, in order, once there are ACount.
    std::vector<QStringList> BarMessages(std::size_t AFrom, std::size_t ACount) const
    {
        std::vector<QStringList> found;
        quilltest::WaitFor([&] {
            // Each poll reads all messages again from AFrom on, so what the last poll found has to
            // go first.
            found.clear();
            const std::vector<TProxyMessage> received = FBrowser.Received();
            // AFrom is the count of messages taken before the act under test and so the index of
            // the first new one.
            for (std::size_t i = AFrom; i < received.size(); ++i)
                if (received[i].Kind == orviMsg::BarDesignMode || received[i].Kind == orviMsg::BarSkin)
                    found.push_back(QStringList{QString::number(received[i].Kind)}
                                    + DecodeCopyDataLines(received[i].Text()));
            return found.size() >= ACount;
        });
        // After a time-out this returns what did arrive, so the comparison in the test shows what
        // is missing.
        return found;
    }
    // Renames the row's folder through its dialog from the row's menu, the
    // server's log cleared first; the views shown on the way.
    QStringList RenameFolder(const QString &AName, const QString &ANewName)
    {
        Select(AName);
        QStringList shown;
        // Runs in place of the modal loop: trigger() below does not return before the dialog has
        // been dealt with here.
        FModal.OnView = [&shown, ANewName](TApiView &AView) {
            shown << AView.metaObject()->className() + (u'|' + AView.GetCaption());
            auto *rename = dynamic_cast<TOrviFolderRenameView *>(&AView);
            // A view other than the rename dialog is answered with OK so that it cannot block the
            // test; it still appears in the returned list.
            if (!rename)
                return AView.SetModalResult(mrOk);
            rename->show();
            rename->edtName->setText(ANewName);
            rename->btnOK->click();
        };
        QMenu menu;
        FView->DoMenuPopup(&List(), QString(), &menu);
        const QList<QAction *> actions = menu.actions();
        const auto rename = std::find_if(actions.begin(), actions.end(),
                                         [](const QAction *AAction) { return AAction->text() == u"重命名"; });
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The check
        // further down keeps the end iterator from being used.
        EXPECT_NE(rename, actions.end());
        // Cleared after the menu is built, so that the counts hold only what the rename itself
        // causes.
        FServer.Reset();
        if (rename != actions.end())
            (*rename)->trigger();
        // The handler refers to the local list shown and must not outlive this call.
        FModal.OnView = {};
        return shown;
    }

    std::unique_ptr<TFileListView> FView;
    netviewstest::TModalSpy FModal;
};

TEST_F(TFileListViewTest, is_registered_for_its_content_type_as_the_file_list)
{
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();

    RegisterFileListView();

    const TOrviViewClass *found = TOrviContentTypeMapViewRegister::FindViewClass("application/x-orvi-list-file+json");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "FileListView");
    // A view made on the spot is enough for the class ID: no page service or loaded folder is
    // needed.
    EXPECT_EQ(TFileListView().GetFormViewClassID(), "filelist");
    TOrviContentTypeMapViewRegister::Free();
    TOrviBizContentProcessRegister::Free();
}

TEST_F(TFileListViewTest, a_folder_lists_its_folders_and_files_with_their_kinds_under_its_caption)
{
    OpenOk(800);

    // Folders come before files. The name ../../x is listed unchanged; it is cut down when the
    // file is downloaded.
    EXPECT_EQ(Names(), (QStringList{"共享", "批量", "项目", "../../x", "报告.docx"}));
    EXPECT_EQ(FView->GetCaption(), "文档");
    EXPECT_EQ(FView->ItemKind(Row("项目")), TFileListView::ikFolder) << "no words of its own: the list's createACL";
    EXPECT_EQ(FView->ItemKind(Row("共享")), TFileListView::ikSharedFolder);
    EXPECT_EQ(FView->ItemKind(Row("报告.docx")), TFileListView::ikFile);
    // This folder offers no way up, whereas folder 801 does in a later test.
    EXPECT_FALSE(FView->Action("向上")->isEnabled());
    EXPECT_TRUE(FView->Action("上传文件")->isEnabled());
}

TEST_F(TFileListViewTest, opening_and_each_activation_set_the_left_bar_out_of_design_without_a_skin)
{
    const std::vector<QStringList> expected{{QString::number(orviMsg::BarDesignMode), "leftBar", "F"},
                                            {QString::number(orviMsg::BarSkin), "leftBar", ""}};
    // Marks where the messages of opening begin, so that those from starting the app are left out.
    const std::size_t before = FBrowser.Count();

    OpenOk(800);
    const std::vector<QStringList> opened = BarMessages(before, 2);
    // Taken after both messages of opening have arrived, otherwise they could be mistaken for
    // those of the activation.
    const std::size_t activated = FBrowser.Count();
    FView->SetIsLoad(true);
    FView->ActivateView();

    EXPECT_EQ(opened, expected);
    EXPECT_EQ(BarMessages(activated, 2), expected);
}

TEST_F(TFileListViewTest, the_pages_bookmark_event_ends_in_the_list_while_it_is_hooked)
{
    OpenOk(800);
    bool earlierPageRan = false;
    // Stands for a handler left by the page shown before. InitPageEvents has to replace it, not
    // add to it.
    FApp->Events.FOnBookmark = [&earlierPageRan](QObject *, const QString &) { earlierPageRan = true; };

    FView->InitPageEvents(FApp->Events);
    ASSERT_TRUE(FApp->Events.FOnBookmark);
    FApp->Events.FOnBookmark(nullptr, QStringLiteral("part2"));
    // Freeing the view has to clear the event, since the page's events live longer than the view.
    FView.reset();

    EXPECT_FALSE(earlierPageRan);
    EXPECT_FALSE(FApp->Events.FOnBookmark) << "no handler of a freed view is left behind";
}

TEST_F(TFileListViewTest, the_data_spec_runner_is_made_once_for_the_lists_page_and_template)
{
    OpenOk(800);

    TOrviRunSpecManager &runner = FView->GetFuncRunManager();

    // Compares addresses: the second call has to return the same object, not an equal one.
    EXPECT_EQ(&FView->GetFuncRunManager(), &runner);
    EXPECT_EQ(runner.SelfTemplateName(), FView->TemplateName());
    EXPECT_EQ(runner.BizPageService().PageService, FService);
    EXPECT_EQ(runner.BizPageService().Url, FView->CreateBizPageService().Url);
}

TEST_F(TFileListViewTest, the_query_rows_menu_hides_the_selected_column_and_offers_the_column_settings)
{
    OpenOk(800);
    TGxCustomDataGrid &grid = *FView->GetListGrid();
    // The first column that is not fixed.
    const std::int32_t column = grid.FixedColCount() + 1;
    // The query row, right under the titles.
    grid.ChangeCurrent(QPoint(column, 1), true, true);
    ASSERT_NE(FView->QueryRowController(), nullptr);
    QMenu menu;

    FView->QueryRowController()->PopupQueryRowMenu(menu);

    QStringList captions;
    QAction *hide = nullptr;
    for (QAction *action : menu.actions()) {
        // A separator has no text of its own and is noted as "-", so that its place in the menu is
        // checked too.
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (action->text() == u"隐藏列")
            hide = action;
    }
    const QStringList own{"隐藏列", "列设置", "恢复列默认设置", "-"};
    // Keeps the start position for mid() from becoming negative. Other entries may come before
    // these four, so only the end of the menu is compared.
    ASSERT_GE(captions.size(), own.size());
    EXPECT_EQ(captions.mid(captions.size() - own.size()), own) << captions.join(u',').toStdString();
    ASSERT_NE(hide, nullptr);
    hide->trigger();
    EXPECT_FALSE(grid.GetColVisible(column));
    // The neighbour stays visible: the entry acts on the current column alone.
    EXPECT_TRUE(grid.GetColVisible(column + 1));
}

// A file's size ends flush right in its cell and its type starts a few
// pixels into the next one: the two texts never touch.
TEST_F(TFileListViewTest, a_files_size_and_type_are_apart)
{
    OpenOk(800);
    TGxCustomDataGrid &grid = *FView->GetListGrid();
    const auto column = [this](const QString &ACaption) {
        const TOrviBizColGridMapItem *item = List().BizColMap().FindItemByCaption(ACaption);
        // -1 stands for a column that is not in the list.
        return item ? item->GetSrcPos() : -1;
    };
    const int size = column("大小");
    const int type = column("类型");
    // The measuring below treats the two cells as one range two columns wide, which needs them
    // side by side. The check also fails when both are missing, as -1 is not -1 + 1.
    ASSERT_EQ(type, size + 1) << "the folder's list shows 大小 and 类型 apart";
    const int row = GridRow("报告.docx");

    const QImage picture = grid.viewport()->grab().toImage();

    // The ink of the row's two cells, column by column of pixels.
    const QRect cells = grid.CalcRangeRect(QRect(size, row, 2, 1));
    const auto inked = [&](int AX) {
        // Leaves out the pixels along the upper and lower edge, where a grid line would count as
        // ink. A pixel is ink when its grey value is below 128.
        for (int y = cells.top() + 2; y < cells.bottom() - 1; ++y)
            if (qGray(picture.pixel(AX, y)) < 128)
                return true;
        return false;
    };
    const int boundary = grid.CalcRangeRect(QRect(type, row, 1, 1)).left();
    // Searches leftwards from the boundary for the last ink of the size, then rightwards for the
    // first ink of the type. The boundary pixel itself is skipped, as a line may be drawn there.
    int sizeEnd = boundary - 1;
    while (sizeEnd > cells.left() && !inked(sizeEnd))
        --sizeEnd;
    int typeStart = boundary + 1;
    while (typeStart < cells.right() && !inked(typeStart))
        ++typeStart;
    // A search that ran to the edge of its cell found no text, and the distance would mean
    // nothing.
    ASSERT_GT(sizeEnd, cells.left()) << "no size drawn";
    ASSERT_LT(typeStart, cells.right()) << "no type drawn";
    // With the size ending at pixel 197 and the type starting at 203 the distance is 6, which
    // passes.
    EXPECT_GE(typeStart - sizeEnd, 4);
}

TEST_F(TFileListViewTest, an_answer_without_the_current_folder_or_a_row_field_is_an_error)
{
    TOrviFileItemListForm form(TOrviConsole::No);
    const plat::JsonPtr answer = FServer.Get(FolderPath(800));
    // The current folder's data is in the second table of the answer; the list without it must not
    // be accepted.
    answer->Get("dataTableList")->RemoveAt(1);

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { form.ReadFromJson(answer); }),
              "文件夹总表信息未返回当前文件信息，请联系开发人员检查!");

    // Leaves the field m_href out of the list the server sends, so this time the load of the whole
    // view fails.
    Hook(QStringLiteral("listWithout=m_href"));
    EXPECT_TRUE(Open(800).contains("无法找到类型数据项m_href, 请联系开发人员检查!"));
}

// The record counter of the status bar names the folder shown and counts
// its rows.
TEST_F(TFileListViewTest, entering_a_folder_and_going_up_change_the_caption_the_address_and_the_counter)
{
    const auto counted = [this](const QString &AText) {
        // The counter is the last of the status texts. With no texts the index is -1 and value()
        // gives an empty string, so the wait simply goes on.
        return quilltest::WaitFor([&] { return StatusTexts(2).value(StatusTexts(2).size() - 1) == AText; });
    };
    OpenOk(801);
    EXPECT_TRUE(FView->Action("向上")->isEnabled());
    EXPECT_TRUE(counted("项目(共1条)")) << StatusTexts(2).join(u'|').toStdString();
    Select("2024");

    FView->actOpenExecute();
    // Opening a row finishes after actOpenExecute() has returned, hence the wait. Going up is done
    // when actUpExecute() returns and is checked at once.
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->GetCaption() == "2024"; }));

    EXPECT_EQ(Names(), QStringList());
    EXPECT_TRUE(FView->Url().endsWith("/804/files")) << FView->Url().toStdString();
    EXPECT_TRUE(counted("2024(共0条)")) << StatusTexts(2).join(u'|').toStdString();
    FView->actUpExecute();
    EXPECT_EQ(FView->GetCaption(), "项目");
    EXPECT_EQ(Names(), QStringList{"2024"});
    EXPECT_TRUE(counted("项目(共1条)")) << StatusTexts(2).join(u'|').toStdString();
}

TEST_F(TFileListViewTest, loading_more_asks_for_the_increment_or_what_is_left)
{
    struct TCase
    {
        int PageSize;
        // The folder holds 30 files and the list grows by 10. With 12 loaded a full 10 are asked
        // for; with 28 loaded, 30 - 28 = 2.
        int Asked;
    };
    for (const TCase &item : {TCase{12, 10}, TCase{28, 2}}) {
        SCOPED_TRACE(item.PageSize);
        Hook(QStringLiteral("pageSize=%1").arg(item.PageSize));
        OpenOk(803);
        ASSERT_EQ(List().GetObjectCount(), item.PageSize);
        // Opening the folder has already sent queries; they go from the log so that exactly one is
        // left to check.
        ClearLog();
        FServer.Reset();

        FView->DoScrollToEnd(&List());

        const QList<plat::JsonPtr> queries = RequestsOf("POST", QUrl::fromPercentEncoding(FolderPath(803).toUtf8()));
        ASSERT_EQ(queries.size(), 1);
        const plat::JsonPtr page = PartJson(queries[0], "queryParams")->Get("pageInfo");
        EXPECT_EQ(page->GetInteger("pageSize"), item.Asked);
        // Rows count from 0, so the number already loaded is the index of the next one.
        EXPECT_EQ(page->GetInteger("rowIndex"), item.PageSize);
        EXPECT_EQ(List().GetObjectCount(), item.PageSize + item.Asked);
    }
}

TEST_F(TFileListViewTest, deleting_stops_at_a_locked_row_after_the_rows_below_it)
{
    OpenOk(803);
    // The IDs are read from a first load, since the lock is set by ID. The folder is then opened
    // again so that the view knows of the lock.
    const QString locked = Row("批量02.txt").GetObjectID();
    const QString third = Row("批量03.txt").GetObjectID();
    Hook("lock=" + locked);
    OpenOk(803);
    SelectRows("批量01.txt", "批量03.txt");
    // Yes to the question whether to delete, OK to the notice about the locked row.
    FModal.Answers = {mrYes, mrOk};

    FView->actDeleteExecute();

    // Deletion runs from the bottom of the selection up: 批量03.txt goes, 批量02.txt is locked and
    // stops the run, and 批量01.txt is not reached. The notice names the locked row as row 2.
    EXPECT_EQ(FModal.Shown, (QStringList{"询问|确定删除选中表单吗?",
                                         "提示|记录行:2对应的记录已锁定，要删除，请先解锁！"}));
    EXPECT_EQ(RequestsOf("DELETE", "/app/文件/" + third).size(), 1) << FServer.Paths().join(" ; ").toStdString();
    EXPECT_TRUE(RequestsOf("DELETE", "/app/文件/" + locked).isEmpty());
    EXPECT_TRUE(Names().contains("批量01.txt"));
    EXPECT_TRUE(Names().contains("批量02.txt"));
    EXPECT_FALSE(Names().contains("批量03.txt"));
}

TEST_F(TFileListViewTest, renaming_a_folder_through_its_dialog_refreshes_the_list_once)
{
    OpenOk(800);

    const QStringList shown = RenameFolder("项目", "项目二");

    EXPECT_EQ(shown, QStringList{"TOrviFolderRenameView|重命名"});
    // RenameFolder() cleared the log just before the menu entry ran, so the one query is the
    // refresh.
    EXPECT_EQ(FolderQueries(800), 1);
    EXPECT_TRUE(Names().contains("项目二"));
}

TEST_F(TFileListViewTest, a_state_button_posts_the_opposite_value_with_the_rows_version)
{
    OpenOk(800);
    Select("报告.docx");
    // The pointer is kept because the button changes its text: after the click the same action
    // reads 解锁.
    QAction *lock = nullptr;
    for (QAction *action : FView->ToolBar().actions())
        if (action->text() == u"锁定")
            lock = action;
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->isVisible());
    // Read from the row before the click, as the post has to carry the version the row had then.
    const qint64 version = Row("报告.docx").GetCell(List().FieldList().IndexOfByFieldName("orviVersion"))->AsInteger();
    FModal.Answers = {mrYes};

    lock->trigger();

    const QList<plat::JsonPtr> posts = RequestsOf("POST", "/app/文件/7001/options");
    ASSERT_EQ(posts.size(), 1);
    QString options;
    for (const plat::JsonPtr &part : posts[0]->Get("parts")->Elements())
        if (part->GetString("name") == u"optionsJson")
            options = part->GetString("text");
    // Compared as raw text, so the order of the keys and the absence of blanks count too. The
    // unlocked row posts true, the opposite of its state.
    EXPECT_EQ(options, QStringLiteral(R"({"m_edit_lock":true,"orviVersion":%1})").arg(version));
    // value() gives an empty string if no form was shown, where an index would be out of range.
    EXPECT_EQ(FModal.Shown.value(0), "询问|确定执行锁定吗");
    EXPECT_EQ(lock->text(), "解锁");
}

TEST_F(TFileListViewTest, a_file_updated_elsewhere_refreshes_the_list_once_when_the_page_is_shown_again)
{
    OpenOk(800);
    TOrviUpdateFormBroadcastMsg updated;
    updated.FTemplateName = QStringLiteral("文件");
    // The ID of 报告.docx, which this folder lists.
    updated.FFormID = QStringLiteral("7001");
    FView->SetIsLoad(true);
    FServer.Reset();

    FView->DoObserveViewMsg(updated);
    FView->ActivateView();
    // The first activation uses up the pending refresh, so the second must not query again.
    FView->ActivateView();

    EXPECT_EQ(FolderQueries(800), 1);
}

TEST_F(TFileListViewTest, downloading_proposes_the_servers_name_as_one_path_component)
{
    OpenOk(800);
    Select("../../x");
    // The folder is emptied first, so the file found at the end was written by this download.
    const QString target = quilltest::MakeEmptyTempDir(QStringLiteral("filelist-view-download")) + "x";
    QString proposed;
    // The choosers are given by position: saving comes first, opening second.
    const TOrviChoiceDialogsScope dialogs({[&](TOrviFileChoice &AChoice) {
                                               proposed = AChoice.FileName;
                                               AChoice.FileName = target;
                                               return true;
                                           },
                                           {},
                                           {}});

    FView->actDownloadExecute();

    // Compares the whole proposal, not just its file name: nothing of ../../ may be left in it.
    EXPECT_EQ(proposed, "x");
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(FModal.Shown, QStringList{"提示|下载完成"});
}

TEST_F(TFileListViewTest, two_files_picked_together_go_up_in_one_pass_and_the_list_refreshes)
{
    OpenOk(801);
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("filelist-upload"));
    QStringList files;
    for (const char *name : {"甲.txt", "乙.txt"}) {
        QFile file(folder + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content");
        files << file.fileName();
    }
    const TOrviChoiceDialogsScope dialogs({{}, [&](TOrviFileChoice &AChoice) {
                                               // The dialog has to be asked for several files at
                                               // once, otherwise FileNames would not be the field
                                               // to fill.
                                               EXPECT_EQ(AChoice.Select, TOrviFileSelect::Many);
                                               AChoice.FileNames = files;
                                               return true;
                                           },
                                           {}});
    int passes = 0;
    // The form shown during the upload closes itself. Waiting for that lets the upload run, and
    // the count tells whether both files shared one form.
    FModal.OnView = [&](TApiView &AView) {
        ++passes;
        AView.show();
        quilltest::WaitFor([&] { return !AView.isVisible(); }, std::chrono::seconds(30));
    };
    FServer.Reset();

    FView->actUploadExecute();

    EXPECT_EQ(passes, 1);
    EXPECT_EQ(RequestsOf("POST", "/app/文件/new").size(), 2);
    // One refresh after both files, not one for each.
    EXPECT_EQ(FolderQueries(801), 1);
    EXPECT_TRUE(Names().contains("甲.txt"));
    EXPECT_TRUE(Names().contains("乙.txt"));
}

TEST_F(TFileListViewTest, a_row_opens_only_an_http_https_or_quillgrid_address)
{
    // Gives record 7001 a file: address. It is percent-encoded because it is itself a value inside
    // a query.
    Hook(QStringLiteral("href=7001&to=") + QString::fromLatin1(QUrl::toPercentEncoding("file:///etc/passwd")));
    OpenOk(800);
    const auto opened = [this] {
        QStringList pages;
        for (const TProxyMessage &message : FBrowser.Received())
            if (message.Kind == orviMsg::ActivatePage)
                pages << message.Text();
        return pages;
    };
    Select("报告.docx");

    FView->actOpenExecute();
    // Opening waits on a timer. It has to run out before another row is selected, or the refused
    // row would not have been tried.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FView->OpenRowTimer().isActive(); }));
    Select("../../x");
    FView->actOpenExecute();

    ASSERT_TRUE(quilltest::WaitFor([&] { return !opened().isEmpty(); })) << FModal.Shown.join(" / ").toStdString();
    // The second row's page proves that messages do arrive. Had the file: address been sent on,
    // there would be two by now.
    EXPECT_EQ(opened().size(), 1);
    EXPECT_TRUE(opened().front().contains("7003")) << opened().front().toStdString();
    FView->EnterFolder(QStringLiteral("file:///etc/"));
    // The caption still names the folder from before, so the address was not entered.
    EXPECT_EQ(FView->GetCaption(), "文档");
}

TEST_F(TFileListViewTest, the_folder_parameter_binds_the_current_folder)
{
    OpenOk(801);

    // The analyser is checked for null before the cast, and the assertion below then reports the
    // missing list.
    const std::unique_ptr<TOrviParamBindManager> binds =
        FView->GetClientEventAnalyser() ? dynamic_cast<TOrviFolderEventAnalyser &>(*FView->GetClientEventAnalyser())
                                              .GetSysParaBindListProc(QStringLiteral("folder"))
                                        : nullptr;

    ASSERT_NE(binds, nullptr);
    // One line for each parameter, with the value as a quoted expression and not as plain text.
    EXPECT_EQ(binds->ToExpression(), "m_parentId=\"801\"\r\nm_parent_caption=\"项目\"\r\n");
}

TEST_F(TFileListViewTest, a_folder_caption_with_quotes_reaches_a_step_as_the_same_text)
{
    // Put between quotes as it stands, this caption would end the string after x and leave 1+1 to
    // be calculated. It has to be escaped when it is bound.
    const QString caption = QStringLiteral(R"(x"&1+1&")");
    OpenOk(800);
    RenameFolder("项目", caption);
    // 801 is the ID of the folder just renamed, opened anew so that the list takes its caption
    // from the server.
    OpenOk(801);
    ASSERT_EQ(FView->GetCaption(), caption);

    const std::unique_ptr<TOrviParamBindManager> binds =
        dynamic_cast<TOrviFolderEventAnalyser &>(*FView->GetClientEventAnalyser()).GetSysParaBindListProc(QStringLiteral("folder"));

    const TspRef<IOrviCodeBlockContext> context = FView->CreateExceuteContext(nullptr);
    // Evaluates the bound expression the way a step would; the result has to equal the caption
    // character for character.
    EXPECT_EQ(context->CalcString(binds->FindParam(QStringLiteral("m_parent_caption"))->Value), caption);
    EXPECT_EQ(context->CalcString(binds->FindParam(QStringLiteral("m_parentId"))->Value), "801");
}

// The file list's template may design buttons of its own: they join the
// view's tool bar.
TEST_F(TFileListViewTest, the_templates_client_buttons_show_on_the_tool_bar)
{
    // The program's start-up installs the control centre's maker.
    TOrviFormCtrlCenterMaker makerBefore = SetFormCtrlCenterMaker(&TOrviFormCtrlCenter::Make);
    // The setter hands back the maker installed before, and the guard restores it even when an
    // assertion leaves the test early.
    const auto restore = qScopeGuard([&] { SetFormCtrlCenterMaker(std::move(makerBefore)); });
    // Set before loading, because the view gets its template's buttons with the folder.
    Hook(QStringLiteral("button=s_archive&caption=") + QString::fromLatin1(QUrl::toPercentEncoding("归档")));
    OpenOk(800);

    const QAction *archive = nullptr;
    for (const QAction *action : FView->ToolBar().actions())
        if (action->text() == u"归档")
            archive = action;

    // Checked before use: the loop leaves null when no button has this text.
    ASSERT_NE(archive, nullptr);
    EXPECT_TRUE(archive->isVisible());
}

} // namespace FileListView_test
