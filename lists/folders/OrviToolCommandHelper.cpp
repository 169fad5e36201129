/*
 * Turns a command configuration into toolbar buttons and runs the command behind a clicked one.
 * Init must supply the toolbar before UpdateToolBtn, which reads the configuration and rebuilds
 * the buttons. A click is traced back by position: the button at index i of the remembered list
 * stands for command i of the configuration, so the two must be replaced together. NewForm then
 * opens the address built from the command's bindings.
 */
#include "OrviToolCommandHelper.h"

#include "OrviBizViewUrl.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviNameValueItem.h"
#include "OrviToolBar.h"
#include "OrviToolCommand.h"

#include <QtWidgets/QWidget>

#include <algorithm>

TOrviToolCommandHelper::TOrviToolCommandHelper(QWidget *AOwner) : FOwner(AOwner) {}

TOrviToolCommandHelper::~TOrviToolCommandHelper() = default;

void TOrviToolCommandHelper::Init(TOrviToolBar &AToolBar, IOrviBizViewManager *ABizViewManager)
{
    FToolBar = &AToolBar;
    FBizViewManager = ABizViewManager;
}

void TOrviToolCommandHelper::UpdateToolBtn(const plat::JsonPtr &AToolCommandConfigJo, int AInsertStartIndex)
{
    if (!FToolCommandConfig)
        FToolCommandConfig = std::make_unique<TOrviToolCommandConfig>();
    FToolCommandConfig->ReadFromJson(AToolCommandConfigJo);
    FToolBar->BeginUpdate();
    Clear();
    int insertAt = AInsertStartIndex;
    for (const TOrviToolCommand *command : *FToolCommandConfig) {
        std::unique_ptr<TOrviToolBarBtn> made = FToolBar->CreateBtn();
        made->SetCaption(command->Caption);
        made->SetImageIndex(command->ImageIndex);
        made->SetOnClick([this](TOrviToolBarBtn &ASender) { CommandClick(ASender); });
        // The toolbar takes ownership below, so only this plain pointer remains for the list and
        // for the update after insertion.
        TOrviToolBarBtn *btn = made.get();
        FDycRootBtnList.push_back(btn);
        // Once a button went to the end, the following ones go after it, so
        // that the buttons keep the commands' order.
        if (insertAt != -1 && insertAt < FToolBar->Count() - 1) {
            // Each insertion raises both the index and the count, so the test keeps its result:
            // with 5 buttons, start index 3 passes as 3 < 4, then 4 < 5, while start index 4 fails
            // and appends.
            FToolBar->Insert(insertAt++, std::move(made));
        } else {
            FToolBar->Add(std::move(made));
            insertAt = -1;
        }
        btn->Update();
    }
    FToolBar->EndUpdate();
}

void TOrviToolCommandHelper::Clear()
{
    // The list is emptied before the first removal, so it never names a button already freed. With
    // no buttons the toolbar is not touched.
    for (TOrviToolBarBtn *btn : std::exchange(FDycRootBtnList, {}))
        FToolBar->Remove(btn);
}

void TOrviToolCommandHelper::CommandClick(TOrviToolBarBtn &ASender)
{
    const auto found = std::find(FDycRootBtnList.begin(), FDycRootBtnList.end(), &ASender);
    const auto index = int(found - FDycRootBtnList.begin());
    // Covers a button the helper does not know and an index beyond the current commands.
    if (found == FDycRootBtnList.end() || index >= FToolCommandConfig->Count())
        return;
    const TOrviToolCommand &command = *FToolCommandConfig->Items(index);
    if (command.Operation != u"newForm")
        return;
    NewForm(command);
    if (OnCommandDone)
        OnCommandDone(command);
}

QString TOrviToolCommandHelper::NewFormUrl(const TOrviToolCommand &ACommand) const
{
    TOrviNameValueItemManager values;
    QString value;
    // A binding's Value is the name asked of the page and its Param the name in the address;
    // bindings the page does not answer are left out.
    for (const TOrviParamBind *bind : ACommand.ParamBinList())
        if (OnGetCommandParamValue && OnGetCommandParamValue(bind->Value, value))
            values.AddItem(bind->Param, value);
    return TOrviCombinParamToUrl::Combin(TOrviBizPageServiceUrl::GetNewFormUri(FBizPageService, ACommand.FileName),
                                         values);
}

void TOrviToolCommandHelper::NewForm(const TOrviToolCommand &ACommand)
{
    const QString url = NewFormUrl(ACommand);
    // The folder dialog is opened even without a page service, while other forms need one and are
    // otherwise skipped.
    if (ACommand.FileName == u"folder")
        TOrviFormProcedureExecutor::OpenDlg(FOwner, FBizPageService.PageService, FBizViewManager, nullptr, url,
                                            QString(), false);
    else if (FBizPageService.PageService)
        TOrviFormProcedureExecutor::OpenForm(*FBizPageService.PageService, url, QString(), QString());
}
