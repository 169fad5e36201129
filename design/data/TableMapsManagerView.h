#pragma once
// "数据定义管理": every data table of a user template edited in one modal
// dialog. The dialog works on a clone of the template: the tree on the left
// lists the clone's tables (row 1 the master as "基本信息", then one row per
// other table in table order, each row's node carrying its table), the
// table map editor on the right edits the table of the current row and
// commits it into the clone whenever another row is chosen. Only "确定"
// hands the clone to the designer, as one undoable step of its command
// facade that also holds what the commits change outside the template
// (cell locks, data interfaces); cancelling drops it all. Main thread only.

#include "OrviBaseDlg.h"
#include "OrviResourceRule.h"

#include <QtCore/QTimer>

#include <memory>
#include <vector>

class QPushButton;
class QToolButton;
class TOrviDataSpecHelper;
class TOrviFormLayout;
class TOrviTableMap;
class TOrviTableMapSaveCmd;
class TOrviUserTemplate;
class TOrviUserTemplateCommandHelper;
class TTableMapView;
class TVornTreeView;

class TTableMapsManagerView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    explicit TTableMapsManagerView(QWidget *AOwner = nullptr);
    // Stores the dialog's size for the signed-in user.
    ~TTableMapsManagerView() override;

    // True when confirmed; a missing template or one without tables
    // answers false and shows nothing. All arguments are borrowed.
    static bool Execute(TOrviDataSpecHelper *ADataSpecHelper, TOrviUserTemplate *AUserTemplate,
                        const TOrviBizPageService &ABizPageService, TOrviUserTemplateCommandHelper *ATemplateCmdHelper,
                        TOrviFormLayout *AFormLayout);

    // The current table must pass the editor's check; a changed dialog
    // then records the clone as "保存数据表管理修改!".
    bool Save() override;
    QString GetCheckSaveHint() const override { return QStringLiteral("数据表做了修改，是否保存?"); }
    QString GetHabitKey() const override { return QStringLiteral("tableMapManager"); }

    TTableMapView *TableMapView() const { return FTableMapView; }

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void CreateControls();
    void LoadTemplate(TOrviUserTemplate &ATemplate, TOrviFormLayout &AFormLayout);
    void BuildTree();
    TOrviTableMap *RowTable(int ARow);
    void TableRowChanged(int ARow);
    // The current table holds and is committed into the clone.
    bool CommitCurrentTable();
    void RefreshCaptions();
    void CreateTableMapView();
    bool IsCaptionTaken(const TOrviTableMap &ATable, const QString &ACaption);
    void DeleteTable();
    void btnOkClick();

    TOrviUserTemplate *FSrcTemplate = nullptr;
    std::unique_ptr<TOrviUserTemplate> FOperateTemplate;
    TOrviFormLayout *FFormLayout = nullptr;
    TTableMapView *FTableMapView = nullptr;
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    TOrviBizPageService FBizPageService;
    TOrviUserTemplateCommandHelper *FTemplateCommandHelper = nullptr;
    int FLastTableNodeRow = -1;
    // The commits' changes outside the template, in commit order.
    std::vector<std::unique_ptr<TOrviTableMapSaveCmd>> FSaveChanges;
    QTimer FShowTimer;

    QToolButton *btnDelTable = nullptr;
    TVornTreeView *tvTable = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOk = nullptr;
    QWidget *pnlTableMap = nullptr;
};
