#pragma once
// The renderings of a detail table's records: the sheet grid itself (the
// default, "dataListView") and the others a toggle switches to by name.
// The toggle owns the default rendering and every rendering it makes; the
// host control and the set are borrowed. Main thread only.

#include <QtCore/QString>

#include <functional>
#include <memory>

class IOrviExcelSaveParams;
class IOrviExportExcelContentParams;
class IOrviPreviewParams;
class IOrviPrintParams;
class QMenu;
class QWidget;
class TGxCell;
class TGxCustomGridPrinter;
class TOrviBizColGridMap;
class TOrviMultiBizObjectSet;
class TOrviPageService;
class TOrviToolbarManager;

// What a CSV field holds: a number's text is never mistaken for a formula.
enum class TOrviCsvValue { Text, Number };

class IOrviBizObjectSetRender
{
public:
    virtual ~IOrviBizObjectSetRender() = default;
    virtual void Show(const QString &AParam) = 0;
    virtual void Hide() = 0;
    virtual void Rebuild() = 0;
    virtual void Refresh() = 0;
    virtual void ActivateView(bool IsAcitve) = 0;
    virtual QString GetRenderName() const = 0;
    virtual void UpdateToolBar(TOrviToolbarManager &AToolBar) = 0;
    // Nothing unless the rendering exports.
    virtual void SaveToExcel(const IOrviExcelSaveParams &ASaveParams, IOrviExportExcelContentParams *AContentParams)
    {
        (void)ASaveParams;
        (void)AContentParams;
    }
    virtual void SaveToCSV(const IOrviExcelSaveParams &AParams) { (void)AParams; }
    // Nothing unless the rendering prints; only a TVornGridPrinter prints.
    virtual void Preview(TGxCustomGridPrinter &APrinterContainer, IOrviPreviewParams *APreviewParams)
    {
        (void)APrinterContainer;
        (void)APreviewParams;
    }
    virtual void Print(TGxCustomGridPrinter &APrinterContainer, const IOrviPrintParams &APrintParams)
    {
        (void)APrinterContainer;
        (void)APrintParams;
    }
};

// The records in the table's own grid.
class TOrviMultiBizObjectSetRender : public IOrviBizObjectSetRender
{
public:
    explicit TOrviMultiBizObjectSetRender(TOrviMultiBizObjectSet &ABizObjectSet) : FBizObjectSet(ABizObjectSet) {}

    // The table's grid shows or hides.
    void Show(const QString &AParam) override;
    void Hide() override;
    void Rebuild() override {}
    void Refresh() override {}
    void ActivateView(bool IsAcitve) override { (void)IsAcitve; }
    QString GetRenderName() const override { return QStringLiteral("dataListView"); }
    // Every visible button enabled and redrawn, inside one bracket.
    void UpdateToolBar(TOrviToolbarManager &AToolBar) override;
    // ".xlsx" (any case) as a workbook; any other name gets ".xls" unless it
    // ends so. The whole grid when it shows this table alone, else the
    // table's range with the parameters' title rows.
    void SaveToExcel(const IOrviExcelSaveParams &ASaveParams, IOrviExportExcelContentParams *AContentParams) override;
    // One line per record that is not empty, its cells' texts in column-map
    // order joined with ","; a text holding ",", a quote, CR or LF is quoted
    // with its quotes doubled. No title line; the ANSI code page, CRLF.
    void SaveToCSV(const IOrviExcelSaveParams &AParams) override;
    // A text beginning with "=", "+", "-", "@", a tab or CR gets a leading
    // "'" (inside the quotes when quoted), so that a spreadsheet program
    // opening the export shows the text instead of running it as a formula;
    // a number's text is written as it is.
    static QString CsvField(const QString &AText, TOrviCsvValue AValue = TOrviCsvValue::Text);
    // The cell's shown text, a number when the cell holds one.
    static QString CsvField(const TGxCell &ACell);
    // The table's grid through the grid printer helper.
    void Preview(TGxCustomGridPrinter &APrinterContainer, IOrviPreviewParams *APreviewParams) override;
    void Print(TGxCustomGridPrinter &APrinterContainer, const IOrviPrintParams &APrintParams) override;

private:
    TOrviMultiBizObjectSet &FBizObjectSet;
};

// What the renderings made later are shown with.
struct TOrviBizDataSrcParams
{
    bool IncludeHideRow = false;
    TOrviMultiBizObjectSet *BizObjectSet = nullptr;
    // None: the set's own column map.
    TOrviBizColGridMap *BizColGridMap = nullptr;
};

// How the pivot rendering shows its rows.
struct TOrviPivotTableOptions
{
    bool IsCompactRowTitle = false;
    bool IsShowRowSubtotal = false;
    bool IsMergeRowTitleCells = false;
};

struct TOrviConifgViewParams
{
    bool IsFloatConfigView = false;
};

class TOrviBizObjectSetRenderToggle
{
public:
    using TOrviDataListRenderBeforeToggleEvent =
        std::function<void(IOrviBizObjectSetRender *ACurrRender, const QString &AToggleToRenderName)>;
    using TOrviDataListRenderToggleEvent = std::function<void(IOrviBizObjectSetRender *ARender)>;

    // The default rendering is also the current one.
    explicit TOrviBizObjectSetRenderToggle(std::unique_ptr<IOrviBizObjectSetRender> ADefRender);
    virtual ~TOrviBizObjectSetRenderToggle();
    TOrviBizObjectSetRenderToggle(const TOrviBizObjectSetRenderToggle &) = delete;
    TOrviBizObjectSetRenderToggle &operator=(const TOrviBizObjectSetRenderToggle &) = delete;

    void Init(QWidget *ARenderParent, const TOrviBizDataSrcParams &ADataSrcParams);
    // Kept for renderings made later; the page service is borrowed.
    void InitPageServce(TOrviPageService *APageSercice) { FPageSercice = APageSercice; }
    void InitPivotParams(const TOrviConifgViewParams &AViewParams, const TOrviPivotTableOptions &APivotTableOptions);
    TOrviPageService *PageService() const { return FPageSercice; }
    const TOrviConifgViewParams &ViewParams() const { return FViewParams; }
    const TOrviPivotTableOptions &PivotTableOptions() const { return FPivotTableOptions; }
    // To the current rendering's name (any case): back to the default when
    // IsNegateToDef and not there already, else nothing. To another name:
    // the current one hides, that one shows with the parameter.
    void Toggle(const QString &ARenderName, const QString &AParam, bool IsNegateToDef);
    void ToggleToDef();
    void Show(const QString &AParam);
    void Update();
    void ActivateView(bool IsAcitve);
    QString GetCurrRenderName() const;
    bool GetIsDefView() const;
    IOrviBizObjectSetRender *CurrRender() const { return FCurrRender; }
    QWidget *RenderParent() const { return FRenderParent; }
    const TOrviBizDataSrcParams &DataSrcParams() const { return FDataSrcParams; }

    TOrviDataListRenderBeforeToggleEvent OnBeforeToggle;
    TOrviDataListRenderToggleEvent OnAfterToggle;

protected:
    // The rendering of the name; unknown names raise.
    virtual IOrviBizObjectSetRender &FindRender(const QString &ARenderName) = 0;
    IOrviBizObjectSetRender &DefRender() const { return *FDefRender; }

private:
    std::unique_ptr<IOrviBizObjectSetRender> FDefRender;
    IOrviBizObjectSetRender *FCurrRender;
    QWidget *FRenderParent = nullptr;
    TOrviPageService *FPageSercice = nullptr;
    TOrviBizDataSrcParams FDataSrcParams;
    TOrviConifgViewParams FViewParams;
    TOrviPivotTableOptions FPivotTableOptions;
};

class TOrviMultiBizObjectSetRenderToggle;

// Makes the pivot rendering ("pivotTableView") of a toggle's table, on the
// toggle's host control with its data-source parameters and pivot options,
// the toggle filling its popup menu (PivotPopupMenu).
using TOrviPivotRenderFactory =
    std::function<std::unique_ptr<IOrviBizObjectSetRender>(TOrviMultiBizObjectSetRenderToggle &AToggle)>;

// A detail table's toggle: the grid, the pivot rendering made on first use
// through the factory the pivot tables install, and the DudeDodod page made
// on first use on the host control with the page service.
class TOrviMultiBizObjectSetRenderToggle : public TOrviBizObjectSetRenderToggle
{
public:
    using TOrviBizObjectSetRenderToggle::TOrviBizObjectSetRenderToggle;
    ~TOrviMultiBizObjectSetRenderToggle() override;

    // Installed at start; empty, "pivotTableView" is unknown.
    static void SetPivotRenderFactory(TOrviPivotRenderFactory AFactory);
    static bool HasPivotRenderFactory();
    // The pivot rendering's menu, while it is current: "返回数据列表" (50)
    // back to the data list, and "导出Excel" (7), which saves the pivot to
    // the Excel file the user picks, proposed and titled after the set's
    // business class, with one title row.
    void PivotPopupMenu(QMenu &AMenu);

protected:
    // Names compare without regard to case. Raises
    // "明细区域的显示器[<name>]未实现，请联系开始人员检查！" for any other name.
    IOrviBizObjectSetRender &FindRender(const QString &ARenderName) override;

private:
    void ExportPivotToExcel();

    std::unique_ptr<IOrviBizObjectSetRender> FPivotTableRender;
    std::unique_ptr<IOrviBizObjectSetRender> FDudedododQueryRender;
};
