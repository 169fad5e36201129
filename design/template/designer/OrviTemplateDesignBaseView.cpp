/*
 * Drives a template designer through opening and saving, leaving reading, fixing up, posting and
 * page building to overridable steps. Opening remembers the template's name, caption and catalogue
 * values; a save compares the posted template with them to choose which broadcasts other pages
 * get, then remembers the new values for the next save. Lookups in the source template go through
 * one loader.
 */
#include "OrviTemplateDesignBaseView.h"

#include "ErrorView.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviDesignerScopes_p.h"
#include "OrviMessageLayer.h"
#include "OrviSrcTemplate.h"

#include <QtCore/QScopedValueRollback>

std::unique_ptr<EOrviException> EOrviLoadStyleFileException::Clone() const
{
    return std::make_unique<EOrviLoadStyleFileException>(*this);
}

TOrviTemplateDesignBaseView::TOrviTemplateDesignBaseView(QWidget *AOwner) : TOrviBaseFormView(AOwner) {}

TOrviTemplateDesignBaseView::~TOrviTemplateDesignBaseView() = default;

void TOrviTemplateDesignBaseView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    const TOrviViewUpdateScope update(*this);
    try {
        SetIsChanged(false);
        const TOrviBaseTemplate &templ = ReadTemplate(AContent);
        FixupTemplate();
        // Taken after the fix-ups, so what they alter does not count as a change at the next save.
        KeepOldTemplateInfo(templ);
        UpdateTemplateView();
    } catch (const EOrviLoadStyleFileException &) {
        // Rethrown untouched so that callers can still catch it by its type; the general handler
        // below would add the opening error's text.
        throw;
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("打开模板出错，请重新打开!"), E);
    }
}

bool TOrviTemplateDesignBaseView::Save()
{
    // The post runs the event loop while it waits: a second Save meanwhile
    // would post the same template again.
    if (FIsSaving)
        return false;
    // Reset on every way out, including a failed check and an exception, so a later Save is not
    // blocked.
    const QScopedValueRollback saving(FIsSaving, true);
    try {
        StopFormEdit();
        if (!CheckForm())
            return false;
        const TOrviHourGlass hourGlass;
        RunSaveChain();
        return true;
    } catch (const EOrviLoadJsonErrorException &E) {
        // The answer to the post could not be read, so the template in memory may no longer match
        // the server's. The view is reloaded and Save still answers false.
        ShowExceptionWithText(QStringLiteral("保存后加载格式出错，页面将自动刷新"), E, false);
        RefreshView();
    } catch (const std::exception &E) {
        ShowException(E);
    }
    return false;
}

void TOrviTemplateDesignBaseView::RunSaveChain()
{
    BeforeSaveForm();
    const TOrviBaseTemplate &templ = PostTemplate();
    UpdateUrl(templ.Url());
    SetIsChanged(false);
    BroadcastFormUpdated();
    // The broadcasts and the rename check below compare with the values from before this save, so
    // both must run before KeepOldTemplateInfo overwrites them.
    BroadcastTemplateSaved(templ);
    // An empty old name marks a first save, which nothing can refer to yet. Renaming "A" to "B"
    // warns once; the next save compares with "B".
    if (!FOldTemplateName.isEmpty() && FOldTemplateName != templ.GetName())
        ShowHintMsg(QStringLiteral("注意: 模板名称已变化,需要手工修改所有引用该模板的地方，否则其他模板运行时会出错！"),
                    QStringLiteral("提示"));
    KeepOldTemplateInfo(templ);
    UpdateAfterSave();
}

void TOrviTemplateDesignBaseView::BroadcastTemplateSaved(const TOrviBaseTemplate &ATemplate)
{
    // An exception let through here would make Save answer false and skip the rename warning, the
    // new comparison values and UpdateAfterSave.
    try {
        SendSavedBroadcasts(ATemplate);
    } catch (const std::exception &) {
        // The template is saved; the other pages catch up when they reload.
    }
}

void TOrviTemplateDesignBaseView::SendSavedBroadcasts(const TOrviBaseTemplate &ATemplate)
{
    TOrviBizViewMsgBroadcaster broadcaster;
    InitViewBroadcaster(broadcaster);
    const QString folder = QStringLiteral("folder");
    // First save: there is no earlier entry to compare with, so only the template's own folder, if
    // it has one, and its form are announced.
    if (FOldTemplateName.isEmpty()) {
        if (!ATemplate.CatalogID.isEmpty())
            broadcaster.BroadcastUpdateCatalog(folder, ATemplate.CatalogID);
        broadcaster.BroadcastUpdateForm(ATemplate.ClassTemplateName(), ATemplate.FormID());
        return;
    }
    // A move from folder "A" to "B" refreshes both, as the entry leaves one and appears in the
    // other. A new name or caption alone needs just the current folder.
    if (IsCatalogChanged(ATemplate)) {
        broadcaster.BroadcastUpdateCatalog(folder, FOldCatalogID);
        broadcaster.BroadcastUpdateCatalog(folder, ATemplate.CatalogID);
    } else if (IsNameOrCaptionChanged(ATemplate)) {
        broadcaster.BroadcastUpdateCatalog(folder, ATemplate.CatalogID);
    }
    // The pages that show the template know it by its previous name, which
    // they read as the old template name.
    broadcaster.BroadcastUpdateTemplate(ATemplate.CatalogID, ATemplate.ClassTemplateName(), ATemplate.GetName(),
                                        FOldTemplateName, ATemplate.FormID());
    broadcaster.BroadcastUpdateForm(ATemplate.ClassTemplateName(), ATemplate.FormID());
}

void TOrviTemplateDesignBaseView::KeepOldTemplateInfo(const TOrviBaseTemplate &ATemplate)
{
    FOldCatalogID = ATemplate.CatalogID;
    // A template the server has not stored yet has no name the pages know.
    FOldTemplateName = ATemplate.IsNew() ? QString() : ATemplate.GetName();
    FOldTemplateCaption = ATemplate.Caption;
    FCatalogCompareInfo = CatalogInfo(ATemplate);
}

// Supplies both sides of the catalogue comparison, the remembered one and the current one. This
// version carries just the catalogue ID; an override that fills in more fields makes changes to
// them count too.
TOrviCatalogUpdateInfo TOrviTemplateDesignBaseView::CatalogInfo(const TOrviBaseTemplate &ATemplate) const
{
    TOrviCatalogUpdateInfo info;
    info.OldCatalogID = ATemplate.CatalogID;
    return info;
}

bool TOrviTemplateDesignBaseView::IsCatalogChanged(const TOrviBaseTemplate &ATemplate) const
{
    return !(CatalogInfo(ATemplate) == FCatalogCompareInfo);
}

bool TOrviTemplateDesignBaseView::IsNameOrCaptionChanged(const TOrviBaseTemplate &ATemplate)
{
    return ATemplate.GetName() != FOldTemplateName || ATemplate.Caption != FOldTemplateCaption;
}

void TOrviTemplateDesignBaseView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    // The message type test also guards the cast below, which is valid for this type alone.
    if (!IsLoad() || !BizViewListener() || AMsg.GetMsgType() != bctUpdateTempate)
        return;
    const auto &update = static_cast<const TOrviUpdateTemplateBroadcastMsg &>(AMsg);
    BizViewListener()->TemplateSaved(update.OldTemplateName, update.FFormID);
}

// Asks for the load on each access, so callers need no set-up call. An override of LoadSrcTemplate
// must leave FSrcTemplate set or throw, since it is dereferenced straight away.
TOrviSrcTemplate &TOrviTemplateDesignBaseView::LoadedSrcTemplate()
{
    LoadSrcTemplate();
    return *FSrcTemplate;
}

TOrviTableMap &TOrviTemplateDesignBaseView::GetCatalogTreeTable()
{
    TOrviTableMap *table = LoadedSrcTemplate().FindTableMapByName(QStringLiteral("cataLogTree"));
    // The raise must not return, because the table is dereferenced next.
    if (!table)
        RaiseOrviError(QStringLiteral("源模板中未找到目录树对象，请检查!"));
    return *table;
}

TOrviTableMap &TOrviTemplateDesignBaseView::GetSrcTableMap(const QString &ATableName)
{
    TOrviTableMap *table = LoadedSrcTemplate().FindTableMapByName(ATableName);
    if (!table)
        RaiseOrviErrorFmt(QStringLiteral("源模板中未找到%1对象，请联系开发人员检查!"), ATableName);
    return *table;
}

// By default there is no neighbouring form; the ID is cleared so that the caller does not go on
// with an old value.
bool TOrviTemplateDesignBaseView::GetNextForm(QString &AFormId)
{
    AFormId.clear();
    return false;
}

bool TOrviTemplateDesignBaseView::GetPreForm(QString &AFormId)
{
    AFormId.clear();
    return false;
}
