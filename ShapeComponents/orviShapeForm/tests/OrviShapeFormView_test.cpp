/*
 * Opens form views on the answers of a test server and checks what they bind, show, upload and
 * report to the browser. Open gives a new view its page service and rules, fetches the form and
 * then lets InitView build the page. Form events arrive as lines in FLog, message boxes in FSpy
 * and window messages in FBrowser, so the tests read results there as well as from the controls.
 * FormPath picks a seeded form by template name and index.
 */
#include "OrviShapeFormView.h"

#include "../../../net/views/tests/BizViewTestBed.h"
#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "../../../net/views/tests/ShapeFormTestParts.h"
#include "OrviBizContentProcess.h"
#include "OrviBizField.h"
#include "OrviButton.h"
#include "OrviDrawPanel.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormShapeControl.h"
#include "OrviImage.h"
#include "OrviMessages.h"
#include "OrviNetResponse.h"
#include "OrviRangeForm.h"
#include "OrviShapeFormLayout.h"
#include "OrviShapeManager.h"
#include "OrviUserTemplate.h"
#include "ProgramResources.h"

#include "OrviResUtils.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolBar>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviShapeFormView_test {

using namespace netviewstest;

// A data cell holding a picture.
class TPictureData : public TspInterfacedObject, public IOrviData
{
public:
    TOrviVariant GetValue() override { return Value; }
    TspRef<IInterface> GetObjectValue() override { return Object; }
    void SetValue(const TOrviVariant &AValue) override { Value = AValue; }
    void SetObjectValue(const TspRef<IInterface> &AValue) override { Object = AValue; }
    void SetMonitor(IOrviDataMonitor *) override {}

    TOrviVariant Value;
    TspRef<IInterface> Object;
};

// The form's answer carries no rules; the server's serve.
class TTestShapeFormView : public TOrviShapeFormView
{
public:
    using TOrviShapeFormView::ApplyCatalogStyle;

    QString GetResourceRule(const QString &ARuleName) override { return Rules.GetRuleUrl(ARuleName); }
    // Open fills this from the fixture's view before InitView runs, so the rules are in place for
    // whatever the page fetches while it is built.
    TOrviResourceRule Rules;
};

class TShapeFormViewTest : public TBizViewTestBed
{
protected:
    void SetUp() override
    {
        TBizViewTestBed::SetUp();
        RegisterShapeFormLibraries();
        RegisterProgramResources();
        // The maker is a static setting and captures this fixture to reach FLog. TearDown
        // therefore has to clear it, or a view opened by a later test would write into a destroyed
        // list.
        TOrviBaseShapeFormView::SetEventAnalyserMaker(
            [this](TOrviBaseShapeFormView &) { return std::make_unique<TRecordingAnalyser>(FLog); });
        // Maps each template name to the list of its form ids; FormPath takes the id at the given
        // index from it.
        FForms = FServer.Get("/_test/shapeforms")->Get("forms");
    }
    void TearDown() override
    {
        TOrviBaseShapeFormView::SetEventAnalyserMaker({});
        TBizViewTestBed::TearDown();
    }

    // The AIndex-th seeded form of the template; the order form 1 names a
    // picture that is gone.
    QString FormPath(const QString &ATemplate, int AIndex = 0, const QString &AQuery = QString()) const
    {
        // AQuery is appended as it stands and must bring its own question mark, as in
        // "?permissions=update,p".
        return QStringLiteral("/app/%1/%2%3").arg(ATemplate, FForms->Get(ATemplate)->At(AIndex)->AsString(), AQuery);
    }
    std::unique_ptr<TTestShapeFormView> Open(const QString &APath)
    {
        auto view = std::make_unique<TTestShapeFormView>();
        view->InitPageService(FService);
        view->Rules = FView.Rules;
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), response);
        view->InitView(response, QString());
        return view;
    }
    template <class T = IOrviDBControl>
    static T *Control(TOrviShapeFormView &AView, const QString &AName)
    {
        // Null means either that no control has this name or that it has one of another class. The
        // privilege test uses the second case to show that edtCode is no button.
        return dynamic_cast<T *>(AView.ShapeRoot().FindByName(AName).get());
    }
    static TOrviBizCell *PhotoCell(TOrviShapeFormView &AView)
    {
        TOrviBizObject *record = AView.GetMainBizObjectSet()->GetBizObject(0);
        return record->GetCellByField(record->GetField(QStringLiteral("g6")));
    }
    // A business control of the picture field on a data cell that holds
    // APicture, as a picture control reports a user's choice.
    static void ChoosePicture(TOrviShapeFormView &AView, const QByteArray &APicture)
    {
        TOrviBizObject *record = AView.GetMainBizObjectSet()->GetBizObject(0);
        // The control gets a data cell of its own, apart from those on the panel, so no file
        // dialog or mouse work is needed to report a choice.
        const auto data = spNew<TPictureData>();
        Orvi_Form_ShapeControl::TOrviShapeControl control(&AView, record->GetField(QStringLiteral("g6")));
        control.InitCtrl(data.get(), nullptr);
        control.UpdateValue(record);
        // Set after UpdateValue and right before the report, so that nothing the record puts into
        // the data cell can take the picture's place.
        data->Object = OrviResUtils::MemoryStream(APicture).get();

        // The control ends with this function, so the upload and the write to the record have to
        // be finished when the call returns. The tests read the cell at once, without waiting.
        control.DataChanged(data.get());
    }
    // The kinds of the side-bar messages the browser got, in order.
    std::vector<std::uintptr_t> BarMessages() const
    {
        std::vector<std::uintptr_t> kinds;
        // Other messages are left out, so a test can compare the exact order of these two kinds.
        for (const TProxyMessage &message : FBrowser.Received())
            if (message.Kind == orviMsg::BarDesignMode || message.Kind == orviMsg::BarSkin)
                kinds.push_back(message.Kind);
        return kinds;
    }

    QStringList FLog;
    plat::JsonPtr FForms;
    // Keeps each message box as its title and text joined by "|", which is why a warning is looked
    // up as "警告|" and its text.
    TModalSpy FSpy;
};

} // namespace OrviShapeFormView_test

using namespace OrviShapeFormView_test;

TEST_F(TShapeFormViewTest, the_view_is_registered_for_its_content_type)
{
    // Registers of its own: the process's ones refuse a second registration.
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();
    // Runs even when an ASSERT below leaves the test early, and frees the registers in the reverse
    // order of their creation.
    const auto freeRegisters = qScopeGuard([] {
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
    });
    RegisterShapeFormView();

    const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(
        QStringLiteral("application/x-orvi-shapeform+json"));

    ASSERT_NE(viewClass, nullptr);
    EXPECT_EQ(viewClass->Name, QStringLiteral("OrviShapeFormView"));
    EXPECT_EQ(TOrviShapeFormView().GetFormViewClassID(), QStringLiteral("shapeFormView"));
}

TEST_F(TShapeFormViewTest, a_template_without_style_shows_the_about_document_only_when_named_about)
{
    const auto about = Open(FormPath("about"));
    const auto blank = Open(FormPath("图形空白"));

    EXPECT_GT(about->ShapeRoot().GetCount(), 0);
    EXPECT_EQ(blank->ShapeRoot().GetCount(), 0);
    // The yardstick is a view that was never opened: a template without a style must leave the
    // panel's document just as it was constructed.
    EXPECT_EQ(blank->DrawPanel().AsJson(), TOrviShapeFormView().DrawPanel().AsJson());
}

TEST_F(TShapeFormViewTest, the_style_file_binds_the_form_and_its_rows)
{
    const auto view = Open(FormPath("图形订单", 1));

    EXPECT_EQ(Control(*view, "edtCode")->GetValue().ToText(), QStringLiteral("SO0100"));
    EXPECT_EQ(Control(*view, "edtBig")->GetValue().ToText(), QStringLiteral("3000000000"));
    EXPECT_EQ(view->ShapeRoot().FindDataSource(QStringLiteral("tableDefine1"))->GetRowCount(), 2);
    // Opening alone has to raise this event; nothing was clicked yet.
    EXPECT_TRUE(FLog.contains(QStringLiteral("onOpenForm")));
}

TEST_F(TShapeFormViewTest, a_click_on_a_control_reaches_the_form_event_through_the_view)
{
    const auto view = Open(FormPath("图形订单", 1));
    view->resize(500, 400);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // Drops what opening the form logged, so the comparison below sees the click alone.
    FLog.clear();

    // A point in the panel's viewport that has to lie on btnAudit; moving the button in the seeded
    // style file breaks this test.
    QTest::mouseClick(view->DrawPanel().viewport(), Qt::LeftButton, {}, QPoint(40, 170));

    EXPECT_EQ(FLog, QStringList{QStringLiteral("btnAudit:onClick")});
}

TEST_F(TShapeFormViewTest, a_privileged_control_needs_the_privilege_and_a_right_to_create_or_edit)
{
    struct TCase
    {
        const char *Permissions;
        bool Enabled;
    };
    // Both halves are needed: "update" alone lacks the privilege and "query,p" lacks the right to
    // create or edit. The control without a privilege, edtCode, stays enabled in all four cases.
    for (const TCase &test : {TCase{"update,p", true}, TCase{"create,p", true}, TCase{"update", false},
                              TCase{"query,p", false}}) {
        SCOPED_TRACE(test.Permissions);

        const auto view = Open(FormPath("图形订单", 1, QStringLiteral("?permissions=") + test.Permissions));

        EXPECT_EQ(Control<TOrviButton>(*view, "btnAudit")->EffectiveEnabled(), test.Enabled);
        EXPECT_TRUE(Control<TOrviButton>(*view, "edtCode") == nullptr);
        EXPECT_TRUE(Control<IOrviUIControl>(*view, "edtCode")->EffectiveEnabled());
    }
}

TEST_F(TShapeFormViewTest, page_data_and_caption)
{
    const auto view = Open(FormPath("图形订单", 1));
    const auto about = Open(FormPath("about"));
    TGxFormulaValue value;

    // The same variable takes each answer, so a lookup has to succeed before its value is read;
    // otherwise the previous answer would be checked again.
    ASSERT_TRUE(view->FindData(QStringLiteral("sysLocked"), value));
    EXPECT_EQ(value.ValueType, fvBoolean);
    EXPECT_TRUE(value.VBoolean);
    ASSERT_TRUE(view->FindData(QStringLiteral("sysReadOnly"), value));
    EXPECT_FALSE(value.VBoolean);
    ASSERT_TRUE(view->FindData(QStringLiteral("sysFormID"), value));
    EXPECT_EQ(value.VString, FForms->Get("图形订单")->At(1)->AsString());
    EXPECT_FALSE(view->FindData(QStringLiteral("other"), value));
    EXPECT_EQ(view->GetCaption(), QStringLiteral("图形订单"));
    EXPECT_EQ(about->GetCaption(), QStringLiteral("about")) << "its caption is empty";
}

TEST_F(TShapeFormViewTest, the_toolbar_is_hidden_with_its_items)
{
    const auto view = Open(FormPath("图形订单", 1));

    EXPECT_EQ(view->GetMainToolBarCtrl(), view->toolBarComm);
    // The view is never shown here, so isVisible would be false for the toolbar in any case.
    // isVisibleTo tells whether it would appear together with the view.
    EXPECT_FALSE(view->toolBarComm->isVisibleTo(view.get()));
    EXPECT_FALSE(view->btnNewForm->isVisible());
    EXPECT_EQ(view->btnSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(view->btnSaveAndExit->data().toInt(), 2);
    EXPECT_EQ(view->btnExportCSV->text(), QStringLiteral("导出明细CSV"));
}

// Pictures.

TEST_F(TShapeFormViewTest, an_image_cell_shows_the_picture_from_the_server)
{
    const auto view = Open(FormPath("图形订单"));
    auto *image = Control<TOrviImage>(*view, "imgPhoto");

    // The size becomes 4 by 4 only when the picture has arrived, so this waits for the load. A
    // failed load would leave its message in lblPhoto, which must be empty.
    EXPECT_TRUE(quilltest::WaitFor([&] { return image->GetWidth() == 4 && image->GetHeight() == 4; }))
        << "the automatic image takes the picture's size";
    EXPECT_EQ(Control(*view, "lblPhoto")->GetValue().ToText(), QString());
}

TEST_F(TShapeFormViewTest, a_picture_that_cannot_be_fetched_shows_the_error)
{
    const auto view = Open(FormPath("图形订单", 1));

    // What follows the prefix depends on the failure, so only the start is compared.
    EXPECT_TRUE(Control(*view, "lblPhoto")->GetValue().ToText().startsWith(QStringLiteral("加载图片出错:")))
        << Control(*view, "lblPhoto")->GetValue().ToText().toStdString();
}

TEST_F(TShapeFormViewTest, a_refused_upload_warns_and_leaves_the_cell)
{
    const auto view = Open(FormPath("图形订单", 1));
    const QString before = PhotoCell(*view)->AsString();
    // Sent after the form is open, so it is the upload that gets refused. The reason given here
    // has to turn up in the warning.
    FServer.Get("/_test/shapeforms?failUpload=disk-full");

    ChoosePicture(*view, "picture-bytes");

    EXPECT_EQ(PhotoCell(*view)->AsString(), before);
    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].startsWith(QStringLiteral("警告|图片上传出错:"))) << FSpy.Shown[0].toStdString();
    EXPECT_TRUE(FSpy.Shown[0].contains(QStringLiteral("disk-full"))) << FSpy.Shown[0].toStdString();
}

TEST_F(TShapeFormViewTest, an_uploaded_picture_is_written_as_its_attachment)
{
    const auto view = Open(FormPath("图形订单", 1));

    ChoosePicture(*view, "picture-bytes");

    const plat::JsonPtr info = plat::TJsonNode::Parse(PhotoCell(*view)->AsString());
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->GetString("fileId").isEmpty());
    // The length of "picture-bytes": 7 letters, a hyphen and 5 letters make 13 bytes.
    EXPECT_EQ(info->GetInteger("fileSize"), 13);
    EXPECT_TRUE(FSpy.Shown.isEmpty());
}

// Size.

TEST_F(TShapeFormViewTest, the_page_minimum_is_the_scene_constraints_and_the_shown_toolbar)
{
    const auto view = Open(FormPath("图形订单", 1));
    const QSize constraints = view->DrawPanel().ShapeControl()->Constraints();
    // The message packs both sides into one number, height times 65536 plus width: 500 by 400
    // travels as 26214900, whose remainder is 500 and whose quotient is 400. Before the first
    // message the result is an invalid size, which equals no real one.
    const auto lastConstraint = [this] {
        const auto got = Got(FBrowser, orviMsg::PageConstraints, 1);
        return got.empty() ? QSize() : QSize(int(got.back().Message.WParam % 65536), int(got.back().Message.WParam / 65536));
    };

    EXPECT_TRUE(quilltest::WaitFor([&] { return lastConstraint() == constraints; }));

    view->toolBarComm->show();
    // Called by hand to make the view report its minimum again now that the toolbar takes up room.
    view->DrawPanel().OnUpdateScrollBar(&view->DrawPanel());

    EXPECT_TRUE(quilltest::WaitFor([&] {
        return lastConstraint() == constraints + QSize(0, view->toolBarComm->height());
    }));
}

TEST_F(TShapeFormViewTest, a_document_that_fits_the_screen_sizes_the_view)
{
    const auto view = Open(FormPath("图形空白"));
    view->resize(300, 200);
    view->show();
    QCoreApplication::processEvents();
    view->DrawPanel().SetAsJson(R"({"version":"1.2.0","box":{"className":"OrviBox","w":"600","h":"400"}})");

    view->AutoSize();
    QCoreApplication::processEvents();

    // Waits because the panel gets its final size only while the window's layout events are
    // handled.
    EXPECT_TRUE(quilltest::WaitFor([&] { return view->DrawPanel().size() == QSize(600, 400); }))
        << view->DrawPanel().width() << 'x' << view->DrawPanel().height();
}

TEST_F(TShapeFormViewTest, a_document_larger_than_the_screen_makes_the_view_scroll)
{
    const auto view = Open(FormPath("图形空白"));
    view->DrawPanel().SetAsJson(R"({"version":"1.2.0","box":{"className":"OrviBox","w":"2000","h":"1500"}})");
    view->show();
    const QSize before = view->size();

    view->AutoSize();

    // The window keeps its size while the panel grows to the whole document, which gives the
    // scroll area something to scroll. This relies on a screen smaller than 2000 by 1500.
    EXPECT_EQ(view->size(), before);
    EXPECT_EQ(view->DrawPanel().geometry(), QRect(0, 0, 2000, 1500));
    auto *scroll = view->findChild<QScrollArea *>();
    EXPECT_TRUE(quilltest::WaitFor([&] { return scroll->horizontalScrollBar()->maximum() > 0; }));
}

TEST_F(TShapeFormViewTest, a_dialog_sizes_its_panel_to_the_document)
{
    const auto view = Open(FormPath("图形订单", 1));
    // Must be set before ShowDlg, which would otherwise wait for a user; the spy closes the dialog
    // as soon as it is shown.
    FSpy.OnView = [](TApiView &AView) { AView.SetModalResult(mrOk); };

    view->ShowDlg();

    EXPECT_TRUE(view->DrawPanel().ViewAutoSize());
}

// The catalogue.

TEST_F(TShapeFormViewTest, a_left_bar_shows_the_template_catalogue)
{
    const auto view = Open(FormPath("图形订单", 1));
    EXPECT_TRUE(BarMessages().empty()) << "no left bar";
    // The view gets its left bar from this content; the check above shows that opening the form
    // alone sent the bar nothing.
    plat::JsonPtr content = plat::TJsonNode::Parse(QStringLiteral(R"({"publicSideBar":{"leftBar":"/side"}})"));
    view->RenderSideBars(content);
    ASSERT_TRUE(view->HasLeftBar());

    view->ApplyCatalogStyle();

    const std::vector<QStringList> skins = BrowserGot(orviMsg::BarSkin, 1);
    ASSERT_EQ(skins.size(), 1);
    EXPECT_EQ(skins[0], (QStringList{"leftBar", R"({"linkID":"c1"})"}));
    // The order matters as much as the content: the design mode message has to reach the bar
    // before the skin.
    EXPECT_EQ(BarMessages(), (std::vector<std::uintptr_t>{orviMsg::BarDesignMode, orviMsg::BarSkin}));
    EXPECT_EQ(BrowserGot(orviMsg::BarDesignMode, 1)[0], (QStringList{"leftBar", "F"}));
}
