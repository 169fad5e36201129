#pragma once
// The batch import of forms from a workbook: each visible worksheet becomes
// a new form. The template step (the hidden tab "模板校验") lists the
// worksheets with the template each belongs to, matched by the caller's
// (pattern, template name) items or by name against the "folder"
// catalogue; the form step opens one new-form page per worksheet in a tab
// of its own, fills it from the worksheet (TOrviImportExcelHelper) and logs
// what went wrong; "批量保存" saves every tab not saved yet.
//
// Template grid: column 0 the row numbers, then SheetNameCol, ArrowCol,
// TemplateNameCol, TemplateCaptionCol (the one editable column) and
// ValidCol (shown with a catalogue); a row's sheet is the data of its
// SheetNameCol cell. Log grid: LogObjectCol, LogLevelCol, LogModuleCol,
// LogTextCol; the newest line on top, one TLogLine per row.
//
// The form views are silent dialog views: what they would show goes to the
// log. The loops over forms let pending window messages run, with the
// buttons disabled and closing refused meanwhile; tabs are held by QPointer,
// since a view that closes itself frees its tab. Main thread only.

#include "OrviBaseDlg.h"
#include "OrviBizViewIntf.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <deque>
#include <memory>
#include <vector>

class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class TExcelSheetView;
class TOrviExcelSheet;
class TOrviExcelXlsxHelper;
class TOrviNameValueItemManager;
class TOrviRangeForm;
class TOrviRegEx;
class TOrviSheetInfoList;
class TOrviStringResponse;
class TUserFormView;
class TVornDataGrid;

// The tab of one form: its state and its view.
class TOrviFormTab : public QWidget
{
    Q_OBJECT
public:
    enum TState { ftsUnsaved = 0, ftsSaved = 1, ftsSaveFailed = 2, ftsNotBuilt = 3 };

    using QWidget::QWidget;

    TState Tag = ftsUnsaved;
    QPointer<TUserFormView> View;
    // The view closed itself; the tab is out of the tab control and goes
    // once no call of the dialog into the view is under way.
    bool IsClosed = false;
};

// Ties a log line to a worksheet cell: Col and Row are the source window's
// grid coordinates (the worksheet's plus 1), −1 without a position.
struct TOrviSheetLoadInfo
{
    QPointer<TOrviFormTab> TabSheet;
    const TOrviExcelSheet *WorkSheet = nullptr;
    QPointer<TUserFormView> BizView;
    int Col = -1;
    int Row = -1;
};

class TBatchImportFormFromExcelView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    static constexpr int SheetNameCol = 1;
    static constexpr int ArrowCol = 2;
    static constexpr int TemplateNameCol = 3;
    static constexpr int TemplateCaptionCol = 4;
    static constexpr int ValidCol = 5;
    static constexpr int LogObjectCol = 1;
    static constexpr int LogLevelCol = 2;
    static constexpr int LogModuleCol = 3;
    static constexpr int LogTextCol = 4;
    // Grid colours, red in the low byte.
    static constexpr std::uint32_t ValidColor = 0x008000;
    static constexpr std::uint32_t InvalidColor = 0x0000FF;
    static constexpr std::uint32_t WarningColor = 0x0080FF;
    static constexpr std::uint32_t ErrorColor = 0x0000FF;

    enum TLogTarget { ltSheetLoadInfo = 0, ltTab = 1, ltNone = 2 };
    struct TLogLine
    {
        TOrviMsgType Level = lmtInfo;
        TLogTarget TargetKind = ltNone;
        QPointer<TOrviFormTab> Tab;
        const TOrviSheetLoadInfo *LoadInfo = nullptr;
        QString Text;
        QString ObjectName;
    };

    explicit TBatchImportFormFromExcelView(QWidget *AOwner = nullptr);
    ~TBatchImportFormFromExcelView() override;

    // Loads the workbook and, when that succeeded, shows the dialog modally.
    static void Execute(IOrviBizView &ABizView, const TOrviNameValueItemManager *ATemplateNameMatcher,
                        const QString &ANewFormUrlParams, const QString &AFileName);
    // The matcher is borrowed and may be null.
    void Setup(IOrviBizView &ABizView, const TOrviNameValueItemManager *ATemplateNameMatcher,
               const QString &ANewFormUrlParams);
    // An .xlsq file is decoded first. A workbook without worksheets, or one
    // that cannot be read, is told to the user and gives false.
    bool LoadFile(const QString &AFileName);

    QString GetHabitKey() const override { return QStringLiteral("batchImportFormFromExcel"); }
    void DoCloseQuery(TOrviBaseDlg *ASender, bool &ACanClose) override;

    // The steps and buttons.
    void TemplateStep();
    void NextStep();
    void BatchSave();
    void LoadAnotherFile();
    void DeleteSelectedRows();
    void LogDblClick(int ARow);
    // A caption edited in the template grid.
    void TemplateCaptionChanged(int ARow);

    // What the dialog shows.
    TVornDataGrid &TemplateGrid() const { return *gridTemplateMap; }
    TVornDataGrid &LogGrid() const { return *gridLog; }
    QTabWidget &Pages() const { return *pgcForm; }
    const std::deque<TLogLine> &LogLines() const { return FLogLines; }
    // Made on first use.
    TExcelSheetView &SrcSheetView();
    bool HasSrcSheetView() const { return bool(FSrcSheetView); }
    bool HasTemplateChecker() const { return FHasTemplateChecker; }
    bool IsRunning() const { return FIsRunning; }
    QPushButton &NextStepButton() const { return *btnNextStep; }
    QPushButton &BatchSaveButton() const { return *btnBatchSave; }
    QPushButton &ExitButton() const { return *btnExit; }
    // The form tabs, in tab order.
    QList<TOrviFormTab *> FormTabs() const;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    struct TImportItem
    {
        QString Template;
        const TOrviExcelSheet *Sheet;
    };
    class TRunningScope;

    void CreateControls();
    QWidget *CreateTemplatePage();
    void CreateLogGrid(QSplitter &ASplitter);
    QWidget *CreateButtons();
    void InitTemplateGrid();

    // The template step.
    void ReadCatalog();
    void FillTemplateGrid();
    int MatchTemplate(const QString &ASheetName);
    int MatchPattern(const QString &ASheetName);
    const TOrviRegEx &PatternRegEx(int AIndex);
    void SetRowValid(int ARow, bool IsValid);
    bool ValidateRows();
    bool IsRowValid(int ARow) const;
    QString CellText(int ACol, int ARow) const;
    const TOrviExcelSheet *RowSheet(int ARow) const;

    // The form step.
    void FormStep(const std::vector<TImportItem> &AItems);
    void OpenFormTab(const QString &ATemplate, const TOrviExcelSheet &ASheet);
    void BuildTab(TOrviStringResponse &AResponse, const QString &ATemplate, const TOrviExcelSheet &ASheet);
    void SetupFormView(TUserFormView &AView, TOrviFormTab &ATab, const QString &ATemplate,
                       const TOrviExcelSheet &ASheet);
    void FillFromExcel(TUserFormView &AView, TOrviRangeForm &ARangeForm, const TOrviSheetInfoList &AGridList,
                       TOrviFormTab &ATab, const TOrviExcelSheet &ASheet, bool &IsHandled);
    bool SaveTab(TOrviFormTab &ATab);
    template <class TCall>
    auto CallView(TOrviFormTab &ATab, const TCall &ACall);
    void FormClosed(TOrviFormTab &ATab);
    void FormChanged(TOrviFormTab &ATab);
    QString TemplateCaption(const QString &ATemplate) const;
    QString NewFormUrl(const QString &ATemplate) const;

    // The log.
    void AddLog(TOrviMsgType ALevel, TLogTarget ATargetKind, TOrviFormTab *ATab, const QString &AText,
                const QString &AObjectName);
    void AddLoadInfoLog(TOrviMsgType ALevel, TOrviFormTab &ATab, const TOrviExcelSheet &ASheet,
                        const QString &AText, const QPoint *APos);
    void ShowLogLine(int ARow, const TLogLine &ALine);
    bool HasTab(const TOrviFormTab *ATab) const;

    void SetButtonsEnabled(bool IsEnabled);
    void StartProgress(int ACount);
    void StepProgress();
    void EndProgress();

    QTabWidget *pgcForm = nullptr;
    QWidget *tabTemplateMap = nullptr;
    QToolButton *btnLoadFile = nullptr;
    QToolButton *btnDeleteRow = nullptr;
    TVornDataGrid *gridTemplateMap = nullptr;
    QProgressBar *progressBar1 = nullptr;
    QPushButton *btnBatchSave = nullptr;
    QPushButton *btnExit = nullptr;
    QPushButton *btnNextStep = nullptr;
    TVornDataGrid *gridLog = nullptr;

    std::vector<std::unique_ptr<TOrviRegEx>> FRegEx;
    const TOrviNameValueItemManager *FTemplateNameMatcher = nullptr;
    QString FOriginCaption;
    IOrviBizView *FBizView = nullptr;
    QString FNewFormUrlParams;
    std::unique_ptr<TExcelSheetView> FSrcSheetView;
    QStringList FTemplateNameList;
    QStringList FTemplatCaptionList;
    std::vector<std::unique_ptr<TOrviSheetLoadInfo>> FSheetErrorInfoList;
    std::unique_ptr<TOrviExcelXlsxHelper> FXLSLoader;
    std::vector<std::unique_ptr<TOrviExcelSheet>> FSheets;
    std::deque<TLogLine> FLogLines;
    TOrviFormTab *FCallingTab = nullptr;
    bool FHasTemplateChecker = false;
    bool FIsShown = false;
    bool FIsRunning = false;
    bool FCloseWhenDone = false;
};
