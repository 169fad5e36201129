#pragma once
// The page base of every template designer: the open chain that reads the
// template from the page's answer, the save chain that posts it and tells
// the other pages, the template's name, caption and catalogue as they were
// when opened or last saved, the source template (loaded once, owned), and
// the questions the client formula editor asks about the designed form's
// components. Main thread.
//
// Opening: ReadTemplate, FixupTemplate, KeepOldTemplateInfo and
// UpdateTemplateView inside the update bracket; a style-file failure
// leaves as it is, any other with the context "打开模板出错，请重新打开!".
// Saving: see Save. Dialogs the designer opens report to it as their
// manager view, which ignores what they say.

#include "OrviBaseFormView.h"
#include "OrviCallerIntf.h"
#include "OrviException.h"
#include "OrviForm.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TOrviBaseTemplate;
class TOrviSrcTemplate;
class TOrviTableMap;

// The style file of an opened template could not be had.
class EOrviLoadStyleFileException : public TOrviRaisable<EOrviLoadStyleFileException, EOrviException>
{
public:
    using TOrviRaisable::TOrviRaisable;
    std::unique_ptr<EOrviException> Clone() const override;
};

// The catalogue entry of a template as opened or last saved.
struct TOrviCatalogUpdateInfo
{
    QString OldCatalogID;
    int OldImageIndex = 0;
    int OldSeq = 0;
    bool OldIsDefault = false;
    TOrviFormStyle OldFormStyle = lfsPage;
    bool OldIsSingleForm = false;
    bool OldIsShowInCatalog = false;

    bool operator==(const TOrviCatalogUpdateInfo &) const = default;
};

class TOrviTemplateDesignBaseView : public TOrviBaseFormView,
                                    public IOrviBizViewManager,
                                    public IOrviCaller,
                                    public IOrviFormDesignerInfo
{
    Q_OBJECT
public:
    explicit TOrviTemplateDesignBaseView(QWidget *AOwner = nullptr);
    ~TOrviTemplateDesignBaseView() override;

    // StopFormEdit and CheckForm (false: nothing more), BeforeSaveForm,
    // PostTemplate, the saved address, unchanged, the broadcasts, the rename
    // note, the kept values and UpdateAfterSave. Every failure is shown and
    // answers false with the view still changed; an answer that could not be
    // read back also reloads the page. A Save while another waits for the
    // server answers false at once.
    bool Save() override;
    // An update-template message reaches the listener once loaded.
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;

    // The source template's tables; absent ones raise
    // "源模板中未找到目录树对象，请检查!" and
    // "源模板中未找到<name>对象，请联系开发人员检查!".
    TOrviTableMap &GetCatalogTreeTable();
    TOrviTableMap &GetSrcTableMap(const QString &ATableName);
    TOrviSrcTemplate *SrcTemplate() const { return FSrcTemplate.get(); }
    const QString &OldTemplateName() const { return FOldTemplateName; }

    // IOrviBizViewManager: nothing to tell a dialog, nothing heard.
    bool HasNextForm(const QString &) override { return false; }
    bool HasPreForm(const QString &) override { return false; }
    bool GetNextForm(QString &AFormId) override;
    bool GetPreForm(QString &AFormId) override;
    void FormSaved(const QString &, const QString &, const QString &) override {}

    // IOrviFormDesignerInfo: a designer without components.
    bool SelectComponnetID(const QString &, QStringList &) override { return false; }
    QString GetComponentIDByName(const QString &) override { return QString(); }
    QString GetComponentNameByID(const QString &) override { return QString(); }
    void GetComponentClasses(bool, QStringList &) override {}
    bool GetComponentsFromClassName(const QString &, std::vector<IOrviCtrlSupport *> &, bool &) override
    {
        return false;
    }
    IOrviCtrlSupport *FindComponent(const QString &, const QString &) override { return nullptr; }
    IOrviBizClass *GetComponentBizClass(const QString &) override { return nullptr; }

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;

    virtual void LoadSrcTemplate() = 0;
    virtual void BroadcastTemplateSaved(const TOrviBaseTemplate &ATemplate);
    virtual TOrviBaseTemplate &ReadTemplate(const plat::JsonPtr &AContent) = 0;
    virtual void KeepOldTemplateInfo(const TOrviBaseTemplate &ATemplate);
    virtual void FixupTemplate() {}
    virtual void UpdateTemplateView() = 0;
    virtual void BeforeSaveForm() {}
    virtual void UpdateAfterSave() = 0;
    // The template as the server answered it.
    virtual TOrviBaseTemplate &PostTemplate() = 0;
    // What a save compares to tell the catalogue pages that the template
    // moved; by default its catalogue alone.
    virtual TOrviCatalogUpdateInfo CatalogInfo(const TOrviBaseTemplate &ATemplate) const;
    bool IsCatalogChanged(const TOrviBaseTemplate &ATemplate) const;
    virtual bool IsNameOrCaptionChanged(const TOrviBaseTemplate &ATemplate);

    std::unique_ptr<TOrviSrcTemplate> FSrcTemplate;
    QString FOldTemplateCaption;
    QString FOldTemplateName;
    QString FOldCatalogID;
    TOrviCatalogUpdateInfo FCatalogCompareInfo;

private:
    void RunSaveChain();
    void SendSavedBroadcasts(const TOrviBaseTemplate &ATemplate);
    TOrviSrcTemplate &LoadedSrcTemplate();

    bool FIsSaving = false;
};
