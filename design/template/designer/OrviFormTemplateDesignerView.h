#pragma once
// The template handling every template designer shares: the designed user
// template (owned) and its style file, the fix-ups run when a saved
// template is opened, the post of the template with its style file, the
// catalogue entry compared after a save, privileges, the client formula
// editor, field selection for the privilege editor and the data-interface
// helper. A designer subclass builds its page from the template
// (UpdateTemplateView, UpdateAfterSave), reports its content type and may
// carry a style file (LoadStyleFile, GetStyleFileStream). Main thread.
//
// The privilege editor, the client formula editor, the template field
// selector and the form opener come from later pieces through
// TOrviTemplateDesignerHooks; without one the operation does nothing and
// answers false.

#include "OrviForm.h"
#include "OrviDataSpecHelper.h"
#include "OrviTemplateDesignBaseView.h"

#include <functional>
#include <memory>
#include <vector>

class IOrviBizTemplate;
class IOrviTemplateFuncInfo;
class QIODevice;
class TOrviEventRegister;
class TOrviClientFormula;
class TOrviField;
class TOrviFieldMap;
class TOrviFormTemplateDesignerView;
class TOrviMissTypeQueryFuncDataSrc;
class TOrviSingleObjEventHandler;
class TOrviTemplatePrivilegeList;
class TOrviUserTemplate;
class TOrviUserTemplateCommandHelper;
struct TOrviTemplateInfoParam;

// What the client formula editor is opened with; everything is borrowed.
struct TOrviClientFormulaViewParam
{
    IOrviCaller *Caller = nullptr;
    TOrviLogicCapablitys Capablitys = 0;
    bool HasHorzFill = false;
    bool IsTreeDisplay = false;
    TOrviDataSpecHelper *DataSpecHelper = nullptr;
    plat::JsonPtr ClientFormula;
    IOrviBizTemplate *BizTemplate = nullptr;
    TOrviTemplatePrivilegeList *PrivilegeManager = nullptr;
    IOrviFormDesignerInfo *FormDesignerInfo = nullptr;
    TOrviBizPageService BizPageService;
};

// Picks fields of the designed template for a caller and answers their
// expressions.
class IOrviFieldMapSelect
{
public:
    virtual ~IOrviFieldMapSelect() = default;
    virtual bool SelectFieldMaps(std::vector<TOrviField *> &AFieldList, QStringList &ATargets) = 0;
};

// The later pieces the designer opens, installed at start-up.
struct TOrviTemplateDesignerHooks
{
    // The field selector over the template's tables; fills the chosen fields.
    using TFieldSelector = std::function<bool(TOrviUserTemplate &ATemplate, std::vector<TOrviField *> &AFieldList)>;
    using TPrivilegeEditor = std::function<bool(
        const TOrviBizPageService &APageService, TOrviUserTemplate &ATemplate, int AFlags,
        IOrviFieldMapSelect &AFieldMapSelect, TOrviTableMap &APolicyTable, TOrviTableMap &ARoleTable,
        TOrviTemplatePrivilegeList &APrivilegeList)>;
    // Records AChanged as one undoable template save.
    using TTemplateSaveRecorder = std::function<void(TOrviUserTemplateCommandHelper &AHelper,
                                                     const TOrviUserTemplate &AChanged, const QString &ACaption)>;
    using TClientFormulaEditor =
        std::function<bool(const TOrviClientFormulaViewParam &AParam, TOrviEventRegister *AEventRegister,
                           TOrviUserTemplateCommandHelper *ACmdHelper)>;
    // Opens a form address from a view through its page service.
    using TFormOpener = std::function<void(TOrviBizView &AView, const QString &AUrl)>;
    // The business formula manager over the template's business formula;
    // a confirmed change lands through the command helper. True when
    // confirmed.
    using TBizFormulaManager =
        std::function<bool(TOrviUserTemplate &ATemplate, TOrviUserTemplateCommandHelper *ACmdHelper,
                           const TOrviBizPageService &APageService, TOrviDataSpecHelper *ADataSpecHelper)>;

    static inline TFieldSelector FieldSelector;
    static inline TPrivilegeEditor PrivilegeEditor;
    static inline TTemplateSaveRecorder TemplateSaveRecorder;
    static inline TClientFormulaEditor ClientFormulaEditor;
    static inline TFormOpener FormOpener;
    static inline TBizFormulaManager BizFormulaManager;
};

class TOrviFormTemplateDesignerView : public TOrviTemplateDesignBaseView,
                                      public IOrviFieldMapSelect,
                                      public IOrviUserTemplateDeisgnContent
{
    Q_OBJECT
public:
    // The data-interface helper of a designer: its selection view also
    // lists the designed template's own interfaces.
    class TTemplateDataSpecHelper : public TOrviDataSpecHelper
    {
    public:
        static std::unique_ptr<TTemplateDataSpecHelper> CreateOwner(TOrviFormTemplateDesignerView &AOwner);
        std::unique_ptr<IOrviDataSpecSelectView> BuildSelectView() override;

    private:
        explicit TTemplateDataSpecHelper(TOrviFormTemplateDesignerView &AOwner) : FOwnerView(AOwner) {}

        TOrviFormTemplateDesignerView &FOwnerView;
    };

    explicit TOrviFormTemplateDesignerView(QWidget *AOwner = nullptr);
    ~TOrviFormTemplateDesignerView() override;

    // Absent before the view opened.
    TOrviUserTemplate *TemplateForm() const { return FTemplateForm.get(); }
    bool IsFailLoadStyleFile() const { return FIsFailLoadStyleFile; }
    TOrviDataSpecHelper *DataSpecHelper() const { return FDataSpecHelper.get(); }

    // "x-orvi-form-data" (exactly) answers the template's JSON text.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    // Whatever the name: a new stream filled by GetStyleFileStream.
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                              QString &AFileName) override;
    void BroadcastFormUpdated() override;
    // A delete-form message for the saved template closes the view at once.
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;

    // False when the source template lacks its role or policy table (both
    // reported), on Cancel and on any failure (swallowed). With a command
    // helper a clone is edited and recorded as "保存权限设置".
    bool EditPrivileges(TOrviUserTemplateCommandHelper *ACmdHelper);
    // Opens the template's form list when the view may close.
    void OpenFormList();
    bool EditClientFormula(TOrviEventRegister *AEventRegister, TOrviUserTemplateCommandHelper *ACmdHelper);
    void InitDataSpecHelper();
    // The template's own interfaces in the catalogue's design style.
    void DesignDataSpecs();
    // IOrviUserTemplateDeisgnContent.
    void SetIsChanged(bool AValue) override { TOrviTemplateDesignBaseView::SetIsChanged(AValue); }
    bool SaveTemplate(TOrviUserTemplate &ATemplate) override;
    bool SelectFieldMaps(std::vector<TOrviField *> &AFieldList, QStringList &ATargets) override;
    virtual void GetClientFormulaViewParam(TOrviClientFormulaViewParam &AParam);
    // The template information dialog's parameters of this designer: the
    // source's catalogue table (raising when it has none), the data
    // interface helper, the template and the page service.
    TOrviTemplateInfoParam TemplateInfoParam();

protected:
    void LoadSrcTemplate() override;
    TOrviBaseTemplate &ReadTemplate(const plat::JsonPtr &AContent) override;
    void FixupTemplate() override;
    TOrviBaseTemplate &PostTemplate() override;
    TOrviCatalogUpdateInfo CatalogInfo(const TOrviBaseTemplate &ATemplate) const override;

    virtual bool NeedLoadStyleFile() { return true; }
    virtual std::unique_ptr<TOrviUserTemplate> CreateTemplate();
    // The new template's initial values ("catalogCaption", "catalogId"); may be none.
    virtual void InitTemplate(const plat::JsonPtr &AInitValues);
    // None: the template has no style file.
    virtual void LoadStyleFile(QIODevice *) {}
    virtual void GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName);
    virtual void DoSelectDataSpec(const IOrviTemplateFuncInfo &AFuncInfo);
    virtual void DoDataSpecChanged() {}

    // A new template object of the designer's class in place of any other.
    TOrviUserTemplate &NewTemplateForm();
    // The template's client formula read into objects bound to the
    // template, and such a formula written back into the template's JSON.
    std::unique_ptr<TOrviClientFormula> ReadClientFormula() const;
    void StoreClientFormula(const TOrviClientFormula &AFormula);

private:
    void LoadTemplateStyleFile();
    void DownloadStyleFile(QIODevice &AStream);
    void SyncEventObjIDs();
    void SyncEventObjNames();
    void SyncSingleObjEvents(const std::function<void(TOrviSingleObjEventHandler &)> &ASync);
    void FixupMissTypeDataSpecs();
    bool FixupMissTypeField(const TOrviTableMap &ATable, TOrviFieldMap &AField,
                            const TOrviMissTypeQueryFuncDataSrc &ADataSrc);
    void ReportMissingSpec(const TOrviTableMap &ATable, TOrviFieldMap &AField,
                           const TOrviMissTypeQueryFuncDataSrc &ADataSrc);
    void FixupTemplateStruct();
    bool RunPrivilegeEditor(TOrviUserTemplateCommandHelper *ACmdHelper);

    // Declared first: freed after the designer's other members.
    std::unique_ptr<TOrviUserTemplate> FTemplateForm;
    TOrviUserTemplate *FTempTemplateForm = nullptr;
    TOrviFieldMap *FFixupingFieldMap = nullptr;
    bool FIsFailLoadStyleFile = false;
    TOrviLogicCapablitys FCapablitys = 0;
    std::unique_ptr<TTemplateDataSpecHelper> FDataSpecHelper;
};
