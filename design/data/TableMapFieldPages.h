#pragma once
// The pages of the table map editor that configure its current field:
// "填写规范" (the data interface and what it fills), "控制属性" (the mobile
// app's input behaviour), "扩展属性" (barcode, QR code, rich text,
// attachment), "控件属性" (memo, image and file input) and "有效性校验"
// (validation rules). They sit in the editor's page control beside its
// table pages; every edit goes straight into the working copy's field and
// marks the editor changed. Each refresh runs inside the editor's update
// bracket, while which every handler returns at once.
//
// The pages share what this class offers them of the editor: its working
// copy, template, grids and page service, its expression editor (made on
// first need) and the data-interface selection view, whose picks arrive
// here for the field's data interface or for a file field's folder.
// Main thread only.

#include "OrviDataSpecType.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class IOrviBizClass;
class IOrviTemplateFuncInfo;
class QTabWidget;
class QWidget;
class TExpressView;
class TOrviDataSpecDefine;
class TOrviDataSpecHelper;
class TOrviFieldMap;
class TOrviFormGridManager;
class TOrviQueryFuncDataSrc;
class TOrviTableMap;
class TOrviUserTemplate;
class TTableMapCtrlPage;
class TTableMapExTypePage;
class TTableMapInputPage;
class TTableMapSpecPage;
class TTableMapValidatePage;
class TTableMapView;
struct TOrviBizPageService;

// What the next pick of the selection view is for.
enum TOrviTemplateFuncSelectType { ltftDataSpec, ltftFileInput };

class TTableMapFieldPages
{
public:
    TTableMapFieldPages(TTableMapView &AView, QTabWidget &APageControl);
    ~TTableMapFieldPages();
    TTableMapFieldPages(const TTableMapFieldPages &) = delete;
    TTableMapFieldPages &operator=(const TTableMapFieldPages &) = delete;

    // Every page for the field (none: no field is current), in this order:
    // data interface, validation, control, input, extended type.
    void Refresh(TOrviFieldMap *AField);
    // After the field's type changed: validation, input and control pages.
    void FieldTypeChanged(TOrviFieldMap &AField);
    // After the field's extended type changed; a type shows its tab.
    void ExCellTypeChanged(TOrviFieldMap &AField);
    // Brings the page of the field grid's current column to front.
    void ColumnEntered(int ACol, const TOrviFieldMap &AField);
    // Shows the tab of the extended type when a field has one.
    void ShowExTypeTab(bool AVisible);
    // The data-interface picker for the current field.
    void PickDataSpec();
    // An interface without a name is none.
    void DataSpecSelected(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption);
    void DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption);
    // Every non-Boolean field's type range; the first that fails makes its
    // row current and shows the validation page.
    bool CheckTypeRanges();

    // For the pages.
    TOrviTableMap &Table() const;
    TOrviUserTemplate *Template() const;
    TOrviDataSpecHelper *DataSpecHelper() const;
    TOrviFormGridManager *GridList() const;
    const TOrviBizPageService &BizPageService() const;
    QWidget &Owner() const;
    TOrviFieldMap *CurrentField() const;
    // True only while a newly picked interface is being attached.
    bool IsSelectNewDataSpec() const { return FIsSelectNewDataSpec; }
    bool IsUpdating() const;
    void BeginUpdate();
    void EndUpdate();
    // Marks the editor changed.
    void Changed();
    // Runs a control's handler unless the update bracket is open or no
    // field is current, showing what it raises.
    void Guarded(const std::function<void(TOrviFieldMap &AField)> &AHandler);
    TExpressView *ExpressView();
    TOrviDataSpecDefine *SpecDefine(TOrviFieldMap &AField);
    // The text of the field's Regulate cell, and a new one (no change event).
    QString SpecCaption(const TOrviFieldMap &AField) const;
    void ShowSpecCaption(const TOrviFieldMap &AField, const QString &ACaption);
    // Shows the selection view on ADataSrc for APurpose, its owner the
    // editor's template while it is open; AKind narrows it to one kind.
    void ShowSelectView(TOrviTemplateFuncSelectType APurpose, const TOrviQueryFuncDataSrc *ADataSrc,
                        std::optional<TOrviDataSpecType> AKind);

private:
    bool IsEditedTable(const IOrviBizClass &ATable) const;
    void ShowTab(QWidget &APage);
    void UpdateExpressViewData();

    TTableMapView &FView;
    QTabWidget &FPageControl;
    TOrviTemplateFuncSelectType FTempFuncSelectType = ltftDataSpec;
    bool FIsSelectNewDataSpec = false;
    TExpressView *FExpressView = nullptr;
    std::unique_ptr<TTableMapSpecPage> FSpecPage;
    std::unique_ptr<TTableMapValidatePage> FValidatePage;
    std::unique_ptr<TTableMapCtrlPage> FCtrlPage;
    std::unique_ptr<TTableMapInputPage> FInputPage;
    std::unique_ptr<TTableMapExTypePage> FExTypePage;
};
