#pragma once
// The pivot rendering of a detail table ("pivotTableView"): the table's
// records as a pivot source, one field per mapped column for the
// configuration to use, the pivot grid on a background panel in the host
// control, and the toolbar state, export, preview and print of the pivot.
//
// Changes of the record set only mark the source while the pivot is
// hidden; the next Show takes the records again. The view owns the
// source, the fields and the background panel (which holds the grid and a
// docked or floating configuration panel); the set and the toolbar are
// borrowed. Main thread only.

#include "OrviBizClass.h"
#include "OrviBizObjectSet.h"
#include "OrviBizObjectSetRender.h"
#include "OrviPivotTableConfig.h"
#include "OrviPivotTableDataSrc.h"
#include "OrviPivotTableShowHelper.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class IOrviExcelSaveParams;
class IOrviExportExcelContentParams;
class IOrviPreviewParams;
class IOrviPrintParams;
class QMenu;
class QWidget;
class TGxCustomGridPrinter;
class TOrviToolBarBtn;

using TOrviSysConfigChangedEvent = std::function<void(const QString &ASysConfig)>;

class IOrviPivotTableRender
{
public:
    virtual ~IOrviPivotTableRender() = default;
    virtual void UpdateSysConfigList(const QStringList &ASysConfigs) = 0;
    virtual void LoadConfig(const QString &AConfigJson) = 0;
    virtual void UpdateSysConfig(const QString &ASysConfig) = 0;
    virtual TOrviSysConfigChangedEvent GetOnSysConfigChanged() const = 0;
    virtual void SetOnSysConfigChanged(TOrviSysConfigChangedEvent AEvent) = 0;
};

class TOrviMultiBizObjectPivotTableView : public TOrviPivotTableShowHelper,
                                          public IOrviBizObjectSetRender,
                                          public IOrviPivotTableRender,
                                          public IOrviFindFieldByNameCaption,
                                          public IOrviBizObjectObserver
{
public:
    using TOrviPivotPopupMenuEvent = std::function<void(QMenu &AMenu, IOrviBizObjectSetRender &ARender)>;

    TOrviMultiBizObjectPivotTableView(QWidget *AParent, const TOrviConifgViewParams &AConifgViewParams,
                                      const TOrviPivotTableOptions &ADefPivotTableOptions,
                                      const TOrviBizDataSrcParams &ADataSrc);
    ~TOrviMultiBizObjectPivotTableView() override;

    // A new text is read as configuration JSON (empty or unreadable: no
    // configuration); then the pivot is computed over the current records.
    void Show(const QString &AParam) override;
    void Hide() override;
    // Show with an empty text.
    void Rebuild() override;
    void Refresh() override { Rebuild(); }
    // With a floating panel only.
    void ActivateView(bool IsAcitve) override;
    QString GetRenderName() const override { return QStringLiteral("pivotTableView"); }
    // The pivot button reads "数据列表" (image 50); the other visible
    // buttons but refresh, export and the DudeDodod page are disabled.
    void UpdateToolBar(TOrviToolbarManager &AToolBar) override;
    void SetOnPopupMenu(TOrviPivotPopupMenuEvent AEvent) { FOnPopupMenu = std::move(AEvent); }

    // ".xlsx" (any case) through the workbook bridge, else the grid's own
    // export. A temporary file takes the new workbook and then replaces the
    // old one, so that a failed export leaves the old file.
    void SaveToExcel(const IOrviExcelSaveParams &ASaveParams, IOrviExportExcelContentParams *AContentParams) override;
    // Raises "PivotTableView的方法SaveToCSV未实现，请联系开发人员检查!".
    void SaveToCSV(const IOrviExcelSaveParams &ASaveParams) override;
    // Only with a TVornGridPrinter.
    void Preview(TGxCustomGridPrinter &APrinterContainer, IOrviPreviewParams *APreviewParams) override;
    void Print(TGxCustomGridPrinter &APrinterContainer, const IOrviPrintParams &APrintParams) override;
    // Title rows: one per row label from the pivot's top; with row labels
    // the pivot range is the print area.
    void UpdatePrintGridPrintRange();
    TOrviPivotTableOptions SavePivotTableOptions() const { return PivotTableConfig().Options(); }

    void UpdateSysConfigList(const QStringList &ASysConfigs) override;
    // The panel and the pivot follow; the last Show text stays.
    void LoadConfig(const QString &AConfigJson) override;
    void UpdateSysConfig(const QString &ASysConfig) override;
    TOrviSysConfigChangedEvent GetOnSysConfigChanged() const override { return FOnSysConfigChanged; }
    void SetOnSysConfigChanged(TOrviSysConfigChangedEvent AEvent) override { FOnSysConfigChanged = std::move(AEvent); }

    // Exact names and captions of the mapped fields.
    TOrviField *FindFieldByName(const QString &AName) const override;
    TOrviField *FindFieldByCaption(const QString &ACaption) const override;

    QWidget *BgPanel() const { return FBgPanel; }
    const std::vector<TOrviField *> &FieldList() const { return FFieldRefs; }
    TOrviPivotTableDataSrc &DataSrc() const { return *FDataSrcGridSrc; }

    void BizObjectSetAction(TOrviBizObjectSet *ASet, int AActionCode) override;
    void BizObjectInserted(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject) override;
    void BizObjectRemoving(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject) override;
    void BizObjectRemoved(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject) override;
    void BizObjectValueChanged(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, TOrviBizField *AField) override;
    void BizObjectSetEndUpdate(TOrviBizObjectSet *ASet) override;
    void BizObjectSetDestroying(TOrviBizObjectSet *ASet) override;

protected:
    void DoPopupMenu(QMenu &AMenu) override;
    void DoConfigChanged(TOrviPivotTableConfig &AConfig) override;
    void DoSysConfigChanged(const QString &ASysConfig) override;
    void RefreshPivotTableGridData() override;

private:
    void ReadConfig(const QString &AConfigJson);
    void DataSetChanged();
    void UpdateDataSrc();
    void ShowFloatConfigView();
    void SaveThroughTempFile(const QString &AFileName, const std::function<void(const QString &)> &ASave);
    template <class TWork>
    void WithFloatPanelHidden(TWork AWork);

    QString FLastParam;
    TOrviToolBarBtn *FPivotTableBtn = nullptr;
    bool FNeedUpdateDataSrc = false;
    TOrviMultiBizObjectSet *FBizObjectSet;
    QPointer<QWidget> FBgPanel;
    std::vector<std::unique_ptr<TOrviField>> FFieldList;
    std::vector<TOrviField *> FFieldRefs;
    std::unique_ptr<TOrviPivotTableDataSrc> FDataSrcGridSrc;
    TOrviPivotPopupMenuEvent FOnPopupMenu;
    TOrviSysConfigChangedEvent FOnSysConfigChanged;
    bool FIsFloatConfigView;
};

// Installs this view as the detail tables' "pivotTableView" rendering.
void RegisterPivotTableRender();
