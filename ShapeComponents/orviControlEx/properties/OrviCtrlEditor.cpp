/*
 * Fills a tree grid either from a control's registered properties or from the scene's own
 * settings, and sends cell events back to the one being shown. Initial picks the side, builds the
 * rows under a TDetached guard and then attaches the matching mode. From there Route hands each
 * event in column 2 to a form or control handler, which writes to the scene or the object; a
 * refresh then reads the stored values back into the cells. The mode is the state all of this
 * shares, and it keeps the grid's own updates from being taken for edits.
 */
#include "OrviCtrlEditor.h"

#include "GxComboBoxCell.h"
#include "GxExceptionReporter.h"
#include "GxGridStyle.h"
#include "GxShapeJson.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviDrawPanel.h"
#include "OrviPropCells.h"
#include "OrviPropertyEditor.h"
#include "OrviUserTemplate.h"

#include <QtCore/QScopeGuard>

namespace OrviCtrlEditorImpl {

constexpr TColor Silver = 0xC0C0C0;
// A TColor keeps red in its lowest byte, so 255 is pure red.
constexpr TColor Red = 255;
const QString NameProperty = QStringLiteral("名称");

// The local static is built on first use, so a handler can be installed even during static
// initialisation.
TOrviCtrlEditor::TFieldViewExecute &FieldViewExecute()
{
    static TOrviCtrlEditor::TFieldViewExecute execute;
    return execute;
}

// The values are grid row numbers below the header row 0, so they must follow the order in which
// ShowFormRows adds the rows. Loops from frClass to frColor also rely on them being consecutive.
enum TFormRow { frClass = 1, frCaption, frPicture, frFillMode, frColor, frTable };

void Paint(TGxCell &ACell, TColor AColor)
{
    ACell.GetStyle().SetFontColor(AColor);
}

void LockRow(TGxCell &ACaption, TGxCell &AValue)
{
    AValue.GetStyle().SetLocked(true);
    Paint(ACaption, Silver);
    Paint(AValue, Silver);
}

} // namespace OrviCtrlEditorImpl

using namespace OrviCtrlEditorImpl;

// The grid's events count for nothing while one lives.
class TOrviCtrlEditor::TDetached
{
public:
    // The mode found is kept and put back, so guards nest: a refresh running inside another guard
    // leaves the grid detached when it ends.
    explicit TDetached(TOrviCtrlEditor &AEditor) : FEditor(AEditor), FMode(std::exchange(AEditor.FMode, TMode::Detached))
    {}
    ~TDetached() { FEditor.FMode = FMode; }
    TDetached(const TDetached &) = delete;
    TDetached &operator=(const TDetached &) = delete;

private:
    TOrviCtrlEditor &FEditor;
    TMode FMode;
};

TOrviCtrlEditor::TOrviCtrlEditor(TVornTreeGrid *AGrid, TOrviDrawPanel *AForm, TOrviUserTemplate *ATemplate)
    : FPropertyEditor(AGrid), FForm(AForm), FTemplate(ATemplate)
{
    // The handlers stay installed; the mode decides whether an event counts,
    // so that a handler is never replaced while it runs.
    AGrid->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Route(ACol, ARow, &TOrviCtrlEditor::FormButtonClick, &TOrviCtrlEditor::ControlButtonClick);
    };
    AGrid->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Route(ACol, ARow, &TOrviCtrlEditor::FormValueChanged, &TOrviCtrlEditor::ControlValueChanged);
    };
}

TOrviCtrlEditor::~TOrviCtrlEditor()
{
    // The pointer is null when the grid was destroyed first. A grid that lives on must lose both
    // handlers, as they capture this.
    if (FPropertyEditor) {
        FPropertyEditor->OnCellButtonClick = nullptr;
        FPropertyEditor->OnCellValueChanged2 = nullptr;
    }
}

void TOrviCtrlEditor::SetFieldViewExecute(TFieldViewExecute AExecute)
{
    FieldViewExecute() = std::move(AExecute);
}

bool TOrviCtrlEditor::HasFieldViewExecute()
{
    return bool(FieldViewExecute());
}

void TOrviCtrlEditor::Initial(IPropertySupport *AControl)
{
    // Done before the guard, while the mode and the edited object are still the previous ones, so
    // an event raised here would go to that object.
    FPropertyEditor->HideEditor(false);
    {
        TDetached detached(*this);
        FIsFormEditor = !AControl;
        TOrviControlEditorEx::Initial(AControl);
        // The base returns early for a null control without calling LoadClassInfo, so the form's
        // rows have to be built here.
        if (FIsFormEditor)
            ShowFormRows();
    }
    // Set after the guard's scope has closed, because its destructor puts the previous mode back
    // and would overwrite this one.
    FMode = FIsFormEditor ? TMode::Form : TMode::Control;
}

// ---- control rows

void TOrviCtrlEditor::LoadClassInfo(TOrviClassInfo *AClassInfo)
{
    // Row 0 is the header and stays; the old rows go even when there is no class info to replace
    // them.
    FPropertyEditor->SetRowCount(1);
    if (!AClassInfo)
        return;
    FPropertyEditor->BeginUpdate();
    const auto end = qScopeGuard([this] { FPropertyEditor->EndUpdate(); });
    for (int i = 0; i < AClassInfo->PropertyCount(); ++i)
        AddPropertyRow(nullptr, AClassInfo->Property(i));
}

void TOrviCtrlEditor::AddPropertyRow(TGxTreeNode *AParent, TOrviClassPty *APty)
{
    TOrviClassPtyEditor *editor = APty->DefaultEditor();
    TGxTreeNode *node = FPropertyEditor->Tree().AddNode(AParent);
    const int row = node->RowIndex();
    TGxCell &caption = FPropertyEditor->GetCells(1, row);
    caption.SetAsString(APty->Describe());
    caption.SetData(APty);
    InitValueCell(row, APty, editor);
    if (IsLockedRow(APty, editor))
        LockRow(caption, FPropertyEditor->GetCells(2, row));
    // Painted after the lock, so a locked name row has a red caption beside a silver value.
    if (APty->PropertyName() == NameProperty)
        Paint(caption, Red);
    // Recurses with this node as the parent, so sub-properties may nest to any depth; the node is
    // collapsed once its children exist.
    for (int i = 0; i < APty->SubPropertyCount(); ++i)
        AddPropertyRow(node, APty->SubProperty(i));
    node->Collapse();
}

bool TOrviCtrlEditor::IsLockedRow(TOrviClassPty *APty, TOrviClassPtyEditor *AEditor)
{
    // A read-only object locks just its name row here; other rows are locked by the property
    // itself or by its editor.
    return APty->OnlyRead() || (APty->PropertyName() == NameProperty && FDest && FDest->IsReadOnly()) ||
           (AEditor && AEditor->IsOnlyRead(FDest.get()));
}

void TOrviCtrlEditor::InitValueCell(int ARow, TOrviClassPty *APty, TOrviClassPtyEditor *AEditor)
{
    // The cell's kind is settled before its data and value are put in.
    InitPropertyCellKind(*FPropertyEditor, ARow, *APty, HasPropEditor(AEditor));
    TGxCell &cell = FPropertyEditor->GetCells(2, ARow);
    cell.SetData(AEditor);
    PutPropertyValue(cell, GetPropValue(APty, AEditor));
}

void TOrviCtrlEditor::ShowValue(int ARow)
{
    // Data is untyped, so these casts hold only while column 1 stores a TOrviClassPty and column 2
    // a TOrviClassPtyEditor, as AddPropertyRow and InitValueCell do.
    auto *property = static_cast<TOrviClassPty *>(FPropertyEditor->GetCells(1, ARow).Data());
    TGxCell &cell = FPropertyEditor->GetCells(2, ARow);
    if (property)
        PutPropertyValue(cell, GetPropValue(property, static_cast<TOrviClassPtyEditor *>(cell.Data())));
}

void TOrviCtrlEditor::RefreshProperty()
{
    TDetached detached(*this);
    FPropertyEditor->BeginUpdate();
    const auto end = qScopeGuard([this] { FPropertyEditor->EndUpdate(); });
    if (FIsFormEditor) {
        // The table row is left out because its text is fixed.
        for (int row = frClass; row <= frColor; ++row)
            ShowFormRow(row);
        return;
    }
    for (int row = FPropertyEditor->RowCount() - 1; row >= 1; --row)
        ShowValue(row);
}

// ---- form rows

TGxCell &TOrviCtrlEditor::AddFormRow(const QString &ACaption)
{
    const int row = FPropertyEditor->Tree().AddNode(nullptr)->RowIndex();
    FPropertyEditor->GetCells(1, row).SetAsString(ACaption);
    return FPropertyEditor->GetCells(2, row);
}

void TOrviCtrlEditor::ShowFormRows()
{
    FPropertyEditor->SetRowCount(1);
    FPropertyEditor->BeginUpdate();
    const auto end = qScopeGuard([this] { FPropertyEditor->EndUpdate(); });
    AddFormRow(QStringLiteral("类型"));
    AddFormRow(NameProperty);
    AddFormRow(QStringLiteral("样式图片"));
    AddFormRow(QStringLiteral("填充方式"));
    AddFormRow(QStringLiteral("背景颜色"));
    AddFormRow(QStringLiteral("数据表"));
    for (const int row : {frPicture, frColor, frTable})
        FPropertyEditor->SetCellTypes(2, row, cellEllipsisBtn);
    FPropertyEditor->SetCellTypes(2, frFillMode, cellDropDownList);
    TGxCell &fillMode = FPropertyEditor->GetCells(2, frFillMode);
    // The item's index is cast to and from TOrviBackgroundStyle, so the items must keep the order
    // of that enumeration.
    for (const QString &item : {QStringLiteral("平铺"), QStringLiteral("拉伸"), QStringLiteral("居中")})
        fillMode.AddItem(item);
    TGxCell &table = FPropertyEditor->GetCells(2, frTable);
    table.SetAsString(QStringLiteral("基础信息"));
    table.GetStyle().SetLocked(true);
    for (int row = frClass; row <= frColor; ++row)
        ShowFormRow(row);
}

void TOrviCtrlEditor::ShowFormRow(int ARow)
{
    const OrviShapeControl::TOrviShapeControl *scene = FForm->ShapeControl();
    TGxCell &caption = FPropertyEditor->GetCells(1, ARow);
    TGxCell &value = FPropertyEditor->GetCells(2, ARow);
    switch (ARow) {
    case frClass:
        value.SetAsString(scene->FormClass());
        LockRow(caption, value);
        break;
    case frCaption:
        value.SetAsString(scene->Caption());
        // A caption can be typed only while it is empty: the refresh after the first entry comes
        // through here and locks the row. The red is painted afterwards so that it outlasts the
        // lock's silver.
        if (!scene->Caption().isEmpty())
            LockRow(caption, value);
        Paint(caption, Red);
        break;
    case frPicture:
        value.SetAsString(scene->HasBackground() ? QStringLiteral("< 图片 >") : QStringLiteral("空"));
        break;
    case frFillMode:
        if (auto *list = dynamic_cast<TGxComboBoxCell *>(&value))
            list->SetItemIndex(int(scene->BackgroundStyle()));
        break;
    case frColor:
        value.SetAsString(GxShapeJson::AlphaColorToHtml(scene->BackgroundColor()));
        break;
    }
}

// ---- edits

void TOrviCtrlEditor::Route(int ACol, int ARow, void (TOrviCtrlEditor::*AForm)(int),
                            void (TOrviCtrlEditor::*AControl)(int))
{
    // Only value cells count, and an event raised while a guard lives ends here.
    if (ACol != 2 || FMode == TMode::Detached)
        return;
    // What the object raises is shown, as the grid shows its own errors,
    // and goes no further into the event loop.
    try {
        (this->*(FMode == TMode::Form ? AForm : AControl))(ARow);
    } catch (const std::exception &AError) {
        ReportGxException(AError);
    }
}

void TOrviCtrlEditor::ControlValueChanged(int ARow)
{
    auto *property = static_cast<TOrviClassPty *>(FPropertyEditor->GetCells(1, ARow).Data());
    if (!property)
        return;
    const TGxCell &cell = FPropertyEditor->GetCells(2, ARow);
    const QString name = property->PropertyName();
    // If the object raises, the lines below are skipped and Route reports the error, so
    // OnUpdataName follows successful writes only.
    SetPropValue(property, static_cast<TOrviClassPtyEditor *>(cell.Data()), PropertyCellValue(cell));
    if ((name == NameProperty || name == QStringLiteral("描述")) && OnUpdataName)
        OnUpdataName(this);
}

void TOrviCtrlEditor::ControlButtonClick(int ARow)
{
    auto *property = static_cast<TOrviClassPty *>(FPropertyEditor->GetCells(1, ARow).Data());
    if (!property)
        return;
    TGxCell &cell = FPropertyEditor->GetCells(2, ARow);
    // The present text goes in as the fallback, so a cancelled dialog puts the same text back.
    const QString text =
        ExecutePropEditor(property, static_cast<TOrviClassPtyEditor *>(cell.Data()), cell.GetAsString());
    // The text shown is no edit of the user's.
    TDetached detached(*this);
    // The cell is fetched again, since the dialog and a refresh may have run since the first
    // lookup.
    FPropertyEditor->GetCells(2, ARow).SetAsString(text);
}

// Whatever the row, the closing refresh rereads the scene, so text that was not accepted is
// replaced by the stored value.
void TOrviCtrlEditor::FormValueChanged(int ARow)
{
    OrviShapeControl::TOrviShapeControl *scene = FForm->ShapeControl();
    TGxCell &cell = FPropertyEditor->GetCells(2, ARow);
    switch (ARow) {
    case frCaption:
        scene->SetCaption(cell.GetAsString());
        if (OnUpdataName)
            OnUpdataName(this);
        break;
    case frPicture:
        // Only clearing the cell has an effect. Other text is no file path, and the placeholder
        // written by the button passes through without touching the background.
        if (cell.GetAsString().isEmpty())
            scene->SetBackground(QString());
        break;
    case frFillMode:
        // The range test keeps an index of -1, no selection, from being cast to a style.
        if (auto *list = dynamic_cast<TGxComboBoxCell *>(&cell); list && list->ItemIndex() >= bsTile &&
                                                                 list->ItemIndex() <= bsCenter)
            scene->SetBackgroundStyle(TOrviBackgroundStyle(list->ItemIndex()));
        break;
    case frColor:
        scene->SetBackgroundColor(ColorTextToAlphaColor(cell.GetAsString()));
        break;
    }
    RefreshProperty();
}

void TOrviCtrlEditor::FormButtonClick(int ARow)
{
    OrviShapeControl::TOrviShapeControl *scene = FForm->ShapeControl();
    TGxCell &cell = FPropertyEditor->GetCells(2, ARow);
    switch (ARow) {
    case frPicture:
        if (const std::optional<QString> file =
                TOrviPicPtyEditor::ChoosePictureFile(QStringLiteral("请选择一张图片文件作为控件皮肤"))) {
            scene->SetBackground(*file);
            cell.SetAsString(QStringLiteral("< 图片 >"));
        }
        break;
    case frColor:
        // The scene is not set here. The text is written with the form mode attached, so the
        // change event it raises reaches FormValueChanged, which turns the text back into a colour
        // and stores it.
        if (const std::optional<std::uint32_t> color = ChooseAlphaColor(AlphaColorToColor(scene->BackgroundColor())))
            cell.SetAsString(GxShapeJson::AlphaColorToHtml(*color));
        break;
    case frTable:
        // Without an installed dialog or a template the click does nothing.
        if (FieldViewExecute() && FTemplate)
            FieldViewExecute()(FTemplate->GetMasterTableMap());
        break;
    }
}
