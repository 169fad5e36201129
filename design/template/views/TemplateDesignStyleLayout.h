#pragma once
// The template design view's style layout: the form layout of the sheets
// being designed. It chooses the layout of a template without style file,
// puts the layout into the view's panel and binds the content layout's
// events to the view, imports and exports style files, writes the style
// file saved with the template, and answers the view's questions about the
// designed form's components (supports it makes on request and keeps, so
// that what it hands out stays valid while it lives). The layout lives as
// long as its view. Main thread only.

#include "ContentLayoutSelector.h"
#include "OrviFormLayout.h"
#include "TemplateDesignView.h"

#include "spInterface.h"

#include <vector>

class TOrviDesignCtrlSupport;
class TOrviFieldMap;
class TOrviTableMap;

class TTemplateDesignView::TOrviInnerStyleLayout : public TOrviFormLayout,
                                                   public IOrviContentInit,
                                                   public IOrviContentLoader
{
public:
    explicit TOrviInnerStyleLayout(TTemplateDesignView &AOwnerView);
    ~TOrviInnerStyleLayout() override;

    QWidget *GetContentParent() override;
    // Every grid readied as a design grid, the property page placed (not
    // for reports), the content layout's events bound to the view, the
    // view's template and command facade handed to it.
    void FixupLayout() override;
    // A sheet whose grid the file lacks: Yes drops it, No fails the load
    // with "样式中有表格<caption>未找到".
    void CheckMissingGrids() override;
    void InitContentLayout(TOrviFormContent *ALayout) override;
    // ".qgs" and ".vorn" as style files, ".xls" and ".xlsx" as workbooks
    // (any case); any other raises "不支持的导入样式文件类型".
    TOrviFormContent *LoadFromFile(const QString &AFileName) override;

    // The layout of a template without style file: one grid for reports
    // and for templates allowed only "page"; raises "模板中未有找到授权的
    // 布局设计器:<list>" when neither "page" nor "treeSpace" is allowed; else
    // the user chooses ("选择模板样式").
    void InitDef();
    void SaveToStream(QIODevice &AStream);
    // The content layout's type into the configuration.
    void FixedupBeforeSave();
    // "导入样式文件" and "导出样式文件"; with the one-grid layout these are the
    // view's commands on the active grid.
    void ImportFile();
    void ExportFile();

    void GetComponentClasses(QStringList &AClassList) const;
    bool GetComponentsFromClassName(const QString &AClassName, std::vector<IOrviCtrlSupport *> &AComponentList,
                                    bool &IsSingleton);
    // By the file's keys "label", "fieldStyle", "grid", "browser", "form".
    IOrviCtrlSupport *FindComponent(const QString &AClassName, const QString &AName);

private:
    bool IsOneGridLayout() const;
    void BuildChosenLayout();
    void BindContentEvents(TOrviFormContent &AContent);
    void ExportToFile(const QString &AFileName);
    void ExportActiveGrid(const QString &AFileName, const QString &AExt);

    // Supports made, kept for the layout's life; a field's are found by the
    // kind and name, so that asking twice gives the same object.
    template <class TSupport>
    TSupport &MakeSupport(const QString &AName);
    IOrviCtrlSupport *FieldSupport(const QString &AKind, const TOrviTableMap &ATable, const TOrviFieldMap &AField);
    IOrviCtrlSupport *FindFieldSupport(const QString &AKind, const QString &ASuffix, const QString &AName);
    bool AddFieldSupports(const QString &AKind, const TOrviTableMap &ATable,
                          std::vector<IOrviCtrlSupport *> &AComponentList);
    TOrviTableMap *InputStyleTable() const;
    IOrviCtrlSupport *SheetSupport(const QString &AKind, const QString &AName);

    TTemplateDesignView &FOwnerView;
    std::vector<TspRef<TOrviDesignCtrlSupport>> FSupports;
};
