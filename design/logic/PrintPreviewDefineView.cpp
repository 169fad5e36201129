#include "PrintPreviewDefineView.h"

#include "OrviCallerIntf.h"
#include "OrviPrintProcedures.h"
#include "OrviProcedureViewControls_p.h"
#include "WidgetKit.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

TPrintPreviewDefineView::TPrintPreviewDefineView(QWidget *AOwner) : TProcedureViewOf(AOwner)
{
    setWindowTitle(QStringLiteral("自定义打印"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtCaption);
    edtBtnDocumentName = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("文档名"),
                                                                      "edtBtnDocumentName", "btnDocumentName");
    WidgetKit::OnDoubleClick(*edtBtnDocumentName,
                                        [this] { findChild<QToolButton *>(QStringLiteral("btnDocumentName"))->click(); });
    layout->addWidget(WidgetKit::Label(*this, QStringLiteral("可预览的表格")));
    lstViewArea = WidgetKit::Named<QListWidget>(*this, "lstViewArea");
    layout->addWidget(lstViewArea, 1);
    connect(lstViewArea, &QListWidget::itemChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

void TPrintPreviewDefineView::SetCaller(IOrviCaller *ACaller)
{
    TParamProcedureView::SetCaller(ACaller);
    auto *layoutInfo = dynamic_cast<IOrviFormLayoutInfo *>(ACaller);
    FHasLayout = layoutInfo != nullptr;
    lstViewArea->clear();
    FAreaNameList.clear();
    if (!layoutInfo)
        return;
    layoutInfo->GetGridNameList([this](const QString &AName, const QString &ACaption) {
        // Made apart from the list, so that its check state is no edit.
        auto *item = new QListWidgetItem(ACaption);
        item->setData(Qt::UserRole, int(FAreaNameList.size()));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        lstViewArea->addItem(item);
        FAreaNameList << AName;
    });
}

void TPrintPreviewDefineView::InnerInitView()
{
    edtCaption->setText(FOperateProcedure->Caption);
    edtBtnDocumentName->setText(FOperateProcedure->DocumentName);
    if (FHasLayout)
        ApplySavedAreaNames();
}

void TPrintPreviewDefineView::ApplySavedAreaNames()
{
    QStringList &names = FOperateProcedure->PreviewItemList;
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const qsizetype index = FAreaNameList.indexOf(names[i]);
        if (index >= 0) {
            lstViewArea->item(int(index))->setCheckState(Qt::Checked);
            continue;
        }
        names.removeAt(i);
        DoChanged();
    }
}

QObject *TPrintPreviewDefineView::Save()
{
    FOperateProcedure->Caption = edtCaption->text();
    FOperateProcedure->DocumentName = edtBtnDocumentName->text().trimmed();
    if (FHasLayout) {
        FOperateProcedure->PreviewItemList.clear();
        for (int row = 0; row < lstViewArea->count(); ++row)
            if (const QListWidgetItem *item = lstViewArea->item(row); item->checkState() == Qt::Checked)
                FOperateProcedure->PreviewItemList << FAreaNameList.at(item->data(Qt::UserRole).toInt());
    }
    DoChanged();
    return nullptr;
}
