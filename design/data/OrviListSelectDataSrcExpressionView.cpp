/*
 * Runs one modal dialog in two modes, chosen by FOperateType: lotFilter writes the expression into
 * the interface's filter, lotField turns expressions into columns. EditField and EditFilter
 * prepare the mode through StartEdit and then show the dialog; the button and tree handlers do the
 * writing while it is open. Columns are written through AddField, which either updates FCurField
 * or appends a new column and then tells the observer. InitListSelectDefine must run first,
 * because the filter and the column list are reached through FDataSpecDefine.
 */
#include "OrviListSelectDataSrcExpressionView.h"

#include "ExpressView.h"
#include "OrviFieldEditObserver.h"
#include "OrviFieldMap.h"
#include "OrviFieldParam.h"
#include "OrviFieldTypeHelper.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviListDataSpecDefine.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace OrviListSelectDataSrcExpressionViewP {

// Lower bound for the width of a new column: a field 30 wide is added as 50. Editing an existing
// column leaves its width alone.
constexpr int MinColumnWidth = 50;

// The tree node carries the field's address as an integer. A node without that data yields 0 and
// so a null pointer.
const TOrviField *NodeField(const QTreeWidgetItem &ANode)
{
    return reinterpret_cast<const TOrviField *>(ANode.data(0, TExpressView::NodeObjectRole).value<quintptr>());
}

// A table's field shows as wide as its column; others as wide as their type.
int DisplayWidth(const TOrviField &AField)
{
    if (const auto *map = dynamic_cast<const TOrviFieldMap *>(&AField))
        return map->Width;
    if (const auto *column = dynamic_cast<const TOrviListField *>(&AField))
        return column->Width;
    return TOrviFieldTypeHelper::GetFieldDefWidth(AField.FieldType());
}

} // namespace OrviListSelectDataSrcExpressionViewP

using namespace OrviListSelectDataSrcExpressionViewP;

void TOrviListSelectDataSrcExpressionView::InitListSelectDefine(TOrviListSelectDefine &ADefine)
{
    FDataSpecDefine = &ADefine;
    InitDataSrc(&ADefine.DataSrcConfigEx());
}

void TOrviListSelectDataSrcExpressionView::UpdateCaption(TOrviOperateType AOperateType)
{
    // Indexed by the enum's value, so the texts must stay in the order lotDataSrc, lotFilter,
    // lotField.
    static const QString captions[] = {QStringLiteral("选择数据来源"), QStringLiteral("过滤设置"),
                                       QStringLiteral("数据项设置")};
    setWindowTitle(captions[AOperateType]);
}

QString TOrviListSelectDataSrcExpressionView::GetPageCaption(const QWidget *APage) const
{
    if (APage != tsExpression)
        return QStringLiteral("选择数据来源");
    return FOperateType == lotFilter ? QStringLiteral("过滤设置") : QStringLiteral("数据项设置");
}

void TOrviListSelectDataSrcExpressionView::UpdateButtons()
{
    btnAdd->setVisible(true);
    btnGoOnAdd->setVisible(FOperateType != lotFilter);
    // Hidden while a column is being edited, because AddField then writes into FCurField instead
    // of appending columns.
    btnAddTableAll->setVisible(FOperateType != lotFilter && !FCurField);
}

void TOrviListSelectDataSrcExpressionView::StartEdit(TOrviOperateType AOperateType, const QString &AExpression)
{
    FOperateType = AOperateType;
    UpdateCaption(AOperateType);
    pgcFieldSet->setTabText(pgcFieldSet->indexOf(tsExpression),
                            AOperateType == lotFilter ? QStringLiteral("过滤表达式") : QStringLiteral("表达式"));
    FExpressView->SetExpressionType(AOperateType == lotFilter ? etServerWhere : etServerSelect);
    FExpressView->SetExpressStr(AExpression);
    UpdateButtons();
    // Without a joined table there is no field to build an expression from, so the dialog opens on
    // the data source page.
    if (FJoinOnDataSrcDefine && FJoinOnDataSrcDefine->Count() > 0)
        ShowExpressionPage();
    else
        ShowDataSrcPage();
    // Replaces the title set by UpdateCaption with that of the page now shown: a filter edit that
    // opens on the data source page reads "选择数据来源", not "过滤设置".
    setWindowTitle(GetPageCaption(pgcFieldSet->currentWidget()));
}

void TOrviListSelectDataSrcExpressionView::EditField(TOrviListField *AField)
{
    // Must be set before StartEdit, whose UpdateButtons reads it.
    FCurField = AField;
    StartEdit(lotField, AField ? AField->Expression : QString());
    FExpressView->UpdateCustomParamData(nullptr);
    ShowDlg();
}

bool TOrviListSelectDataSrcExpressionView::EditFilter()
{
    StartEdit(lotFilter, FDataSpecDefine->Filter);
    const TOrviFieldParamManager &params = FDataSpecDefine->GetParamManager();
    // This local list lives until the modal ShowDlg below returns, so the pointer handed to the
    // expression view holds for as long as the dialog is open.
    const std::vector<TOrviFieldParam *> list(params.begin(), params.end());
    FExpressView->UpdateCustomParamData(&list);
    return ShowDlg();
}

// Has two outcomes: with FCurField set only that column's expression is replaced, and caption,
// width and type are ignored; otherwise a new column is built from all four arguments. False means
// an empty expression, with nothing changed.
bool TOrviListSelectDataSrcExpressionView::AddField(const QString &AExpression, QString ACaption, int AWidth,
                                                    TOrviFieldType AFieldType)
{
    if (AExpression.isEmpty())
        return false;
    if (FCurField) {
        FCurField->Expression = AExpression;
        if (FFieldEditObserver)
            FFieldEditObserver->FieldChanged(*FCurField);
        return true;
    }
    // A missing caption is taken from the part after the last dot: "Orders.Amount" gives "Amount".
    // An expression without a dot leaves it empty for FixedName.
    if (ACaption.isEmpty())
        ACaption = AExpression.contains(u'.') ? AExpression.section(u'.', -1) : QString();
    TOrviListField *field = FDataSpecDefine->FieldList().AddField();
    field->Expression = AExpression.trimmed();
    field->SetCaption(TOrviNameHelper::FixedName(ACaption));
    field->SetFieldType(AFieldType);
    field->Width = std::max(AWidth, MinColumnWidth);
    // Told last, so that the observer sees the column with its expression, caption, type and width
    // in place.
    if (FFieldEditObserver)
        FFieldEditObserver->FieldAdded(*field);
    return true;
}

bool TOrviListSelectDataSrcExpressionView::AddCurrentExpression()
{
    TOrviField *found = nullptr;
    // When the expression yields no field, the column becomes text with that type's default width.
    const bool isFound = FExpressView->GetFieldInExpression(found) && found;
    const TOrviFieldType type = isFound ? found->FieldType() : lftString;
    const int width = isFound ? DisplayWidth(*found) : TOrviFieldTypeHelper::GetFieldDefWidth(lftString);
    return AddField(FExpressView->ExpressStr(), QString(), width, type);
}

void TOrviListSelectDataSrcExpressionView::DoAdd()
{
    // The filter is stored as it stands, so an empty expression clears it.
    if (FOperateType == lotFilter)
        FDataSpecDefine->Filter = FExpressView->ExpressStr();
    else
        AddCurrentExpression();
    CloseDlg(mrOk);
}

void TOrviListSelectDataSrcExpressionView::DoGoOnAdd()
{
    if (!AddCurrentExpression())
        return;
    // From here on the dialog adds: the next expression becomes a new column instead of
    // overwriting the one just edited, and UpdateButtons can offer the whole-table button again.
    FCurField = nullptr;
    FExpressView->SetExpressStr(QString());
    UpdateButtons();
}

void TOrviListSelectDataSrcExpressionView::DoAddTableAll()
{
    QTreeWidgetItem *node = FExpressView->tvTableList->currentItem();
    // With a field selected, its parent is the table whose fields are added.
    if (node && IsFieldNode(*node))
        node = node->parent();
    if (node)
        AddTableFields(*node);
}

void TOrviListSelectDataSrcExpressionView::AddTableFields(const QTreeWidgetItem &ANode)
{
    for (int i = 0; i < ANode.childCount(); ++i) {
        const QTreeWidgetItem &child = *ANode.child(i);
        // The pointer is only fetched here; it is not used as a field until IsFieldNode has
        // confirmed the node's kind.
        const TOrviField *field = NodeField(child);
        if (!IsFieldNode(child) || !field)
            continue;
        // AddField fails on an empty expression, which ends the loop; columns added before it
        // stay, and the closing question is still asked.
        if (!AddField(FExpressView->GetFieldNodeExpression(child), field->Caption(), DisplayWidth(*field),
                      field->FieldType()))
            break;
    }
    if (QueryYesNoMsg(QStringLiteral("添加完毕!是否退出?"), QStringLiteral("询问")))
        CloseDlg(mrOk);
}

void TOrviListSelectDataSrcExpressionView::DoTableListDblClick(QTreeWidget &ATree, QTreeWidgetItem &ANode)
{
    (void)ATree;
    // In filter mode a double-click inserts the expression of whichever node was hit, since a
    // filter takes no columns. In column mode only a field node does so, and a table node offers
    // to add its fields.
    if (IsFieldNode(ANode) || FOperateType == lotFilter)
        InsertNodeExpression(ANode);
    else if (IsTableNode(ANode) &&
             QueryYesNoMsg(QStringLiteral("是否依次添加%1的属性?").arg(ANode.text(0)), QStringLiteral("询问")))
        AddTableFields(ANode);
}
