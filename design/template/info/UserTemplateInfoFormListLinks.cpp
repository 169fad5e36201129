// The linked forms and thumbnails of the form-list page.

#include "UserTemplateInfoPages_p.h"

#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviFieldMap.h"
#include "OrviDlgButtons.h"
#include "OrviFormListConfig.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"
#include "TableSelectView.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace UserTemplateInfoLinksP {

using namespace WidgetKit;

// Shared tint for rows that hold a value: paired join rows and thumbnail rows with a field chosen.
constexpr TColor BoundRowColor = 0xFFEEEE;
const QString NoField = QStringLiteral("无");

// A row of push buttons, each running its action.
QWidget *ButtonRow(QWidget &AParent, const char *AName,
                   std::initializer_list<std::tuple<const char *, const char16_t *, std::function<void()>>> AButtons)
{
    QWidget *row = Named<QWidget>(AParent, AName);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &[name, caption, action] : AButtons) {
        // The name becomes the way to find a button again; CreateLinkedFormTab looks up
        // btnAddForeignTemp among the row's children this way.
        QPushButton *button = OrviAddPushButton(*row, QString::fromLatin1(name), QString::fromUtf16(caption));
        // The button is also the context object of the connection, so the action is disconnected
        // when the button is destroyed.
        QObject::connect(button, &QPushButton::clicked, button, action);
    }
    layout->addStretch();
    return row;
}

QString CellText(TGxCustomGrid &AGrid, int ACol, int ARow)
{
    // Trimming makes a cell of blanks count as empty for the tints, the change handlers and the
    // saving code.
    return AGrid.GetCells(ACol, ARow).GetAsString().trimmed();
}

} // namespace UserTemplateInfoLinksP

QWidget *TTemplateInfoFormListPage::CreateLinkedFormTab()
{
    using namespace UserTemplateInfoLinksP;
    auto *tab = Named<QWidget>(Page(), "tsForeignTemps");
    // Grid columns are addressed from 1 in the order listed here, so 1 is the template name and 2
    // the caption. ShowLinkedFormRow and LinkedFormCellChanged use these numbers and must change
    // if the columns do.
    gridLinkedForm = ColumnGrid(*tab, "gridLinkedForm",
                                {{"TemplateName", u"关联表单", cellDefault, 140}, {"Caption", u"显示名", cellDefault, 120}},
                                {"TemplateName"});
    gridForeignFormJoinOn = ColumnGrid(*tab, "gridForeignFormJoinOn",
                                       {{"LinkedField", u"关联表单数据项", cellDefault, 140},
                                        {"SelfField", u"本表单数据项", cellDropDownList, 140}},
                                       {"LinkedField"});
    QWidget *buttons = ButtonRow(*tab, "pnlLinkedFormTool",
                                 {{"btnAddForeignTemp", u"添加", [this] { AddLinkedForm(); }},
                                  {"btnDelForeignTemp", u"删除", [this] { DeleteLinkedForm(); }},
                                  {"btnForeignTempUp", u"上移", [this] { MoveLinkedForm(true); }},
                                  {"btnForeignTempDown", u"下移", [this] { MoveLinkedForm(false); }}});
    // Kept because AddLinkedForm opens the template picker at this button.
    btnAddForeignTemp = buttons->findChild<QPushButton *>(QStringLiteral("btnAddForeignTemp"));
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(buttons);
    layout->addWidget(gridLinkedForm, 1);
    layout->addWidget(Label(*tab, QStringLiteral("数据关联")));
    layout->addWidget(gridForeignFormJoinOn, 1);
    gridLinkedForm->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        LinkedFormCellChanged(ACol, ARow);
    };
    // The column is not passed on: JoinPairChanged reads the chosen field from column 2 itself.
    gridForeignFormJoinOn->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        JoinPairChanged(ARow);
    };
    gridForeignFormJoinOn->OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
        // Row 0 is the header and column 0 lies left of the data, so neither is tinted. A filled
        // column 2 means the pair is bound, and then both data cells of the row take the colour.
        if (ACoord.x() > 0 && ACoord.y() > 0 && !CellText(*gridForeignFormJoinOn, 2, ACoord.y()).isEmpty())
            AColor = BoundRowColor;
    };
    return tab;
}

QWidget *TTemplateInfoFormListPage::CreateThumbnailTab()
{
    using namespace UserTemplateInfoLinksP;
    auto *tab = Named<QWidget>(Page(), "tsThumbnail");
    gridThumbnail = ColumnGrid(*tab, "gridThumbnail", {{"Field", u"图片数据项", cellDropDownList, 160}});
    // The add button just appends a blank row; nothing reaches the configuration until
    // SaveThumbnails reads the grid.
    QWidget *buttons = ButtonRow(*tab, "pnlThumbnailTool",
                                 {{"btnAddThumbnail", u"添加", [this] { gridThumbnail->SetRowCount(gridThumbnail->RowCount() + 1); }},
                                  {"btnDelThumbnail", u"删除", [this] { DeleteThumbnails(); }},
                                  {"btnThumbnailUp", u"上移", [this] { MoveThumbnail(-1); }},
                                  {"btnThumbnailDown", u"下移", [this] { MoveThumbnail(1); }}});
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(buttons);
    layout->addWidget(gridThumbnail, 1);
    gridThumbnail->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        ThumbnailChanged(ARow);
    };
    gridThumbnail->OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
        // The header row is given an empty text, so the test below leaves it uncoloured whatever
        // its caption.
        const QString text = ACoord.y() > 0 ? CellText(*gridThumbnail, 1, ACoord.y()) : QString();
        if (ACoord.x() > 0 && !text.isEmpty() && text != NoField)
            AColor = BoundRowColor;
    };
    return tab;
}

// Linked forms.

void TTemplateInfoFormListPage::LoadLinkedForms()
{
    TVornDataGrid &grid = *gridLinkedForm;
    // One row is the header alone. Each form then adds one row, so three forms give a row count of
    // 4 and the form at index 0 stands in row 1. The other methods keep this order equal to that
    // of the configuration.
    grid.SetRowCount(1);
    for (TOrviFormJoinOnManager *form : FClone->LinkedFormConfig()) {
        grid.SetRowCount(grid.RowCount() + 1);
        ShowLinkedFormRow(grid.RowCount() - 1, *form);
    }
    // The blank first entry lets the user undo a pairing: with no field found for it,
    // JoinPairChanged removes the pair.
    QStringList ownFields{QString()};
    for (const TOrviField *field : FContext.MasterFields())
        ownFields << field->Caption();
    gridForeignFormJoinOn->Columns(2).CellItems() = ownFields;
    // Installing the handler runs it once, now that the forms are shown.
    grid.SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) { ShowJoinPairs(ARow); });
}

void TTemplateInfoFormListPage::ShowLinkedFormRow(int ARow, const TOrviFormJoinOnManager &AForm)
{
    // Filling cells can raise the same change events as typing; the handlers return while
    // IsUpdating() holds, so text shown by the program is not taken for an edit.
    const TOrviUpdateScope update(*FContext.View);
    TVornDataGrid &grid = *gridLinkedForm;
    // The row borrows the form, which stays in the cloned configuration. CurrentLinkedForm casts
    // this pointer back to change the form, hence the const_cast; a row must go when its form is
    // removed.
    grid.GetRowObject(ARow).Data = const_cast<TOrviFormJoinOnManager *>(&AForm);
    grid.GetCells(1, ARow).SetAsString(AForm.FormTemplateName);
    grid.GetCells(2, ARow).SetAsString(AForm.Caption);
}

TOrviFormJoinOnManager *TTemplateInfoFormListPage::CurrentLinkedForm() const
{
    const int row = gridLinkedForm->CurRow();
    // Row 0 is the header, so it yields null just as a row outside the grid does. Callers treat
    // null as "nothing selected" and do nothing.
    if (row < 1 || row >= gridLinkedForm->RowCount())
        return nullptr;
    return static_cast<TOrviFormJoinOnManager *>(gridLinkedForm->GetRowObject(row).Data);
}

// The pair grid lists the linked template's master fields; a pair whose
// linked field is gone is dropped.
void TTemplateInfoFormListPage::ShowJoinPairs(int ARow)
{
    const TOrviUpdateScope update(*FContext.View);
    TVornDataGrid &grid = *gridForeignFormJoinOn;
    // Cleared to the header before any test, so each early return below leaves an empty pair grid
    // instead of the pairs of the form shown before.
    grid.SetRowCount(1);
    TOrviFormJoinOnManager *form = ARow > 0 && ARow < gridLinkedForm->RowCount()
                                       ? static_cast<TOrviFormJoinOnManager *>(gridLinkedForm->GetRowObject(ARow).Data)
                                       : nullptr;
    if (!form)
        return;
    const TOrviUserTemplate *linked = nullptr;
    // A template that fails to load is reported and leaves linked null. The method then returns
    // before the clean-up below, so the stored pairs survive a failed load.
    try {
        linked = FContext.TemplateBuffer().GetTemplate(form->FormTemplateName);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("加载关联表单出错!"), E, false);
    }
    if (!linked)
        return;
    const TOrviTableMap &master = *linked->GetMasterTableMap();
    // Runs backwards because a deletion shifts the later items down. Deleting index 1 of 3 moves
    // the old item 2 to index 1, and that one has already been checked.
    for (int index = form->Count() - 1; index >= 0; --index)
        if (!master.FindFieldMap(form->Items(index)->LinkedFieldName))
            form->Delete(index);
    // Every master field of the linked template gets a row, paired or not, so an unpaired field
    // can be bound by choosing a value in column 2.
    for (const auto &field : master) {
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        // Borrowed from the linked template's table map; JoinPairChanged takes the linked field's
        // name from it.
        grid.GetRowObject(row).Data = field.get();
        grid.GetCells(1, row).SetAsString(field->Caption());
        for (const TOrviFieldJoinOnItem *pair : *form)
            if (pair->LinkedFieldName == field->Name() && pair->SelfField)
                grid.GetCells(2, row).SetAsString(pair->SelfField->Caption());
    }
}

// Turns one edited row into a change of the stored pairs. Choosing a field for an unpaired row
// adds a pair, choosing another one later redirects that same pair, and a cell that names no field
// removes it.
void TTemplateInfoFormListPage::JoinPairChanged(int ARow)
{
    TOrviFormJoinOnManager *form = CurrentLinkedForm();
    const auto *linkedField = static_cast<const TOrviField *>(gridForeignFormJoinOn->GetRowObject(ARow).Data);
    if (IsUpdating() || !form || !linkedField)
        return;
    // The drop-down holds captions, so the field is found by caption; two master fields with equal
    // captions could not be told apart here.
    TOrviField *self = FContext.MasterTable->FindFieldMapByCaption(
        UserTemplateInfoLinksP::CellText(*gridForeignFormJoinOn, 2, ARow));
    TOrviFieldJoinOnItem *pair = nullptr;
    for (TOrviFieldJoinOnItem *item : *form)
        if (item->LinkedFieldName == linkedField->Name())
            pair = item;
    if (!self) {
        if (pair)
            form->Remove(pair);
    } else if (pair) {
        // SelfField is written directly here, so FreeNotification is called for the new field by
        // hand. Keep the two statements together.
        pair->SelfField = self;
        form->FreeNotification(self);
    } else {
        form->AddJoinOnItem(linkedField->Name(), self);
    }
    Edited();
}

void TTemplateInfoFormListPage::AddLinkedForm()
{
    try {
        // The picker is built on the first add and reused afterwards, so its node filter and
        // callback are set once.
        if (!FTableSelectView) {
            FTableSelectView = std::make_unique<TTableSelectView>();
            TTableSelectView &view = *FTableSelectView;
            view.SetOnlyShowTemplateName(true);
            view.InitBizPageService(FContext.BizPageService);
            // A new template has no name to exclude, so the name stays empty and the filter below
            // lets each node load. For a saved template named "A", the node "A" is left out, which
            // keeps a form from being linked to itself.
            const QString ownName = FContext.SrcTemplate->IsNew() ? QString() : FContext.SrcTemplate->GetName();
            view.OnBeforeLoadTemplateNode = [ownName](const QString &AName, const QString &, bool &IsLoad) {
                IsLoad = ownName.isEmpty() || AName != ownName;
            };
            // Of the picked values just the template's name is used; LinkedFormPicked creates the
            // link from it.
            view.InitPopupView([this](TOrviUserTemplate *ATemplate, TOrviTableMap *,
                                      const QString &) { LinkedFormPicked(ATemplate->GetName()); },
                               &FContext.TemplateBuffer(), false);
        }
        FTableSelectView->PopupDef(*btnAddForeignTemp);
    } catch (const std::exception &) {
        // A picker that cannot be built or shown is dropped; the next add tries again.
        FTableSelectView.reset();
    }
}

void TTemplateInfoFormListPage::LinkedFormPicked(const QString &ATemplateName)
{
    // The new form enters the configuration first, as the grid row needs its pointer. It is shown
    // in the last row, in line with the order used by LoadLinkedForms.
    TOrviFormJoinOnManager *form = FClone->LinkedFormConfig().AddFormJoinOnManager(ATemplateName);
    TVornDataGrid &grid = *gridLinkedForm;
    grid.SetRowCount(grid.RowCount() + 1);
    ShowLinkedFormRow(grid.RowCount() - 1, *form);
    grid.ChangeCurrent(QPoint(1, grid.RowCount() - 1), true, true);
    // Called directly as well, so that the pair grid does not depend on the selection event of
    // ChangeCurrent.
    ShowJoinPairs(grid.RowCount() - 1);
    Edited();
}

void TTemplateInfoFormListPage::DeleteLinkedForm()
{
    TOrviFormJoinOnManager *form = CurrentLinkedForm();
    if (!form)
        return;
    // Read before the removal, since deleting the row may change the current row.
    const int row = gridLinkedForm->CurRow();
    {
        const TOrviUpdateScope update(*FContext.View);
        // The form and the row that points to it go within one update scope, which closes before
        // the pair grid is filled again.
        FClone->LinkedFormConfig().Remove(form);
        gridLinkedForm->DeleteRow(row, 1);
        // Selects the row that moved up, or the new last one. With a row count of 4, deleting row
        // 3 leaves 3 rows and selects min(3, 2) = 2. Deleting the single form selects header row
        // 0, for which ShowJoinPairs shows no pairs.
        gridLinkedForm->SetCurRow(std::min(row, gridLinkedForm->RowCount() - 1));
    }
    ShowJoinPairs(gridLinkedForm->CurRow());
    Edited();
}

void TTemplateInfoFormListPage::MoveLinkedForm(bool IsUp)
{
    TOrviFormJoinOnManager *form = CurrentLinkedForm();
    // The configuration moves first and the grid follows if that worked. When MoveTo refuses,
    // neither order changes, so they stay equal.
    if (!form || !FClone->LinkedFormConfig().MoveTo(form, IsUp))
        return;
    const int row = gridLinkedForm->CurRow();
    const int target = IsUp ? row - 1 : row + 1;
    {
        const TOrviUpdateScope update(*FContext.View);
        gridLinkedForm->MoveRow(row, target);
        // The selection goes with the moved form and keeps its column, so the button can be
        // pressed again for the same form.
        gridLinkedForm->ChangeCurrent(QPoint(gridLinkedForm->CurCol(), target), true, true);
    }
    Edited();
}

void TTemplateInfoFormListPage::LinkedFormCellChanged(int ACol, int ARow)
{
    auto *form = static_cast<TOrviFormJoinOnManager *>(gridLinkedForm->GetRowObject(ARow).Data);
    // Column 1 shows the template name, which identifies the link and is not taken from the grid;
    // an edit of the caption is written to the clone at once.
    if (IsUpdating() || !form || ACol != 2)
        return;
    form->Caption = UserTemplateInfoLinksP::CellText(*gridLinkedForm, 2, ARow);
    Edited();
}

// Thumbnails.

void TTemplateInfoFormListPage::LoadThumbnails()
{
    QStringList images{UserTemplateInfoLinksP::NoField};
    // Offers image fields alone, by caption; SaveThumbnails turns the captions back into fields.
    for (const TOrviField *field : FContext.MasterFields())
        if (field->FieldType() == lftImage)
            images << field->Caption();
    TVornDataGrid &grid = *gridThumbnail;
    grid.Columns(1).CellItems() = images;
    grid.SetRowCount(1);
    for (const TOrviFieldMap *field : FClone->ThumbnailConfig()) {
        grid.SetRowCount(grid.RowCount() + 1);
        grid.GetCells(1, grid.RowCount() - 1).SetAsString(field->Caption());
    }
    // Leaves a blank last row for the next choice. Two stored fields give a row count of 4:
    // header, two fields and the blank row.
    grid.SetRowCount(grid.RowCount() + 1);
}

void TTemplateInfoFormListPage::ThumbnailChanged(int ARow)
{
    if (IsUpdating())
        return;
    const QString text = UserTemplateInfoLinksP::CellText(*gridThumbnail, 1, ARow);
    // Filling the last row appends a new blank one: with a row count of 4, a field chosen in row 3
    // makes it 5. Changes in earlier rows add none.
    if (ARow == gridThumbnail->RowCount() - 1 && !text.isEmpty() && text != UserTemplateInfoLinksP::NoField)
        gridThumbnail->SetRowCount(gridThumbnail->RowCount() + 1);
    // Unlike the linked forms, thumbnails are not written to the clone here; until SaveThumbnails
    // the grid holds the current list.
    Edited();
}

void TTemplateInfoFormListPage::DeleteThumbnails()
{
    if (!QueryYesNoMsg(QStringLiteral("是否要删除图片数据项行"), QStringLiteral("询问")))
        return;
    TGridBaseImp::DeleteSelectedDataRows(*gridThumbnail);
    Edited();
}

void TTemplateInfoFormListPage::MoveThumbnail(int AOffset)
{
    TVornDataGrid &grid = *gridThumbnail;
    const int row = grid.CurRow();
    const int target = row + AOffset;
    // The header must stay in row 0 and the target must exist. Row 1 moved up gives target 0 and
    // is refused; so is row 3 of a grid with row count 4 moved down. A blank row may be moved, as
    // saving skips it.
    if (row < 1 || target < 1 || target >= grid.RowCount())
        return;
    grid.MoveRow(row, target);
    grid.ChangeCurrent(QPoint(1, target), true, true);
    Edited();
}

// In row order; captions that name no field and repeated fields are left out.
void TTemplateInfoFormListPage::SaveThumbnails()
{
    TOrviThumbnailConfig &thumbnails = FClone->ThumbnailConfig();
    // The list is rebuilt from the grid, so added, moved and deleted rows need no bookkeeping.
    // Rows A, 无, B, A and a blank one give A, B.
    thumbnails.Clear();
    for (int row = 1; row < gridThumbnail->RowCount(); ++row) {
        const QString text = UserTemplateInfoLinksP::CellText(*gridThumbnail, 1, row);
        TOrviFieldMap *field =
            text == UserTemplateInfoLinksP::NoField ? nullptr : FContext.MasterTable->FindFieldMapByCaption(text);
        // A repeated field keeps the place of its first row.
        if (field && thumbnails.IndexOf(field) < 0)
            thumbnails.Add(field);
    }
}
