#pragma once
// "设计模板-代理模板": the designer of a proxy template over a remote template
// of a registered API data source. It loads the remote (bound) template,
// shows its tables and fields in a tree beside the local names the user
// gives them, reports the proxy's items whose remote item disappeared, and
// keeps the proxy template's tables and fields in step with the tree on
// every save: each local item keeps the caption of the remote item it
// stands for as its remote name. The bound template is owned; every tree
// row points at the bound field or table it shows. Main thread.

#include "SourceTemplateDesignView.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOrviAPITemplate;
class TOrviFieldMap;
class TOrviRemoteTableMap;
class TOrviTableMap;

class TApiTemplateDesignView : public TSourceTemplateDesignView
{
    Q_OBJECT
public:
    enum TItemColumn { icRemoteCaption, icLocalName, icFieldType, icPrimaryKey, icMustFill };

    explicit TApiTemplateDesignView(QWidget *AOwner = nullptr);
    ~TApiTemplateDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-design-apisourceform+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("apiSourceTemplateDesignView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("外部Api模板已做修改,是否保存?"); }
    // A source, a remote template, the template information with all pages,
    // then a local name for every item, unique among the top-level ones.
    bool CheckForm() override;
    // Also ends the tree's editing.
    void StopFormEdit() override;

    TOrviAPITemplate &ApiTemplate() const;
    // Absent before the view opened.
    TOrviUserTemplate *BindTemplate() const { return FBindTemplate.get(); }
    // "数据接口": the remote template's data interfaces are the only ones.
    void ShowDataSpecs();
    // "业务公式": the template synchronised, then the business formula
    // manager over its event tree.
    void EditBizFormula();

    QLineEdit *edtDataSource = nullptr;
    QLineEdit *edtRemoteTemplate = nullptr;
    QCheckBox *chkAsyncPost = nullptr;
    QCheckBox *chkUpdateOnDuplicateKey = nullptr;
    QTreeWidget *tvItems = nullptr;
    QWidget *pnlLost = nullptr;
    QTreeWidget *tvLost = nullptr;
    QToolButton *btnDataSpecs = nullptr;
    QToolButton *btnBizFormula = nullptr;

protected:
    std::unique_ptr<TOrviUserTemplate> CreateTemplate() override;
    void InitTemplate(const plat::JsonPtr &AInitValues) override;
    void UpdateTemplateView() override;
    void BeforeSaveForm() override;

private:
    void CreateControls();
    void BindEvents();
    void LoadBindTemplate();
    void FillTree();
    QTreeWidgetItem *AddFieldRow(QTreeWidgetItem *ATableRow, const TOrviFieldMap &AField);
    // Without rebuilding, only the template's kind and the remote settings.
    void TakeBoundProperties(bool IsRebuild);
    void CopyBoundTable(const TOrviTableMap &ABound, TOrviRemoteTableMap &ATarget) const;
    TOrviFieldMap &AddApiField(TOrviTableMap &ATable, const TOrviFieldMap &ABound) const;
    void CompareDataSpecs();
    void MapLocalNames();
    void ShowLostItems(const std::vector<std::pair<const TOrviTableMap *, std::vector<TOrviFieldMap *>>> &ALost);
    void SyncTemplate();
    void SyncRows(TOrviTableMap &ATable, QTreeWidgetItem *AParent);
    bool CheckLocalNames(QTreeWidgetItem *AParent);
    bool CheckUniqueTopNames();

    std::unique_ptr<TOrviUserTemplate> FBindTemplate;
};
