#pragma once
// What the registrations of outside data sources (an open API, a database
// server) share: the record saved as a template to the view's address, the
// source template it was loaded for with the privileges it merges, the
// new flag and the name the record had when loaded or last saved, which
// decide the broadcasts after a save, the caption "新建外部数据源" or
// "编辑<name>", the "权限" tab with the per-template privilege editor, and
// the "确定"/"取消" buttons. Subclasses add the settings page of their
// kind. Main thread.

#include "OrviBaseFormDlg.h"
#include "OrviChangeWatch.h"

#include <memory>
#include <utility>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TOrviForeignSourceTemplate;
class TOrviSrcTemplate;
class TUserTemplatePrivilegeView;

class TForeignSourceDefineView : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    ~TForeignSourceDefineView() override;

    TOrviForm *GetForm() override;
    // A new source updates its catalogue folder, a renamed one its template;
    // every save updates the record.
    void BroadcastFormUpdated() override;
    // "x-orvi-form-data" is the record's document; nothing else is known.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    // A registration has no style file.
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                              QString &AFileName) override;

    QTabWidget *pgcMain;
    QLineEdit *edtName;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    using TRequiredEdit = std::pair<QLineEdit *, const char16_t *>;

    // The tabs go on the layout between the subclass's controls and the
    // buttons, which the constructor already placed.
    TForeignSourceDefineView(std::unique_ptr<TOrviForeignSourceTemplate> ARecord, QWidget *AOwner);

    TOrviForeignSourceTemplate &ForeignRecord() const { return *FRecord; }
    QVBoxLayout &MainLayout() const;
    bool IsNewRecord() const { return FIsNew; }
    // Appends the "权限" tab; its index is the privilege page's.
    void AddPrivilegeTab();
    // Places the privilege editor on its tab, once; a source template
    // without the role or policy table leaves the tab empty.
    void ShowPrivileges();
    // Writes the editor's privileges into the record's list, when it exists.
    void SavePrivileges();
    // A change of the user's, outside the update bracket.
    void MarkChanged();
    // Every change of the controls' values is one (MarkChanged).
    void WatchChanges(const QList<QWidget *> &AControls);
    // The first empty one takes the focus and shows its message.
    bool CheckRequired(std::initializer_list<TRequiredEdit> AEdits);

    // A new record takes its catalogue from the page's initial values and
    // its privileges from the source template's map; an existing one keeps
    // its merged list.
    void FixupForm(const plat::JsonPtr &AContent) override;
    void UpdateFormView() override;
    void SaveForm() override;
    void UpdateUrlAfterSave() override;
    // Fills the controls from the record.
    virtual void ShowRecord() = 0;
    // Inside the update bracket after a save.
    virtual void ShowSavedRecord() {}

private:
    void ShowCaption();

    std::unique_ptr<TOrviForeignSourceTemplate> FRecord;
    std::unique_ptr<TOrviSrcTemplate> FSrcTemplate;
    TUserTemplatePrivilegeView *FPrivilegeView = nullptr;
    int FPrivilegeTab = -1;
    bool FIsNew = false;
    QString FOldName;
    TOrviChangeWatch FChangeWatch;
};
