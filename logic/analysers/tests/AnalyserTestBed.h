#pragma once
// The event analyser in a test: a view of the sales-order template with a
// main toolbar whose client controls reach a test analyser, handlers built
// in code with condition blocks of the test action kind, and the messages
// the view shows.

#include "OrviClientEventAnalyser.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientEventHandler.h"
#include "OrviCtrlEventHandler.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormCtrlDefine.h"
#include "OrviModalForm.h"
#include "logic/LogicTestBed.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QToolBar>

#include <deque>

namespace analysertest {

class TTestAnalyser : public TOrviClientEventAnalyser
{
public:
    using TOrviClientEventAnalyser::TOrviClientEventAnalyser;
    using TOrviClientEventAnalyser::AddClipboardEvent;
    using TOrviClientEventAnalyser::AddDeviceNotifyEvent;
    using TOrviClientEventAnalyser::AddShortCutEvent;
    using TOrviClientEventAnalyser::AddTimerEvent;
    using TOrviClientEventAnalyser::AddToolBtnClickEvent;
    using TOrviClientEventAnalyser::ClearControlEvents;

    std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() override
    {
        return std::make_unique<logictest::TLogicTestHandler>();
    }
};

// Hands the fired controls to its analyser; active unless told otherwise.
class TAnalyserView : public logictest::TLogicTestView
{
public:
    TAnalyserView() : TLogicTestView(QStringLiteral("销售订单")), FToolBar(new QToolBar(this)) {}

    QWidget *GetMainToolBarCtrl() override { return FToolBar; }
    QToolBar &ToolBar() const { return *FToolBar; }
    bool IsActiveForm() override { return Active; }
    void ShortCutAction(TOrviShortCut &AShortCut) override { Analyser->RunShortCut(AShortCut); }
    void ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData) override
    {
        Analyser->RunClipboardEvent(dynamic_cast<TOrviClipboardCtrl &>(AClipboardCtrl), AClipboardData);
    }
    void DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData) override
    {
        Analyser->RunDeviceNotifyEvent(dynamic_cast<TOrviDeviceProxy &>(ADevice), AEventData);
    }

    bool Active = true;
    TTestAnalyser *Analyser = nullptr;

private:
    QToolBar *FToolBar;
};

class TAnalyserFixture : public ::testing::Test
{
protected:
    TAnalyserFixture()
    {
        RegisterLogic();
        SetFormCtrlCenterMaker(&TOrviFormCtrlCenter::Make);
        FView = std::make_unique<TAnalyserView>();
        FAnalyser = std::make_unique<TTestAnalyser>(*FView);
        FView->Analyser = FAnalyser.get();
        SetShowModalForm([this](QDialog &AForm) {
            Shown << logictest::ModalTexts(AForm);
            return int(QDialog::Accepted);
        });
    }
    ~TAnalyserFixture() override
    {
        SetShowModalForm({});
        FAnalyser.reset();
        FView.reset();
    }

    TOrviFormCtrlCenter &Center() const { return *FAnalyser->CtrlCenter(); }
    QStringList &Records() const { return FView->Records; }

    // A condition block of that caption whose steps record their captions;
    // a step "false" answers false, a step "raise" raises "x".
    TOrviConditionCodeBlock &Block(const QString &ACaption, const QStringList &ASteps)
    {
        auto block = std::make_unique<TOrviConditionCodeBlock>();
        block->Caption = ACaption;
        for (const QString &step : ASteps) {
            auto procedure = std::make_unique<logictest::TTestActionProcedure>();
            procedure->Caption = step;
            procedure->Answer = step != u"false";
            if (step == u"raise")
                procedure->OnExecute = []() -> bool { throw std::runtime_error("x"); };
            block->AddProcedure(std::move(procedure));
        }
        FBlocks.push_back(std::move(block));
        return *FBlocks.back();
    }
    // A handler of class T, owned by the fixture, running those blocks.
    template <class T, class... TArgs>
    T &Handler(std::initializer_list<TOrviClientCodeBlock *> ABlocks, TArgs &&...AArgs)
    {
        auto handler = std::make_unique<T>(std::forward<TArgs>(AArgs)...);
        for (TOrviClientCodeBlock *block : ABlocks)
            handler->Add(block);
        T &result = *handler;
        FHandlers.push_back(std::move(handler));
        return result;
    }
    // A control handler of class T whose trigger object is read from AJson.
    template <class T, class... TArgs>
    T &CtrlHandler(const QString &AJson, std::initializer_list<TOrviClientCodeBlock *> ABlocks, TArgs &&...AArgs)
    {
        T &handler = Handler<T>(ABlocks, std::forward<TArgs>(AArgs)...);
        handler.SetTriggerObjList(plat::TJsonNode::Parse(AJson));
        return handler;
    }
    void Free(TOrviClientEventHandler &AHandler)
    {
        std::erase_if(FHandlers, [&](const std::unique_ptr<TOrviClientEventHandler> &h) { return h.get() == &AHandler; });
    }

    std::unique_ptr<TAnalyserView> FView;
    std::unique_ptr<TTestAnalyser> FAnalyser;
    QStringList Shown;

private:
    std::deque<std::unique_ptr<TOrviConditionCodeBlock>> FBlocks;
    std::deque<std::unique_ptr<TOrviClientEventHandler>> FHandlers;
};

} // namespace analysertest
