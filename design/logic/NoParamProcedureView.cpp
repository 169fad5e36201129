/*
 * Shows a title and a description for a procedure that has nothing to set. InitProcedure asks the
 * procedure for its own text first, then looks up the kind id and direction flag in the constant
 * table Entries, and last falls back to the bare id. The helpers in the namespace do the lookup
 * and hold no state, while ShowDescription writes the found pair into the window title, the label
 * and the text box.
 */
#include "NoParamProcedureView.h"

#include "OrviClientProcedure.h"
#include "OrviDescriptionPane.h"
#include "OrviFormStateProcedures.h"
#include "OrviRowColProcedures.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <optional>

namespace NoParamProcedureViewP {

// Which direction an entry is for: any, or the kind's flag set or clear.
enum class TDirection { Any, Set, Clear };

// The pointers refer to string literals, so a row owns nothing and needs no cleanup.
struct TEntry
{
    const char16_t *Name;
    TDirection Direction;
    const char16_t *Title;
    const char16_t *Description;
};

// The multi-check kind has always shown the batch-import text.
constexpr const char16_t *BatchImportTitle = u"批量导入";
constexpr const char16_t *BatchImportDescription =
    u"批量导入表单，可以通过导入对应标题格式的Excel文档，或者自己输入，一次性导入大量数据。\r\n在导入基础数据时非常方便";

// A kind with a direction needs a Set row and a Clear row under the same id. A kind without one
// needs an Any row, because its lookup asks for Any and a Set or Clear row would not match. For
// "nextForm" Set means the previous form, since its flag is IsPreForm.
constexpr TEntry Entries[] = {
    {u"saveForm", TDirection::Any, u"保存表单", u"保存表单"},
    {u"refresh", TDirection::Any, u"刷新", u"刷新数据"},
    {u"nextForm", TDirection::Set, u"上一张表单",
     u"打开上一张表单。指打开总表中此表单的上一张。只对对话框视图类型的有效，分页视图类型无效。"},
    {u"nextForm", TDirection::Clear, u"下一张表单",
     u"打开下一张表单。指打开总表中此表单的下一张。只对对话框视图类型的有效，分页视图类型无效。"},
    {u"checkForm", TDirection::Any, u"检查表单", u"检查表单, 如果表单填报有问题，则不再执行后续操作"},
    {u"lockForm", TDirection::Any, u"锁定表单", u"表单中锁定表单"},
    {u"insertRow", TDirection::Set, u"向上插入行", u"在表单中明细表所在行，向上插入一行。"},
    {u"insertRow", TDirection::Clear, u"向下插入行", u"在表单中明细表所在行，向下插入一行。"},
    {u"insertCol", TDirection::Set, u"向左插入列", u"在表单中明细表所在列，向左边插入一列。"},
    {u"insertCol", TDirection::Clear, u"向右插入列", u"在表单中明细表所在列，向右边插入一列。"},
    {u"uploadFileForm", TDirection::Any, u"上传", u"通过上传txt文件进行新建表单"},
    {u"batchImport", TDirection::Any, BatchImportTitle, BatchImportDescription},
    {u"toggleFormListMultiCheck", TDirection::Any, BatchImportTitle, BatchImportDescription},
    {u"exportToCSV", TDirection::Any, u"导出Excel",
     u"在表单中，把表单导出Excel或者把明细表导出Excel\r\n\r\n在总表中，则是总表数据导出Excel"},
    {u"pivotTableView", TDirection::Any, u"数据透视表", u"数据表视图(交叉报表显示)"},
    {u"showCustomFilter", TDirection::Any, u"高级查询",
     u"如果总表过滤配置中设置了高级查询且显示方式为对话框, 则弹出高级查询对话框"},
    {u"openFormlistForm", TDirection::Any, u"打开总表的表单", u"打开总表中的表单"},
    {u"lockFormlistForm", TDirection::Any, u"锁定表单", u"总表中锁定所选表单"},
    {u"break", TDirection::Any, u"退出执行", u"退出当前事件的公式执行"},
    {u"deleteSelectRow", TDirection::Any, u"删除选中行", u"表单中为删除所选明细表的数据行\r\n总表中为删除所选表单"},
    {u"deleteSelectCol", TDirection::Any, u"删除选中列", u"表单中为删除所选明细表的数据列"},
    {u"quickEdit", TDirection::Any, u"快捷编辑", u"快捷编辑"},
    {u"voipLogin", TDirection::Any, u"Voip登录", u"进行Voip操作前需要登录"},
    {u"acceptCall", TDirection::Any, u"接听电话", u"当Voip回调-来电事件触发时,调用此操作可以接听电话"},
    {u"releaseCall", TDirection::Any, u"挂机", u"接通电话后，可以调用此操作结束通话"},
    {u"registVoipClient", TDirection::Any, u"注册Voip视图",
     u"注册Voip视图之后，在当前表单中就能接受到来电通知等Voip回调"},
    {u"openDudedododSearchPage", TDirection::Any, u"Dataforcus问答", u"会新的标签页中打开Dataforcusk问答页"},
};

// The direction flag of the kinds that have two entries.
std::optional<bool> DirectionOf(const TOrviClientProcedure &AProcedure)
{
    if (const auto *next = dynamic_cast<const TOrviNextFormProcedure *>(&AProcedure))
        return next->IsPreForm;
    if (const auto *row = dynamic_cast<const TOrviInsertRowProcedure *>(&AProcedure))
        return row->IsUpInsert;
    if (const auto *col = dynamic_cast<const TOrviInsertColProcedure *>(&AProcedure))
        return col->IsLeftInsert;
    // No flag is different from a clear flag: it makes FindEntry ask for Any.
    return std::nullopt;
}

const TEntry *FindEntry(const TOrviClientProcedure &AProcedure)
{
    const QString name = AProcedure.GetName();
    const std::optional<bool> flag = DirectionOf(AProcedure);
    const TDirection direction = !flag ? TDirection::Any : (*flag ? TDirection::Set : TDirection::Clear);
    // The first matching row wins. A procedure named "insertRow" with IsUpInsert true asks for Set
    // and stops at "向上插入行"; with false it passes that row and stops at "向下插入行". An Any row matches
    // whatever the direction.
    for (const TEntry &entry : Entries)
        if (name == QStringView(entry.Name) && (entry.Direction == TDirection::Any || entry.Direction == direction))
            return &entry;
    return nullptr;
}

} // namespace NoParamProcedureViewP

TNoParamProcedureView::TNoParamProcedureView(QWidget *AOwner) : TOrviClientProcedureView(AOwner)
{
    setWindowTitle(QStringLiteral("无参Procedure视图"));
    const TOrviDescriptionPane pane = BuildDescriptionPane(*this, QStringLiteral("lblProcedureName"));
    lblProcedureName = pane.Title;
    mmoDesc = pane.Desc;
}

void TNoParamProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FProcedure = &AProcedure;
    QString title;
    QString description;
    // The procedure's own text takes precedence, so a table row for such a kind is not consulted.
    if (AProcedure.GetDescription(title, description)) {
        ShowDescription(title, description);
        return;
    }
    if (const NoParamProcedureViewP::TEntry *entry = NoParamProcedureViewP::FindEntry(AProcedure)) {
        ShowDescription(QString::fromUtf16(entry->Title), QString::fromUtf16(entry->Description));
        return;
    }
    // Only the label changes here; the window title and the text box keep what they held before.
    lblProcedureName->setText(AProcedure.GetName());
}

void TNoParamProcedureView::ShowDescription(const QString &ATitle, const QString &ADescription)
{
    setWindowTitle(ATitle);
    lblProcedureName->setText(ATitle);
    // The texts may carry "\r\n". The copy is needed because replace changes the string in place
    // and ADescription is const.
    mmoDesc->setPlainText(QString(ADescription).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
