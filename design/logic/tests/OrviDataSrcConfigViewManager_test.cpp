/*
 * Tests the panel that selects and edits a procedure's data source: which entries its type box
 * offers, which view appears for the chosen entry, and what source object ends up in the host.
 * OpenPanel makes new controls, reads the host procedure from JSON, then calls InitCtrl, sets
 * OnChanged and calls InitView, in that order. Tests needing a particular event set it on the host
 * beforehand. They then choose entries by text and look at the area's child widgets, the
 * Visibility and Changes records and the host's source.
 */
#include "OrviDataSrcConfigViewManager.h"

#include "ConstantDataSrcProcedureView.h"
#include "ExcelDataSrcProcedureView.h"
#include "FileProcedureViews.h"
#include "MessageDlgDefineView.h"
#include "NewFormProcedureView.h"
#include "OrviAssignValueProcedure.h"
#include "OrviBizClass.h"
#include "OrviDataSrcDefine.h"
#include "OrviImageComboBox.h"
#include "OrviPropDefine.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace datasrcpaneltest {

using namespace logicdesigntest;

// The panel over an assign-value procedure, hosted by the fixture's host
// view with its own type box, expand button, area and title row.
class TOrviDataSrcConfigViewManagerTest : public TLogicDesignFixture
{
protected:
    // The panel for the host procedure read from AHostJson, shown.
    TOrviDataSrcConfigViewManager &OpenPanel(const QString &AHostJson = QStringLiteral(R"({"name":"assignValue"})"))
    {
        // The panel works on the controls and the procedure, so it is destroyed before either is
        // replaced.
        Panel.reset();
        Controls = std::make_unique<TControls>();
        HostProcedure = ReadProcedure(AHostJson);
        Panel = std::make_unique<TOrviDataSrcConfigViewManager>(HostConfig(), Host);
        Panel->InitCtrl(Box(), Expand(), Area(), Controls->Title, [this](bool AVisible) {
            // Records the request and also carries it out, so tests can check either the sequence
            // of calls or the area's resulting state.
            Visibility << AVisible;
            Area().setVisible(AVisible);
        });
        // Installed before InitView, so a notification raised while the panel fills itself would
        // be counted. OpenPanel does not reset the counter, which therefore adds up over several
        // panels in one test.
        Panel->OnChanged = [this] { ++Changes; };
        Panel->InitView();
        return *Panel;
    }
    // The reference cast throws std::bad_cast if the procedure read from the JSON cannot hold a
    // data source.
    IOrviDataSrcDefineConfig &HostConfig() const { return dynamic_cast<IOrviDataSrcDefineConfig &>(*HostProcedure); }
    TOrviDataSrcDefine *HostSource() const { return HostConfig().GetDataSrc(); }
    QStringList Entries() const
    {
        QStringList result;
        // The indent becomes leading blanks, so nesting shows up in a plain list comparison: a
        // detail table at indent 1 reads " 订单明细".
        for (int i = 0; i < Box().count(); ++i)
            result << QString(Box().ItemIndent(i), u' ') + Box().itemText(i);
        return result;
    }
    // The text is given without indent. An unknown text yields index -1, which clears the
    // selection, and choosing the entry already current emits no signal.
    void ChooseEntry(const QString &AText) { Box().setCurrentIndex(Box().findText(AText)); }
    // The views have no meta-object of their own, so findChild cannot tell them apart.
    template <class TView>
    TView *ShownView() const
    {
        // Looks at direct children only and returns the first match, or null when no such view is
        // shown.
        for (QObject *child : Area().children())
            if (auto *view = dynamic_cast<TView *>(child))
                return view;
        return nullptr;
    }
    QString AreaMessage() const
    {
        const QLabel *label = Area().findChild<QLabel *>(QStringLiteral("lblDataSrcViewMessage"));
        // A hidden label counts as no message. isHidden is used because isVisible would also
        // require the parents to be on screen.
        return label && !label->isHidden() ? label->text() : QString();
    }
    static QString HostJson(const QString &ASource)
    {
        return QStringLiteral(R"({"name":"assignValue","srcObject":%1})").arg(ASource);
    }

    TOrviImageComboBox &Box() const { return Controls->Box; }
    QToolButton &Expand() const { return Controls->Expand; }
    QWidget &Area() const { return Controls->Area; }

    // The host's controls, new for each panel.
    struct TControls
    {
        TOrviImageComboBox Box;
        QToolButton Expand;
        QWidget Area;
        QWidget Title;
    };

    // Members are destroyed in reverse order, so the panel goes before the controls and the
    // procedure it works on.
    std::unique_ptr<TOrviClientProcedure> HostProcedure;
    std::unique_ptr<TControls> Controls = std::make_unique<TControls>();
    std::unique_ptr<TOrviDataSrcConfigViewManager> Panel;
    QList<bool> Visibility;
    int Changes = 0;
};

TEST_F(TOrviDataSrcConfigViewManagerTest, the_entries_follow_the_hosts_event_and_kind)
{
    const struct
    {
        const char *Name;
        // A function, not a pointer, so each case creates its event in the test's formula only
        // when its turn comes.
        std::function<TOrviClientEventHandler *(TOrviClientFormula &)> Event;
        bool IsFormList;
        QStringList Extra;
        QStringList Own;
    } cases[] = {
        {"form event",
         [](TOrviClientFormula &AFormula) { return AFormula.AddOpenFormEvent(); },
         false,
         {},
         {"本表单", " 订单明细", " 收款计划"}},
        {"clipboard event",
         [](TOrviClientFormula &AFormula) { return AFormula.AddClipboardChangedEvent(); },
         false,
         {"剪贴板数据源"},
         {"本表单", " 订单明细", " 收款计划"}},
        {"device event",
         [](TOrviClientFormula &AFormula) { return AFormula.AddDeviceNotifyEvent(); },
         false,
         {"设备数据源"},
         {"本表单", " 订单明细", " 收款计划"}},
        {"form list", [](TOrviClientFormula &AFormula) { return AFormula.AddFormListRowDbClickEvent(); }, true, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Host.InitEvent(c.Event(*Formula), c.IsFormList);

        OpenPanel();

        // Eight fixed entries come first, then the event's own source, then the form's tables. A
        // clipboard event thus gives 8 + 1 + 3 = 12 entries, and a form list only the eight.
        EXPECT_EQ(Entries(), QStringList({"无", "模板数据接口", "新建表单", "打开表单", "导入Excel", "摄像头扫码",
                                          "上传文件", "询问对话框"}) +
                                 c.Extra + c.Own);
        EXPECT_EQ(Box().currentText(), "无");
        EXPECT_EQ(Box().ItemImageIndex(0), 14);
        // The counter runs on through the loop, so zero here covers every panel opened so far.
        EXPECT_EQ(Changes, 0);
    }
}

TEST_F(TOrviDataSrcConfigViewManagerTest, a_stored_source_shows_its_entry_and_view)
{
    OpenPanel(HostJson(QStringLiteral(R"({"type":"selfForm","className":"tableDefine1","path":"订单明细",)"
                                      R"("filter":"数量 > 1","isShowDialog":true})")));

    // The current text carries no indent, although this entry is listed one level below the form.
    EXPECT_EQ(Box().currentText(), "订单明细");
    auto *view = ShownView<TConstantDataSrcProcedureView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->findChild<QPlainTextEdit *>(QStringLiteral("mmoFilter"))->toPlainText(), "数量 > 1");
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("pnlName"))->isHidden());
    EXPECT_FALSE(Area().isHidden());
    EXPECT_EQ(Changes, 0);
}

TEST_F(TOrviDataSrcConfigViewManagerTest, a_source_no_entry_offers_is_removed_after_telling_why)
{
    const struct
    {
        const char *Name;
        QString Source;
        QStringList Shown;
    } cases[] = {
        {"clipboard outside a clipboard event",
         R"({"type":"clipboard"})",
         {"提示|当前事件不是剪贴板事件，但当前数据源为剪贴板数据源，系统将清空数据源，请重新选择数据源!"}},
        {"a vanished table",
         R"({"type":"selfForm","className":"tableDefine9","path":"销售订单.旧明细"})",
         {"提示|本表单数据源[销售订单.旧明细](内部ID[tableDefine9])未找到，系统将清空数据源，请重新选择数据源!"}},
        {"device data outside a device event", R"({"type":"eventData"})", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Messages collect across cases, so the list is emptied to compare only those of this
        // opening.
        Spy.Shown.clear();
        // An open-form event is neither a clipboard nor a device event, which leaves the first and
        // third sources without an entry.
        Host.InitEvent(Formula->AddOpenFormEvent(), false);

        OpenPanel(HostJson(c.Source));

        // Title and text are joined by a bar. The device source is expected to vanish without any
        // message.
        EXPECT_EQ(Spy.Shown, c.Shown);
        EXPECT_FALSE(HostSource());
        EXPECT_EQ(Box().currentText(), "无");
        EXPECT_TRUE(Area().isHidden());
        // Removing the source while opening is not reported as a change, even though the host has
        // lost it.
        EXPECT_EQ(Changes, 0);
    }
}

TEST_F(TOrviDataSrcConfigViewManagerTest, switching_back_shows_what_was_edited_there)
{
    OpenPanel();
    ChooseEntry(QStringLiteral("本表单"));
    // Must be set before the click, which runs the expression editor and takes this text as the
    // confirmed filter.
    ExpressAnswer = QStringLiteral("金额合计 > 100");
    ShownView<TConstantDataSrcProcedureView>()->findChild<QToolButton *>(QStringLiteral("btnEditFilter"))->click();

    ChooseEntry(QStringLiteral("询问对话框"));
    EXPECT_TRUE(ShownView<TMessageDlgDefineView>());
    // The host already holds the question box's source at this point, so the edited filter has to
    // be kept elsewhere to reappear on switching back.
    EXPECT_TRUE(dynamic_cast<TOrviMessageDlgDataSrcDefine *>(HostSource()));
    ChooseEntry(QStringLiteral("本表单"));

    auto *view = ShownView<TConstantDataSrcProcedureView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->findChild<QPlainTextEdit *>(QStringLiteral("mmoFilter"))->toPlainText(), "金额合计 > 100");
    EXPECT_FALSE(ShownView<TMessageDlgDefineView>());
    // The filter is checked in the host's source only after Save; the class name and path below
    // identify the form's main table.
    Panel->Save();
    auto *data = dynamic_cast<TOrviSelfData *>(HostSource());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Filter(), "金额合计 > 100");
    EXPECT_EQ(data->ObjClassName, "tableDefine0");
    EXPECT_EQ(data->ObjClassPath, "销售订单");
}

TEST_F(TOrviDataSrcConfigViewManagerTest, choosing_the_current_entry_again_rebuilds_nothing)
{
    OpenPanel(HostJson(QStringLiteral(R"({"type":"messageDlg","defBtn":"ok"})")));
    const TMessageDlgDefineView *view = ShownView<TMessageDlgDefineView>();
    const TOrviDataSrcDefine *source = HostSource();
    ASSERT_TRUE(view && source);

    // Setting the same index again would emit nothing, so the signal is raised by hand to reach
    // the panel's handler.
    Q_EMIT Box().currentIndexChanged(Box().currentIndex());

    // Comparing addresses shows that the same view and source are still in place, not equal
    // replacements.
    EXPECT_EQ(ShownView<TMessageDlgDefineView>(), view);
    EXPECT_EQ(HostSource(), source);
    EXPECT_EQ(Changes, 0);
}

TEST_F(TOrviDataSrcConfigViewManagerTest, the_question_box_yields_its_button_as_the_rows_table)
{
    OpenPanel();

    ChooseEntry(QStringLiteral("询问对话框"));
    IOrviBizClass *table = Panel->GetDataSrcClass();

    // One choice gives exactly one notification, although it replaces the source, the view and the
    // table together.
    EXPECT_EQ(Changes, 1);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetBasePropDefine(0)->Caption(), "返回值");
    // Taking the last element needs at least one recorded call, which choosing the entry supplies.
    EXPECT_EQ(Visibility.back(), true);
}

TEST_F(TOrviDataSrcConfigViewManagerTest, the_camera_upload_and_excel_entries_show_their_views_compact)
{
    OpenPanel();

    ChooseEntry(QStringLiteral("摄像头扫码"));
    ASSERT_TRUE(ShownView<TCameraScanProcedureView>());
    // Inside the panel the view hides its name row, as the stored form source's view does too.
    EXPECT_TRUE(ShownView<TCameraScanProcedureView>()->findChild<QWidget *>(QStringLiteral("pnlName"))->isHidden());
    EXPECT_EQ(Panel->GetDataSrcClass()->GetBasePropDefine(0)->Caption(), "扫描内容");

    ChooseEntry(QStringLiteral("上传文件"));
    ASSERT_TRUE(ShownView<TUploadFileProcedureView>());
    EXPECT_EQ(Panel->GetDataSrcClass()->GetBasePropDefineCount(), 5);

    ChooseEntry(QStringLiteral("导入Excel"));
    ASSERT_TRUE(ShownView<TExcelDataSrcProcedureView>());
    EXPECT_TRUE(ShownView<TExcelDataSrcProcedureView>()->findChild<QWidget *>(QStringLiteral("pnlName"))->isHidden());
}

TEST_F(TOrviDataSrcConfigViewManagerTest, every_entry_shows_its_view)
{
    for (const char *entry : {"模板数据接口", "新建表单", "打开表单", "导入Excel", "摄像头扫码", "上传文件", "询问对话框"}) {
        SCOPED_TRACE(entry);
        // A new panel for each entry means it is always reached from the empty choice, not from
        // the previous entry's view.
        OpenPanel();

        ChooseEntry(QString::fromUtf8(entry));

        // Empty both when the label does not exist and when it is hidden, so either way the area
        // shows no message in place of a view.
        EXPECT_EQ(AreaMessage(), "");
        EXPECT_TRUE(ShownView<TOrviDataSrcConfigView>());
        EXPECT_FALSE(Area().isHidden());
    }
}

TEST_F(TOrviDataSrcConfigViewManagerTest, a_new_form_lends_its_template_box_to_the_title_row_until_the_entry_changes)
{
    OpenPanel();
    // Nothing lays out a title row that is never shown, so it gets a definite size before the box
    // is placed in it.
    Controls->Title.resize(400, 30);

    ChooseEntry(QStringLiteral("新建表单"));

    auto *view = ShownView<TNewFormProcedureView>();
    ASSERT_TRUE(view);
    auto *lent = Controls->Title.findChild<QWidget *>(QStringLiteral("pnlTemplateBox"));
    ASSERT_TRUE(lent);
    EXPECT_TRUE(lent->findChild<QLineEdit *>(QStringLiteral("edtBtnTemplate")));
    // The box is moved, not copied: its edit is now found under the title row and no longer under
    // the view.
    EXPECT_FALSE(view->findChild<QLineEdit *>(QStringLiteral("edtBtnTemplate")));
    // The box sits one pixel above the start position, so a start of (80, 4) would put it at (80,
    // 3).
    EXPECT_EQ(lent->pos(), Panel->DataSrcConfigCtrlStartPos() - QPoint(0, 1));
    const auto *pages = view->findChild<QTabWidget *>(QStringLiteral("pgcConfig"));
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(view->findChild<QWidget *>(QStringLiteral("tabSheetResult")))));

    ChooseEntry(QStringLiteral("无"));

    // Leaving the entry must also clear the title row, which outlives the view that lent the box.
    EXPECT_FALSE(Controls->Title.findChild<QWidget *>(QStringLiteral("pnlTemplateBox")));
}

TEST_F(TOrviDataSrcConfigViewManagerTest, the_expand_button_shows_and_hides_the_area_in_turn)
{
    OpenPanel();
    ChooseEntry(QStringLiteral("询问对话框"));
    // Choosing the entry has already shown the area, so the record is emptied to hold just the two
    // clicks, of which the first must hide.
    Visibility.clear();

    Expand().click();
    Expand().click();

    EXPECT_EQ(Visibility, (QList<bool>{false, true}));
}

TEST_F(TOrviDataSrcConfigViewManagerTest, saving_hands_the_edited_copy_to_the_host)
{
    // The inner quotes are escaped in the JSON and belong to the message itself, so the stored
    // text is "继续?" with its quotation marks.
    OpenPanel(HostJson(QStringLiteral(R"({"type":"messageDlg","msg":"\"继续?\"","btnList":[{"type":"ok","value":"1"}],)"
                                      R"("defBtn":"ok"})")));
    auto *view = ShownView<TMessageDlgDefineView>();
    ASSERT_TRUE(view);
    view->findChild<QLineEdit *>(QStringLiteral("edtMsg"))->setText(QStringLiteral("\"保存?\""));

    // Counted before saving, so the one change comes from the setText call above.
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Panel->CheckSave());
    Panel->Save();

    auto *define = dynamic_cast<TOrviMessageDlgDataSrcDefine *>(HostSource());
    ASSERT_TRUE(define);
    EXPECT_EQ(define->Msg, "\"保存?\"");
    // Asserted before the first button is read. The button was not touched in the view, so its
    // value "1" shows that unedited parts survive the save.
    ASSERT_EQ(define->BtnList().Count(), 1);
    EXPECT_EQ(define->BtnList().Items(0)->Value, "1");
}

} // namespace datasrcpaneltest
