/*
 * Keeps a set of optional Qt controls and one borrowed data source in step, in both directions.
 * UpdateView stores the source and runs the virtual FillControls inside an update bracket; a click
 * handler then writes one property back and calls NotifyChanged. setChecked fires the same signals
 * as a user's click, so the check box handlers ask IsUpdating first and return while the bracket
 * is open. The form variant holds the source through a second pointer as well and ties it to an
 * entry of the table box, which also feeds the filter editor. InitCtrls has to run before a source
 * is shown, since the update controller it stores is used without a null test.
 */
#include "OrviFormDataSrcViewController.h"

#include "ExpressView.h"
#include "OrviBizClass.h"
#include "OrviBizClassViewHelper.h"
#include "OrviChangedIntf.h"
#include "OrviDataSrcDefine.h"
#include "OrviImageComboBox.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

// The base and the derived versions of InitCtrls are not virtual and differ in their parameters,
// so the one of the concrete class must be called. A second call would connect the widgets again
// and run each handler twice per click.
void TOrviConstantDataSrcViewController::InitCtrls(TOrviUpdateController &AUpdateControler,
                                                   QToolButton *AFilterEditBtn, QToolButton *AFilterClearBtn,
                                                   QPlainTextEdit *AFilterMemo, QCheckBox *AIsShowDigCheckBox,
                                                   QCheckBox *AComposeMultiRecAsOneCheckBox,
                                                   QCheckBox *AAllowMultiSelectCheckBox)
{
    FUpdateControler = &AUpdateControler;
    FFilterMemo = AFilterMemo;
    FIsShowDigCheckBox = AIsShowDigCheckBox;
    FComposeMultiRecAsOneCheckBox = AComposeMultiRecAsOneCheckBox;
    FAllowMultiSelectCheckBox = AAllowMultiSelectCheckBox;
    // The button is also the context object, so Qt drops the connection when the button is
    // destroyed. The lambda holds this, so the controller must live as long as the widgets can
    // still emit.
    if (AFilterEditBtn)
        QObject::connect(AFilterEditBtn, &QToolButton::clicked, AFilterEditBtn, [this] { EditFilter(); });
    if (AFilterClearBtn)
        QObject::connect(AFilterClearBtn, &QToolButton::clicked, AFilterClearBtn, [this] { ClearFilter(); });
    if (AIsShowDigCheckBox)
        QObject::connect(AIsShowDigCheckBox, &QCheckBox::toggled, AIsShowDigCheckBox, [this] { ShowDlgClick(); });
    if (AComposeMultiRecAsOneCheckBox)
        QObject::connect(AComposeMultiRecAsOneCheckBox, &QCheckBox::toggled, AComposeMultiRecAsOneCheckBox,
                         [this] { ComposeClick(); });
    if (AAllowMultiSelectCheckBox)
        QObject::connect(AAllowMultiSelectCheckBox, &QCheckBox::toggled, AAllowMultiSelectCheckBox,
                         [this] { AllowMultiSelectClick(); });
}

void TOrviConstantDataSrcViewController::UpdateView(TOrviConstantDataSrcDefine *ADataSrc)
{
    // Set before FillControls, which reads it. A null source is allowed: the controls then keep
    // their old contents and IsUpdating stays true, so the check box handlers do nothing.
    FDataSrcDefine = ADataSrc;
    const TOrviUpdateScope update(*FUpdateControler);
    FillControls();
}

void TOrviConstantDataSrcViewController::FillControls()
{
    if (!FDataSrcDefine)
        return;
    if (FFilterMemo)
        FFilterMemo->setPlainText(FDataSrcDefine->Filter());
    if (FIsShowDigCheckBox)
        FIsShowDigCheckBox->setChecked(FDataSrcDefine->IsShowDlg);
    if (FAllowMultiSelectCheckBox)
        FAllowMultiSelectCheckBox->setChecked(FDataSrcDefine->IsMultiSelect);
    if (FComposeMultiRecAsOneCheckBox)
        FComposeMultiRecAsOneCheckBox->setChecked(FDataSrcDefine->IsComposeMultiRecAsOne());
    UpdateMultiSelectVisible();
}

void TOrviConstantDataSrcViewController::UpdateMultiSelectVisible()
{
    // isHidden tells whether the dialog box itself was hidden. isVisible would also be false while
    // the page around it is not shown yet, and the multi-select box would be hidden wrongly during
    // the first fill.
    if (FAllowMultiSelectCheckBox)
        FAllowMultiSelectCheckBox->setVisible(FIsShowDigCheckBox && !FIsShowDigCheckBox->isHidden() &&
                                              FIsShowDigCheckBox->isChecked());
}

TExpressView *TOrviConstantDataSrcViewController::GetExpressView()
{
    return FExpressionViewProvoider ? FExpressionViewProvoider->GetExpressView() : nullptr;
}

void TOrviConstantDataSrcViewController::NotifyChanged()
{
    if (FChangedObserver)
        FChangedObserver->NotifyChanged();
}

bool TOrviConstantDataSrcViewController::IsUpdating() const
{
    // A missing source counts as updating, so handlers that pass this test may use FDataSrcDefine
    // without another check.
    return FUpdateControler->IsUpdating() || !FDataSrcDefine;
}

void TOrviConstantDataSrcViewController::ShowDlgClick()
{
    if (IsUpdating())
        return;
    FDataSrcDefine->IsShowDlg = FIsShowDigCheckBox->isChecked();
    UpdateMultiSelectVisible();
    NotifyChanged();
}

void TOrviConstantDataSrcViewController::AllowMultiSelectClick()
{
    if (IsUpdating())
        return;
    FDataSrcDefine->IsMultiSelect = FAllowMultiSelectCheckBox->isChecked();
    // Picking several rows needs the dialog, so ticking this option turns the dialog on too.
    // Unticking it leaves the dialog option as it is.
    if (FDataSrcDefine->IsMultiSelect) {
        // If the dialog box was unticked, this runs ShowDlgClick at once, which stores the flag,
        // refreshes the visibility and notifies; the observer then hears of one click twice.
        if (FIsShowDigCheckBox)
            FIsShowDigCheckBox->setChecked(true);
        // Needed for a view without a dialog box, where no signal sets the flag.
        FDataSrcDefine->IsShowDlg = true;
    }
    NotifyChanged();
}

void TOrviConstantDataSrcViewController::ComposeClick()
{
    if (IsUpdating())
        return;
    FDataSrcDefine->SetIsComposeMultiRecAsOne(FComposeMultiRecAsOneCheckBox->isChecked());
    NotifyChanged();
}

void TOrviConstantDataSrcViewController::EditFilter()
{
    TExpressView *view = FDataSrcDefine ? GetExpressView() : nullptr;
    if (!view)
        return;
    // The memo's text goes first, so the editor opens with what the user sees; the stored filter
    // is used only when the view has no memo.
    view->SetExpressStr(FFilterMemo ? FFilterMemo->toPlainText() : FDataSrcDefine->Filter());
    // A cancelled editor leaves memo and source untouched and notifies nobody.
    if (!view->ShowDlg())
        return;
    if (FFilterMemo)
        FFilterMemo->setPlainText(view->ExpressStr());
    FDataSrcDefine->SetFilter(view->ExpressStr());
    NotifyChanged();
}

void TOrviConstantDataSrcViewController::ClearFilter()
{
    // The source is tested first, so no question is asked when there is nothing to clear.
    if (!FDataSrcDefine || !QueryYesNoMsg(QStringLiteral("是否清空过滤条件?"), QStringLiteral("询问")))
        return;
    if (FFilterMemo)
        FFilterMemo->clear();
    FDataSrcDefine->SetFilter(QString());
    NotifyChanged();
}

void TOrviFormDataSrcViewController::InitCtrls(TOrviUpdateController &AUpdateControler,
                                               TOrviImageComboBox *AResultDataCbb, QToolButton *AFilterEditBtn,
                                               QToolButton *AFilterClearBtn, QPlainTextEdit *AFilterMemo,
                                               QCheckBox *AIsShowDigCheckBox, QCheckBox *AComposeMultiRecAsOneCheckBox,
                                               QCheckBox *AAllowMultiSelectCheckBox,
                                               QCheckBox *AIncludeHideRowCheckBox)
{
    TOrviConstantDataSrcViewController::InitCtrls(AUpdateControler, AFilterEditBtn, AFilterClearBtn, AFilterMemo,
                                                  AIsShowDigCheckBox, AComposeMultiRecAsOneCheckBox,
                                                  AAllowMultiSelectCheckBox);
    FIncludeHideRowCheckBox = AIncludeHideRowCheckBox;
    FResultDataCbb = AResultDataCbb;
    if (AIncludeHideRowCheckBox)
        QObject::connect(AIncludeHideRowCheckBox, &QCheckBox::toggled, AIncludeHideRowCheckBox,
                         [this] { IncludeHideRowClick(); });
    if (AResultDataCbb)
        QObject::connect(AResultDataCbb, &QComboBox::currentIndexChanged, AResultDataCbb, [this] {
            // The test sits here and not in ResultTableChanged, because ChooseFirstResultTable
            // calls that method directly and needs it to work inside the update bracket too.
            if (!IsUpdating())
                ResultTableChanged();
        });
}

void TOrviFormDataSrcViewController::UpdateTemplate(IOrviBizTemplate *ATemplate, const QString &ARootAlias,
                                                    bool IsInit)
{
    FFormTemplate = ATemplate;
    FCbbRootAlaisName = ARootAlias;
    // With IsInit only the template and alias are kept; the table box is filled by the next
    // FillControls.
    if (IsInit || !FResultDataCbb || !FFormDataSrc)
        return;
    ChooseFirstResultTable();
}

void TOrviFormDataSrcViewController::UpdateFormDataSrcView(TOrviSelfData *ADataSrc)
{
    // Must come before UpdateView, whose FillControls override reads it. Calling UpdateView
    // directly would leave this pointer on the earlier source while the base shows the new one.
    FFormDataSrc = ADataSrc;
    UpdateView(ADataSrc);
}

IOrviBizClass *TOrviFormDataSrcViewController::GetDataSrcClass() const
{
    if (!FResultDataCbb || !FFormTemplate)
        return nullptr;
    const TOrviObjectField *table = TOrviBizClassViewHelper::GetBizClass(*FResultDataCbb, FResultDataCbb->currentIndex());
    return table ? FFormTemplate->FindBizClassByName(table->ObjClassName()) : nullptr;
}

bool TOrviFormDataSrcViewController::IsExtraPropApply() const
{
    return FDataSrcExtraPropQueryer && FFormDataSrc && FDataSrcExtraPropQueryer->IsDataSrcExtraPropApply(*FFormDataSrc);
}

void TOrviFormDataSrcViewController::FillControls()
{
    TOrviConstantDataSrcViewController::FillControls();
    if (!FFormDataSrc)
        return;
    const bool extra = IsExtraPropApply();
    if (FIncludeHideRowCheckBox) {
        FIncludeHideRowCheckBox->setVisible(extra);
        FIncludeHideRowCheckBox->setChecked(FFormDataSrc->IsIncludeHideRow);
    }
    if (FComposeMultiRecAsOneCheckBox)
        FComposeMultiRecAsOneCheckBox->setVisible(extra);
    // The dialog box depends on a queryer being set at all, not on its answer for this source.
    if (FIsShowDigCheckBox)
        FIsShowDigCheckBox->setVisible(FDataSrcExtraPropQueryer != nullptr);
    // The base fill already did this, but the dialog box may have been hidden or shown since, and
    // the multi-select box follows it.
    UpdateMultiSelectVisible();
    if (!FResultDataCbb || !FFormTemplate)
        return;
    // A source that names no table gets the first entry at once. This writes to the source and
    // notifies the observer although the update bracket is open.
    if (FFormDataSrc->ObjClassName.isEmpty()) {
        ChooseFirstResultTable();
        return;
    }
    FillResultTables();
    const IOrviBizClass *table = FFormTemplate->FindBizClassByName(FFormDataSrc->ObjClassName);
    // Either the template lacks the table or the box has no entry for it. The source keeps its
    // table name, so only the hint tells the user.
    if (!table || TOrviBizClassViewHelper::UpdateBizClassCtrlIndex(*FResultDataCbb, table) < 0)
        ShowHintMsgFmt(QStringLiteral("本表单数据源[%1]未找到, 数据源内部ID[%2]"), QStringLiteral("提示"),
                       FFormDataSrc->ObjClassPath, FFormDataSrc->ObjClassName);
}

void TOrviFormDataSrcViewController::FillResultTables()
{
    TOrviBizClassViewHelper::InitBizClassCtrl(FFormTemplate, *FResultDataCbb, FCbbRootAlaisName);
}

void TOrviFormDataSrcViewController::ChooseFirstResultTable()
{
    FillResultTables();
    if (FResultDataCbb->count() > 0) {
        // Without the blocker the index change would run ResultTableChanged through the signal as
        // well as through the call below. The direct call is needed because Qt emits nothing when
        // the index is already 0.
        const QSignalBlocker blocker(FResultDataCbb);
        FResultDataCbb->setCurrentIndex(0);
    }
    ResultTableChanged();
    NotifyChanged();
}

void TOrviFormDataSrcViewController::ResultTableChanged()
{
    const int index = FResultDataCbb->currentIndex();
    // Choosing the table the source already has changes nothing and sends no notification from
    // here.
    if (const TOrviObjectField *table = TOrviBizClassViewHelper::GetBizClass(*FResultDataCbb, index);
        table && FFormDataSrc && table->ObjClassName() != FFormDataSrc->ObjClassName) {
        FFormDataSrc->ObjClassName = table->ObjClassName();
        FFormDataSrc->ObjClassPath = table->Caption();
        NotifyChanged();
    }
    // Asked after the source got its new table, since the queryer judges the source as it now
    // stands.
    const bool extra = IsExtraPropApply();
    if (FComposeMultiRecAsOneCheckBox)
        FComposeMultiRecAsOneCheckBox->setVisible(extra);
    if (FIncludeHideRowCheckBox)
        FIncludeHideRowCheckBox->setVisible(extra);
}

TExpressView *TOrviFormDataSrcViewController::GetExpressView()
{
    TExpressView *view = TOrviConstantDataSrcViewController::GetExpressView();
    // Without a template or a chosen table the editor is still returned, just without new
    // selection data.
    if (view && FFormTemplate)
        if (const IOrviBizClass *table = GetDataSrcClass())
            view->UpdateSelectData(*FFormTemplate, *table);
    return view;
}

void TOrviFormDataSrcViewController::IncludeHideRowClick()
{
    // IsUpdating covers only the base's pointer, so the form source is tested separately.
    if (IsUpdating() || !FFormDataSrc)
        return;
    FFormDataSrc->IsIncludeHideRow = FIncludeHideRowCheckBox->isChecked();
    NotifyChanged();
}

void TOrviFormDataSrcResultViewController::InitCtrls(TOrviUpdateController &AUpdateControler,
                                                     TOrviImageComboBox *AResultDataCbb, QToolButton *AFilterEditBtn,
                                                     QToolButton *AFilterClearBtn, QPlainTextEdit *AFilterMemo,
                                                     QCheckBox *AComposeMultiRecAsOneCheckBox)
{
    // The nulls stand for the dialog, multi-select and hidden-rows boxes. The base classes test
    // each control before use, so those options are neither shown nor written.
    TOrviFormDataSrcViewController::InitCtrls(AUpdateControler, AResultDataCbb, AFilterEditBtn, AFilterClearBtn,
                                              AFilterMemo, nullptr, AComposeMultiRecAsOneCheckBox, nullptr, nullptr);
}
