/*
 * Checks how the form filler reacts to the data spec of a field: drop lists, the popup that opens
 * on typing, and the list and tree dialogs behind a cell button. A test first rewrites the form
 * template and the server's list reply through OpenWithSpec, then calls the filler's event
 * methods, directly or by Type and ClickButton. The outcome is read from the combo items, cell
 * values, postils, dialog texts and the requests the server has logged. Those requests add up, so
 * the server is reset before the action whose requests are counted.
 */
#include "OrviUserFormFiller.h"

#include "../../view/tests/UserFormPageFixture.h"
#include "DataListSelectBaseView.h"
#include "DataListSelectExView.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviComboItems.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviEditChangeTrigger.h"
#include "OrviGridCell.h"
#include "OrviModalForm.h"
#include "OrviPopupMenuView.h"
#include "OrviUserFormController.h"
#include "OrviVertExBizTable.h"
#include "QuillTest.h"
#include "TreeDataListSelectView.h"

#include <Exception.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <chrono>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormFillerDataSpec_test {

using OrviUserFormFiller::TOrviUserFormFiller;

// The items a drop-down receives, an empty one as "".
class TRecordingComboItems : public TOrviComboItems
{
public:
    // The seed item and the count of -1 reveal whether the filler touched the list at all: Clear
    // removes the seed, so finding it afterwards means that Clear was not called.
    QStringList Items{QStringLiteral("(never cleared)")};
    int Count = -1;

    void SetDropItemCount(int AValue) override { Count = AValue; }
    void Add(const QString &AItem, const QString &) override { Items << AItem; }
    void Clear() override { Items.clear(); }
};

// Form 5001 of the local server in a user form view. 客户 is bound to the
// list select 客户列表, which fills 联系人; each test edits the template
// the form arrives with. Dialogs are answered through the modal hook:
// list and tree selections by OnList and OnTree, every other dialog's
// texts are kept in Shown.
class UserFormFillerDataSpecTest : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    void SetUp() override
    {
        TUserFormPageFixture::SetUp();
        FServer.Reset();
        // The hook captures this, so it must not outlive the fixture; TearDown takes it out first.
        SetShowModalForm([this](QDialog &AForm) { return AnswerModal(AForm); });
    }
    void TearDown() override
    {
        // The order matters: the hook goes first because it points into this fixture, then the
        // view, then the objects whose deletion was put off with deleteLater, all before the base
        // class tears down its own part.
        SetShowModalForm({});
        FView.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TUserFormPageFixture::TearDown();
    }

    int AnswerModal(QDialog &AForm)
    {
        // A tree or list dialog is answered here only when the test has set its handler. Without
        // one it falls through and is recorded like a message box, so an unexpected selection
        // dialog shows up in Shown.
        if (auto *tree = qobject_cast<TTreeDataListSelectView *>(&AForm); tree && OnTree)
            return OnTree(*tree);
        if (auto *list = qobject_cast<TDataListSelectBaseView *>(&AForm); list && OnList)
            return OnList(*list);
        QStringList texts;
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            texts << label->text();
        for (const QPlainTextEdit *edit : AForm.findChildren<QPlainTextEdit *>())
            texts << edit->toPlainText();
        // One entry for each dialog, its label texts before its edit texts. The 0 returned below
        // is QDialog::Rejected, so a recorded dialog counts as cancelled.
        Shown << texts.join(u'|');
        return 0;
    }

    // Opens the form, the field of that caption of the master table given
    // the data spec ASpec (JSON) and AFieldKeys, the list interfaces the
    // fields and rows of AList (JSON, when given).
    void OpenWithSpec(const QString &AField, const QString &ASpec, const QString &AFieldKeys = {},
                      const QString &AList = {})
    {
        // No keys given means an empty object, so that the loop over its members below simply has
        // nothing to set.
        const plat::JsonPtr keys = plat::TJsonNode::Parse(AFieldKeys.isEmpty() ? QStringLiteral("{}") : AFieldKeys);
        OpenEdited([&](const plat::JsonPtr &AForm) {
            // Only the first table of the template is edited. A caption that matches none of its
            // fields changes nothing and raises no error here, so a misspelt AField leaves the
            // form as it arrived.
            const plat::JsonPtr fields =
                AForm->Get("classInfo")->Get("tableMapList")->At(0)->Get("fieldMapList");
            for (const plat::JsonPtr &field : fields->Elements()) {
                if (field->GetString("caption") != AField)
                    continue;
                if (!ASpec.isEmpty())
                    field->Set("dataSpec", plat::TJsonNode::Parse(ASpec));
                // The keys are set after the spec, so a dataSpec among AFieldKeys would replace
                // ASpec.
                for (const plat::TJsonMember &member : keys->Members())
                    field->Set(member.Key, member.Value);
            }
        });
        // Events left over from opening run before the reset, which keeps their requests out of
        // what Runs counts later. The list reply is hooked only after the reset, and a test that
        // resets again hooks it again if it still needs it. The JSON is percent-encoded because it
        // travels inside a query string.
        QCoreApplication::processEvents();
        FServer.Reset();
        if (!AList.isEmpty())
            Hook(QStringLiteral("listInterface=") + QString::fromLatin1(QUrl::toPercentEncoding(AList)));
    }
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/datainterfaces?") + AQuery); }

    TOrviUserFormFiller &Filler() const { return FView->FormController().FormFiller(); }
    TOrviUserFormBizObjectSet &Master() const { return Set(QStringLiteral("销售订单")); }
    TOrviBizObject &Record() const { return *Master().GetBizObject(0); }
    TOrviBizField *Field(const QString &ACaption) const { return Record().FieldList().FindByCaption(ACaption); }
    QString Value(const QString &ACaption) const { return Cell(QStringLiteral("销售订单"), 0, ACaption).AsString(); }

    // Typed into the field as the grid's editor reports it.
    void Type(const QString &ACaption, const QString &AText)
    {
        Filler().DoObserverBizCellEditChanged(&Master(), &Record(), Field(ACaption), AText);
    }
    // The popup once its first rows show.
    TDataListSelectExView *ShownPopup() const
    {
        // The result of the wait is not looked at: after 20 seconds the method returns whatever
        // the filler holds, which may be null, so callers assert on the pointer before using it.
        quilltest::WaitFor([this] {
            TDataListSelectExView *popup = Filler().ListSelectPrompter();
            return popup && popup->Popuper() && popup->Popuper()->isVisible();
        }, std::chrono::seconds(20));
        return Filler().ListSelectPrompter();
    }
    // The query bodies posted to an interface since the last reset.
    QList<plat::JsonPtr> Runs(const QString &AInterface) const
    {
        QList<plat::JsonPtr> bodies;
        for (const plat::JsonPtr &request : FServer.Requests()) {
            // The path is matched by substring, so AInterface has to be distinctive: func_list2
            // would also count requests to a func_list20.
            if (request->GetString("method") != u"POST" || !request->GetString("path").contains(AInterface))
                continue;
            // A POST without a queryParams part still adds an empty object, so the size of the
            // result equals the number of matching requests.
            plat::JsonPtr body;
            for (const plat::JsonPtr &part : request->Get("parts")->Elements())
                if (part->GetString("name") == u"queryParams")
                    body = plat::TJsonNode::Parse(part->GetString("text"));
            bodies << (body ? body : plat::TJsonNode::Object());
        }
        return bodies;
    }
    void DrainTasks() const
    {
        // Several rounds, so that a task queued by another task gets its turn as well.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The button of the field, as its queued task runs it.
    void ClickButton(const QString &ACaption)
    {
        // Calling the filler directly skips the task queue, so an exception reaches the test
        // itself and can be caught there.
        Filler().ExecuteCellButton(&Master(), &Record(), Field(ACaption));
    }
    QString Postil(const QString &ACaption) const
    {
        TGxCell *cell = nullptr;
        // The cast to a reference throws if the cell is no grid cell. A grid cell that has no cell
        // in the grid yet gives a marker text instead, so a failed comparison tells the two cases
        // apart from an empty postil.
        auto &gridCell = dynamic_cast<TOrviGridCell &>(Cell(QStringLiteral("销售订单"), 0, ACaption));
        return gridCell.TryGetCell(cell) ? cell->Postil() : QStringLiteral("(no cell)");
    }

    // 客户列表 with the customers' names and contacts, both searched.
    static inline const QString Customers =
        QStringLiteral(R"({"fieldList":[{"name":"name","caption":"名称","isSupportFuzzySearch":true},)"
                       R"({"name":"contact","caption":"联系人","isSupportFuzzySearch":true}],)"
                       R"("rowList":[["abx","Ann"],["aby","Bob"],["zz","Zoe"]]})");
    // The %1 must be replaced through arg before parsing, by an empty string or by further JSON
    // members that start with a comma, such as ,"restricted":true. The fill list copies 联系人 of the
    // chosen row into the field of the same caption, which is how the tests see that a choice was
    // applied.
    static inline const QString TypedCustomer =
        QStringLiteral(R"({"type":"templateFunction","templateId":"self","templateName":"销售订单",)"
                       R"("functionName":"func_list2","functionCaption":"客户列表","functionType":3,"version":2,)"
                       R"("inputMode":["keyboard","dialogSelect"]%1,)"
                       R"("fillConfig":{"destTableFuncType":"update","destTable":"销售订单","customFillList":[)"
                       R"({"srcExpression":"数据源.联系人","destFieldCaption":"联系人","assignType":"value"}]}})");
    // Takes extra members through %1 in the same way as TypedCustomer.
    static inline const QString PayDropList =
        QStringLiteral(R"({"type":"templateFunction","templateId":"0","functionName":"func_singlelist1",)"
                       R"("functionCaption":"付款方式","functionType":2,"version":2%1})");
    // The dropDownCount of 8 is what the drop-down is expected to receive, although the list holds
    // just two values.
    static inline const QString AB = QStringLiteral(
        R"({"fixedValueList":{"keyList":["",""],"valueList":["A","B"]},"dropDownCount":8})");

    std::function<int(TTreeDataListSelectView &)> OnTree;
    std::function<int(TDataListSelectBaseView &)> OnList;
    QStringList Shown;
};

} // namespace OrviUserFormFillerDataSpec_test

using namespace OrviUserFormFillerDataSpec_test;

TEST_F(UserFormFillerDataSpecTest, a_drop_list_gives_its_values_after_an_empty_item_unless_the_field_must_be_filled)
{
    struct TCase
    {
        const char *FieldKeys;
        QStringList Items;
    };
    // Both cases open the form anew, and OpenWithSpec resets the server, so the single expected
    // request is counted per case. The optional field gets three items, the empty one first; the
    // mustFill field gets only A and B.
    for (const TCase &c : {TCase{"{}", {"", "A", "B"}}, TCase{R"({"mustFill":true})", {"A", "B"}}}) {
        SCOPED_TRACE(c.FieldKeys);
        OpenWithSpec(QStringLiteral("客户"), PayDropList.arg(QString()), QString::fromLatin1(c.FieldKeys), AB);
        TRecordingComboItems items;

        Filler().DoGetCellComboItems(&Master(), &Record(), items, Field(QStringLiteral("客户")));

        EXPECT_EQ(items.Items, c.Items);
        EXPECT_EQ(items.Count, 8);
        EXPECT_EQ(Runs(QStringLiteral("func_singlelist1")).size(), 1);
    }
}

TEST_F(UserFormFillerDataSpecTest, a_field_that_cannot_be_edited_asks_for_no_items)
{
    OpenWithSpec(QStringLiteral("客户"), PayDropList.arg(QString()), QStringLiteral(R"({"editable":false})"), AB);
    TRecordingComboItems items;

    Filler().DoGetCellComboItems(&Master(), &Record(), items, Field(QStringLiteral("客户")));

    // The seed item is still there, so the list was not even cleared, which is stricter than
    // finding that nothing was added.
    EXPECT_EQ(items.Items, QStringList{QStringLiteral("(never cleared)")});
    EXPECT_TRUE(Runs(QStringLiteral("func_singlelist1")).isEmpty());
}

TEST_F(UserFormFillerDataSpecTest, a_binding_sends_the_bound_value_as_a_parameter_of_the_drop_list)
{
    OpenWithSpec(QStringLiteral("客户"),
                 PayDropList.arg(QStringLiteral(R"(,"paramBindList":[{"param":"客户","value":"本表单.客户"}])")), {},
                 AB);
    Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户")).SetAsString(QStringLiteral("ACME"));
    // Resetting after the cell is written drops any request the edit itself caused, so that
    // exactly one run remains to be examined.
    FServer.Reset();
    Hook(QStringLiteral("listInterface=") + QString::fromLatin1(QUrl::toPercentEncoding(AB)));
    TRecordingComboItems items;

    Filler().DoGetCellComboItems(&Master(), &Record(), items, Field(QStringLiteral("客户")));

    const QList<plat::JsonPtr> runs = Runs(QStringLiteral("func_singlelist1"));
    ASSERT_EQ(runs.size(), 1);
    // The value 本表单.客户 is resolved to the cell's current text, ACME, and sent under the
    // parameter's name. The comparison is on JSON text, so the order of the members matters too.
    EXPECT_EQ(runs[0]->Get("paramList")->AsJson(), QStringLiteral(R"([{"param":"客户","value":"ACME"}])"));
}

TEST_F(UserFormFillerDataSpecTest, an_empty_bound_parameter_notes_its_cell_and_asks_nothing)
{
    OpenWithSpec(QStringLiteral("客户"),
                 PayDropList.arg(QStringLiteral(
                     R"(,"paramBindList":[{"param":"客户","value":"本表单.客户","mustFill":true}])")),
                 {}, AB);
    Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户")).SetAsString(QString());
    FServer.Reset();
    TRecordingComboItems items;

    Filler().DoGetCellComboItems(&Master(), &Record(), items, Field(QStringLiteral("客户")));
    // Queued work is finished first, so that the postil is in place and the checks for no dialog
    // and no request also cover what a task might do later.
    DrainTasks();

    EXPECT_EQ(Postil(QStringLiteral("客户")), QStringLiteral("客户值为空,请检查!"));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    EXPECT_TRUE(Runs(QStringLiteral("func_singlelist1")).isEmpty());
}

TEST_F(UserFormFillerDataSpecTest, typing_opens_one_popup_after_the_pause_and_later_typing_filters_it)
{
    OpenWithSpec(QStringLiteral("客户"), TypedCustomer.arg(QString()), {}, Customers);

    // Both texts are typed before the test starts to wait, so they fall within one pause: a single
    // request goes out, and it carries the later text, "ab".
    Type(QStringLiteral("客户"), QStringLiteral("a"));
    Type(QStringLiteral("客户"), QStringLiteral("ab"));
    TDataListSelectExView *popup = ShownPopup();

    ASSERT_NE(popup, nullptr);
    const QList<plat::JsonPtr> runs = Runs(QStringLiteral("func_list2"));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0]->GetString("fuzzySearch"), QStringLiteral("ab"));
    EXPECT_EQ(popup->VisibleRecordCount(), 2);

    // Going from "ab" to "abx" narrows the two visible rows to one. The popup pointer and the
    // request count checked below stay the same, so the narrowing happens in the open popup
    // without asking the server again.
    Type(QStringLiteral("客户"), QStringLiteral("abx"));
    ASSERT_TRUE(quilltest::WaitFor([&] { return popup->VisibleRecordCount() == 1; }, std::chrono::seconds(20)));

    EXPECT_EQ(Filler().ListSelectPrompter(), popup);
    EXPECT_EQ(Runs(QStringLiteral("func_list2")).size(), 1);
}

TEST_F(UserFormFillerDataSpecTest, a_row_chosen_in_the_popup_fills_the_fields_of_the_binding)
{
    OpenWithSpec(QStringLiteral("客户"), TypedCustomer.arg(QString()), {}, Customers);
    Type(QStringLiteral("客户"), QStringLiteral("ab"));
    TDataListSelectExView *popup = ShownPopup();
    ASSERT_NE(popup, nullptr);

    // The move selects the first row, abx with contact Ann. Without it OkSelect would close the
    // popup with no choice, the case of the next test.
    popup->MoveNext(false);
    popup->OkSelect();

    EXPECT_EQ(Value(QStringLiteral("联系人")), QStringLiteral("Ann")) << Shown.join(u'\n').toStdString();
    EXPECT_EQ(Filler().ListSelectPrompter(), nullptr);
}

TEST_F(UserFormFillerDataSpecTest, closing_the_popup_without_a_choice_moves_on_from_the_cell)
{
    OpenWithSpec(QStringLiteral("客户"), TypedCustomer.arg(QString()), {}, Customers);
    TGxCell *cell = nullptr;
    ASSERT_TRUE(dynamic_cast<TOrviGridCell &>(Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户"))).TryGetCell(cell));
    TGxCustomGrid &grid = cell->Grid();
    // The edited cell is made the current one first; otherwise the position compared at the end
    // could differ without the filler having moved at all.
    grid.SetCurCol(cell->GetCol());
    grid.SetCurRow(cell->GetRow());
    Type(QStringLiteral("客户"), QStringLiteral("zz"));
    TDataListSelectExView *popup = ShownPopup();
    ASSERT_NE(popup, nullptr);

    // No MoveNext comes before this, so no row is chosen and the popup closes empty-handed.
    popup->OkSelect();

    // Column and row are compared as one point, so a move in either direction passes. The test
    // does not fix which cell comes next.
    EXPECT_NE(QPoint(grid.CurCol(), grid.CurRow()), QPoint(cell->GetCol(), cell->GetRow()));
    EXPECT_EQ(Value(QStringLiteral("联系人")), QStringLiteral("张三"));
    EXPECT_EQ(Filler().ListSelectPrompter(), nullptr);
}

TEST_F(UserFormFillerDataSpecTest, another_record_becoming_current_closes_the_popup)
{
    OpenWithSpec(QStringLiteral("客户"), TypedCustomer.arg(QString()), {}, Customers);
    Type(QStringLiteral("客户"), QStringLiteral("ab"));
    // A QPointer becomes null when its object is destroyed, which lets the test tell a deleted
    // popup from one the filler has merely let go of.
    QPointer<TDataListSelectExView> popup = ShownPopup();
    ASSERT_TRUE(popup);

    Filler().DoBizObjectSelected(&Master(), &Record());
    // Deletions put off with deleteLater are sent explicitly, since no event loop returns within
    // the test to carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(Filler().ListSelectPrompter(), nullptr);
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(Value(QStringLiteral("联系人")), QStringLiteral("张三"));
}

TEST_F(UserFormFillerDataSpecTest, a_drop_down_closing_up_closes_the_popup_and_typing_opens_a_new_one)
{
    OpenWithSpec(QStringLiteral("客户"), TypedCustomer.arg(QString()), {}, Customers);
    Type(QStringLiteral("客户"), QStringLiteral("ab"));
    QPointer<TDataListSelectExView> popup = ShownPopup();
    ASSERT_TRUE(popup);

    // The drop-down is closed from its own side here, not through the filler or OkSelect, so the
    // filler has to notice it and drop the popup.
    popup->Popuper()->CloseUp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(Filler().ListSelectPrompter(), nullptr);
    Type(QStringLiteral("客户"), QStringLiteral("zz"));
    TDataListSelectExView *next = ShownPopup();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->VisibleRecordCount(), 1);
    // One request for each popup: the first for "ab", the second for "zz". The new popup does not
    // reuse the rows of the closed one.
    EXPECT_EQ(Runs(QStringLiteral("func_list2")).size(), 2);
}

TEST_F(UserFormFillerDataSpecTest, restricted_input_takes_a_text_only_that_the_open_popup_holds)
{
    OpenWithSpec(QStringLiteral("客户"), TypedCustomer.arg(QStringLiteral(R"(,"restricted":true)")), {}, Customers);
    const auto accepts = [this](const QString &AText) {
        // The flag starts as true, so a refusal can only come from the filler setting it to false.
        bool accept = true;
        Filler().DoObserverBizCellTextChanging(&Master(), &Record(), Field(QStringLiteral("客户")), AText, accept);
        return accept;
    };

    // With no popup open there are no rows to compare with, so even "ab", the beginning of two
    // names, is refused. Once the popup is open, "aby" is accepted as a name it holds, while "q"
    // occurs in none of the rows.
    EXPECT_FALSE(accepts(QStringLiteral("ab")));
    Type(QStringLiteral("客户"), QStringLiteral("ab"));
    ASSERT_NE(ShownPopup(), nullptr);
    EXPECT_TRUE(accepts(QStringLiteral("aby")));
    EXPECT_FALSE(accepts(QStringLiteral("q")));
}

TEST_F(UserFormFillerDataSpecTest, an_error_of_the_popups_bindings_is_shown_as_a_fuzzy_search_error)
{
    // The parameter is bound to 本表单.没有, which the filler cannot resolve. The search therefore
    // fails before a request is sent, as the empty list of runs confirms.
    OpenWithSpec(QStringLiteral("客户"),
                 TypedCustomer.arg(QStringLiteral(R"(,"paramBindList":[{"param":"p","value":"本表单.没有"}])")), {},
                 Customers);

    Type(QStringLiteral("客户"), QStringLiteral("ab"));
    // The search starts only after the typing pause, so the error comes later than Type returns
    // and has to be waited for. It arrives as a dialog, whose texts the modal hook puts into
    // Shown.
    ASSERT_TRUE(quilltest::WaitFor([this] { return !Shown.isEmpty(); }, std::chrono::seconds(20)));

    EXPECT_TRUE(Shown.join(u'\n').contains(QStringLiteral("模糊查询出错"))) << Shown.join(u'\n').toStdString();
    EXPECT_EQ(Filler().ListSelectPrompter(), nullptr);
    EXPECT_TRUE(Runs(QStringLiteral("func_list2")).isEmpty());
}

TEST_F(UserFormFillerDataSpecTest, a_list_select_button_on_a_drop_list_field_names_the_field_and_its_source)
{
    OpenWithSpec(QStringLiteral("客户"), PayDropList.arg(QString()), {}, AB);

    try {
        ClickButton(QStringLiteral("客户"));
        // Reached only when the click throws nothing; without this line the test would pass
        // silently in that case.
        ADD_FAILURE() << "no error";
    } catch (const Exception &E) {
        // The message is checked at both ends only, which leaves the wording of the source between
        // the brackets open.
        EXPECT_TRUE(E.Message().startsWith(QStringLiteral("数据项【客户】的填写规范【")))
            << E.Message().toStdString();
        EXPECT_TRUE(E.Message().endsWith(QStringLiteral("】不是列表选择, 请联系开发人员检查!")));
    }
}

TEST_F(UserFormFillerDataSpecTest, a_list_select_button_fills_the_fields_from_the_confirmed_row)
{
    OpenWithSpec(QStringLiteral("客户"), TypedCustomer.arg(QString()), {}, Customers);
    OnList = [](TDataListSelectBaseView &AView) {
        TOrviVertExBizTable &list = *AView.GetDataListSet();
        // A row number of the grid need not equal the index of a record, so the row is found by
        // the record it shows. Index 2 is the third customer, zz with contact Zoe. If no row
        // matched, the current row would stay and the contact expected below would differ.
        for (int row = 0; row < AView.gridListValue->RowCount(); ++row)
            if (list.GetCellBizObject(AView.gridListValue, 1, row) == list.GetBizObject(2))
                AView.gridListValue->SetCurRow(row);
        // The click sets the dialog's modal result, which is then handed back as the hook's
        // answer.
        AView.btnOK->click();
        return AView.GetModalResult();
    };

    ClickButton(QStringLiteral("客户"));

    EXPECT_EQ(Value(QStringLiteral("联系人")), QStringLiteral("Zoe")) << Shown.join(u'\n').toStdString();
}

TEST_F(UserFormFillerDataSpecTest, a_confirmed_tree_select_writes_the_caption_and_a_cancelled_one_nothing)
{
    // No list reply is passed, so none is hooked and the tree is filled from what the server gives
    // by itself.
    OpenWithSpec(QStringLiteral("客户"),
                 QStringLiteral(R"({"type":"templateFunction","templateId":"0","functionName":"func_tree1",)"
                                R"("functionCaption":"地区","functionType":4,"version":2})"));
    const auto choose = [](const QString &ACaption) {
        // The caption is captured by value: the handler runs when the dialog opens, long after the
        // temporary string passed to choose is gone.
        return [ACaption](TTreeDataListSelectView &AView) {
            TGxTree &tree = AView.treeGridValue->Tree();
            for (int index = 0; index < tree.Count(); ++index)
                if (AView.GetNodeText(*tree.Items(index)) == ACaption)
                    tree.Items(index)->SetChecked(true);
            AView.btnOK->click();
            return AView.GetModalResult();
        };
    };

    // Cancelling comes first, while the field still has the value the form arrived with, so an
    // unwanted write would show. The same open form is then used for the confirmed choice, which
    // replaces that value with the checked node's caption.
    OnTree = [](TTreeDataListSelectView &) { return 0; };
    ClickButton(QStringLiteral("客户"));
    EXPECT_EQ(Value(QStringLiteral("客户")), QStringLiteral("华为"));

    OnTree = choose(QStringLiteral("华南"));
    ClickButton(QStringLiteral("客户"));
    EXPECT_EQ(Value(QStringLiteral("客户")), QStringLiteral("华南"));
}
