#include "TableMapsManagerView.h"

#include "DataDesignControls_p.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviDlgButtonPanel.h"
#include "OrviFormLayout.h"
#include "OrviMessageLayer.h"
#include "OrviSession.h"
#include "OrviTableMap.h"
#include "OrviTableMapSaveCmd.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviUserTemplateDesignHelper.h"
#include "OvriUserFormHabit.h"
#include "ResourceManager.h"
#include "TableMapView.h"
#include "VornTreeView.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace TableMapsManagerViewP {

const QString MasterCaption = QStringLiteral("基本信息");
constexpr int MasterRow = 1;

} // namespace TableMapsManagerViewP

using namespace TableMapsManagerViewP;

TTableMapsManagerView::TTableMapsManagerView(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    SetCaption(QStringLiteral("数据定义管理"));
    CreateControls();
    resize(1080, 600);
    FShowTimer.setSingleShot(true);
    FShowTimer.setInterval(50);
    connect(&FShowTimer, &QTimer::timeout, this, [this] {
        DataDesignControls::ShowingErrors([this] {
            tvTable->SetCurRow(MasterRow);
            TableRowChanged(MasterRow);
        });
    });
}

TTableMapsManagerView::~TTableMapsManagerView()
{
    // A habit file that cannot be written is reported, never thrown out of here.
    DataDesignControls::ShowingErrors([this] {
        const TspRef<IOrviSessionInfo> session = FBizPageService.CreateSessionInfo();
        TOvriUserFormHabit::SaveTableMapsManagerViewSize(*session, *this);
    });
}

void TTableMapsManagerView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(this);
    layout->addWidget(splitter);
    auto *left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("pnlLeft"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(left);
    btnDelTable = DataDesignControls::AddToolButton(*bar, "btnDelTable", QStringLiteral("删除明细表"));
    leftLayout->addWidget(bar);
    tvTable = new TVornTreeView(left);
    tvTable->setObjectName(QStringLiteral("tvTable"));
    tvTable->SetAllowEdit(false);
    tvTable->SetShowNodeIcon(true);
    if (TResourceManager *resources = TResourceManager::Instance())
        tvTable->SetImageList(&resources->imgListTable);
    tvTable->Columns(tvTable->TreeColumn()).SetTitle(QStringLiteral("数据表"));
    tvTable->SetColWidths(tvTable->TreeColumn(), 180);
    leftLayout->addWidget(tvTable, 1);
    auto *buttons = new TOrviDlgButtonPanel(left, QStringLiteral("pnlButtons"));
    btnCancel = buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    btnOk = buttons->AddButton(QStringLiteral("btnOk"), QStringLiteral("确定"));
    leftLayout->addWidget(buttons);
    pnlTableMap = new QWidget(splitter);
    pnlTableMap->setObjectName(QStringLiteral("pnlTableMap"));
    new QVBoxLayout(pnlTableMap);
    pnlTableMap->layout()->setContentsMargins(0, 0, 0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 880});
    using DataDesignControls::ShowingErrors;
    tvTable->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        ShowingErrors([this, ARow] { TableRowChanged(ARow); });
    });
    connect(btnDelTable, &QToolButton::clicked, this, [this] { ShowingErrors([this] { DeleteTable(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { ShowingErrors([this] { btnOkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool TTableMapsManagerView::Execute(TOrviDataSpecHelper *ADataSpecHelper, TOrviUserTemplate *AUserTemplate,
                                    const TOrviBizPageService &ABizPageService,
                                    TOrviUserTemplateCommandHelper *ATemplateCmdHelper, TOrviFormLayout *AFormLayout)
{
    if (!AUserTemplate || AUserTemplate->TableMaps().Count() == 0 || !AFormLayout)
        return false;
    TTableMapsManagerView view;
    view.FTemplateCommandHelper = ATemplateCmdHelper;
    view.FBizPageService = ABizPageService;
    view.FDataSpecHelper = ADataSpecHelper;
    view.LoadTemplate(*AUserTemplate, *AFormLayout);
    return view.ShowDlg();
}

void TTableMapsManagerView::LoadTemplate(TOrviUserTemplate &ATemplate, TOrviFormLayout &AFormLayout)
{
    FSrcTemplate = &ATemplate;
    FFormLayout = &AFormLayout;
    FOperateTemplate = ATemplate.Clone();
    TOrviUserTemplateDesignHelper::FixedupTemplateTableMapedGrid(*FOperateTemplate, &AFormLayout.GridManager());
    BuildTree();
}

void TTableMapsManagerView::BuildTree()
{
    tvTable->BeginUpdate();
    TGxTree &tree = tvTable->Tree();
    tree.Clear();
    TGxTreeNode *root = tree.AddNode(nullptr);
    root->SetCaption(MasterCaption);
    root->SetImageIndex(0);
    root->SetData(FOperateTemplate->GetMasterTableMap());
    for (TOrviTableMap *table : FOperateTemplate->TableMaps()) {
        if (table->IsSingleData())
            continue;
        TGxTreeNode *node = root->AddChild();
        node->SetCaption(table->Caption());
        node->SetImageIndex(table->FillDirection);
        node->SetData(table);
    }
    root->Expand();
    tvTable->EndUpdate();
}

TOrviTableMap *TTableMapsManagerView::RowTable(int ARow)
{
    const int index = ARow - tvTable->TreeRow();
    if (index < 0 || index >= tvTable->Tree().Count())
        return nullptr;
    return static_cast<TOrviTableMap *>(tvTable->GetRowNode(ARow)->Data());
}

void TTableMapsManagerView::showEvent(QShowEvent *AEvent)
{
    TOrviBaseDlg::showEvent(AEvent);
    FLastTableNodeRow = -1;
    FShowTimer.start();
}

void TTableMapsManagerView::TableRowChanged(int ARow)
{
    btnDelTable->setEnabled(ARow > MasterRow);
    TOrviTableMap *table = RowTable(ARow);
    if (ARow == FLastTableNodeRow || !table)
        return;
    if (!FTableMapView) {
        CreateTableMapView();
    } else if (!CommitCurrentTable()) {
        tvTable->SetCurRow(FLastTableNodeRow);
        return;
    }
    FLastTableNodeRow = ARow;
    FTableMapView->UpdateTableMap(table);
}

bool TTableMapsManagerView::CommitCurrentTable()
{
    if (!FTableMapView->CheckValidate())
        return false;
    FTableMapView->SaveTableMapDefine();
    RefreshCaptions();
    return true;
}

void TTableMapsManagerView::RefreshCaptions()
{
    const TGxTree &tree = tvTable->Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        TGxTreeNode *node = tree.Items(i);
        const auto *table = static_cast<const TOrviTableMap *>(node->Data());
        node->SetCaption(table->IsSingleData() ? MasterCaption : table->Caption());
    }
}

void TTableMapsManagerView::CreateTableMapView()
{
    FTableMapView = new TTableMapView(pnlTableMap);
    pnlTableMap->layout()->addWidget(FTableMapView);
    FTableMapView->show();
    FTableMapView->InitBizPageService(FBizPageService);
    FTableMapView->InitSrcUserTemplate(FOperateTemplate.get());
    FTableMapView->InitView(FDataSpecHelper, &FFormLayout->ContentSheetInfoList(), &FFormLayout->GridManager());
    FTableMapView->OnCheckTableCaption = [this](TOrviTableMap &ATable, const QString &ACaption) {
        return IsCaptionTaken(ATable, ACaption);
    };
    FTableMapView->OnChanged = [this](TOrviBizConfigView &) { SetIsChanged(true); };
    FTableMapView->OnSaveChange = [this](std::unique_ptr<TOrviTableMapSaveCmd> AChange) {
        FSaveChanges.push_back(std::move(AChange));
    };
}

bool TTableMapsManagerView::IsCaptionTaken(const TOrviTableMap &ATable, const QString &ACaption)
{
    const TGxTree &tree = tvTable->Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        const auto *table = static_cast<const TOrviTableMap *>(tree.Items(i)->Data());
        if (table->Name() != ATable.Name() && tree.Items(i)->Caption() == ACaption)
            return true;
    }
    return false;
}

void TTableMapsManagerView::DeleteTable()
{
    const int row = tvTable->CurRow();
    TOrviTableMap *table = RowTable(row);
    if (!table || row <= MasterRow ||
        !QueryYesNoMsg(QStringLiteral("删除数据表会影响使用了本表单的其他设置,是否删除"), QStringLiteral("询问")))
        return;
    if (FOperateTemplate->TableMaps().Remove(table) < 0) {
        ShowWarningMsg(QStringLiteral("删除失败！"), QStringLiteral("警告"));
        return;
    }
    tvTable->GetRowNode(row)->Delete(true);
    FLastTableNodeRow = MasterRow;
    FTableMapView->UpdateTableMap(FOperateTemplate->GetMasterTableMap());
    SetIsChanged(true);
    tvTable->SetCurRow(MasterRow);
}

bool TTableMapsManagerView::Save()
{
    if (FTableMapView && !FTableMapView->CheckValidate())
        return false;
    if (!GetIsChanged())
        return true;
    if (FTableMapView)
        FTableMapView->SaveTableMapDefine();
    TOrviUserTemplateCommandHelper::TFollowUps followUps;
    for (std::unique_ptr<TOrviTableMapSaveCmd> &change : FSaveChanges) {
        change->SetTemplate(FSrcTemplate);
        followUps.push_back(std::move(change));
    }
    FSaveChanges.clear();
    FTemplateCommandHelper->SaveTemplate(QStringLiteral("保存数据表管理修改!"), *FOperateTemplate,
                                         TOrviAdjustGrid::Yes, std::move(followUps));
    SetIsChanged(false);
    return true;
}

void TTableMapsManagerView::btnOkClick()
{
    if (Save())
        done(mrOk);
}
