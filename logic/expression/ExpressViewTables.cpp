// The expression editor's trees: tables and fields, parameters, field
// functions, the double clicks that insert from them, and the search.

#include "ExpressView.h"

#include "ExpressView_p.h"
#include "OrviBizClass.h"
#include "OrviExpressionQuick.h"
#include "OrviFieldMap.h"
#include "OrviFieldParam.h"
#include "OrviPropDefine.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTreeWidget>

namespace ExpressViewTablesModule {

// Of the three kinds, this file tests only for FieldNote. It does so before treating a held
// pointer as a TOrviField.
const QString TemplateNote = QStringLiteral("Temp");
const QString TableNote = QStringLiteral("T");
const QString FieldNote = QStringLiteral("F");
constexpr int FieldImage = 19;

QString NoteOf(const QTreeWidgetItem &ANode)
{
    return ANode.data(0, Qt::UserRole).toString();
}

// The type is lost in storage, so the pointer must be cast back to exactly the type whose address
// went into NewNode. For templates and tables that is IOrviBizClass. A node without a stored value
// gives null.
const void *HeldOf(const QTreeWidgetItem &ANode)
{
    return reinterpret_cast<const void *>(ANode.data(0, TExpressView::NodeObjectRole).value<quintptr>());
}

// With a parent given, ATree is ignored. Without one the node becomes a top-level row of ATree.
// The held object is borrowed and must outlive the node.
QTreeWidgetItem *NewNode(QTreeWidgetItem *AParent, QTreeWidget *ATree, const QString &ACaption, const QString &ANote,
                         const void *AHeld)
{
    auto *node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(ATree);
    node->setText(0, ACaption);
    node->setData(0, Qt::UserRole, ANote);
    node->setData(0, TExpressView::NodeObjectRole, QVariant::fromValue(quintptr(AHeld)));
    return node;
}

// Every node of the tree in row order, collapsed ones included.
QList<QTreeWidgetItem *> RowsOf(const QTreeWidget &ATree)
{
    QList<QTreeWidgetItem *> rows;
    // The iterator takes a non-const tree, but the walk changes nothing. The list is a snapshot
    // and does not notice nodes deleted later.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&ATree)); *it; ++it)
        rows << *it;
    return rows;
}

// The node and its descendants, in row order.
QList<QTreeWidgetItem *> RowsUnder(QTreeWidgetItem *ANode)
{
    QList<QTreeWidgetItem *> rows{ANode};
    for (int i = 0; i < ANode->childCount(); ++i)
        rows << RowsUnder(ANode->child(i));
    return rows;
}

// Changes only a to z, for instance "a" (97) to "A" (65). Other letters, Chinese text included,
// stay as they are.
QString AsciiUpper(const QString &AText)
{
    QString result = AText;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return result;
}

bool ContainsAsciiCase(const QString &AText, const QString &APart)
{
    return AsciiUpper(AText).contains(AsciiUpper(APart));
}

QStringList MatchingTexts(const QTreeWidget &ATree, const QString &AText)
{
    QStringList texts;
    // Offers the texts in upper case and keeps duplicates. SearchRange ignores ASCII case, so a
    // chosen text still matches its row.
    for (QTreeWidgetItem *row : RowsOf(ATree))
        if (ContainsAsciiCase(row->text(0), AText))
            texts << AsciiUpper(row->text(0));
    return texts;
}

// The text with APart between its first "(" and the next ")"; unchanged
// without brackets or without a part.
QString PutInBrackets(const QString &AText, const QString &APart)
{
    // For "Sum()" and "Order.Qty", open is 3 and close is 4, giving "Sum(" + "Order.Qty" + ")".
    // Whatever stood between the brackets is replaced.
    const qsizetype open = AText.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : AText.indexOf(u')', open + 1);
    if (APart.isEmpty() || close < 0)
        return AText;
    return AText.left(open + 1) + APart + AText.mid(close);
}

QTreeWidgetItem *TopOf(QTreeWidgetItem *ANode)
{
    while (ANode->parent())
        ANode = ANode->parent();
    return ANode;
}

// False also when the template is not a TOrviUserTemplate or has no mapping for the field, so an
// unmapped field is treated as an ordinary one.
bool IsPrimaryKeyField(const IOrviBizTemplate *ATemplate, const TOrviField &AField)
{
    const auto *userTemplate = dynamic_cast<const TOrviUserTemplate *>(ATemplate);
    const TOrviTableMap *table = userTemplate ? userTemplate->FindTableMapByField(&AField) : nullptr;
    const TOrviFieldMap *field = table ? table->FindFieldMap(AField.Name()) : nullptr;
    return field && field->IsPrimaryKey;
}

} // namespace ExpressViewTablesModule

void TExpressView::BindTrees()
{
    connect(tvFunc, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *ANode) { ShowCatalog(ANode); });
    // Clicking the row that is already current changes no selection and emits no
    // currentItemChanged, so the click is connected too. Handlers can receive null when the
    // current item goes away, and they test for it.
    connect(tvFunc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *ANode) { ShowCatalog(ANode); });
    connect(tvOption, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *ANode) { ShowOptionDesc(ANode); });
    connect(tvOption, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *ANode) { ShowOptionDesc(ANode); });
    connect(tvTableList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *ANode) {
        UpdateShutCutFuncView(ANode);
        // Opens a row when it becomes current, including one reached by a search. A plain click on
        // the current row does not reopen it.
        if (ANode)
            ANode->setExpanded(true);
    });
    connect(tvTableList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *ANode) { UpdateShutCutFuncView(ANode); });
    connect(tvOption, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *ANode) { OptionDblClick(ANode); });
    connect(tvTableList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *ANode) { TableDblClick(ANode); });
    connect(tvCustomParam, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *ANode) { ParamDblClick(ANode); });
    connect(tvFieldShortCutFunc, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *ANode) { FieldFuncDblClick(ANode); });
}

QString TExpressView::WrapSelection(const QString &AText) const
{
    return ExpressViewTablesModule::PutInBrackets(AText, mmoExpression->textCursor().selectedText());
}

void TExpressView::OptionDblClick(QTreeWidgetItem *ANode)
{
    QTreeWidgetItem *func = tvFunc->currentItem();
    if (!ANode || !func)
        return;
    // Under a catalogue the entry is inserted alone. With the root current, the root's caption and
    // a dot come first.
    const QString text = func == FFuncParentNode ? func->text(0) + u'.' + ANode->text(0) : ANode->text(0);
    // The insertion overwrites the selection, but WrapSelection has already copied it into the
    // entry's brackets: with "a.b" selected, "Sum()" replaces it as " Sum(a.b) ". An entry without
    // brackets simply takes the selection's place.
    InsertExpressionStr(WrapSelection(text));
}

void TExpressView::TableDblClick(QTreeWidgetItem *ANode)
{
    if (!ANode)
        return;
    // A handler takes over completely, and neither quick assignment nor insertion follows.
    if (OnTablePropNodeDBClickEvent) {
        OnTablePropNodeDBClickEvent(*tvTableList, *ANode);
        return;
    }
    const QString expression = GetFieldNodeExpression(*ANode);
    // The check box keeps its state while hidden, so the quick object is tested as well.
    if (FExpressionQuick && chkQuick->isChecked()) {
        SetExpressStr(expression);
        // QuickMove reads the memo and saves it to the current item, so the text must be set
        // first. It then steps in the direction last used, which lets repeated double clicks fill
        // one item after another.
        QuickMove(FLastIsQuickNext);
        return;
    }
    InsertExpressionStr(expression);
}

void TExpressView::ParamDblClick(QTreeWidgetItem *ANode)
{
    // The header serves as the owner's name, so a parameter P under "自定义参数" is inserted as
    // "自定义参数.P".
    if (ANode)
        InsertExpressionStr(tvCustomParam->headerItem()->text(0) + u'.' + ANode->text(0));
}

void TExpressView::FieldFuncDblClick(QTreeWidgetItem *ANode)
{
    using namespace ExpressViewTablesModule;
    QTreeWidgetItem *field = tvTableList->currentItem();
    // The function applies to the row current in tvTableList, which must be a field with a held
    // object.
    if (!ANode || !field || NoteOf(*field) != FieldNote || !HeldOf(*field))
        return;
    const QString fieldExpression = GetFieldNodeExpression(*field);
    const auto *entry = static_cast<const TOrviExpressionItem *>(HeldOf(*ANode));
    // A node with an entry puts the field into the entry's brackets. The 新值 and 旧值 nodes hold null
    // and are appended to the path instead, as in "Order.Qty.新值".
    const QString text =
        entry ? PutInBrackets(entry->Expression, fieldExpression) : fieldExpression + u'.' + ANode->text(0);
    if (!text.isEmpty())
        InsertExpressionStr(text);
}

void TExpressView::ClearSelectData(bool IncludeCustomParam)
{
    tvTableList->clear();
    tvFieldShortCutFunc->clear();
    // The parameter tree is only hidden. Its nodes stay until the next UpdateCustomParamData or
    // UpdateEventParamData.
    if (IncludeCustomParam)
        tvCustomParam->hide();
}

// Returns the template's top-level node, creating it when absent. IsUpdateDataProp matters only on
// creation: a node that exists already is returned as it is, without adding fields.
QTreeWidgetItem *TExpressView::FindTemplateNode(QTreeWidget &ATreeView, const IOrviBizTemplate &ATemplate,
                                                bool IsUpdateDataProp)
{
    using namespace ExpressViewTablesModule;
    // Converted to IOrviBizClass before it is stored or compared, since the base part of an object
    // may have another address than the IOrviBizTemplate pointer.
    const IOrviBizClass *held = &ATemplate;
    for (int i = 0; i < ATreeView.topLevelItemCount(); ++i)
        if (HeldOf(*ATreeView.topLevelItem(i)) == held)
            return ATreeView.topLevelItem(i);
    QString caption = ATemplate.GetName();
    QString alias;
    // The dialog's own template comes before the alias callback, which is not asked about it. The
    // template's name is used when neither applies.
    if (&ATemplate == FSelfTemplate)
        caption = QStringLiteral("本表单");
    else if (OnGetTemplateAlias && OnGetTemplateAlias(ATemplate, alias))
        caption = alias;
    QTreeWidgetItem *node = NewNode(nullptr, &ATreeView, caption, TemplateNote, held);
    if (OnGetTableNodeImageEvent)
        node->setData(0, NodeImageRole, OnGetTableNodeImageEvent(ATemplate));
    if (!IsUpdateDataProp)
        return node;
    // Starts as the template itself, so a callback that returns true without setting a replacement
    // still gives valid fields. The node keeps holding the original template either way.
    const IOrviBizClass *shown = &ATemplate;
    if (OnAdjustShowTable && OnAdjustShowTable(ATemplate, shown) && shown)
        UpdateTableDataProps(*node, *shown);
    else
        UpdateTableDataProps(*node, ATemplate);
    return node;
}

QTreeWidgetItem *TExpressView::AddTableNode(QTreeWidgetItem &AParent, const IOrviBizClass &ATable,
                                            bool IsUpdateDataProp)
{
    const IOrviBizClass *shown = &ATable;
    // Undoes a replacement that the callback wrote while returning false, and covers a null one.
    if (!(OnAdjustShowTable && OnAdjustShowTable(ATable, shown) && shown))
        shown = &ATable;
    // Caption and fields come from the shown class, but the node holds ATable. The duplicate test
    // in UpdateSelectData and DeleTableListNode can thus find it by the original address.
    QTreeWidgetItem *node = ExpressViewTablesModule::NewNode(&AParent, nullptr, shown->GetCaption(),
                                                             ExpressViewTablesModule::TableNote, &ATable);
    if (OnGetTableNodeImageEvent)
        node->setData(0, NodeImageRole, OnGetTableNodeImageEvent(ATable));
    if (IsUpdateDataProp)
        UpdateTableDataProps(*node, *shown);
    return node;
}

void TExpressView::UpdateSelectData(QTreeWidget &ATreeView, const IOrviBizTemplate &ATemplate,
                                    const IOrviBizClass &ATable, bool IsUpdateDataProp)
{
    QTreeWidgetItem *templateNode = FindTemplateNode(ATreeView, ATemplate, IsUpdateDataProp);
    // The template's own fields already hang directly under its node, so its main object gets no
    // table node of its own.
    if (ATable.GetBizObject() == ATemplate.GetBizObject())
        return;
    // Makes repeated calls harmless to the tree: a table already listed under this template is not
    // added twice.
    for (int i = 0; i < templateNode->childCount(); ++i)
        if (ExpressViewTablesModule::HeldOf(*templateNode->child(i)) == &ATable)
            return;
    AddTableNode(*templateNode, ATable, IsUpdateDataProp);
}

void TExpressView::UpdateSelectData(const IOrviBizTemplate &ATemplate, const IOrviBizClass &ATable)
{
    UpdateSelectData(*tvTableList, ATemplate, ATable, true);
}

// Adds a top-level row on every call, without looking for an existing one, so one table can be
// listed under several aliases. The display callbacks are not asked.
void TExpressView::UpdateSelectData(const IOrviBizClass &ATable, const QString &ATableAlias)
{
    QTreeWidgetItem *node = ExpressViewTablesModule::NewNode(nullptr, tvTableList, ATableAlias,
                                                             ExpressViewTablesModule::TableNote, &ATable);
    UpdateTableDataProps(*node, ATable);
}

void TExpressView::UpdateSelectData(const IOrviBizTemplate &ATemplate, bool IsIndcludeSubClass)
{
    // Passing the template as its own table creates the template node with its fields and stops
    // there. Detail tables then follow the fields. Definitions that are null or have no class are
    // skipped.
    UpdateSelectData(ATemplate, ATemplate);
    if (!IsIndcludeSubClass)
        return;
    for (int i = 0; i < ATemplate.GetObjPropDefineCount(); ++i)
        if (const TOrviObjectField *detail = ATemplate.GetObjPropDefine(i); detail && detail->BizClass())
            UpdateSelectData(ATemplate, *detail->BizClass());
}

// Appends without clearing, so a second call on the same node would list the fields twice. The
// callers here pass a node they have just created. The caption set here is also what ends up in
// the expression.
void TExpressView::UpdateTableDataProps(QTreeWidgetItem &AParentNode, const IOrviBizClass &ATable)
{
    for (int i = 0; i < ATable.GetBasePropDefineCount(); ++i) {
        const TOrviField *field = ATable.GetBasePropDefine(i);
        QTreeWidgetItem *node = ExpressViewTablesModule::NewNode(&AParentNode, nullptr, field->Caption(),
                                                                 ExpressViewTablesModule::FieldNote, field);
        node->setData(0, NodeImageRole, ExpressViewTablesModule::FieldImage);
    }
}

void TExpressView::DeleTableListNode(const void *ADeleTag)
{
    // Compares addresses, so a template or table must be passed as its IOrviBizClass pointer, the
    // form the nodes hold.
    for (QTreeWidgetItem *row : ExpressViewTablesModule::RowsOf(*tvTableList))
        if (ExpressViewTablesModule::HeldOf(*row) == ADeleTag) {
            delete row;
            // Must stop here: deleting a row frees its descendants as well, and they are still in
            // the list being walked.
            return;
        }
}

// Custom and event parameters share tvCustomParam, so each call replaces what the other one
// listed. Null or an empty list leaves the tree empty and hidden.
void TExpressView::UpdateCustomParamData(const std::vector<TOrviFieldParam *> *AParamList)
{
    tvCustomParam->clear();
    tvCustomParam->setVisible(AParamList && !AParamList->empty());
    if (!AParamList || AParamList->empty())
        return;
    tvCustomParam->setHeaderLabel(QStringLiteral("自定义参数"));
    for (const TOrviFieldParam *param : *AParamList)
        ExpressViewTablesModule::NewNode(nullptr, tvCustomParam, param->Name(), QString(), param);
}

void TExpressView::UpdateEventParamData(const TOrviEventParamDefineList *AParamList)
{
    tvCustomParam->clear();
    tvCustomParam->setVisible(AParamList && !AParamList->IsEmpty());
    if (!AParamList || AParamList->IsEmpty())
        return;
    tvCustomParam->setHeaderLabel(QStringLiteral("事件参数"));
    // Event parameters are listed by caption, custom ones by name, and that text goes into the
    // expression.
    for (const TOrviField *param : *AParamList)
        ExpressViewTablesModule::NewNode(nullptr, tvCustomParam, param->Caption(), QString(), param);
}

void TExpressView::UpdateShutCutFuncView(QTreeWidgetItem *AFieldNode)
{
    using namespace ExpressViewTablesModule;
    // isHidden is true only for a tree that was hidden explicitly. The list is therefore filled
    // even while the dialog itself is not on screen yet.
    if (tvFieldShortCutFunc->isHidden())
        return;
    // Cleared before the checks, so that moving to a table or template row leaves no functions of
    // the previous field behind.
    tvFieldShortCutFunc->clear();
    if (!AFieldNode || NoteOf(*AFieldNode) != FieldNote || !HeldOf(*AFieldNode))
        return;
    const auto *field = static_cast<const TOrviField *>(HeldOf(*AFieldNode));
    // Offers the new and old value only for non-key fields whose top row is the dialog's own
    // template. The cast yields the same address that FindTemplateNode stored.
    if (FIsShowFieldNewOld && FSelfTemplate && !IsPrimaryKeyField(FSelfTemplate, *field) &&
        HeldOf(*TopOf(AFieldNode)) == static_cast<const IOrviBizClass *>(FSelfTemplate)) {
        NewNode(nullptr, tvFieldShortCutFunc, QStringLiteral("新值"), QString(), nullptr);
        NewNode(nullptr, tvFieldShortCutFunc, QStringLiteral("旧值"), QString(), nullptr);
    }
    if (FIsBindFieldFuncs && FExpressionManager) {
        std::vector<const TOrviExpressionItem *> items;
        FExpressionManager->GetBindExpressionItems(field->FieldType(), items);
        // Shows just the name before the first bracket, "Sum" for "Sum(x)", while the node holds
        // the entry with the full text for FieldFuncDblClick.
        for (const TOrviExpressionItem *item : items)
            NewNode(nullptr, tvFieldShortCutFunc, item->Expression.section(u'(', 0, 0), QString(), item);
    }
    if (QTreeWidgetItem *first = tvFieldShortCutFunc->topLevelItem(0)) {
        tvFieldShortCutFunc->setCurrentItem(first);
        tvFieldShortCutFunc->scrollToItem(first);
    }
}

QString TExpressView::GetNodeExpression(const QTreeWidgetItem &ANode) const
{
    QString path = ANode.text(0);
    // Climbs to the top row and puts each caption in front: "Qty", then "Lines.Qty", then
    // "Order.Lines.Qty".
    for (const QTreeWidgetItem *parent = ANode.parent(); parent; parent = parent->parent())
        path = parent->text(0) + u'.' + path;
    return path.trimmed();
}

QString TExpressView::GetFieldNodeExpression(const QTreeWidgetItem &AFieldNode) const
{
    // With FExtratFieldProp set only the field's own caption is used. Fields of the same name in
    // different tables then give the same text, and GetFieldInExpression returns the first in row
    // order.
    return FExtratFieldProp ? AFieldNode.text(0) : GetNodeExpression(AFieldNode);
}

bool TExpressView::GetFieldInExpression(TOrviField *&AField) const
{
    using namespace ExpressViewTablesModule;
    const QString expression = ExpressStr();
    // The whole expression has to be one field's text; a field inside a longer expression is not
    // found. AField is left untouched when the result is false.
    for (QTreeWidgetItem *row : RowsOf(*tvTableList))
        if (NoteOf(*row) == FieldNote && HeldOf(*row) && GetFieldNodeExpression(*row) == expression) {
            AField = const_cast<TOrviField *>(static_cast<const TOrviField *>(HeldOf(*row)));
            return true;
        }
    return false;
}

void TExpressView::RememberDataSrcState()
{
    QTreeWidgetItem *current = tvTableList->currentItem();
    // Keeps the path rather than the node, because refilling the tree deletes the nodes. Without a
    // current row the path is empty, and RestoreDataSrcState then does nothing.
    FStoreSelectedPath = current && tvTableList->topLevelItemCount() > 0 ? GetNodeExpression(*current) : QString();
}

void TExpressView::RestoreDataSrcState()
{
    for (QTreeWidgetItem *row : ExpressViewTablesModule::RowsOf(*tvTableList))
        if (!FStoreSelectedPath.isEmpty() && GetNodeExpression(*row) == FStoreSelectedPath) {
            // Takes the first row with the remembered path. If none has it, the current row stays
            // as it is.
            tvTableList->setCurrentItem(row);
            return;
        }
}

QStringList TExpressView::TableSearchList(const QString &AText) const
{
    if (!AText.isEmpty())
        return ExpressViewTablesModule::MatchingTexts(*tvTableList, AText);
    QStringList texts;
    for (QTreeWidgetItem *row : ExpressViewTablesModule::RowsOf(*tvTableList)) {
        // Lists templates by name and nested rows that have children as "Order.Lines", the form
        // SearchTable splits again. Rows without children, such as fields, are left out.
        if (!row->parent())
            texts << row->text(0);
        else if (row->childCount() > 0)
            texts << row->parent()->text(0) + u'.' + row->text(0);
    }
    return texts;
}

QStringList TExpressView::FieldSearchList(const QString &AText) const
{
    if (!AText.isEmpty())
        return ExpressViewTablesModule::MatchingTexts(*tvTableList, AText);
    QStringList texts;
    // An empty box offers only the fields directly under the current row. Nested tables with
    // fields are skipped, and without a current row the list is empty.
    if (QTreeWidgetItem *current = tvTableList->currentItem())
        for (int i = 0; i < current->childCount(); ++i)
            if (current->child(i)->childCount() == 0)
                texts << current->child(i)->text(0);
    return texts;
}

void TExpressView::SearchTable(const QString &AText)
{
    const qsizetype point = AText.indexOf(u'.');
    if (point < 0) {
        SearchRange(AText, ExpressViewTablesModule::RowsOf(*tvTableList));
        return;
    }
    // Splits at the first dot: "Order.Lines" looks for "Lines" under rows whose text is exactly
    // "Order". The parent part is case-sensitive, the child part is not.
    const QString parent = AText.left(point);
    const QString child = AText.mid(point + 1);
    for (QTreeWidgetItem *row : ExpressViewTablesModule::RowsOf(*tvTableList))
        if (row->text(0) == parent) {
            QTreeWidgetItem *before = tvTableList->currentItem();
            SearchRange(child, ExpressViewTablesModule::RowsUnder(row));
            // An unchanged current row means nothing new was found under this parent, so the next
            // row with the same text gets its turn.
            if (tvTableList->currentItem() != before)
                return;
        }
}

void TExpressView::SearchField(const QString &AText)
{
    SearchRange(AText, ExpressViewTablesModule::RowsOf(*tvTableList));
}

void TExpressView::SearchRange(const QString &AText, const QList<QTreeWidgetItem *> &ARows)
{
    // Every text contains the empty one, so without this test an empty search would just move to
    // the next row.
    if (AText.isEmpty() || ARows.isEmpty())
        return;
    // Is -1 when no row is current or the current one lies outside ARows. The search then starts
    // at the first row.
    const qsizetype current = ARows.indexOf(tvTableList->currentItem());
    const qsizetype count = ARows.size();
    // After the current row to the end, then from the top to the current row.
    for (qsizetype step = 1; step <= count; ++step) {
        // With 5 rows and current 2, steps 1 to 5 visit 3, 4, 0, 1 and 2, so the current row is
        // tried last and repeating a search moves on to the next match. With current -1, step 1
        // gives index 0.
        QTreeWidgetItem *row = ARows[(std::max<qsizetype>(current, -1) + step + count) % count];
        if (ExpressViewTablesModule::ContainsAsciiCase(row->text(0), AText)) {
            tvTableList->setCurrentItem(row);
            return;
        }
    }
}
