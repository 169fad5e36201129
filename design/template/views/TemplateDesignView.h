#pragma once
// "模板设计-": the designer page of form templates. The user lays out the
// form's sheets (one grid or a docked layout of several), binds the
// template's tables and fields to cells (also by dragging them), sets
// field properties in the panel "数据表", and saves the template with its
// style file. The report designer is the same page for report templates.
//
// The page is, top to bottom: the toolbars "文件" and "模板", "样式1",
// "样式2" and "输入", a row each; then, split, the designed form (its own main toolbar
// above the style layout's sheets, with the drag hint over them) and the
// pages "布 局" (size panel, the content layout's property page) and
// "数据表" (the table-map tree, the field property grid). Every change to
// tables and fields runs through the command facade as an undoable step of
// the page's one history; the sheet commands come with the toolbars' own
// actions. The page is also the logic designer's caller: it answers the
// layout's grids (IOrviFormLayoutInfo), the content layout's toolbars
// (IOrviToolBarList) and the designed form's components.
//
// Main thread only. Deferred work: message 3039 selects a field's area
// after a click in the tree, once the click is done; the drag hint hides
// itself after five ticks of a 1 s timer.

#include "OrviFormTemplateDesignerView.h"
#include "OrviCallerIntf.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <functional>
#include <memory>

using TColor = std::uint32_t;

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TGxTreeNode;
class TOrviBizTemplateTreeBuilder;
class TOrviChartShapeDefineManager;
class TOrviMacroDefiner;
class TOrviFieldMap;
class TOrviFormContent;
class TOrviGridTitleEditor;
class TOrviTableMap;
class TOrviTableMarkPainter;
class TOrviToolBar2000;
class TOrviTreeNodeActionHelper;
struct TOrviTemplateInfoParam;
class TExpressView;
class TOrviUserTemplateDragControllor;
class TVornDataGrid;
class TVornGridCommandHistory;
class TVornGridPrinter;
class TVornTreeView;
enum class TOperation;
enum TOrviFillDirection : std::uint8_t;
class TGxGridSelection;
class TGxCell;

class TTemplateDesignView : public TOrviFormTemplateDesignerView, public IOrviFormLayoutInfo, public IOrviToolBarList
{
    Q_OBJECT
public:
    class TOrviInnerStyleLayout;

    // The sums of "求和": down the columns, along the rows, or both.
    enum TSumKind { skVert, skHorz, skBoth };

    // The posted request to select a field's area (table and field captions).
    static constexpr unsigned WM_SELECT_FIELD_AREA = 3039;

    explicit TTemplateDesignView(QWidget *AOwner = nullptr);
    // Never raises: a failure is logged "模板窗体数据对象释放出错".
    ~TTemplateDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-design-form+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("templateDesignView"); }
    // The template shown modally in a designer without toolbars and side
    // pages, with its style file fetched from the address (none without
    // one); a failed fetch asks whether to go on without it, No raises with
    // "加载样式文件出错".
    static void PreviewTemplate(const TOrviBizPageService &APageService, const QString &ATemplateJson,
                                const QString &AStyleFileUrl);

    QString GetCheckSaveHint() override { return QStringLiteral("模板已做修改,是否保存?"); }
    // Also refreshes the captions that carry counts.
    void SetIsChanged(bool AValue) override;
    void StopFormEdit() override;
    bool CheckForm() override;
    void ReLoadInitView(TOrviStringResponse &AData, const QString &ABookmark) override;
    void ActivateView() override;
    void DeActivateView() override;

    // The designed form's components. Component ids are not used here.
    QString GetComponentIDByName(const QString &AName) override;
    QString GetComponentNameByID(const QString &AID) override;
    void GetComponentClasses(bool IsFormList, QStringList &AClassList) override;
    bool GetComponentsFromClassName(const QString &AClassName, std::vector<IOrviCtrlSupport *> &AList,
                                    bool &IsSingleton) override;
    IOrviCtrlSupport *FindComponent(const QString &AClassName, const QString &AName) override;

    // IOrviFormLayoutInfo
    void GetGridNameList(const TGridNameCaptionProc &AProc) override;
    bool HasGrid(const QString &AGridName) override;
    // IOrviToolBarList: the content layout's toolbars.
    int ToolBarCount() override;
    QString GetToolBarName(int AIndex) override;
    QString GetToolBarCaption(int AIndex) override;
    int IndexOfToolBar(const QString &AName) override;

    TOrviInnerStyleLayout &StyleLayout() const { return *FStyleLayout; }
    TGxCustomDataGrid *ActiveGrid() const;
    TOrviUserTemplateCommandHelper &TemplateCommandHelper() const { return *FTemplateCommandHelper; }
    TVornGridCommandHistory &CommandHistory() const { return *FCommandHistory; }
    TOrviGridTitleEditor *GridTitleEditor() const;
    TOrviToolBar2000 &FormMainToolBar() const { return *FFormMainToolBar; }
    bool IsReportDesigner() const;
    bool IsReportTemplate() const;
    // What the template properties dialog opens with: raises without the
    // source template's catalogue tree, or (form designer) its workflow table.
    TOrviTemplateInfoParam TemplateInfoParam();

    // The grid the sheet commands act on, activated in the layout; none
    // forgets the grid.
    void SetActiveGrid(TGxCustomDataGrid *AGrid);
    // Every grid a content layout makes is readied as a design grid.
    void PrepareDesignGrid(TGxCustomDataGrid &AGrid);
    // A content layout asks before deleting a grid.
    void DoDeletingGrid(TGxCustomDataGrid *AGrid, bool &AAllow);
    // A content layout reports its title editor opening (opInsert) or ending.
    void DoGridTitleEditorOperation(TOrviGridTitleEditor *AEditor, TOperation AOperation);
    // Shows the text in the drag hint for five ticks.
    void ShowDragHint(const QString &AHint);
    // The table-map tree anew; the current cell's field shown again.
    void UpdateView();
    void RefreshBtnCaptions();
    // Also whenever the application waits idle.
    void RefreshFuncsCaption();
    // The designed form's toolbars from the client formula's button handlers.
    void RebuildFormToolBars();
    void RebuildFormMainToolBar();
    // The panel shows the field (none: "没有对应数据项").
    void ShowFieldProperty(TOrviTableMap *ATable, TOrviFieldMap *AField);
    // The current-cell handler of the active grid.
    void gridTempStyleCurrentChanged(TGxCustomGrid *Sender, int ACol, int ARow);
    void tvTableMapNodeClick(TGxTreeNode *ANode);
    void tmrDragInfoTimer();

    // 文件
    QWidget *dockMain = nullptr;
    QToolBar *toolBarSave = nullptr;
    QToolBar *toolBarStyle = nullptr;
    QToolBar *toolBarTemplate = nullptr;
    QToolBar *toolBarGridRowCol = nullptr;
    QToolBar *toolBarInput = nullptr;
    QAction *btnSave = nullptr;
    // Hidden sub-menus of the style file commands.
    QAction *btnImport = nullptr;
    QAction *btnExport = nullptr;
    QAction *btnImportFile = nullptr;
    QAction *btnExportFile = nullptr;
    // Run by the style file import and export of the one-grid layout.
    QAction *actImportStyleFileToGrid = nullptr;
    QAction *actExportStyleFromGrid = nullptr;
    QAction *btnUndo = nullptr;
    QAction *btnRedo = nullptr;
    QAction *btnCut = nullptr;
    QAction *btnCopy = nullptr;
    QAction *btnPaste = nullptr;
    // Checked while the brush waits for the selection it formats.
    QAction *btnFormatBrush = nullptr;
    QAction *actPrint = nullptr;
    QAction *actPreview = nullptr;
    QAction *btnExit = nullptr;
    // 样式1
    QComboBox *comboFontName = nullptr;
    QComboBox *cbbFontSize = nullptr;
    // The colours they apply are in their data (0x00BBGGRR).
    QAction *actTextColor = nullptr;
    QAction *actBackColor = nullptr;
    QAction *actLcokCell = nullptr;
    QAction *btnClearSelectionStyle = nullptr;
    QAction *actWrapText = nullptr;
    // 模板
    QAction *btnTemplateInfo = nullptr;
    QAction *btnSortTree = nullptr;
    QAction *btnUserTemplateAttachment = nullptr;
    // Also the first items of the sheet popup.
    QAction *btnNewMasterTable = nullptr;
    QAction *btnNewDetailTable = nullptr;
    QAction *btnNewCrossTable = nullptr;
    QAction *btnTableManager = nullptr;
    QAction *btnStateField = nullptr;
    QAction *btnFuncs = nullptr;
    QAction *btnClientFormula = nullptr;
    QAction *btnBizCode = nullptr;
    // Previews the active grid; its drop-down lists every grid of the layout.
    QAction *btnGridPreview = nullptr;
    // Also with a drop-down of the layout's grids.
    QAction *btnPrintSetup = nullptr;
    QAction *btnPrivilege = nullptr;
    QAction *subItemDebug = nullptr;
    // Its items are enabled when the help site is set.
    QAction *subMenuItemHelp = nullptr;
    QAction *btnGetValue = nullptr;
    // 样式2
    QAction *btnSum = nullptr;
    QAction *btnInsertBomRow = nullptr;
    QAction *btnInserToptRow = nullptr;
    QAction *btnDelRow = nullptr;
    QAction *btnDelBottomAllRow = nullptr;
    QAction *btnInsertLeftCol = nullptr;
    QAction *btnInsertRightCol = nullptr;
    QAction *btnDelCol = nullptr;
    QAction *btnDelRightAllCol = nullptr;
    QAction *btnDelField = nullptr;
    QAction *btnViewLock = nullptr;
    // "冻结拆分窗格" in btnViewLock's menu; its caption shows the freeze.
    QAction *actViewLock = nullptr;
    QAction *btnBorderLineStyle = nullptr;
    QAction *btnBorderLine = nullptr;
    // The border colour is in its data (0x00BBGGRR).
    QAction *colorBoxBorderLine = nullptr;
    QAction *btnAddCellBgImg = nullptr;
    QAction *btnDeleCellBgImg = nullptr;
    // The alignment (TGxCellImageAlign) last chosen is in its data.
    QAction *btnImageAlign = nullptr;
    QAction *actAddFloatImg = nullptr;
    QAction *actDelFloatImg = nullptr;
    QAction *btnAddChart = nullptr;
    QAction *btnEditChart = nullptr;
    QAction *btnDelChart = nullptr;
    QAction *actSetCellStyle = nullptr;
    // 输入
    QComboBox *comboSelection = nullptr;
    // Enabled while a cell is edited.
    QAction *btnInputCancel = nullptr;
    QAction *btnInputOk = nullptr;
    QLineEdit *edtCellInput = nullptr;
    // The designed form and the side pages.
    QSplitter *pnlMain = nullptr;
    QWidget *pnlMainData = nullptr;
    QWidget *dockForm = nullptr;
    QToolBar *toolBarFormMain = nullptr;
    QWidget *pnlStyle = nullptr;
    QWidget *pnlDragTip = nullptr;
    QLabel *lblDrag = nullptr;
    QWidget *pnlRight = nullptr;
    QTabWidget *pgcTemp = nullptr;
    QWidget *tsLayout = nullptr;
    QWidget *pnlSize = nullptr;
    QLineEdit *edtRowHeight = nullptr;
    QLineEdit *edtColWidth = nullptr;
    QWidget *pnlLayoutProp = nullptr;
    QWidget *tsTableMap = nullptr;
    TVornTreeView *tvTableMap = nullptr;
    QLabel *pnlFieldTitle = nullptr;
    TVornDataGrid *gridField = nullptr;
    QMenu *pmTemplate = nullptr;
    QAction *mniExtendFunc = nullptr;
    QAction *mniSetFixedRow = nullptr;
    QAction *MnLockRow = nullptr;
    QAction *MnLockCol = nullptr;
    QTimer *tmrDragInfo = nullptr;

protected:
    void FixupTemplate() override;
    void UpdateTemplateView() override;
    void BeforeSaveForm() override;
    void UpdateAfterSave() override;
    TOrviBaseTemplate &PostTemplate() override;
    void LoadStyleFile(QIODevice *AStream) override;
    // The style file (none for the "xml" type): application/x-orvi-style-vorn,
    // "<name>.vorn"; over 10,485,760 bytes raises "当前样式文件已经超过10M,
    // 会导致数据库备份不了!".
    void GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName) override;
    void DoSelectDataSpec(const IOrviTemplateFuncInfo &) override {}
    void DoDataSpecChanged() override {}
    void showEvent(QShowEvent *AEvent) override;
    // The font boxes' drop-downs showing: the title editor stays.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;

private:
    class TDesignMsgReceiver;

    void BuildToolBars();
    void BuildFileToolBar();
    QAction *AddStyleFileAction(const char *AName, const char *ACaption, const char *AHint, const char *AErrorText,
                                void (TOrviInnerStyleLayout::*ACommand)());
    void BuildImportExportMenus();
    void BuildStyleToolBars();
    void BuildTemplateToolBar();
    void BuildInputToolBar();
    void BuildMainPanels();
    // The sheet commands without the command facade.
    void BuildSheetCommands();
    void BuildBorderCommands();
    void BuildFreezeCommands();
    // The active grid, or none after the hint "请先选择一个表格，再重试!".
    TGxCustomDataGrid *RequireActiveGrid();
    // Each range of the selection in turn; one too small stops with a hint.
    void SumSelection(TSumKind AKind);
    void SetFontSize(const QString &AText);
    void ApplyBorder();
    void ShowViewLocked(bool ALocked);
    void SetColWidthClick();
    void SetRowHeightClick();
    // The commands of "文件" on the active grid and the history.
    void BuildFileCommands();
    void ImportStyleFileToGrid();
    void ExportStyleFromGrid();
    // By the extension (.xls, .xlsx, .txt, else the grid's own file), written
    // beside the target and renamed over it.
    static void ExportGrid(TGxCustomDataGrid &AGrid, const QString &ASheetName, const QString &AFileName);
    void RefreshUndoRedo();
    void FillStepMenu(QMenu &AMenu, bool AIsUndo);
    void StartFormatBrush();
    // The brush's styles onto the grid's selection, once.
    void ApplyFormatBrush(TGxCustomDataGrid &AGrid);
    void PreviewActiveGrid();
    void PreviewGrid(TGxCustomDataGrid &AGrid);
    // The grid printer's page setup of the grid: the page setup dialog on
    // the grid's own settings, with the form's macros.
    void PageSetupGrid(TGxCustomDataGrid &AGrid);
    void FillGridMenu(QMenu &AMenu, void (TTemplateDesignView::*ACommand)(TGxCustomDataGrid &));
    // The formatting commands of "样式1"; with a title editor open they
    // format its selection and the same cells of its source.
    void BuildStyleCommands();
    QAction *AddColorAction(QToolBar *ABar, const char *AButton, const char *AName, const char *ACaption,
                            TColor AColor);
    // Kept in the action's data and shown on its button; the action runs.
    void SetActionColor(QAction &AColorAction, TColor AColor);
    void ChooseCustomColor(QAction &AColorAction);
    void SetFontName(const QString &AName);
    // AItem counts bold, italic, underline.
    void SetFontStyleBit(std::size_t AItem, bool AIsSet);
    // AOnEditor with a title editor open, else AOnSelection on the active
    // grid's selection (after the hint when there is none).
    void FormatTarget(const std::function<void(TOrviGridTitleEditor &)> &AOnEditor,
                      const std::function<void(TGxGridSelection &)> &AOnSelection);
    // Marks the change and shows the current cell's style on the actions.
    void StyleApplied();
    // Each checkable action of "样式1" as the cell's style has it.
    void ShowStyleActions(const TGxCell &ACell);
    // The input bar follows the active grid's editor both ways, and the size
    // panel's "自动" and key filters.
    void BuildInputCommands();
    void ShowInputEditing(bool AIsEditing);
    void CellInputEntered();
    void CellInputEdited(const QString &AText);
    void GridEditChanged(TGxCustomDataGrid &AGrid);
    void EndCellInput(bool AIsSave);
    void AutoRowHeight();
    // The commands of "模板" that open the template's editors.
    void BuildTemplateCommands();
    void EditTemplateInfo();
    void ManageTables();
    // "数据项设置" for a new table of the kind on the active grid's selection.
    void DefineTable(TOrviFillDirection AKind);
    // The master table's state fields, when the source template has the
    // privilege tables.
    void EditStateFields();
    // A new form of the saved template in a dialog over the disabled view.
    void DebugNewForm();
    void EnableHelpItems();
    // Through the business formula manager of the designer hooks, if any.
    void EditBizFormula();
    // The template's JSON in the text viewer; the edited text replaces it.
    void LoadTemplateObject();
    // Merges, cell and floating pictures, charts, wrap and cell format.
    void BuildCellCommands();
    void WrapSelection(bool AIsWrap);
    void BuildPictureCommands();
    // The active grid and the picture file the user chose; none after the
    // hint or a cancel.
    TGxCustomDataGrid *ChoosePicture(QString &AFileName);
    void AddCellImage();
    // The alignment of btnImageAlign on every main cell of the selection.
    void AlignCellImages();
    void AddFloatImage();
    void DeleteFloatImages();
    void BuildChartCommands();
    void AddChart();
    TOrviTableMap *ChartTable(TGxCustomDataGrid &AGrid) const;
    // Rows and columns.
    void BuildRowColCommands();
    void InsertRow(bool AIsUp);
    void InsertCol(bool AIsRight);
    void DeleteRowOrCol(Qt::Orientation AWhich);
    void DeleteAllBeyond(Qt::Orientation AWhich);
    void BuildSidePages();
    void BuildFieldGrid();
    QWidget *BuildSizePanel(QWidget *AParent);

    void FixupNewTemplate();
    void FixupSavedTemplate();
    void AdjustSystemEvents(bool IsNewTemplate);
    void UpdateChartManager();
    void InitCommandFacade();
    void InitDragControllor();
    void ClearCommandHistory();
    void LoadPreviewStyle(const QString &AStyleFileUrl);

    void FocusChanged(QWidget *AOld, QWidget *ANow);
    TGxCustomDataGrid *DesignGridOf(QWidget *AWidget) const;
    // The popup's items after the table definitions.
    void BuildSheetPopup();
    void ShowSheetPopup(TGxCustomDataGrid &AGrid, const QPoint &AAt);
    void UpdateTitleEditorState();
    void ShowCellFontInfo(TGxCustomDataGrid &AGrid, int ACol, int ARow);
    void ShowCellField(TGxCustomDataGrid &AGrid, int ACol, int ARow);

    // The field property panel.
    void FillFieldGrid(TOrviTableMap &ATable, TOrviFieldMap &AField);
    void gridFieldCellValueChanged(int ACol, int ARow);
    void ApplyFieldValue(TOrviTableMap &ATable, TOrviFieldMap &AField, int ARow);
    void ApplyInputStyle(TOrviTableMap &ATable, TOrviFieldMap &AField, int AStyleIndex);
    void ApplyRichText(TOrviFieldMap &AField);
    int FieldInputStyleIndex(const TOrviTableMap &ATable, const TOrviFieldMap &AField) const;
    TOrviTableMap *FieldGridTable() const;
    TOrviFieldMap *FieldGridField() const;
    // Message 3039 with the captions; handled, they select the field's area.
    void PostSelectFieldArea(const QString &ATableCaption, const QString &AFieldCaption);
    void SelectFieldArea(const QString &ATableCaption, const QString &AFieldCaption);

    // The checks before saving and the preparation of the template.
    bool CheckPrivilegeNames() const;
    bool CheckCrossTables() const;
    bool CheckTemplateInfo();
    bool CheckPrimaryKey() const;
    bool CheckFieldNames() const;
    bool CheckSheetNames() const;
    bool CheckTreeTables() const;
    bool CheckStyleFileLoaded() const;
    void PrepareFormListFields();
    void AddAttachmentTableWhenAsked();
    void FixupTreeKeyFields();
    void CopyFieldFormats();
    void FixupViewClasses();
    void RemoveHandlersOfMissingToolBars();

    std::unique_ptr<TOrviInnerStyleLayout> FStyleLayout;
    // Set once, before loading, by a preview.
    bool FIsPreviewIng = false;
    std::unique_ptr<TExpressView> FMasterExpressView;
    std::unique_ptr<TOrviChartShapeDefineManager> FChartShapeManager;
    std::unique_ptr<TOrviUserTemplateDragControllor> FDragControllor;
    QPointer<TOrviGridTitleEditor> FGridTitleEditor;
    QPointer<TGxCustomDataGrid> FActiveGrid;
    // The grid the format brush waits on.
    QPointer<TGxCustomDataGrid> FBrushGrid;
    std::unique_ptr<TVornGridPrinter> FGridPrinter;
    std::unique_ptr<TOrviMacroDefiner> FMacroDefiner;
    // The content layout whose toolbars the page answers for.
    QPointer<TOrviFormContent> FToolBarContent;
    std::unique_ptr<TVornGridCommandHistory> FCommandHistory;
    std::unique_ptr<TOrviBizTemplateTreeBuilder> FTemplateFieldTreeBuilder;
    std::unique_ptr<TOrviToolBar2000> FFormMainToolBar;
    std::unique_ptr<TOrviTreeNodeActionHelper> FTreeNodeActionHelper;
    std::unique_ptr<TOrviUserTemplateCommandHelper> FTemplateCommandHelper;
    std::unique_ptr<TOrviTableMarkPainter> FTableMarkPainter;
    std::unique_ptr<TDesignMsgReceiver> FMsgReceiver;
    int FDragTipTicks = 0;
    // Set while one side of the input bar writes the other.
    bool FIsSyncingInput = false;
    // The field the property grid shows, by the names of its table and itself.
    QString FFieldGridTableName;
    QString FFieldGridFieldName;
};

// The report designer: one grid always, no layout property page, no
// workflow account field in the template properties.
class TOrviReportDesignView : public TTemplateDesignView
{
    Q_OBJECT
public:
    using TTemplateDesignView::TTemplateDesignView;

    static QString ContentType() { return QStringLiteral("application/x-orvi-design-report+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("reportDesignView"); }
};

// Both designers under their content types, the design components with
// the property registry and the preview of the client logic's procedure.
void RegisterTemplateDesignViews();
