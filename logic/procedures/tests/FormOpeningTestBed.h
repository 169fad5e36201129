#pragma once
// The form-opening procedures in a test: a page of the local platform
// server (form 5001 of 销售订单) holding a logic test view, whose
// navigations are recorded; forms opened as dialogs are fetched for real
// and shown in a small form view whose answer to the opener the test gives;
// modal forms are answered with AnswerModal and their texts recorded.
// Procedures are made by the register from their stored JSON and run as a
// step of a sheet form's code block, the rest of the block being a
// recording continuation.

#include "OrviBizContentProcess.h"
#include "OrviBizView.h"
#include "OrviCopyData.h"
#include "OrviDataSrcDefine.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessages.h"
#include "OrviModalForm.h"
#include "OrviNetResponse.h"
#include "OrviProcedureRegister.h"
#include "OrviPropValueConvert.h"
#include "OrviProtocol.h"
#include "OrviUserFormEventAnalyser.h"
#include "OrviViewHooks.h"
#include "logic/LogicTestBed.h"
#include "pageapp/PageAppTestBed.h"

#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <functional>

namespace formopeningtest {

// The view of every form answer: records the addresses it loads and hands
// the opener the tables that ReturnTables makes (main table, returned table).
class TDialogFormView : public TOrviBizView
{
    Q_OBJECT
public:
    using TOrviBizView::TOrviBizView;
    static QString ContentType() { return QStringLiteral("application/x-orvi-form+json"); }

    static inline QStringList Loaded;
    static inline std::function<std::pair<std::unique_ptr<TOrviDataTable>, std::unique_ptr<TOrviDataTable>>()>
        ReturnTables;

    void BuildReturnData() override
    {
        IOrviFormReturnDataReservoir *reservoir = ReturnDataReservoir();
        if (!reservoir || !ReturnTables)
            return;
        auto [main, returned] = ReturnTables();
        TOrviDataTable &mainTable = *main;
        reservoir->SaveDataTable(mainTable, returned ? std::move(returned) : std::move(main));
    }

protected:
    void InitBizView(TOrviStringResponse &AResponse, const plat::JsonPtr &, const QString &) override
    {
        Loaded << QUrl::fromPercentEncoding(QUrl(AResponse.Url()).path(QUrl::FullyEncoded).toUtf8());
    }
};

// The running form's view: its navigations go to Navigations as
// "<target>|<decoded path and query>|<headers>".
class TOpeningView : public logictest::TLogicTestView
{
public:
    using TLogicTestView::TLogicTestView;

    QStringList Navigations;
    // Fills the tables that data sources ask the view for.
    std::function<void(TOrviDataTable &ATable)> SourceRows;

    void Navatage(const QString &AUrl, const QString &AHeaders, const QString &ATarget, bool) override
    {
        Navigations << ATarget + u'|' + QUrl::fromPercentEncoding(AUrl.toUtf8()) + u'|' + AHeaders;
    }
    using TLogicTestView::BuildSrcDataTable;
    bool BuildSrcDataTable(IOrviBizObjectExceuteContext &, TOrviDataSrcDefine &ADefine, TOrviDataTable &ATable) override
    {
        Records << QStringLiteral("BuildSrcDataTable ") + ADefine.SrcType();
        if (SourceRows)
            SourceRows(ATable);
        return bool(SourceRows);
    }
    void FinishEdit() override { Records << QStringLiteral("FinishEdit"); }
    void SetSavedFlag() override { Records << QStringLiteral("SetSavedFlag"); }
    void UpdateFormData(const QString &AContentType, const plat::JsonPtr &AData) override
    {
        Records << QStringLiteral("UpdateFormData ") + AContentType + u' ' + AData->AsJson();
    }
};

class TFormOpeningFixture : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        RegisterLogic();
        StartPageApp(PagePath);
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        RegisterContentTypeView<TDialogFormView>();
        TDialogFormView::Loaded.clear();
        TDialogFormView::ReturnTables = {};
        FPreviousSelect = OrviViewHooks().SelectListForm;
        SetShowModalForm([this](QDialog &AForm) { return ShowModal(AForm); });
        View.InitPageService(FService);
        TOrviStringResponse page;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(PagePath), QString(), page);
        View.InitView(page, QString());
        Context = View.CreateExceuteContext(nullptr);
        FServer.Reset();
    }
    void TearDown() override
    {
        Context = nullptr;
        OrviViewHooks().SelectListForm = FPreviousSelect;
        SetShowModalForm({});
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    // A procedure of the register read from its stored JSON.
    std::unique_ptr<TOrviClientProcedure> Procedure(const QString &AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::Parse(AJson);
        std::unique_ptr<TOrviClientProcedure> result =
            TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        result->ReadFromJson(json);
        return result;
    }
    // AProcedure as a step of the form's code block, performed as the sheet
    // form's handler performs it; the rest of the block records each run in
    // Rest, with the value of ARestExpression when given.
    bool RunStep(TOrviClientProcedure &AProcedure, const QString &ARestExpression = QString())
    {
        TOrviUserFormEventAnalyser analyser(View);
        const std::unique_ptr<TOrviProcedureHandler> handler = analyser.CreateProcedureHandler();
        return handler->ExecuteProcedure(AProcedure, *Context, [this, ARestExpression](IOrviCodeBlockContext &ARow) {
            Rest << (ARestExpression.isEmpty() ? QStringLiteral("rest")
                                               : TOrviPropValueConvert::ToStr(ARow.CalcExpression(ARestExpression)));
            return true;
        });
    }
    bool RunStep(const QString &AJson, const QString &ARestExpression = QString())
    {
        const std::unique_ptr<TOrviClientProcedure> procedure = Procedure(AJson);
        return RunStep(*procedure, ARestExpression);
    }
    // A kind that the sheet form's handler does not perform, with the
    // performer of its own page kind.
    bool RunWith(std::unique_ptr<TOrviProcedurePerformer> APerformer, const QString &AJson)
    {
        const std::unique_ptr<TOrviClientProcedure> procedure = Procedure(AJson);
        return TOrviProcedureHandler::RunPerformer(std::move(APerformer), *procedure, {}, *Context);
    }
    // The message and detail lines of the client error the step raised.
    QString StepError(const QString &AJson)
    {
        return logictest::RaisedLines([&] { RunStep(AJson); });
    }
    // "<method> <decoded path and query>" of every request since the last reset.
    QStringList Requests() const { return FServer.Paths(); }
    // The lines (address, target, bookmark, headers) of each page that the
    // page service asked the browser to open or activate.
    std::vector<QStringList> ActivatedPages() const
    {
        std::vector<QStringList> pages;
        for (const TProxyMessage &message : Got(FBrowser, orviMsg::ActivatePage, 0))
            pages.push_back(DecodeCopyDataLines(message.Text()));
        return pages;
    }

    // Records the form's texts and closes it with AnswerModal.
    int ShowModal(QDialog &AForm)
    {
        Shown << logictest::ModalTexts(AForm);
        return AnswerModal;
    }

    static inline const QString PagePath = QStringLiteral("/app/销售订单/5001");

    TOpeningView View{QStringLiteral("销售订单")};
    TspRef<IOrviCodeBlockContext> Context;
    QStringList Rest;
    QStringList Shown;
    int AnswerModal = 1;

private:
    decltype(TOrviViewHooks::SelectListForm) FPreviousSelect;
};

} // namespace formopeningtest
