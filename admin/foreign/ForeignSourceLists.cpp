#include "ForeignSourceLists.h"

#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviListForm.h"
#include "OrviListSelectDlg.h"
#include "OrviMessageLayer.h"
#include "OrviPageInfo.h"
#include "OrviQueryInfo.h"
#include "OrviResourceRule.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"

namespace {

const QString ForeignSourceTableCaption = QStringLiteral("外部数据源");
constexpr int ForeignSourceListPageSize = 9999;
constexpr int ForeignSourceListQuerySize = 1000;

// The list select of "外部数据源"."名称": its result must hold "name".
class TForeignSourceSelector : public TOrviFieldListDataSpecDlg
{
public:
    int NameIndex = -1;

protected:
    QString DlgCaption() const override { return QStringLiteral("选择数据源"); }
    bool CheckResultTable(TOrviDataTable &AResultTable) override
    {
        NameIndex = AResultTable.FindDataColumnIndex(QStringLiteral("name"));
        if (NameIndex < 0)
            RaiseOrviError(QStringLiteral("未发现字段,请检查!"));
        return true;
    }
};

} // namespace

std::optional<QString> OrviPickForeignSource(const TOrviBizPageService &APageService,
                                             const TOrviTemplate *ASrcTemplate)
{
    const QString srcName = ASrcTemplate ? ASrcTemplate->GetName() : QString();
    TOrviTableMap *sources = ASrcTemplate ? ASrcTemplate->FindTableMapByCaption(ForeignSourceTableCaption) : nullptr;
    if (!sources) {
        ShowWarnMsg(QStringLiteral("模板[%1]中,没有找到表定义[%2]").arg(srcName, ForeignSourceTableCaption),
                    QStringLiteral("警告"));
        return std::nullopt;
    }
    TOrviFieldMap *nameField = sources->FindFieldMapByCaption(QStringLiteral("名称"));
    if (!nameField || !nameField->SpecMap() || !nameField->SpecMap()->DataSrc()) {
        ShowWarnMsg(QStringLiteral("模板[%1]中,没有找到表定义[%2]中未有字段[%3],请联系开发人员!")
                        .arg(srcName, ForeignSourceTableCaption, QStringLiteral("名称")),
                    QStringLiteral("警告"));
        return std::nullopt;
    }
    TForeignSourceSelector selector;
    selector.InitBizPageService(APageService);
    selector.InitField(nameField);
    const std::optional<TOrviSelectedDataRows> rows = selector.GetSelectDataRow(false);
    if (!rows || rows->empty())
        return std::nullopt;
    return rows->front()->GetAsString(selector.NameIndex);
}

QStringList OrviListSourceItems(std::unique_ptr<TOrviListForm> &AListForm, const TOrviBizPageService &APageService,
                                const QString &ASourceName, const QString &AFieldCaption)
{
    try {
        if (!AListForm)
            AListForm = std::make_unique<TOrviListForm>(ASourceName, ForeignSourceListPageSize);
        AListForm->SetTemplateName(ASourceName);
        AListForm->InitPageService(APageService);
        TOrviQueryInfo query;
        query.PageInfo()->PageSize = ForeignSourceListQuerySize;
        query.PageInfo()->PageIndex = 0;
        AListForm->QueryForm(query.SaveToJson());
        const TOrviTableMap &table = *AListForm->TableMap();
        const TOrviFieldMap *field = table.FindFieldMapByCaption(AFieldCaption);
        if (!field)
            RaiseOrviErrorFmt(QStringLiteral("模板[%1]的表[%2]中没有字段[%3]"), ASourceName, table.Caption(),
                              AFieldCaption);
        const TOrviDataTable &rows = *AListForm->DataTable();
        const int column = rows.FindDataColumnIndex(field->Name());
        if (column < 0)
            RaiseOrviErrorFmt(QStringLiteral("模板[%1]的数据表[%2]中没有找到[%3]列"), ASourceName, rows.GetTableCaption(),
                              field->Name());
        QStringList items;
        for (int row = 0; row < rows.GetDataRowCount(); ++row)
            items << rows.DataRows(row)->GetAsString(column);
        return items;
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("加载数据源[%1]的数据表列表时出错!").arg(ASourceName), E);
    }
}
