#include "OrviUserFormFiller.h"

#include "GxFormulaName.h"
#include "OrviUserFormFillerTasks.h"
#include "OrviValueChangedEventArgs.h"

#include "../../../model/forms/tests/CrossTableFixture.h"
#include "../../../pivotchart/tests/ChartShapeTestKit.h"
#include "../../../model/forms/tests/DetailBandFixture.h"
#include "GxTreeGrid.h"
#include "OrviBizCell.h"
#include "OrviBizObject.h"
#include "OrviBizView.h"
#include "OrviBizViewTask.h"
#include "OrviChartShapeViewController.h"
#include "OrviDataTable.h"
#include "OrviEditChangeTrigger.h"
#include "OrviParamValueList.h"
#include "OrviPropValueConvert.h"
#include "OrviRangeForm.h"
#include "OrviScriptEngine.h"
#include "OrviSession.h"
#include "OrviUserFormEventAnalyserIntf.h"
#include "OrviUserFormLayout.h"
#include "OrviUserFormListHabit.h"
#include "ApiView.h"
#include "ProcessLog.h"
#include "QuillTest.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <algorithm>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormFiller_test {

using OrviUserFormFiller::TOrviUserFormFiller;

// A view that records what it is asked to queue, show and close; its GUI
// tasks run when the loop spins.
class TFillerTestView : public TOrviBizView
{
public:
    using TOrviBizView::CloseView;

    // Titles of queued tasks, messages of handled errors and modal results of closings, each in
    // order of arrival. They grow until a test clears them, so loops over several cases clear them
    // at the start of a round.
    QStringList Queued;
    QStringList Handled;
    QStringList Closed;

    // The title is noted before the base class sees the task. A test that expects a single title
    // therefore proves that the filler asked once, not that the queue merged two requests.
    void AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType) override
    {
        // Both casts have to succeed for a title to be noted; a task of another kind, or one
        // without a view context, is still queued but leaves no line.
        if (auto *task = dynamic_cast<TOrviBizViewGuiTask *>(ATask.get()))
            if (auto *context = dynamic_cast<TOrviBizViewTaskContext *>(task->TaskContext().get()))
                Queued << context->TaskTitle();
        TOrviBizView::AddGUITask(ATask, ATaskType);
    }
    // The error ends here and is not passed on to the base class, so a test can read its text
    // afterwards. Library exceptions give their own message, others the text of what().
    void HandleException(const std::exception &E) override
    {
        const auto *error = dynamic_cast<const Exception *>(&E);
        Handled << (error ? error->Message() : QString::fromUtf8(E.what()));
    }
    // Only notes the result, so the same view can serve the next case. An override hides base
    // overloads of the same name, which the using declaration above keeps visible.
    void CloseView(int AModalResult) override { Closed << QString::number(AModalResult); }

    // Every task queued before has run.
    void Drain()
    {
        // Set by the sentinel when its turn comes. The sentinel is appended behind the waiting
        // tasks, and WaitFor spins the event loop that runs them.
        bool ran = false;
        // The qualified call goes straight to the base queue, past the recording override.
        TOrviBizView::AddGUITask(spNew<TSentinel>(ran), TOrviGuiTaskList::gtAppend);
        EXPECT_TRUE(quilltest::WaitFor([&] { return ran; }));
    }

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}

private:
    class TSentinel : public TOrviBizViewGuiTask
    {
    public:
        // Built with an empty context, as it needs no set, record or field. It keeps a reference
        // to the caller's flag, so the flag has to outlive the task.
        explicit TSentinel(bool &ARan) : TOrviBizViewGuiTask({}), FRan(ARan) {}

    protected:
        void DoExecute() override { FRan = true; }

    private:
        bool &FRan;
    };
};

// The analyser's steps as lines of the shared log; OnValueChanged may raise.
class TRecordingAnalyser : public IOrviUserFormEventAnalyser
{
public:
    // The log belongs to the fixture and is held by reference, so it has to be constructed before
    // the analyser and destroyed after it.
    explicit TRecordingAnalyser(QStringList &ALog) : FLog(ALog) {}

    // Holds the field maps of the template, not the fields of a set, which is why tests push
    // Field(...)->FieldMap(). The lookup compares pointers, so an equal caption alone does not
    // lock a field.
    std::vector<const TOrviField *> Locked;
    // Runs after the line was logged, so a hook that raises still leaves proof that the analyser
    // was reached.
    std::function<void()> OnValueChanged;

    bool IsLockedInCodeBlock(const TOrviField *AField) const override
    {
        return std::find(Locked.begin(), Locked.end(), AField) != Locked.end();
    }
    void CellValueChanged(TOrviBizObjectSet *ASet, TOrviBizObject *, TOrviBizField *AField) override
    {
        // The suffix " updating" shows whether the set was still inside an update. A test that
        // expects the bare line thus also proves that the update had ended, as the initial value
        // tests do.
        FLog << QStringLiteral("CellValueChanged %1.%2%3")
                    .arg(ASet->GetBizClassCaption(), AField->FriendlyName(),
                         ASet->IsUpdating() ? QStringLiteral(" updating") : QString());
        if (OnValueChanged)
            OnValueChanged();
    }
    void CellBtnClick(TOrviBizObjectSet *ASet, TOrviBizObject *, TOrviBizField *AField) override
    {
        FLog << QStringLiteral("CellBtnClick %1.%2").arg(ASet->GetBizClassCaption(), AField->FriendlyName());
    }

private:
    QStringList &FLog;
};

// The vertical table that logs its brackets and steps once Recording is set;
// FailInit and FailClear make those steps raise "x".
class TRecordingVertTable : public TOrviVertExBizTable
{
public:
    explicit TRecordingVertTable(QStringList &ALog) : FLog(ALog) {}

    // Stays false while the form is being opened, so the steps of building the set do not reach
    // the log; Open switches it on last.
    bool Recording = false;
    bool FailInit = false;
    bool FailClear = false;

    // Opening brackets are logged before the base call and closing ones after it, so whatever the
    // base class logs on the way falls between the two lines.
    void BeginLoad() override
    {
        Record("BeginLoad");
        TOrviVertExBizTable::BeginLoad();
    }
    void EndLoad() override
    {
        TOrviVertExBizTable::EndLoad();
        Record("EndLoad");
    }
    void BeginUpdate() override
    {
        Record("BeginUpdate");
        TOrviVertExBizTable::BeginUpdate();
    }
    void EndUpdate() override
    {
        TOrviVertExBizTable::EndUpdate();
        Record("EndUpdate");
    }
    void Renew() override
    {
        Record("Renew");
        TOrviVertExBizTable::Renew();
    }
    void Calculate() override
    {
        Record("Calculate");
        TOrviVertExBizTable::Calculate();
    }
    // The step is logged before it may raise, so a failing initialisation still shows its place in
    // the sequence. The base class is then not reached and the data stays as it was.
    void InitData(bool InCludeStyleFileValue) override
    {
        Record("InitData");
        if (FailInit)
            throw EOrviException(QStringLiteral("x"));
        TOrviVertExBizTable::InitData(InCludeStyleFileValue);
    }
    // Follows the same pattern as InitData: logged first, then raised in place of the real
    // clearing.
    void ClearData() override
    {
        Record("ClearData");
        if (FailClear)
            throw EOrviException(QStringLiteral("x"));
        TOrviVertExBizTable::ClearData();
    }

private:
    void Record(const char *AStep)
    {
        if (Recording)
            FLog << QString::fromLatin1(AStep);
    }

    QStringList &FLog;
};

// The form's data tables from the JSON of a data table list.
std::unique_ptr<TOrviFormDataTableList> FormDataOf(const QString &AJson)
{
    // The list is handed over to the caller, who keeps it alive while the filler reads from it;
    // the tests hold it in a local.
    auto list = std::make_unique<TOrviFormDataTableList>();
    list->InitDataTableList(plat::TJsonNode::Parse(AJson));
    return list;
}

std::unique_ptr<TOrviFormDataTableList> FixtureFormData(const char *AName)
{
    // The fixture is a whole form, of which just the node "dataTableList" is needed; FormDataOf in
    // contrast takes the list itself.
    const plat::JsonPtr form = plat::TJsonNode::ParseUtf8(crosstabletest::FixtureBytes(AName));
    auto list = std::make_unique<TOrviFormDataTableList>();
    list->InitDataTableList(form->Get(QStringLiteral("dataTableList")));
    return list;
}

QStringList Captions(const TOrviDataTableList &AList)
{
    // Keeps the order of the list, so comparing the result checks both which tables there are and
    // how they are sorted.
    QStringList captions;
    for (int i = 0; i < AList.Count(); ++i)
        captions << AList.GetItem(i)->GetTableCaption();
    return captions;
}

QStringList Matching(const QStringList &ALog, const QString &APrefix)
{
    // Keeps order and repeats, so the size of the result counts how often a step ran. The prefix
    // also matches longer names that begin with it.
    QStringList lines;
    for (const QString &line : ALog)
        if (line.startsWith(APrefix))
            lines << line;
    return lines;
}

// A detail table of 订单明细 with the rows given as (商品, 数量, 单价) texts;
// an empty text is a null value.
QString DetailJson(const std::vector<std::array<const char *, 3>> &ARows)
{
    // Looks at the first character only: "" gives null, "2" gives "2" in quotes. The text is
    // pasted in without escaping, so rows must not hold quotes or backslashes.
    const auto value = [](const char *AText) {
        return *AText ? u'"' + QString::fromUtf8(AText) + u'"' : QStringLiteral("null");
    };
    QStringList rows;
    // {"鼠标","4","50"} becomes ["鼠标","4","50"], and {"","",""} becomes [null,null,null], a row
    // without any value.
    for (const auto &row : ARows)
        rows << u'[' + value(row[0]) + u',' + value(row[1]) + u',' + value(row[2]) + u']';
    return QStringLiteral(R"([{"tableCaption":"订单明细","fieldList":["f1","f2","f3"],"valueList":[%1]}])")
        .arg(rows.join(u','));
}

// The sales order's sets on one grid with the filler hooked to a recording
// analyser; the vertical table is a recording one.
class TUserFormFillerTest : public detailbandtest::TDetailBandTest
{
protected:
    void SetUp() override
    {
        TDetailBandTest::SetUp();
        // Registered after the base SetUp and before Open, so that Init builds the recording
        // table. The manager owns the set; Recorder is a plain pointer to the one built last, and
        // a second Open in a loop moves it on to the new set.
        TOrviUserFormBizObjectSetClasses::Register(uskVertEx, [this] {
            auto set = std::make_unique<TRecordingVertTable>(Log);
            Recorder = set.get();
            return set;
        });
    }
    void TearDown() override
    {
        TDetailBandTest::TearDown();
        // The factory registered in SetUp captures this fixture, so the standard class has to be
        // put back before the fixture is gone, or the next test would call into a destroyed
        // object.
        RegisterVertExBizTable();
    }

    // The order matters: Init builds the sets, then the filler gets view, template and analyser,
    // then the sets, and only then hooks itself up in its own Init. It may be called repeatedly in
    // one test, as the loops over cases do.
    void Open()
    {
        Init();
        Filler.InitBizFormParam(&View, &Struct, nullptr, &Analyser);
        Filler.InitBizTable(Manager.get());
        Filler.Init();
        // Logs before calling the test's hook, so a hook that raises does not hide the table
        // change.
        Filler.OnBizTableChange = [this](TOrviBizObjectSet *ASet) {
            Log << QStringLiteral("OnBizTableChange ") + ASet->GetBizClassCaption();
            if (OnBizTableChange)
                OnBizTableChange();
        };
        Recorder->Recording = true;
    }
    // The master is the first set of the manager and is read through its first record; the detail
    // comes after it.
    TOrviBizObjectSet &MasterSet() const { return *Manager->GetBizObjectSet(0); }
    TOrviBizObject &Master() const { return *MasterSet().GetBizObject(0); }
    TOrviBizField *MasterField(const char16_t *ACaption) const
    {
        return MasterSet().FindFieldByCaption(QString::fromUtf16(ACaption));
    }
    // Writes through the cell as an edit would, so once Open has hooked the filler a changed value
    // runs the value change steps and may queue a task. Tests clear the log or the queue after
    // using it for preparation.
    void SetText(TOrviBizObject &AObject, TOrviBizField *AField, const QString &AText)
    {
        AObject.GetCellByField(AField)->SetAsString(AText);
    }
    // Replaces the template's client formulas as a whole. With true the text reads
    // {"version":1,"formConfig":{"IsAutoRowHeightForDetailGrid":true}}. The tests call it before
    // Open.
    void SetAutoRowHeight(bool AValue)
    {
        Template->SetClientFormulaJo(plat::TJsonNode::Parse(
            QStringLiteral(R"({"version":1,"formConfig":{"IsAutoRowHeightForDetailGrid":%1}})")
                .arg(AValue ? QStringLiteral("true") : QStringLiteral("false"))));
    }

    // The order of these members is needed: Analyser binds to Log, Layout to LayoutParent and
    // Filler to Layout. Destruction runs backwards, so the filler goes first, while the view, the
    // layout and the analyser it was given still exist.
    QStringList Log;
    std::function<void()> OnBizTableChange;
    TRecordingVertTable *Recorder = nullptr;
    TFillerTestView View;
    TRecordingAnalyser Analyser{Log};
    QWidget LayoutParent;
    TOrviUserFormLayout Layout{&LayoutParent};
    TOrviUserFormFiller Filler{&Layout};
};

// Rendering.

TEST_F(TUserFormFillerTest, a_table_list_without_the_detail_leaves_that_set_untouched)
{
    Open();
    // A marker value: if the detail were reloaded or emptied, the text would be gone.
    SetText(Record(VertSet(), 0), Field(VertSet(), u"商品"), QStringLiteral("keep"));
    const int count = VertSet().GetObjectCount();
    // Names only the master table. Its f2 is the field 客户, so the last check shows that the rest
    // of the data was rendered all the same.
    const auto data = FormDataOf(QStringLiteral(R"([{"tableCaption":"销售订单","fieldList":["f2"],"valueList":[["华为"]]}])"));
    Log.clear();

    // Renewing is asked for here, yet the detail must not renew, as it takes no part in this
    // rendering.
    Filler.RenderFormData(*data, true, false);

    EXPECT_TRUE(Matching(Log, "BeginLoad").isEmpty());
    EXPECT_TRUE(Matching(Log, "Renew").isEmpty());
    EXPECT_EQ(VertSet().GetObjectCount(), count);
    EXPECT_EQ(Record(VertSet(), 0).GetCellByField(Field(VertSet(), u"商品"))->AsString(), "keep");
    EXPECT_EQ(Master().GetCellByField(MasterField(u"客户"))->AsString(), "华为");
}

TEST_F(TUserFormFillerTest, an_extendable_detail_ends_with_one_empty_record_unless_it_has_one_or_is_a_report)
{
    struct TCase
    {
        const char *Name;
        std::vector<std::array<const char *, 3>> Rows;
        bool IsReport;
        int Count;
    };
    // Three full rows load as 3 records and one empty record is added, giving 4. When the third
    // row is already null it serves as the empty record and the count stays 3. A report gets no
    // extra record, so 3 rows stay 3.
    const TCase cases[] = {
        {"three full rows", {{"笔记本", "2", "500"}, {"鼠标", "4", "50"}, {"键盘", "1", "5"}}, false, 4},
        {"last row empty", {{"笔记本", "2", "500"}, {"鼠标", "4", "50"}, {"", "", ""}}, false, 3},
        {"a report", {{"笔记本", "2", "500"}, {"鼠标", "4", "50"}, {"键盘", "1", "5"}}, true, 3},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Open();
        const auto data = FormDataOf(DetailJson(c.Rows));
        Log.clear();

        Filler.RenderFormData(*data, true, c.IsReport);

        EXPECT_EQ(VertSet().GetObjectCount(), c.Count);
        EXPECT_EQ(Record(VertSet(), 0).GetCellByField(Field(VertSet(), u"商品"))->AsString(), "笔记本");
        EXPECT_EQ(Record(VertSet(), 2).GetCellByField(Field(VertSet(), u"商品"))->AsString(),
                  QString::fromUtf8(c.Rows[2][0]));
        // The last record is expected to be empty when one was added (count 4) or when the third
        // row came in empty, whose first text starts with the terminating zero. For the report
        // neither holds, so its last record must have content.
        EXPECT_EQ(VertSet().Last()->IsEmpty(true), c.Count == 4 || c.Rows[2][0][0] == 0);
        // Only the first and the last bracket are fixed, so nested pairs of BeginLoad and EndLoad
        // are allowed; the two flags below show that they balance.
        EXPECT_EQ(Log.filter("Load").first(), "BeginLoad");
        EXPECT_EQ(Log.filter("Load").last(), "EndLoad");
        EXPECT_FALSE(VertSet().IsLoading());
        EXPECT_FALSE(VertSet().IsUpdating());
    }
}

TEST_F(TUserFormFillerTest, a_set_renews_itself_only_when_asked)
{
    Open();
    const auto data = FormDataOf(DetailJson({{"笔记本", "2", "500"}}));
    Log.clear();
    Filler.RenderFormData(*data, false, false);
    // Rendering may renew the table for reasons of its own. The count without the request is
    // therefore the baseline, and the request must add exactly one to it.
    const qsizetype plain = Matching(Log, "Renew").size();
    Log.clear();

    Filler.RenderFormData(*data, true, false);

    EXPECT_EQ(Matching(Log, "Renew").size(), plain + 1);
}

// Empty form and clearing.

TEST_F(TUserFormFillerTest, an_empty_form_raises_no_value_change_step_and_no_table_change)
{
    Open();
    Log.clear();

    Filler.BuildEmptyForm();

    EXPECT_TRUE(Matching(Log, "CellValueChanged").isEmpty());
    EXPECT_TRUE(Matching(Log, "OnBizTableChange").isEmpty());
    EXPECT_EQ(Matching(Log, "InitData"), QStringList{"InitData"});
    // Checks that the silence was temporary: after the empty form is built, an ordinary edit has
    // to reach the analyser again, and once only.
    SetText(Master(), MasterField(u"客户"), QStringLiteral("ACME"));
    EXPECT_EQ(Matching(Log, "CellValueChanged"), QStringList{"CellValueChanged 销售订单.客户"});
}

TEST_F(TUserFormFillerTest, an_initialisation_that_raises_still_recalculates_and_ends_the_load)
{
    Open();
    Recorder->FailInit = true;
    Log.clear();

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { Filler.BuildEmptyForm(); }), "x");

    // The anchors drop lines such as Renew or BeginUpdate. The remaining four must appear exactly
    // once and in this order: the failed InitData is followed by Calculate, and the load ends
    // last.
    const QStringList steps = Log.filter(QRegularExpression("^(BeginLoad|InitData|Calculate|EndLoad)$"));
    EXPECT_EQ(steps, (QStringList{"BeginLoad", "InitData", "Calculate", "EndLoad"}));
    EXPECT_FALSE(VertSet().IsLoading());
    EXPECT_FALSE(VertSet().IsUpdating());
    // An edit after the failure still reports itself, so whatever muted the value changes was
    // undone on the error path too.
    SetText(Master(), MasterField(u"客户"), QStringLiteral("ACME"));
    EXPECT_EQ(Matching(Log, "CellValueChanged").size(), 1);
}

TEST_F(TUserFormFillerTest, clearing_recalculates_and_ends_the_update_also_when_it_fails)
{
    Open();
    // Gives the master something to lose, so that the last check can tell a cleared field from one
    // that was empty all along.
    SetText(Master(), MasterField(u"客户"), QStringLiteral("ACME"));
    Recorder->FailClear = true;
    Log.clear();

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { Filler.ClearData(); }), "x");

    const QStringList steps = Log.filter(QRegularExpression("^(BeginUpdate|ClearData|Calculate|EndUpdate)$"));
    // Guards the access to the first two and the last step. Update brackets may nest and add lines
    // in between, so the middle is only searched for Calculate.
    ASSERT_GE(steps.size(), 4);
    EXPECT_EQ(steps.mid(0, 2), (QStringList{"BeginUpdate", "ClearData"}));
    EXPECT_TRUE(steps.contains("Calculate"));
    EXPECT_EQ(steps.last(), "EndUpdate");
    EXPECT_FALSE(VertSet().IsUpdating());
    // The master is cleared even though the detail's clearing raised.
    EXPECT_TRUE(Master().GetCellByField(MasterField(u"客户"))->AsString().isEmpty());
}

// Initial values.

class TInitValuesTest : public TUserFormFillerTest
{
protected:
    void SetUp() override
    {
        TUserFormFillerTest::SetUp();
        Open();
        // Given the same text as the initial value below, so this field is the unchanged one; 客户
        // is still to be changed.
        SetText(Master(), MasterField(u"联系人"), QStringLiteral("张三"));
        Values.SetValue(QStringLiteral("客户"), QStringLiteral("ACME"));
        // A name that no field of the form carries; it must neither raise nor leave a step in the
        // log.
        Values.SetValue(QStringLiteral("无此项"), QStringLiteral("x"));
        Values.SetValue(QStringLiteral("联系人"), QStringLiteral("张三"));
        // Drops the step caused by writing 张三 above, which would otherwise look like a result of
        // the initial values.
        Log.clear();
    }

    TOrviParamValueList Values;
};

TEST_F(TInitValuesTest, only_a_changed_master_field_runs_the_value_change_after_the_update_ended)
{
    Filler.InitNewFormDefValues(&Values);

    // Three values go in and one step comes out: 客户 changes, 联系人 already holds its text and the
    // third name has no field. The line has no " updating" suffix, so the step ran after the
    // update was closed.
    EXPECT_EQ(Matching(Log, "CellValueChanged"), QStringList{"CellValueChanged 销售订单.客户"});
    EXPECT_EQ(Master().GetCellByField(MasterField(u"客户"))->AsString(), "ACME");
    EXPECT_EQ(Master().GetCellByField(MasterField(u"联系人"))->AsString(), "张三");
}

TEST_F(TInitValuesTest, the_json_form_writes_the_same_values)
{
    Filler.InitNewFormDefValues(plat::TJsonNode::Parse(QStringLiteral(R"({"客户":"ACME","联系人":"张三"})")));

    EXPECT_EQ(Matching(Log, "CellValueChanged"), QStringList{"CellValueChanged 销售订单.客户"});
}

TEST_F(TInitValuesTest, no_list_or_an_empty_one_writes_nothing)
{
    TOrviParamValueList empty;

    // The cast selects the overload for value lists, as the method also takes JSON.
    Filler.InitNewFormDefValues(static_cast<const TOrviParamValueList *>(nullptr));
    Filler.InitNewFormDefValues(&empty);

    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(TInitValuesTest, an_error_is_raised_again_with_the_context_and_an_ignore_ends_silently)
{
    // Raises from the table change hook, that is from within the writing of the values, after the
    // analyser's step.
    OnBizTableChange = [] { throw EOrviException(QStringLiteral("boom")); };

    const auto error = quilltest::Raised<EOrviException>([&] { Filler.InitNewFormDefValues(&Values); });

    ASSERT_TRUE(error);
    // The caller sees the context as the message, while the text of the original error is kept in
    // the detail and can still be found there.
    EXPECT_EQ(error->Message(), "对表单赋初始值时出错");
    QString detail;
    ASSERT_TRUE(error->GetDetailMsgStr(detail));
    EXPECT_TRUE(detail.contains("boom")) << detail.toStdString();

    OnBizTableChange = [] { RaiseIgnore(); };
    EXPECT_NO_THROW(Filler.InitNewFormDefValues(&Values));
}

// Value changes.

TEST_F(TUserFormFillerTest, a_value_change_runs_the_analyser_then_marks_the_table_changed)
{
    Open();
    Log.clear();

    // Calls the observer directly without changing a cell. The whole log is compared, so no other
    // logged step may slip in before, between or after the two.
    Filler.DoObserveBizCellValueChanged(&VertSet(), &Record(VertSet(), 0), Field(VertSet(), u"商品"));

    EXPECT_EQ(Log, (QStringList{"CellValueChanged 订单明细.商品", "OnBizTableChange 订单明细"}));
}

// The sales order's sheet of charts with one chart of 订单明细.
class TChartFillerTest : public TUserFormFillerTest
{
protected:
    void SetUp() override
    {
        TUserFormFillerTest::SetUp();
        // The registrations come before the objects that rely on them: the series class below is
        // looked up by the seriesType of the JSON, which works only once the kinds are registered.
        RegisterSheetClasses();
        RegisterGridShapesLibrary();
        charttest::RegisterKinds();
        RegisterGridChartShapeFactory();
        static_cast<TOrviGridExInfo *>(ChartSheets.AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType()))
            ->SetGrid(&ChartSheet);
        auto chart = std::make_shared<GxShapeBases::TGxGridChartShape>(ChartSheet);
        ChartSheet.AddShape(chart);
        chart->SetBounds(40, 30, 300, 200);
        // The series is described by JSON, as in a stored template: the registered class builds an
        // empty series on the chart's style, which then reads its settings and is handed over to
        // the chart.
        const plat::JsonPtr json = plat::TJsonNode::Parse(QString::fromUtf8(charttest::OrderBar("数量")));
        auto series = TOrviSeriesRegiester::FindRegSeriesClass(json->GetString(QStringLiteral("seriesType")))(
            chart->Style());
        series->ReadFromJson(json);
        chart->AddSeries(std::move(series));
        // The two callbacks would supply and receive chart data. They do nothing here, as the
        // tests only look at which classes are waiting and whether a timer exists.
        Charts = std::make_unique<TOrviChartShapeViewController>(
            Template.get(), &ChartSheets, [](const QString &) { return nullptr; }, [](TOrviDataTableList &) {});
    }
    void TearDown() override
    {
        // The controller was given the template and the sheets, so it goes before the shape
        // library is unregistered and the base fixture is torn down.
        Charts.reset();
        UnregisterGridShapesLibrary();
        TUserFormFillerTest::TearDown();
    }

    TVornDataGrid ChartSheet;
    TOrviSheetInfoList ChartSheets;
    std::unique_ptr<TOrviChartShapeViewController> Charts;
};

TEST_F(TChartFillerTest, a_value_change_asks_for_the_charts_of_its_class_before_the_analyser_runs)
{
    // Without a chart the test would say nothing about the request, so the prepared sheet is
    // checked first.
    ASSERT_TRUE(Charts->HasChart());
    Open();
    Filler.InitChartViewCtrl(Charts.get());
    // Samples the controller at the very moment the analyser runs. A request made only afterwards
    // would leave the text after "waiting " empty.
    Analyser.OnValueChanged = [this] { Log << QStringLiteral("waiting ") + Charts->WaitingClasses().join(u','); };
    Log.clear();

    Filler.DoObserveBizCellValueChanged(&VertSet(), &Record(VertSet(), 0), Field(VertSet(), u"数量"));

    // The controller waits by class name, whereas the log's other lines use the caption, hence the
    // different texts for one table.
    EXPECT_EQ(Log, (QStringList{"CellValueChanged 订单明细.数量", "waiting " + VertSet().GetBizClassName(),
                                "OnBizTableChange 订单明细"}));
}

TEST_F(TChartFillerTest, a_form_without_charts_asks_for_none)
{
    // Replaces the controller of SetUp by one without sheets, and therefore without charts.
    Charts = std::make_unique<TOrviChartShapeViewController>(
        Template.get(), nullptr, [](const QString &) { return nullptr; }, [](TOrviDataTableList &) {});
    Open();
    Filler.InitChartViewCtrl(Charts.get());

    Filler.DoObserveBizCellValueChanged(&VertSet(), &Record(VertSet(), 0), Field(VertSet(), u"数量"));

    // No timer has been created at all, so nothing is left waiting to render.
    EXPECT_EQ(Charts->RenderTimer(), nullptr);
}

TEST_F(TUserFormFillerTest, an_edit_in_the_grid_reaches_the_value_change_step)
{
    Open();
    Log.clear();

    SetText(Record(VertSet(), 0), Field(VertSet(), u"商品"), QStringLiteral("笔记本"));

    // One edit may touch further fields and log more steps, so the test looks for the edited
    // field's step and requires the table change right behind it.
    const QStringList steps = Log.filter(QRegularExpression("^(CellValueChanged|OnBizTableChange)"));
    const qsizetype at = steps.indexOf("CellValueChanged 订单明细.商品");
    ASSERT_GE(at, 0) << steps.join(u',').toStdString();
    // Keeps the access to the following step in range.
    ASSERT_LT(at + 1, steps.size());
    EXPECT_EQ(steps[at + 1], "OnBizTableChange 订单明细");
}

TEST_F(TUserFormFillerTest, handler_errors_never_reach_the_grid)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Raise;
        QStringList Closed;
        QStringList Handled;
    };
    // Three ways for a handler to fail: closing the page ends as a CloseView with result 1, an
    // ignore leaves no trace, and another error goes to the view's handler with its message "x".
    const TCase cases[] = {
        {"close page", [] { throw EOrviClosePageException(1); }, {"1"}, {}},
        {"ignore", [] { RaiseIgnore(); }, {}, {}},
        {"other", [] { throw EOrviException(QStringLiteral("x")); }, {}, {"x"}},
    };
    Open();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        View.Closed.clear();
        View.Handled.clear();
        Log.clear();
        Analyser.OnValueChanged = c.Raise;

        EXPECT_NO_THROW(Filler.DoObserveBizCellValueChanged(&VertSet(), &Record(VertSet(), 0),
                                                            Field(VertSet(), u"数量")));

        EXPECT_EQ(View.Closed, c.Closed);
        EXPECT_EQ(View.Handled, c.Handled);
        // The table is marked as changed even though the analyser raised just before.
        EXPECT_EQ(Matching(Log, "OnBizTableChange"), QStringList{"OnBizTableChange 订单明细"});
    }
}

TEST_F(TUserFormFillerTest, a_field_locked_by_a_running_code_block_cannot_be_edited)
{
    Open();
    // Added after Open, so the lock must be looked up when the question is asked, not when the
    // form is opened. The check on 商品 shows that the rest of the row stays editable.
    Analyser.Locked.push_back(Field(VertSet(), u"数量")->FieldMap());

    EXPECT_FALSE(VertSet().GetQueryCellCanEdit(&Record(VertSet(), 0), Field(VertSet(), u"数量")));
    EXPECT_TRUE(VertSet().GetQueryCellCanEdit(&Record(VertSet(), 0), Field(VertSet(), u"商品")));
}

TEST_F(TUserFormFillerTest, a_vertical_table_shows_its_header_menu_only_when_it_can_be_sorted)
{
    Open();

    EXPECT_EQ(Grid.ShowHeaderMenu(), VertSet().CanSortGrid());
}

// Auto size.

TEST_F(TUserFormFillerTest, two_edits_of_one_detail_row_queue_one_row_task_when_the_form_asks_for_row_heights)
{
    // With the setting on, the first two edits give one title and the third, after the queue has
    // drained, a second one: 1, then 2. With it off, both counts stay 0.
    for (const bool autoRowHeight : {true, false}) {
        SCOPED_TRACE(autoRowHeight);
        SetAutoRowHeight(autoRowHeight);
        Open();
        // Opening the form may queue tasks of its own, which must not be counted.
        View.Queued.clear();

        SetText(Record(VertSet(), 0), Field(VertSet(), u"商品"), QStringLiteral("a"));
        SetText(Record(VertSet(), 0), Field(VertSet(), u"商品"), QStringLiteral("ab"));

        EXPECT_EQ(View.Queued, autoRowHeight ? QStringList{"自动调整行高"} : QStringList());
        View.Drain();
        // Once the pending task has run, the row must be able to queue a new one; otherwise later
        // edits would never adjust the height again.
        SetText(Record(VertSet(), 0), Field(VertSet(), u"商品"), QStringLiteral("abc"));
        EXPECT_EQ(View.Queued.size(), autoRowHeight ? 2 : 0);
        View.Drain();
        EXPECT_TRUE(View.Handled.isEmpty());
    }
}

TEST_F(TUserFormFillerTest, a_master_field_queues_one_cell_task_whatever_the_configuration)
{
    for (const bool autoRowHeight : {true, false}) {
        SCOPED_TRACE(autoRowHeight);
        SetAutoRowHeight(autoRowHeight);
        Open();
        View.Queued.clear();

        SetText(Master(), MasterField(u"客户"), QStringLiteral("ACME"));

        // The setting speaks of the detail grid only, so a master field queues its task with
        // either value. The title is the same as for a row.
        EXPECT_EQ(View.Queued, QStringList{"自动调整行高"});
        View.Drain();
        EXPECT_TRUE(View.Handled.isEmpty());
    }
}

TEST_F(TUserFormFillerTest, a_row_deleted_before_its_task_runs_is_skipped_silently)
{
    SetAutoRowHeight(true);
    Open();
    SetText(Record(VertSet(), 1), Field(VertSet(), u"商品"), QStringLiteral("a"));
    // Makes sure a task is really waiting; otherwise deleting the row would prove nothing.
    ASSERT_EQ(View.Queued.size(), 1);

    // The waiting task was queued for the record that is deleted here. When it runs it has to
    // notice this and end without an error in Handled.
    VertSet().DelObject(1);
    View.Drain();

    EXPECT_TRUE(View.Handled.isEmpty());
}

// Buttons.

TEST_F(TUserFormFillerTest, a_button_runs_after_the_cell_event_and_reaches_the_analyser)
{
    Open();
    Log.clear();

    Filler.DoCellButtonClick(&VertSet(), &Record(VertSet(), 0), Field(VertSet(), u"单价"));

    // The click only queues a task, titled after the field. The analyser hears of it when the
    // event loop runs, after the grid's own cell event has returned.
    EXPECT_EQ(View.Queued, QStringList{"按钮[单价]执行"});
    EXPECT_TRUE(Matching(Log, "CellBtnClick").isEmpty());
    View.Drain();
    EXPECT_EQ(Matching(Log, "CellBtnClick"), QStringList{"CellBtnClick 订单明细.单价"});
}

TEST_F(TUserFormFillerTest, a_button_on_a_field_that_cannot_be_edited_queues_nothing)
{
    Open();
    // The click passes through the same lock as editing, so a button of a locked field stays
    // without effect.
    Analyser.Locked.push_back(Field(VertSet(), u"单价")->FieldMap());

    Filler.DoCellButtonClick(&VertSet(), &Record(VertSet(), 0), Field(VertSet(), u"单价"));
    // No field at all is accepted as well and queues nothing.
    Filler.DoCellButtonClick(&VertSet(), &Record(VertSet(), 0), nullptr);

    EXPECT_TRUE(View.Queued.isEmpty());
}

TEST_F(TUserFormFillerTest, tasks_that_outlive_their_filler_do_nothing)
{
    SetAutoRowHeight(true);
    // Init instead of Open leaves the fixture's own filler unhooked. The test needs one it can
    // destroy while the sets, the view and the queue live on.
    Init();
    auto filler = std::make_unique<TOrviUserFormFiller>(&Layout);
    filler->InitBizFormParam(&View, &Struct, nullptr, &Analyser);
    filler->InitBizTable(Manager.get());
    filler->Init();
    filler->DoCellButtonClick(&VertSet(), &Record(VertSet(), 0), Field(VertSet(), u"单价"));
    filler->DoObserveBizCellValueChanged(&VertSet(), &Record(VertSet(), 0), Field(VertSet(), u"商品"));
    // One task from the button and one from the row height, both still waiting, so both kinds are
    // covered when the filler goes.
    ASSERT_EQ(View.Queued, (QStringList{"按钮[单价]执行", "自动调整行高"}));
    // The value change above was logged at once; from here on, any line could only come from a
    // task that still reached the analyser.
    Log.clear();

    filler.reset();
    View.Drain();

    EXPECT_TRUE(Log.isEmpty());
    EXPECT_TRUE(View.Handled.isEmpty());
}

TEST_F(TUserFormFillerTest, button_tasks_on_one_record_and_field_are_the_same_task)
{
    Open();
    TOrviBizObject *record = &Record(VertSet(), 0);
    // The context objects differ on each call but share the title "t", so neither identity nor
    // title can decide the comparison. The filler reference is left empty, as comparing does not
    // need it.
    const auto make = [&](TOrviBizObject *ARecord, const char16_t *AField) {
        return spNew<OrviUserFormFiller::TOrviButtonClickTask>(
            spNew<TOrviBizViewTaskContext>(View, QStringLiteral("t"), &VertSet(), ARecord, Field(VertSet(), AField)),
            std::weak_ptr<TOrviUserFormFiller>());
    };
    const auto task = make(record, u"单价");

    // Two separately built tasks match when record and field agree; changing either one alone is
    // enough to tell them apart.
    EXPECT_TRUE(task->IsSameTask(make(record, u"单价").get()));
    EXPECT_FALSE(task->IsSameTask(make(record, u"数量").get()));
    EXPECT_FALSE(task->IsSameTask(make(&Record(VertSet(), 1), u"单价").get()));
}

TEST_F(TUserFormFillerTest, the_hooks_of_list_select_typing_accept)
{
    Open();
    // Starts as false, so the true below can only come from the filler.
    bool accept = false;

    Filler.DoObserverBizCellTextChanging(&VertSet(), &Record(VertSet(), 0), Field(VertSet(), u"商品"), "x", accept);

    EXPECT_TRUE(accept);
}

// Tables.

TEST_F(TUserFormFillerTest, a_save_writes_one_delta_table_per_set_in_manager_order)
{
    Open();
    TOrviFormDataTableList deltas;

    Filler.SaveChangedData(deltas);

    // Nothing was edited, yet each set has its table. The captions are compared as a list, so the
    // order of the manager is part of the result.
    EXPECT_EQ(Captions(deltas), (QStringList{"销售订单", "订单明细", "收款计划"}));
}

TEST_F(TUserFormFillerTest, an_answer_runs_inside_one_update_and_skips_tables_of_no_set)
{
    Open();
    // The caption matches no set of the form. The table has to be passed over without an error,
    // while the update around it still takes place.
    const auto answer = FormDataOf(QStringLiteral(R"([{"tableCaption":"无此表","fieldList":["f1"],"valueList":[["x"]]}])"));
    Log.clear();

    EXPECT_NO_THROW(Filler.UpdateByDeltaData(*answer));

    // Exactly one pair of brackets reaches the detail, so the answer is applied in a single
    // update.
    EXPECT_EQ(Log.filter(QRegularExpression("^(BeginUpdate|EndUpdate)$")), (QStringList{"BeginUpdate", "EndUpdate"}));
}

TEST_F(TUserFormFillerTest, form_data_holds_every_table_with_its_hidden_rows)
{
    Open();
    // The record gets a value before it is hidden. One row is expected: the hidden record counts
    // because it has content, while the blank ones add none.
    SetText(Record(VertSet(), 1), Field(VertSet(), u"商品"), QStringLiteral("hidden"));
    Record(VertSet(), 1).SetVisible(false);
    TOrviDataTableList data(TOrviDataTableList::TOwnership::Own);

    Filler.BuildFormData(data);

    EXPECT_EQ(Captions(data), (QStringList{"销售订单", "订单明细", "收款计划"}));
    EXPECT_EQ(data.GetItem(1)->GetDataRowCount(), 1);
}

TEST_F(TUserFormFillerTest, a_source_table_needs_a_name)
{
    Open();
    SetText(Record(VertSet(), 1), Field(VertSet(), u"商品"), QStringLiteral("hidden"));
    Record(VertSet(), 1).SetVisible(false);

    // An empty name is refused with a message instead of giving an empty table.
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { Filler.BuildSrcDataTable(QString(), false); }),
              "获取本表单数据源时，数据源名为空");
    // The flag decides about hidden records: without it the only filled record is left out and 0
    // rows remain, with it there is 1.
    EXPECT_EQ(Filler.BuildSrcDataTable(VertSet().GetBizClassName(), false)->GetDataRowCount(), 0);
    EXPECT_EQ(Filler.BuildSrcDataTable(VertSet().GetBizClassName(), true)->GetDataRowCount(), 1);
}

// Contexts.

TEST_F(TUserFormFillerTest, a_context_binds_the_trigger_row_and_the_client_script_functions)
{
    // Set before Open, so that the script is part of the template when the filler is initialised.
    Template->SetClientScriptJo(plat::TJsonNode::Parse(QStringLiteral(R"([{"script":"function twice(a){return a*2}"}])")));
    Open();
    Filler.RenderFormData(*FixtureFormData("sales_order.form.json"), true, false);

    const TspRef<IOrviCodeBlockContext> context = Filler.CreateExceuteContext(&Record(VertSet(), 1),
                                                                              Field(VertSet(), u"数量"));

    TGxFormulaNameList &names = context->GetScriptEngine().Names();
    // Receives the position of the name that was found and is meaningful only after Find has
    // returned true.
    std::int32_t index = -1;
    ASSERT_TRUE(names.Find(VertSet().GetPath(), index));
    // The path of the detail set is bound to the record that triggered the event, not to the whole
    // set, so expressions on that path read this one row.
    auto *row = dynamic_cast<TOrviBizObject *>(names.GetItem(index)->Value().VObject);
    ASSERT_EQ(row, &Record(VertSet(), 1));
    TGxFormulaValue quantity;
    ASSERT_TRUE(row->FindPropValue(QStringLiteral("数量"), quantity));
    // The second row of the fixture is 鼠标 with the quantity 4, which tells it apart from the other
    // rows.
    EXPECT_EQ(TOrviPropValueConvert::ToStr(quantity), "4");
    // The function comes from the template's client script, and 21 * 2 gives 42.
    EXPECT_EQ(context->CalcInt(QStringLiteral("twice(21)")), 42);
    EXPECT_EQ(context->GetTriggerBizObject(), &Record(VertSet(), 1));
    // The name for the event arguments exists only when arguments were passed, as in the test
    // further below.
    EXPECT_FALSE(names.Find(QStringLiteral("事件参数"), index));
}

TEST_F(TUserFormFillerTest, a_context_evaluates_the_master_and_the_trigger_record_under_the_form)
{
    Open();
    Filler.RenderFormData(*FixtureFormData("sales_order.form.json"), true, false);

    const TspRef<IOrviCodeBlockContext> context = Filler.CreateExceuteContext(&Record(VertSet(), 1),
                                                                              Field(VertSet(), u"数量"));

    // The path names the table without a row; the trigger record fills the gap. Record 1 thus
    // gives 4 and 鼠标, while 客户 is read from the master.
    EXPECT_EQ(context->CalcInt(QStringLiteral("本表单.订单明细.数量")), 4);
    EXPECT_EQ(context->CalcString(QStringLiteral("本表单.订单明细.商品")), "鼠标");
    EXPECT_EQ(context->CalcString(QStringLiteral("本表单.客户")), "华为");
}

TEST_F(TUserFormFillerTest, a_context_keeps_its_own_copy_of_the_arguments_reachable_as_event_arguments)
{
    Open();
    // The arguments live on the stack of the caller, so a context that outlives the call needs a
    // copy of its own.
    TOrviValueChangedEventArgs args(&VertSet(), Field(VertSet(), u"数量"), &Record(VertSet(), 0));

    const TspRef<IOrviCodeBlockContext> context = Filler.CreateExceuteContext(&args);

    EXPECT_NE(context->GetEventArgs(), &args);
    // The trigger field is taken from the arguments, as none is passed separately here.
    EXPECT_EQ(context->GetTriggerBizField(), Field(VertSet(), u"数量"));
    std::int32_t index = -1;
    EXPECT_TRUE(context->GetScriptEngine().Names().Find(QStringLiteral("事件参数"), index));
}

TEST_F(TUserFormFillerTest, the_table_select_function_answers_the_selected_record)
{
    Open();
    Grid.SetCurCol(1);
    // The cursor is placed by the record's row in the grid, which is what the detail's selection
    // is derived from. The master answers its one record wherever the cursor stands, and an
    // unknown name answers null.
    Grid.SetCurRow(Record(VertSet(), 1).SrcPos());

    EXPECT_EQ(Filler.GetSelectBizObject(MasterSet().GetBizClassName()), &Master());
    EXPECT_EQ(Filler.GetSelectBizObject(VertSet().GetBizClassName()), &Record(VertSet(), 1));
    EXPECT_EQ(Filler.GetSelectBizObject(QStringLiteral("无此表")), nullptr);
}

// Column habits: 订单明细 alone on its grid "detail".

class TColumnHabitTest : public TUserFormFillerTest
{
protected:
    void SetUp() override
    {
        TUserFormFillerTest::SetUp();
        // The name "detail" has to agree in four places: the grid object, the sheet, the table and
        // each of its fields. All of it is set before Open, since the sets are built on their
        // grids there.
        DetailGrid.setObjectName(QStringLiteral("detail"));
        DetailGrid.SetColCount(7);
        DetailGrid.SetRowCount(14);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "detail", "detail"))->SetGrid(&DetailGrid);
        Vert().GridName = QStringLiteral("detail");
        for (int i = 0; i < Vert().Count(); ++i)
            Vert().Items(i)->SetGridName(QStringLiteral("detail"));
    }
    QString HabitFolder() const
    {
        return TOrviUserFormListHabit::GetFormListHabitFolderPath(*Page.CreateSessionInfo(), fhtForm);
    }
    QString HabitFile(const QString &AName) const
    {
        // Asks the same helper that defines the file's place, with a session from the fixture's
        // page, so the tests hold no path of their own.
        return TOrviUserFormListHabit::GetFormListHabitFile(*Page.CreateSessionInfo(), AName, fhtForm);
    }
    // Every file below the data folder whose name holds ANamePart.
    static QStringList FilesNamed(const QString &ANamePart)
    {
        // Searches the whole data folder and not just the habit folder, so that a file written to
        // the wrong place is found as well.
        QStringList files;
        QDirIterator it(qEnvironmentVariable("XDG_DATA_HOME"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (QFileInfo(file).fileName().contains(ANamePart))
                files << file;
        }
        return files;
    }

    TOrviDataGrid DetailGrid;
};

TEST_F(TColumnHabitTest, moving_a_column_writes_the_form_habit_of_the_table)
{
    Open();
    // The habit is named after the template and the table caption, joined by an underscore:
    // 销售订单_订单明细.
    const QString file = HabitFile(QStringLiteral("销售订单_订单明细"));
    // A file left by an earlier run would make the check below pass for nothing. It is removed
    // again before the width change and at the end for the same reason.
    QFile::remove(file);

    Filler.DoVertBizColMoved(&VertSet(), nullptr);

    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    QFile::remove(file);
    Filler.DoVertBizColWidthChanged(&VertSet(), nullptr, 80);
    EXPECT_TRUE(QFile::exists(file));
    QFile::remove(file);
}

TEST_F(TColumnHabitTest, moving_or_sizing_a_column_of_the_grid_writes_the_form_habit_of_the_table)
{
    Open();
    const QString file = HabitFile(QStringLiteral("销售订单_订单明细"));
    QFile::remove(file);

    // Uses the grid itself, so the test covers the way from the grid through the set's hooks to
    // the filler, which the direct calls above leave out.
    DetailGrid.MoveCol(2, 1);

    EXPECT_TRUE(DetailGrid.Options().Contains(goColMoving));
    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    QFile::remove(file);
    // Ten more than the present width, so that it is a real change.
    DetailGrid.SetColWidths(2, DetailGrid.GetColWidths(2) + 10);
    EXPECT_TRUE(QFile::exists(file));
    QFile::remove(file);
}

TEST_F(TColumnHabitTest, a_template_name_that_climbs_out_stays_inside_the_habit_folder)
{
    // Taken literally in a path, this name would lead two folders up from the habit folder.
    Template->SetName(QStringLiteral("../../x"));
    Open();

    Filler.DoVertBizColMoved(&VertSet(), nullptr);

    for (const QString &file : FilesNamed(QStringLiteral("订单明细")))
        EXPECT_TRUE(file.startsWith(HabitFolder())) << file.toStdString();
}

TEST_F(TColumnHabitTest, an_updating_set_writes_nothing)
{
    Open();
    const QString file = HabitFile(QStringLiteral("销售订单_订单明细"));
    QFile::remove(file);

    // Changes made while a set is updating come from the program and not from the user's hand, so
    // the column move in this bracket must not be stored as a habit.
    VertSet().BeginUpdate();
    Filler.DoVertBizColMoved(&VertSet(), nullptr);
    VertSet().EndUpdate();

    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TUserFormFillerTest, a_table_sharing_its_grid_keeps_its_columns_in_place)
{
    Open();

    // The grid serves more than one table here, so its columns do not belong to the detail alone:
    // moving is off and neither column hook is set.
    EXPECT_FALSE(Grid.Options().Contains(goColMoving));
    EXPECT_FALSE(VertSet().OnBizColMoved);
    EXPECT_FALSE(VertSet().OnBizColWidthChanged);
}

TEST_F(TUserFormFillerTest, a_table_sharing_its_grid_writes_no_habit)
{
    Open();
    const QString file = TOrviUserFormListHabit::GetFormListHabitFile(*Page.CreateSessionInfo(),
                                                                      QStringLiteral("销售订单_订单明细"), fhtForm);
    QFile::remove(file);

    // Calls the handler directly although it is not hooked, which shows that the handler checks
    // the shared grid on its own.
    Filler.DoVertBizColMoved(&VertSet(), nullptr);

    EXPECT_FALSE(QFile::exists(file));
}

// Cross tables: the region sales form.

class TCrossFillerTest : public crosstabletest::TCrossTableTest
{
protected:
    // Hides the base fixture's Open, which builds the sets, and hooks the filler afterwards in the
    // same order as for the sales order. No analyser is given.
    void Open()
    {
        TCrossTableTest::Open();
        Filler.InitBizFormParam(&View, &Struct, nullptr, nullptr);
        Filler.InitBizTable(Manager.get());
        Filler.Init();
    }

    TFillerTestView View;
    QWidget LayoutParent;
    TOrviUserFormLayout Layout{&LayoutParent};
    TOrviUserFormFiller Filler{&Layout};
};

TEST_F(TCrossFillerTest, an_extendable_cross_table_gets_one_empty_row_heading)
{
    Open();

    Filler.RenderFormData(*FixtureFormData("region_sales.form.json"), true, false);

    // Two row headings come from the data and one empty heading is added behind them, which makes
    // 3.
    ASSERT_EQ(Rows().GetObjectCount(), 3);
    EXPECT_EQ(Rows().GetBizObject(0)->GetCell(0)->AsString(), "华东");
    EXPECT_TRUE(Rows().Last()->IsEmpty(true));
}

TEST_F(TCrossFillerTest, a_failing_loader_ends_its_load_and_the_managers_update)
{
    Open();
    // The data has f1 and f3 but lacks f2, the column of one of the two headings, so the loader
    // cannot place the value and raises.
    const auto data = FormDataOf(QStringLiteral(R"([{"tableCaption":"销售矩阵","fieldList":["f1","f3"],"valueList":[[1,"一月"]]}])"));

    // The helper answers a text starting with "(nothing" when no exception came, so this only
    // demands that one was raised and leaves its wording open.
    EXPECT_FALSE(quilltest::RaisedMessage<EOrviException>([&] { Filler.RenderFormData(*data, true, false); })
                     .startsWith("(nothing"));

    EXPECT_FALSE(Cross().IsLoading());
    // The update spans all sets of the manager, so each has to be released, not just the one that
    // failed.
    for (int i = 0; i < Manager->GetCount(); ++i)
        EXPECT_FALSE(Manager->GetBizObjectSet(i)->IsUpdating()) << i;
}

TEST_F(TCrossFillerTest, a_save_writes_the_cross_table_through_its_own_saver)
{
    Open();
    Filler.RenderFormData(*FixtureFormData("region_sales.form.json"), true, false);
    // Changes a single crossing, which is why the saved table is expected to have one row below.
    At(0, 0).GetCell(0)->SetAsString(QStringLiteral("11"));
    TOrviFormDataTableList deltas;

    Filler.SaveChangedData(deltas);

    EXPECT_EQ(Captions(deltas), (QStringList{"区域销售", "销售矩阵"}));
    // One row per crossing, carrying both headings.
    const TOrviDataTable &cross = *deltas.GetItem(1);
    EXPECT_GE(cross.FindDataColumnIndex(QStringLiteral("f2")), 0);
    EXPECT_GE(cross.FindDataColumnIndex(QStringLiteral("f3")), 0);
    EXPECT_EQ(cross.GetDataRowCount(), 1);
}

TEST_F(TCrossFillerTest, form_data_leaves_the_cross_table_out)
{
    Open();
    TOrviDataTableList data(TOrviDataTableList::TOwnership::Own);

    Filler.BuildFormData(data);

    // Unlike a save, which writes both tables, the form data holds the master alone.
    EXPECT_EQ(Captions(data), QStringList{"区域销售"});
}

// A tree table: the department tree, rendered from three rows that chain
// 总部, 销售部 and 华东区.

class TUserFormFillerTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        Templ->ReadFromJsonStr(QString::fromUtf8(crosstabletest::FixtureBytes("dept_tree.template.json")));
        // Ties the table and each of its fields to the grid "main" before the manager is
        // initialised, since that is where set and grid are brought together.
        TOrviTableMap &table = *Templ->TableMaps().Items(0);
        table.GridName = QStringLiteral("main");
        for (int i = 0; i < table.Count(); ++i)
            table.Items(i)->SetGridName(QStringLiteral("main"));
        Tree.setObjectName(QStringLiteral("main"));
        Tree.SetColCount(4);
        Tree.SetRowCount(2);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&Tree);
        TemplStruct.InitTemplate(Templ.get());
        Manager.Init(TOrviBizPageService(), &TemplStruct, nullptr, &Sheets);
        // No analyser and no further helper is passed; rendering a tree works without them.
        Filler.InitBizFormParam(&View, &TemplStruct, nullptr, nullptr);
        Filler.InitBizTable(&Manager);
        Filler.Init();
    }
    TOrviVertExBizTable &Set() { return dynamic_cast<TOrviVertExBizTable &>(*Manager.GetBizObjectSet(0)); }

    // Template, grid and sheets are declared before the manager and the filler that use them, so
    // they are destroyed after them.
    std::unique_ptr<TOrviUserTemplate> Templ = std::make_unique<TOrviUserTemplate>();
    TVornTreeGrid Tree;
    TOrviSheetInfoList Sheets;
    TOrviFormCustomTemplateStruct TemplStruct;
    QWidget Parent;
    TOrviUserFormBizTableManager Manager{&Parent};
    TFillerTestView View;
    TOrviUserFormLayout Layout{&Parent};
    TOrviUserFormFiller Filler{&Layout};
    // The third column holds the key of the parent: 1 has none, 2 lies under 1 and 3 under 2, so
    // the rows form one chain and already stand in tree order.
    const std::unique_ptr<TOrviFormDataTableList> Data = FormDataOf(QStringLiteral(
        R"([{"tableCaption":"部门","fieldList":["f1","f2","f3"],"valueList":[["1","总部",""],["2","销售部","1"],["3","华东区","2"]]}])"));
};

TEST_F(TUserFormFillerTreeTest, a_tree_table_gets_no_trailing_empty_record)
{
    Filler.RenderFormData(*Data, true, false);

    // Confirms that the set really is a tree; a flat extendable table would have ended with a
    // fourth, empty record.
    ASSERT_TRUE(Set().IsTreeStruct());
    EXPECT_EQ(Set().GetObjectCount(), 3);
}

TEST_F(TUserFormFillerTreeTest, each_record_of_a_tree_table_is_bound_to_its_row_in_tree_order)
{
    Filler.RenderFormData(*Data, true, false);

    const TOrviDataTable &rows = *Data->Find(QStringLiteral("部门"));
    ASSERT_EQ(Set().GetObjectCount(), rows.GetDataRowCount());
    for (int i = 0; i < rows.GetDataRowCount(); ++i) {
        SCOPED_TRACE(i);
        // The record must point at the very row of the data, not at an equal one. As the rows
        // already stand in tree order, index i fits both sides, and the record order counts from
        // 1.
        EXPECT_EQ(Set().GetBizObject(i)->Data, rows.DataRows(i));
        EXPECT_EQ(Set().GetBizObject(i)->GetRecOrder(), i + 1);
    }
}

// The edit change trigger.

TEST(TOrviEditChangeTriggerTest, typing_in_a_burst_fires_once_with_the_last_text_and_logs_it)
{
    // Listens to the info level only, given as a bit mask, and has to exist before the trigger
    // writes its line.
    const quilltest::TProcessLog log(1 << int(TLogLevel::Info));
    TOrviEditChangeTrigger trigger;
    // Wide enough that a busy machine's 30 ms pauses stay inside it.
    trigger.SetInterval(300);
    QStringList fired;
    trigger.OnTriggerEvent = [&](TOrviEditChangeTrigger *ASender, const QString &AText) {
        EXPECT_EQ(ASender, &trigger);
        fired << AText;
    };
    // Waits for a condition that never holds, which spins the event loop for 30 ms. Timers keep
    // running meanwhile, so a trigger that did not restart its wait could fire here.
    const auto pause = [] { quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(30)); };

    trigger.EditChange(QStringLiteral("a"));
    pause();
    trigger.EditChange(QStringLiteral("ab"));
    pause();
    trigger.EditChange(QStringLiteral("abc"));

    EXPECT_TRUE(quilltest::WaitFor([&] { return !fired.isEmpty(); }));
    // Waits longer than the interval of 300 ms, so a second firing would have shown up before the
    // count is checked.
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(fired, QStringList{"abc"});
    EXPECT_TRUE(quilltest::TProcessLog::Text().contains("edt Text: abc"));
}

TEST(TOrviEditChangeTriggerTest, a_new_interval_reaches_the_running_timer)
{
    TOrviEditChangeTrigger trigger;
    EXPECT_EQ(trigger.Interval(), 100);
    // The timer does not exist until the first change of text, so an interval set before that has
    // to be kept by the trigger itself.
    EXPECT_EQ(trigger.StartTimer(), nullptr);

    trigger.EditChange(QStringLiteral("a"));
    // Set while the timer is already running with 100 ms; the new value must reach that timer
    // without stopping it.
    trigger.SetInterval(5000);

    ASSERT_NE(trigger.StartTimer(), nullptr);
    EXPECT_EQ(trigger.StartTimer()->interval(), 5000);
    EXPECT_TRUE(trigger.StartTimer()->isActive());
}

} // namespace OrviUserFormFiller_test
