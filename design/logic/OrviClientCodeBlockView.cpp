#include "OrviClientCodeBlockView.h"

#include "ConditionCodeBlockView.h"
#include "ErrorView.h"
#include "ExpressView.h"
#include "GraphCodeBlockView.h"
#include "OrviClientEventHandler.h"
#include "OrviClientFormula.h"
#include "OrviClientProcedureView.h"
#include "OrviGraphCodeBlock.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureViewRegister.h"
#include "OrviSingleProcedureCodeBlock.h"
#include "OrviSystemCodeBlockList.h"
#include "OrviUpdateScope.h"
#include "SingleProcedureCodeBlockView.h"
#include "WidgetKit.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace OrviClientCodeBlockViewP {

// Another block of ABlocks than AExcluded bears ACaption exactly.
template <class TList>
bool HasOtherCaption(const TList &ABlocks, const TOrviClientCodeBlock *AExcluded, const QString &ACaption)
{
    for (const TOrviClientCodeBlock *block : ABlocks)
        if (block != AExcluded && block->Caption == ACaption)
            return true;
    return false;
}

} // namespace OrviClientCodeBlockViewP

using namespace OrviClientCodeBlockViewP;

TOrviClientCodeBlockView::TOrviClientCodeBlockView(QWidget *AOwner) : TOrviClientDefineBaseView(AOwner)
{
    edtCaption = WidgetKit::Named<QLineEdit>(*this, "edtCaption");
    // A clone's page counts a name only when it differs from the clone's.
    connect(edtCaption, &QLineEdit::textChanged, this, [this](const QString &AText) {
        if (!UpdateCtrl().IsUpdating() && (!FOperateBlock || AText.trimmed() != FOperateBlock->Caption))
            DoChanged();
    });
}

TOrviClientCodeBlockView::~TOrviClientCodeBlockView() = default;

QWidget *TOrviClientCodeBlockView::CreateNameRow(std::initializer_list<QWidget *> AExtras)
{
    QWidget *row = WidgetKit::Row(*this, "pnlName",
                                             {WidgetKit::Label(*this, QStringLiteral("名称")), edtCaption});
    for (QWidget *extra : AExtras) {
        extra->setParent(row);
        static_cast<QBoxLayout *>(row->layout())->insertWidget(row->layout()->count() - 1, extra);
    }
    return row;
}

QLabel *TOrviClientCodeBlockView::CreateSystemPresetLabel()
{
    QLabel *label = WidgetKit::Captioned<QLabel>(*this, "lblSystemPreset", QStringLiteral("(系统预设公式)"));
    label->hide();
    return label;
}

QWidget *TOrviClientCodeBlockView::CreateConditionRow(const char *AName, const char *AMemoName, QPlainTextEdit *&AMemo,
                                                      const char *AButtonName, const std::function<void()> &AEdit)
{
    AMemo = WidgetKit::Named<QPlainTextEdit>(*this, AMemoName);
    AMemo->setReadOnly(true);
    AMemo->setMaximumHeight(48);
    auto *button = WidgetKit::Captioned<QToolButton>(*this, AButtonName, QStringLiteral("..."));
    QWidget *row = WidgetKit::Row(
        *this, AName, {WidgetKit::Label(*this, QStringLiteral("执行条件")), AMemo, button});
    static_cast<QBoxLayout *>(row->layout())->setStretchFactor(AMemo, 1);
    const auto edit = [AEdit] { ShowingException(AEdit); };
    connect(button, &QToolButton::clicked, this, edit);
    WidgetKit::OnDoubleClick(*AMemo->viewport(), edit);
    return row;
}

bool TOrviClientCodeBlockView::CheckSave()
{
    const QString caption = edtCaption->text().trimmed();
    QString message;
    if (caption.isEmpty())
        message = QStringLiteral("处理名称不能为空!");
    else if (ClientFormula() && HasOtherCaption(ClientFormula()->CodeBlockList(), FSrcBlock, caption))
        message = QStringLiteral("操作名称[%1]已存在,请检查!").arg(caption);
    else if (HasOtherCaption(TOrviSystemCodeBlockList::SystemCodeBlockList(), FSrcBlock, caption))
        message = QStringLiteral("操作名称[%1]为系统操作,请检查!").arg(caption);
    if (message.isEmpty())
        return CheckProcedureView(FCurProcedurePropertyView.get());
    edtCaption->setFocus();
    ShowHintMsg(message, QStringLiteral("提示"));
    return false;
}

void TOrviClientCodeBlockView::ShowView()
{
    {
        const TOrviUpdateScope update(UpdateCtrl());
        LoadView();
    }
    TOrviClientDefineBaseView::ShowView();
}

QObject *TOrviClientCodeBlockView::Save()
{
    SaveCodeBlock();
    return nullptr;
}

std::unique_ptr<TOrviClientProcedureView>
TOrviClientCodeBlockView::EmbedProcedureView(TOrviClientProcedure &AProcedure, QWidget &AHost, const QString &ACmd,
                                             std::function<void(TExpressView &)> AUpdateDataSrc)
{
    std::unique_ptr<TOrviClientProcedureView> view =
        TOrviProcedureViewRegister::CreateProcedureView(AProcedure, &AHost);
    view->InitCmd(ACmd);
    view->InitParamByView(*this);
    view->OnNotifyChanged = [this](QObject *) { DoChanged(); };
    view->OnUpdateDataSrcToExpressionView = std::move(AUpdateDataSrc);
    if (!AHost.layout())
        (new QVBoxLayout(&AHost))->setContentsMargins(0, 0, 0, 0);
    AHost.layout()->addWidget(view.get());
    view->ShowView();
    return view;
}

void TOrviClientCodeBlockView::EditCondition(QString &ACondition, QPlainTextEdit &AMemo,
                                             const std::function<void(TExpressView &)> &APrepare)
{
    if (!PrepareExpressView(FExpressView))
        return;
    if (APrepare)
        APrepare(*FExpressView);
    FExpressView->SetExpressStr(ACondition);
    if (!FExpressView->ShowDlg())
        return;
    ACondition = FExpressView->ExpressStr();
    AMemo.setPlainText(ACondition);
    DoChanged();
}

bool TOrviClientCodeBlockView::CheckProcedureView(TOrviClientProcedureView *AView)
{
    return !AView || !AView->Changed() || AView->CheckSave();
}

void TOrviClientCodeBlockView::ShowProcedureView(TOrviClientProcedure &AProcedure, QWidget &AHost, QLabel &ALabel,
                                                 const QString &ACmd)
{
    FCurProcedurePropertyView = EmbedProcedureView(AProcedure, AHost, ACmd);
    ALabel.setText(u'(' + FCurProcedurePropertyView->windowTitle() + u')');
}

void TOrviClientCodeBlockView::SaveCaptionAndView(TOrviClientCodeBlock &ABlock)
{
    ABlock.Caption = edtCaption->text().trimmed();
    if (FCurProcedurePropertyView)
        FCurProcedurePropertyView->Save();
}

void TOrviClientCodeBlockView::NotifyCodeBlockSaved(TOrviClientCodeBlock &ABlock)
{
    if (OnCodeBlockSaved)
        OnCodeBlockSaved(ABlock);
}

TOrviClientCodeBlock &TOrviClientCodeBlockView::CloneCodeBlock(TOrviClientCodeBlock &ACodeBlock)
{
    FSrcBlock = &ACodeBlock;
    FOwnedClone = ACodeBlock.Clone();
    FOperateBlock = FOwnedClone.get();
    return *FOperateBlock;
}

TOrviClientCodeBlock &TOrviClientCodeBlockView::SaveClone(TPresetScope AScope)
{
    if (FOperateBlock->SaveToJson()->AsJson() == FSrcBlock->SaveToJson()->AsJson())
        return *FSrcBlock;
    if (!TOrviSystemCodeBlockList::IsSystem(FSrcBlock)) {
        FSrcBlock->Assign(*FOperateBlock);
        NotifyCodeBlockSaved(*FSrcBlock);
        return *FSrcBlock;
    }
    TOrviClientFormula &formula = *ClientFormula();
    if (FOperateBlock->Caption == FSrcBlock->Caption)
        FOperateBlock->Caption = formula.GetNewBlockCaption(FSrcBlock->Caption + u'1');
    TOrviClientCodeBlock &added = *formula.AddCodeBlock(std::move(FOwnedClone));
    for (TOrviClientEventHandler *event : formula) {
        if (AScope != TPresetScope::AllEvents || event == Event())
            continue;
        for (int i = event->GetCount() - 1; i >= 0; --i)
            if (event->GetCodeBlock(i) == FSrcBlock)
                event->Replace(&added, i);
    }
    if (Event())
        Event()->Replace(&added, FSrcBlock);
    FSrcBlock = &added;
    NotifyCodeBlockSaved(added);
    return added;
}

std::unique_ptr<TOrviClientCodeBlockView> CreateCodeBlockView(TOrviClientCodeBlock &ABlock, QWidget *AOwner)
{
    std::unique_ptr<TOrviClientCodeBlockView> result;
    if (dynamic_cast<TOrviGraphCodeBlock *>(&ABlock))
        result = std::make_unique<TGraphCodeBlockView>(AOwner);
    else if (dynamic_cast<TOrviConditionCodeBlock *>(&ABlock))
        result = std::make_unique<TConditionCodeBlockView>(AOwner);
    else if (dynamic_cast<TOrviSingleProcedureCodeBlock *>(&ABlock))
        result = std::make_unique<TSingleProcedureCodeBlockView>(AOwner);
    if (result)
        result->InitCodeBlock(ABlock);
    return result;
}
