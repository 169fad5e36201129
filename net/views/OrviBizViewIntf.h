#pragma once
// The business view of a page as the code outside it holds it:
// address builders, form actions, persisters, procedures and code blocks
// see these interfaces, never the view class. TOrviBizView (model/forms/)
// implements IOrviBizView; each operation is the view's operation of the
// same name.
//
// The view is a window of its page and owns itself: holders borrow it.
// The view's data are formula values, the client's variants; they become
// texts through TOrviPropValueConvert::ToStr. Main thread, except
// AddGUITask and AddSyncTask.

#include "OrviThreadIntfs.h"

#include <QtCore/QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace plat {
class JsonPtr;
}
class IOrviBizClass;
class IOrviBizObjectExceuteContext;
class IOrviCodeBlockContext;
class IOrviExportExcelContentParams;
class IOrviFitlerInfo;
class IOrviFormCtrl;
class IOrviSessionInfo;
class TOrviImportMapConfigItem;
class QIODevice;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviBizView;
class TOrviDataSrcDefine;
class TOrviDataTable;
class TOrviEventArgs;
class TOrviExtraObjectList;
class TOrviField;
class TOrviPageService;
class TOrviParamValueList;
class TOrviRunTimePrintItem;
struct TGxFormulaValue;
struct TOrviBizPageService;

// What a message or a log line is.
enum TOrviMsgType : std::uint8_t { lmtInfo, lmtWarning, lmtError };

class IOrviMsgDlg
{
public:
    virtual ~IOrviMsgDlg() = default;
    virtual void ShowMsg(TOrviMsgType AMsgType, const QString &AText) = 0;
};

// A view that opened form dialogs and hears from them.
class IOrviBizViewManager
{
public:
    virtual ~IOrviBizViewManager() = default;
    virtual bool HasNextForm(const QString &AFormId) = 0;
    virtual bool HasPreForm(const QString &AFormId) = 0;
    virtual bool GetNextForm(QString &AFormId) = 0;
    virtual bool GetPreForm(QString &AFormId) = 0;
    virtual void FormSaved(const QString &ATemplateName, const QString &AFormId, const QString &ACatalogId) = 0;
};

// Receives the data a dialog's view returns to its opener.
class IOrviFormReturnDataReservoir
{
public:
    virtual ~IOrviFormReturnDataReservoir() = default;
    virtual QString GetReturnDataName() = 0;
    // AFormMainTable is the form's main table (ADataTable itself when that
    // is the main table's); the reservoir keeps ADataTable and may change
    // its rows.
    virtual void SaveDataTable(TOrviDataTable &AFormMainTable, std::unique_ptr<TOrviDataTable> ADataTable) = 0;
    virtual TOrviDataTable *GetDataTable() = 0;
};

class IOrviBizView : public IOrviMsgDlg
{
public:
    virtual TOrviBizView *GetView() = 0;
    // The named view datum; a name the view does not know raises.
    virtual TGxFormulaValue GetData(const QString &AName) = 0;
    // False, leaving AData alone, when the view does not know the name.
    virtual bool FindData(const QString &AName, TGxFormulaValue &AData) = 0;
    virtual bool SetData(const QString &AName, const TGxFormulaValue &AValue) = 0;
    virtual TOrviExtraObjectList &GetExtraObjectList(const QString &AName) = 0;
    // The stream of a kind of style data ("x-orvi-form-style"...), with the
    // content type and file name it is sent under; the caller owns it. A
    // kind the view cannot give raises.
    virtual std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                                      QString &AFileName) = 0;
    virtual QString TemplateName() = 0;
    virtual void OpenCatalogView(const QString &ACatalogId, const QString &ACatalogCaption) = 0;
    // A new copy of the view's current parameter values, or none.
    virtual std::unique_ptr<TOrviParamValueList> GetDefulatParamList() = 0;
    virtual void SetIsOpen(bool AIsOpen) = 0;
    virtual void ClosePopupDlg() = 0;
    virtual void InitClipboardSpy() = 0;
    virtual void InitDeviceProxy() = 0;
    virtual bool IsActiveForm() = 0;
    virtual bool Save() = 0;
    virtual void FinishEdit() = 0;
    // Runs ATask on the business views' shared worker pool. Any thread.
    virtual void AddSyncTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask) = 0;
    // Queues ATask to run on the main thread (kinds: TOrviGuiTaskList).
    // Any thread; a worker should rather go through its task context, which
    // stays valid when the view is freed.
    virtual void AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType) = 0;
    virtual void Refresh() = 0;
    virtual void QuickEdit() = 0;
    virtual void SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AExportExcelContentParam) = 0;
    virtual void CloseView() = 0;
    virtual void CloseView(int AModalResult) = 0;
    virtual void NewForm() = 0;
    virtual bool NextForm() = 0;
    virtual bool PreForm() = 0;
    virtual bool CheckForm() = 0;
    virtual void SetSavedFlag() = 0;
    virtual QString GetUrl() = 0;
    // The view's address, resolved.
    virtual QString GetFullUrl() = 0;
    virtual QString GetFullUrl(const QString &ASubUrl) = 0;
    virtual QString GetRootUrl() = 0;
    virtual void SetOwnerBizView(IOrviBizViewManager *ABizView) = 0;
    virtual bool GetFormData(const QString &AContentType, plat::JsonPtr &AFormData) = 0;
    virtual void UpdateFormData(const QString &AContentType, const plat::JsonPtr &AUpdateFormData) = 0;
    virtual bool GetContentViewAreaCaption(const QString &AName, QString &ACaption) = 0;
    // Prints the view areas of the items on the current printer, each
    // numbering its pages as its item says (or the view's own output
    // without items), through the print dialog when asked.
    virtual void Print(IOrviCodeBlockContext *AContext, const QString &ADocName,
                       const std::vector<TOrviRunTimePrintItem> &APrintItemList, bool IsShowDlg) = 0;
    // The print preview of one view area; an empty name: the whole view.
    virtual void Preview(IOrviCodeBlockContext *AContext, const QString &ADocName, const QString &AViewAreaName) = 0;
    // The address template of a resource rule; an unknown rule raises
    // (TOrviResourceRule::GetRuleUrl).
    virtual QString GetResourceRule(const QString &ARuleName) = 0;
    // None when absent.
    virtual IOrviFormCtrl *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) = 0;
    virtual TOrviPageService *GetPageService() const = 0;
    virtual TOrviBizPageService CreateBizPageService() = 0;
    virtual TspRef<IOrviSessionInfo> GetSessionInfo() = 0;
    virtual void Navatage(const QString &AUrl, const QString &AHeaders, const QString &ATarget,
                          bool AIsUseLocalBuffer) = 0;
    virtual bool BuildSrcDataTable(IOrviBizObjectExceuteContext &AContext, TOrviDataSrcDefine &ADataSrcDefine,
                                   TOrviDataTable &ADataTable) = 0;
    // A new table of the rows of the named form table that pass the filter,
    // hidden rows too when it says so; none when the view has no such table.
    virtual std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName,
                                                              const IOrviFitlerInfo &AFitlerInfo) = 0;
    // Adds a file to the form's attachments: ACommand "addForm" saves the
    // form itself under the name AFiler; any other command is the default
    // file, AFiler the file dialog's filter. Views without attachments
    // answer true.
    virtual bool AddAttachment(const QString &ACommand, const QString &AFiler) = 0;
    // The form's data to a form file, or back into the form; the view asks
    // for the file when AFileName is empty (loading: or missing). AFormat,
    // when given, renames the members on the way. Views without a form do
    // nothing.
    virtual void SaveToFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat) = 0;
    virtual void LoadFromFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat) = 0;
    virtual IOrviBizClass *FindBizClassByField(const TOrviField *AField) = 0;
    virtual IOrviBizClass *FindBizClass(const QString &ABizClassName) = 0;
    virtual TOrviBizObjectSet *FindBizObjectSet(const QString &ABizClassName) = 0;
    virtual TOrviBizObjectSet *GetMainBizObjectSet() = 0;
    virtual TOrviBizObjectSet *ActiveBizObjectSet() = 0;
    virtual bool GetIsDlg() const = 0;
    virtual TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) = 0;
    // Acts on the close-page and navigate-URL exceptions, shows the others
    // (a silent view logs them).
    virtual void HandleException(const std::exception &E) = 0;
    virtual void HandleException(const QString &AMsg, const std::exception &E) = 0;
    virtual void DoStartAssignValueToBizTable(TOrviBizObjectSet *ABizTable) = 0;
    virtual void DoAssignValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                      TOrviBizField *AField, bool IsSilent) = 0;
    virtual void DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable) = 0;
    virtual void LogException(const std::exception *E) = 0;
    virtual void LogException(const QString &AText, const std::exception *E) = 0;
    virtual void Log(TOrviMsgType AMsgType, const QString &AText) = 0;
};
