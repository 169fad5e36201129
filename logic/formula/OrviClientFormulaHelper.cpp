/*
 * Fills a client formula with the system buttons of one page kind and builds two formulas from
 * scratch. Each Adjust method first asks NeedsSysEvents, then sets up a toolbar helper for its
 * page kind and names the buttons to lay. The helper decides for each name whether it is known,
 * already there or granted, so names it turns down are passed over silently. The helper's flags
 * must be set before InitParam, which builds the list of known buttons from them.
 */
#include "OrviClientFormulaHelper.h"

#include "OrviClientCodeBlock.h"
#include "OrviClientFormula.h"
#include "OrviCtrlEventHandler.h"
#include "OrviFormCtrlDefine.h"
#include "OrviNewFormProcedure.h"
#include "OrviSystemCodeBlockList.h"

namespace OrviClientFormulaHelperModule {

// A formula of version 0 is laid in any case; one of version 3 only with IsMustAdd true.
bool NeedsSysEvents(const TOrviClientFormula &AClientFormula, bool IsMustAdd)
{
    return AClientFormula.Version <= 0 || IsMustAdd;
}

// Results are ignored, so a name the helper doesn't know or grant leaves no trace. The order of
// the names matters: of two new buttons, the one named later stands before the other.
void AddCtrlEvents(TOrviCtrlDefineEventHelper &AHelper, std::initializer_list<const char16_t *> ANames)
{
    for (const char16_t *name : ANames)
        AHelper.AddCtrlEvent(QString::fromUtf16(name));
}

// A button that starts hidden when it is new, or when the formula had no
// handlers before.
void AddHiddenBtnEvent(TOrviToolBarBtnHelper &AHelper, const QString &ACtrlName, bool IsFormulaEmpty)
{
    // The handler is null when the button is unknown to the helper or its privilege is missing,
    // and an existing handler may have no button, so both are tested. A button found in a formula
    // that already had handlers keeps its visibility, so a user's choice to show it survives a new
    // laying.
    bool isNew = false;
    auto *handler =
        static_cast<TOrviToolBtnClickEventHandler *>(AHelper.AdjustToolBarBtnClickEvent(ACtrlName, isNew, true));
    if (handler && handler->Btn() && (isNew || IsFormulaEmpty))
        handler->Btn()->Visible = false;
}

} // namespace OrviClientFormulaHelperModule

void TOrviClientFormulaHelper::AdjustSystemEvents(bool IsNoPersistentForm,
                                                  const TOrviTemplatePrivilegeList *APrivilegeManager,
                                                  TOrviClientFormula &AClientFormula, bool IsTreeDisplay,
                                                  bool HasHorzFill, bool IsMustAdd)
{
    // Both calls make their own version check on the same formula, so either both parts are laid
    // or neither is. The list part is laid as for a user template, which brings in the two hidden
    // buttons.
    if (!IsNoPersistentForm)
        AdjustFormListSysEvents(APrivilegeManager, AClientFormula, true, IsTreeDisplay, IsMustAdd);
    AdjustFormSysEvents(IsNoPersistentForm, APrivilegeManager, AClientFormula, HasHorzFill, IsMustAdd);
}

void TOrviClientFormulaHelper::AdjustFormSysEvents(bool IsNoPersistentForm,
                                                   const TOrviTemplatePrivilegeList *APrivilegeManager,
                                                   TOrviClientFormula &AClientFormula, bool HasHorzFill, bool IsMustAdd)
{
    if (!OrviClientFormulaHelperModule::NeedsSysEvents(AClientFormula, IsMustAdd))
        return;
    TOrviFormToolbarBtnHelper helper;
    // Must come before InitParam: without the flag the three column buttons are not in the
    // helper's list.
    helper.HasHorzFill = HasHorzFill;
    helper.InitParam(APrivilegeManager, AClientFormula);
    // The column names can stand here unconditionally, because without HasHorzFill the helper
    // finds no definition for them and adds nothing. In an empty formula s_exit, laid first, ends
    // up last.
    OrviClientFormulaHelperModule::AddCtrlEvents(
        helper, {u"s_exit", u"s_deleteRow", u"s_insertRowDown", u"s_insertRowAbove", u"s_deleteCol",
                 u"s_insertColRight", u"s_insertColLeft", u"s_exportExcel", u"s_preview", u"s_print"});
    // These go in after the common buttons and so stand before them: s_save, laid last, becomes
    // the first button of a new toolbar.
    if (!IsNoPersistentForm)
        OrviClientFormulaHelperModule::AddCtrlEvents(helper,
                                                     {u"s_lock", u"s_nextForm", u"s_preForm", u"s_new", u"s_save"});
}

void TOrviClientFormulaHelper::AdjustFormListSysEvents(const TOrviTemplatePrivilegeList *APrivilegeManager,
                                                       TOrviClientFormula &AClientFormula, bool IsUserTemplate,
                                                       bool IsTreeDisplay, bool IsMustAdd)
{
    if (!OrviClientFormulaHelperModule::NeedsSysEvents(AClientFormula, IsMustAdd))
        return;
    // Taken before anything is added: the double-click handler below would make the count non-zero
    // and the hidden buttons would no longer see an empty formula.
    const bool isFormulaEmpty = AClientFormula.Count() == 0;
    // An existing handler is reused, so a formula doesn't get a second one for the same event.
    TOrviClientEventHandler *rowDbClick = AClientFormula.FindEventByName(QStringLiteral("onFormListRowDbClick"));
    if (!rowDbClick)
        rowDbClick = AClientFormula.AddFormListRowDbClickEvent();
    // The block is looked up by name in the shared system list; if it isn't there, the handler
    // stays without it.
    if (TOrviClientCodeBlock *open =
            TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock(QStringLiteral("openFormlistForm")))
        rowDbClick->Add(open);
    TOrviFormlistToolbarBtnHelper helper;
    // InitParam reads this flag when it fills the button list; set later, s_newChild would be
    // unknown and silently left out.
    helper.IsTreeDisplay = IsTreeDisplay;
    helper.InitParam(APrivilegeManager, AClientFormula);
    OrviClientFormulaHelperModule::AddCtrlEvents(helper, {u"s_pivotTable", u"s_openDudedododQueryPage"});
    // The calls are split around the two user template buttons to keep their places. A new tree
    // list reads s_new, s_newChild, s_edit, s_open, s_delete, s_lock, s_refresh, s_batchImport,
    // s_exportExcel, s_quickEdit, s_openDudedododQueryPage, s_pivotTable.
    if (IsUserTemplate)
        OrviClientFormulaHelperModule::AddHiddenBtnEvent(helper, QStringLiteral("s_quickEdit"), isFormulaEmpty);
    OrviClientFormulaHelperModule::AddCtrlEvents(helper, {u"s_exportExcel"});
    if (IsUserTemplate)
        OrviClientFormulaHelperModule::AddHiddenBtnEvent(helper, QStringLiteral("s_batchImport"), isFormulaEmpty);
    OrviClientFormulaHelperModule::AddCtrlEvents(helper, {u"s_refresh", u"s_lock", u"s_delete", u"s_open", u"s_edit"});
    if (IsTreeDisplay)
        OrviClientFormulaHelperModule::AddCtrlEvents(helper, {u"s_newChild"});
    OrviClientFormulaHelperModule::AddCtrlEvents(helper, {u"s_new"});
}

void TOrviClientFormulaHelper::AdjustStatQuerySysEvents(const TOrviTemplatePrivilegeList *APrivilegeManager,
                                                        TOrviClientFormula &AClientFormula, bool IsMustAdd)
{
    if (!OrviClientFormulaHelperModule::NeedsSysEvents(AClientFormula, IsMustAdd))
        return;
    // This helper has no flags to set, as its button table is the same for every query page.
    TOrviStatQuerySysToolBarBtnHelper helper;
    helper.InitParam(APrivilegeManager, AClientFormula);
    OrviClientFormulaHelperModule::AddCtrlEvents(helper, {u"s_pivotTable", u"s_openDudedododQueryPage", u"s_refresh",
                                                          u"s_exportExcel", u"s_print", u"s_preview"});
}

std::unique_ptr<TOrviClientFormula> TOrviClientFormulaHelper::BuildSysTemplateClientFormula(bool IsTreeDisplay)
{
    auto result = std::make_unique<TOrviClientFormula>();
    // The null privilege list grants every button, and the final true lays them whatever version a
    // new formula starts with. Passing false for the user template leaves out quick edit and batch
    // import.
    AdjustFormListSysEvents(nullptr, *result, false, IsTreeDisplay, true);
    return result;
}

plat::JsonPtr TOrviClientFormulaHelper::BuildForeignSourceClientFormula(const QString &ARegistForeignTemplateName,
                                                                        const QStringList &ARegistParamList)
{
    const QString caption = QStringLiteral("注册");
    TOrviClientFormula formula;
    // The button is made by hand rather than through a toolbar helper, since it has no row in the
    // system tables; no name or privilege is set on it.
    auto *handler = static_cast<TOrviToolBtnClickEventHandler *>(formula.AddFormListToolbarBtnClickEvent(false));
    auto btn = std::make_unique<TOrviToolBarBtnDefine>();
    btn->SetCaption(caption);
    btn->SetImageIndex(39);
    handler->SetBtn(std::move(btn));
    auto block = std::make_unique<TOrviConditionCodeBlock>();
    block->Caption = caption;
    auto newForm = std::make_unique<TOrviNewFormProcedure>();
    newForm->Caption = caption;
    newForm->SetTarget(QStringLiteral("dlg"));
    newForm->NewFormCmd().FileName = ARegistForeignTemplateName;
    for (const QString &line : ARegistParamList) {
        if (line.isEmpty())
            continue;
        // Only the first equals sign splits the line: "id=a=b" binds "id" to "a=b". A line without
        // one, such as "id", gives -1, for which left() returns the whole line, so "id" is bound
        // to an empty expression.
        const qsizetype equals = line.indexOf(u'=');
        newForm->ParamBindManager().AddParamBind(line.left(equals), equals < 0 ? QString() : line.mid(equals + 1),
                                                 false);
    }
    // From here the block owns the procedure and newForm is empty, so all its settings must be
    // made above.
    block->AddProcedure(std::move(newForm));
    // The block is handed to the formula first; the handler then refers to it through the pointer
    // that AddCodeBlock returns.
    handler->Add(formula.AddCodeBlock(std::move(block)));
    return formula.SaveToJson(true);
}

TOrviCtrlEventGroup TOrviClientFormulaHelper::GetFormToolBtnEventGroup(const QString &ABtnEventName,
                                                                       const TOrviClientFormula &AClientFormula)
{
    TOrviCtrlEventGroup result;
    // The cast skips handlers that belong to no control, even if their event name matches. The
    // group holds pointers to the formula's own handlers, so it must not outlive them.
    for (TOrviClientEventHandler *handler : AClientFormula)
        if (auto *ctrlHandler = dynamic_cast<TOrviCtrlEventHandler *>(handler);
            ctrlHandler && handler->EventName() == ABtnEventName)
            result.Add(ctrlHandler);
    return result;
}
