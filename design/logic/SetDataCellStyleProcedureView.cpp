#include "SetDataCellStyleProcedureView.h"

#include "ErrorView.h"
#include "GxDataGridColumn.h"
#include "GxTreeGrid.h"
#include "OrviBizClass.h"
#include "OrviBizTemplateTreeBuilder.h"
#include "OrviFieldStyleRows_p.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviStyleProcedures.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using OrviFieldStyleRows::TOrviFieldStyleRows;

TSetDataCellStyleProcedureView::TSetDataCellStyleProcedureView(QWidget *AOwner)
    : TParamProcedureView(AOwner), FTemplateTreeBuilder(std::make_unique<TOrviBizTemplateTreeBuilder>())
{
    setWindowTitle(QStringLiteral("设置数据项单元格颜色"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    QLineEdit *name = nullptr;
    OrviProcedureViewControls::AddNamePanel(*this, name);
    treeGridFieldStyle = WidgetKit::Named<TVornTreeGrid>(*this, "treeGridFieldStyle");
    treeGridFieldStyle->SetShowDefaultPopupMenu(false);
    treeGridFieldStyle->SetShowHeaderMenu(false);
    treeGridFieldStyle->SetOptions(treeGridFieldStyle->Options() + TGridOptions{goRangeSelect, goAlwaysShowSelection});
    treeGridFieldStyle->SetColCount(FStyleCol + 1);
    treeGridFieldStyle->SetTreeColumn(1);
    treeGridFieldStyle->SetExpandRowCount(0);
    treeGridFieldStyle->SetColWidths(1, 200);
    treeGridFieldStyle->SetColWidths(FStyleCol, 180);
    treeGridFieldStyle->Columns(1).SetTitle(QStringLiteral("数据项"));
    treeGridFieldStyle->Columns(1).Style().SetLocked(true);
    treeGridFieldStyle->Columns(FStyleCol).SetTitle(QStringLiteral("单元格样式"));
    treeGridFieldStyle->Columns(FStyleCol).SetCellType(cellEllipsisBtn);
    FTreeFieldStyleCtrler =
        std::make_unique<TOrviFieldStyleRows<TOrviFieldStyleItem>>(*this, *treeGridFieldStyle, FStyleCol);
    FTreeFieldStyleCtrler->FieldOfRow = [this](int ARow) { return FieldOfRow(ARow); };
    FTreeFieldStyleCtrler->AddItem = [this](int ARow, std::unique_ptr<TOrviCellStyleDefine> AStyle) -> auto & {
        IOrviBizClass *table = TOrviBizTemplateTreeBuilder::GetFieldTableMapClass(treeGridFieldStyle->GetRowNode(ARow));
        return FOperateProcedure->FieldCellStyleList.Add(table, FieldOfRow(ARow), std::move(AStyle));
    };
    treeGridFieldStyle->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FStyleCol)
            ShowingException([this, ARow] { FTreeFieldStyleCtrler->EditRowStyle(ARow); });
    };
    FTemplateTreeBuilder->FOnLoadingSubBizClass = [this](IOrviBizClass *, bool &IsAllow) {
        IsAllow = !FIsOnlyHasMasterTable;
    };
    CreateCommands();
    static_cast<QVBoxLayout *>(layout())->addWidget(treeGridFieldStyle, 1);
}

TSetDataCellStyleProcedureView::~TSetDataCellStyleProcedureView() = default;

void TSetDataCellStyleProcedureView::CreateCommands()
{
    auto *bar = WidgetKit::Named<QToolBar>(*this, "tbrStyle");
    bar->addWidget(WidgetKit::Label(*bar, QStringLiteral("单元格样式设置:")));
    auto *menu = new QMenu(treeGridFieldStyle);
    const struct
    {
        const char *Name;
        const char16_t *Caption;
        std::function<void()> Run;
    } commands[] = {{"actDelete", u"删除", [this] { FTreeFieldStyleCtrler->DeleteSelectedStyles(); }},
                    {"actCopy", u"复制", [this] { FTreeFieldStyleCtrler->CopyStyle(); }},
                    {"actPaste", u"粘贴", [this] { FTreeFieldStyleCtrler->PasteStyle(); }}};
    for (const auto &command : commands) {
        auto *action = new QAction(QString::fromUtf16(command.Caption), this);
        action->setObjectName(QString::fromLatin1(command.Name));
        connect(action, &QAction::triggered, this, [run = command.Run] { ShowingException(run); });
        bar->addAction(action);
        menu->addAction(action);
        if (action->objectName() == u"actDelete")
            menu->addSeparator();
    }
    treeGridFieldStyle->SetPopupMenu(menu);
    layout()->addWidget(bar);
}

void TSetDataCellStyleProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviSetDataCellStyleProcedure &>(AProcedure);
    FTreeFieldStyleCtrler->Controller().InitObjManager(std::shared_ptr<IOrviList<TOrviFieldStyleItem>>(
        std::shared_ptr<void>(), &FOperateProcedure->FieldCellStyleList));
}

bool TSetDataCellStyleProcedureView::IsOnlyHasMasterTable() const
{
    const TOrviFieldCellStyleConfig &styles = FOperateProcedure->FieldCellStyleList;
    return std::none_of(styles.begin(), styles.end(), [](const TOrviFieldStyleItem *AItem) {
        return AItem->TableMap() && AItem->TableMap()->GetFillDirection() != lfdNone;
    });
}

TOrviField *TSetDataCellStyleProcedureView::FieldOfRow(int ARow) const
{
    const TGxTreeNode *node = treeGridFieldStyle->GetRowNode(ARow);
    return TOrviBizTemplateTreeBuilder::IsFieldNode(node) ? TOrviBizTemplateTreeBuilder::GetField(node) : nullptr;
}

void TSetDataCellStyleProcedureView::InnerInitView()
{
    FIsOnlyHasMasterTable = IsOnlyHasMasterTable();
    FTemplateTreeBuilder->BuildTemplateFieldTree(SrcTemplate(), *treeGridFieldStyle, false);
    for (int row = treeGridFieldStyle->TreeRow(); row < treeGridFieldStyle->RowCount(); ++row)
        if (TOrviField *field = FieldOfRow(row))
            if (TOrviFieldStyleItem *item = FOperateProcedure->FieldCellStyleList.Find(field))
                FTreeFieldStyleCtrler->BindRow(row, *item);
}

QObject *TSetDataCellStyleProcedureView::Save()
{
    DoChanged();
    return nullptr;
}
