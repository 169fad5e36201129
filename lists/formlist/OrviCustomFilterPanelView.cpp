/*
 * Shows one input per field of a filter definition and turns what the user enters into filter
 * items of a shared manager. InitView stores the manager before it builds the controls, because
 * each control binds a reference to it and looks up an item already there. Edits then run from the
 * widget's signal through SetExpressions into the item, and stored values come back through
 * UpdateCtrlValue. The panel's update state keeps the two directions apart: a change handler that
 * runs during an update returns at once. Positions are computed by hand in ReAlignCtrls, after the
 * controls are built and on each resize.
 */
#include "OrviCustomFilterPanelView.h"

#include "OrviFilterDateEdit.h"
#include "OrviFilterDefine.h"
#include "OrviFilterItem.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviTextUtils.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace OrviCustomFilterPanelViewImpl {

constexpr int TitleWidth = 70;
constexpr int InputLeft = 80;
constexpr int EditWidth = 184;
constexpr int DateWidth = 80;
constexpr int CenterWidth = 15;
constexpr int Gap = 5;
constexpr int ButtonWidth = 95;

QLabel *TitleLabel(const TOrviField &AField, QWidget &AParent)
{
    auto *label = new QLabel(AField.DisplayName(), &AParent);
    label->setFixedWidth(TitleWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Number fields take a sign and digits, the fractional ones a decimal point.
QValidator *NumberValidator(TOrviFieldType AType, QObject &AParent)
{
    // Both patterns match an empty text, so a number box can be cleared, and a lone "-", so the
    // sign can be typed before its digits. "1.5" passes only the second pattern.
    switch (AType) {
    case lftInteger:
    case lftBigInt:
        return new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(-?\d*)")), &AParent);
    case lftFloat:
    case lftDouble:
        return new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(-?\d*\.?\d*)")), &AParent);
    // A null validator leaves the edit open to any text.
    default:
        return nullptr;
    }
}

// The word becomes the compare value of the expression and is read back with TextToBoolDef when
// the check box is shown.
QString BooleanText(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace OrviCustomFilterPanelViewImpl

// The control base.

TOrviFilterControl::TOrviFilterControl(TOrviField &AField, TCustomFilterPanelView &AOwner)
    : FOwner(AOwner), FFilterManager(*AOwner.FilterManager()), FField(AField)
{
    // The search runs to the end, so the last of several matching items is kept. Without a match
    // FFilterItem stays null until the first input.
    for (TOrviFilterItem *item : FFilterManager)
        if (item->FieldName() == AField.Name() || item->StoreFieldName == AField.Name())
            FFilterItem = item;
}

TOrviFilterControl::~TOrviFilterControl() = default;

QWidget &TOrviFilterControl::Parent() const
{
    return FOwner;
}

bool TOrviFilterControl::IsUpdating() const
{
    return FOwner.IsUpdating();
}

TOrviFilterItem &TOrviFilterControl::GetFilterItem()
{
    // A field without input adds nothing to the manager. The new item is moved into the manager,
    // and the control keeps only the plain pointer that Add returns.
    if (!FFilterItem) {
        auto item = std::make_unique<TOrviFilterItem>();
        item->SetField(FField.Name());
        FFilterItem = FFilterManager.Add(std::move(item));
    }
    return *FFilterItem;
}

void TOrviFilterControl::UpdateCtrlValue()
{
    FOwner.BeginUpdate();
    // The bracket has to be closed on an exception too; left open, it would make the handlers
    // ignore all later input.
    try {
        InnerUpdateCtrlValue();
    } catch (...) {
        FOwner.EndUpdate();
        throw;
    }
    FOwner.EndUpdate();
}

void TOrviFilterControl::ClearFitlerItem(bool IsUpdateValue)
{
    // The exchange nulls the member before Remove runs, so the control never holds a pointer to an
    // item that has left the manager.
    if (FFilterItem)
        FFilterManager.Remove(std::exchange(FFilterItem, nullptr));
    if (IsUpdateValue)
        UpdateCtrlValue();
}

void TOrviFilterControl::SetExpressions(const TExpressions &AExpressions)
{
    // False leaves the widgets alone, since this runs from their own change handlers: an edit
    // holding only blanks keeps them while its item goes.
    if (AExpressions.empty()) {
        ClearFitlerItem(false);
        return;
    }
    TOrviFilterItem &item = GetFilterItem();
    // The list passed in is the whole new state. Without clearing first, typing "ab" would leave
    // the expression for "a" beside the one for "ab".
    item.ClearFilterExpression();
    for (const auto &[filterOperator, value] : AExpressions)
        item.AddFilterExpression(filterOperator, value, true);
}

// Text and numbers.

TOrviTextFilterControl::TOrviTextFilterControl(TOrviField &AField, TCustomFilterPanelView &AOwner)
    : TOrviFilterControl(AField, AOwner), FTitleLbl(OrviCustomFilterPanelViewImpl::TitleLabel(AField, Parent())),
      FEdt(new QLineEdit(&Parent()))
{
    FEdt->setFixedWidth(OrviCustomFilterPanelViewImpl::EditWidth);
    FEdt->setValidator(OrviCustomFilterPanelViewImpl::NumberValidator(AField.FieldType(), *FEdt));
    // textChanged is also emitted for setText, which is why TextChanged has to test the update
    // state before it writes an item.
    QObject::connect(FEdt, &QLineEdit::textChanged, FEdt, [this] { TextChanged(); });
}

void TOrviTextFilterControl::UpdatePosition(int ALeft, int ATop)
{
    FTitleLbl->move(ALeft + OrviCustomFilterPanelViewImpl::Gap, ATop + 2);
    FEdt->move(ALeft + OrviCustomFilterPanelViewImpl::InputLeft, ATop);
}

void TOrviTextFilterControl::TextChanged()
{
    if (IsUpdating())
        return;
    const QString text = FEdt->text().trimmed();
    if (text.isEmpty()) {
        SetExpressions({});
        return;
    }
    const TOrviFieldType type = Field().FieldType();
    // In a text field " ab " becomes like "ab"; in an integer field "12" becomes equal "12".
    SetExpressions({{type == lftString || type == lftMemo ? lfoLike : lfoEqual, text}});
}

void TOrviTextFilterControl::InnerUpdateCtrlValue()
{
    const TOrviFilterItem *item = FilterItem();
    // A missing item and an item without expressions look the same: an empty edit, with the old
    // tool tip removed as well.
    const bool shown = item && item->Count() > 0;
    FEdt->setText(shown ? item->GetCaption() : QString());
    FEdt->setToolTip(shown ? item->GetHint() : QString());
}

// Booleans.

TOrviBoolFilterControl::TOrviBoolFilterControl(TOrviField &AField, TCustomFilterPanelView &AOwner)
    : TOrviFilterControl(AField, AOwner), FCheckBox(new QCheckBox(AField.DisplayName(), &Parent()))
{
    // clicked comes from the user's clicks and not from setChecked or setCheckState. The grey
    // state stands for several expressions; a click replaces them with one, so the box returns to
    // two states. Unticking stores "False" and does not remove the item.
    QObject::connect(FCheckBox, &QCheckBox::clicked, FCheckBox, [this](bool AChecked) {
        FCheckBox->setTristate(false);
        if (!IsUpdating())
            SetExpressions({{lfoEqual, OrviCustomFilterPanelViewImpl::BooleanText(AChecked)}});
    });
}

void TOrviBoolFilterControl::UpdatePosition(int ALeft, int ATop)
{
    FCheckBox->move(ALeft + OrviCustomFilterPanelViewImpl::InputLeft, ATop);
}

void TOrviBoolFilterControl::InnerUpdateCtrlValue()
{
    // No item and a stored "False" both give an unticked box. Two or more expressions have no
    // single truth value, so none of them is read.
    const int count = FilterItem() ? FilterItem()->Count() : 0;
    FCheckBox->setTristate(count > 1);
    if (count > 1)
        FCheckBox->setCheckState(Qt::PartiallyChecked);
    else
        FCheckBox->setChecked(count == 1 && TextToBoolDef(FilterItem()->GetExpression(0)->CompareStrValue, false));
}

// Dates and times.

TOrviDataTimeControl::TOrviDataTimeControl(TOrviField &AField, TCustomFilterPanelView &AOwner)
    : TOrviFilterControl(AField, AOwner), FTitleLbl(OrviCustomFilterPanelViewImpl::TitleLabel(AField, Parent())),
      FStartDateEdt(new TOrviFilterDateEdit(&Parent())), FCenterLbl(new QLabel(QStringLiteral("至"), &Parent())),
      FEndDateEdt(new TOrviFilterDateEdit(&Parent()))
{
    using namespace OrviCustomFilterPanelViewImpl;
    FCenterLbl->setFixedWidth(CenterWidth);
    FCenterLbl->setAlignment(Qt::AlignCenter);
    // Time stamp fields get the date kind, like date fields; only lftTime selects the time kind.
    const auto kind = AField.FieldType() == lftTime ? TOrviFilterDateEdit::dekTime : TOrviFilterDateEdit::dekDate;
    for (TOrviFilterDateEdit *edit : {FStartDateEdt, FEndDateEdt}) {
        edit->SetKind(kind);
        edit->setFixedWidth(DateWidth);
        // Both edits share one handler because the expressions are rebuilt from the two texts at
        // every change.
        QObject::connect(edit->Edit(), &QLineEdit::textChanged, edit, [this] { DatesChanged(); });
    }
}

void TOrviDataTimeControl::UpdatePosition(int ALeft, int ATop)
{
    using namespace OrviCustomFilterPanelViewImpl;
    FTitleLbl->move(ALeft + Gap, ATop);
    // With ALeft 20 the start box begins at 100, the label at 185 and the end box at 205. The end
    // box stops 265 pixels right of ALeft, which fits a column of 285.
    const int start = ALeft + InputLeft;
    FStartDateEdt->move(start, ATop);
    FCenterLbl->move(start + DateWidth + Gap, ATop);
    FEndDateEdt->move(start + DateWidth + Gap + CenterWidth + Gap, ATop);
}

void TOrviDataTimeControl::DatesChanged()
{
    if (IsUpdating())
        return;
    const QString start = FStartDateEdt->Text().trimmed();
    const QString end = FEndDateEdt->Text().trimmed();
    TExpressions expressions;
    // The start goes in first because InnerUpdateCtrlValue reads expression 0 into the start box
    // and expression 1 into the end box. Two empty boxes leave the list empty, and SetExpressions
    // then removes the item.
    if (!start.isEmpty())
        expressions.emplace_back(lfoGreater, start);
    if (!end.isEmpty())
        expressions.emplace_back(lfoLessEqual, end);
    SetExpressions(expressions);
}

void TOrviDataTimeControl::InnerUpdateCtrlValue()
{
    const TOrviFilterItem *item = FilterItem();
    const int count = item ? item->Count() : 0;
    FStartDateEdt->SetText(count > 0 ? item->GetExpression(0)->CompareStrValue : QString());
    FEndDateEdt->SetText(count > 1 ? item->GetExpression(1)->CompareStrValue : QString());
}

// The panel.

TCustomFilterPanelView::TCustomFilterPanelView(QWidget *AOwner)
    : TOrviBaseDlg(AOwner), btnClear(new QPushButton(QStringLiteral("清空"), this)),
      btnOK(new QPushButton(QStringLiteral("查询"), this))
{
    SetCaption(QStringLiteral("高级查询"));
    resize(635, 198);
    for (QPushButton *button : {btnClear, btnOK})
        button->setFixedWidth(OrviCustomFilterPanelViewImpl::ButtonWidth);
    connect(btnOK, &QPushButton::clicked, this, [this] { DoOK(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { DoClear(); });
}

TCustomFilterPanelView::~TCustomFilterPanelView() = default;

void TCustomFilterPanelView::InitView(TOrviCustomFilterDefine &AFilterDefine, TOrviFilterManager &AFilterManager)
{
    FFilterDefine = &AFilterDefine;
    FFilterManager = &AFilterManager;
    FControlList.clear();
    for (TOrviField *field : AFilterDefine.FieldList()) {
        FControlList.push_back(CreateCtrl(*field));
        // Showing the value waits until the control is fully built: a virtual call from the base
        // constructor would not reach the derived InnerUpdateCtrlValue.
        FControlList.back()->UpdateCtrlValue();
    }
    ReAlignCtrls();
}

std::unique_ptr<TOrviFilterControl> TCustomFilterPanelView::CreateCtrl(TOrviField &AField)
{
    switch (AField.FieldType()) {
    case lftBoolean:
        return std::make_unique<TOrviBoolFilterControl>(AField, *this);
    case lftDate:
    case lftTime:
    case lftTimestamp:
        return std::make_unique<TOrviDataTimeControl>(AField, *this);
    // Numbers, texts and all remaining types share the text control, where the validator makes the
    // difference.
    default:
        return std::make_unique<TOrviTextFilterControl>(AField, *this);
    }
}

void TCustomFilterPanelView::SetInContainer(QWidget &AParent)
{
    // Qt::Widget drops the window flags, so the dialog turns into an ordinary child. setParent
    // also hides the widget, hence the show() at the end.
    setParent(&AParent, Qt::Widget);
    // A widget can have only one layout, so an existing one is reused.
    if (!AParent.layout()) {
        auto *layout = new QVBoxLayout(&AParent);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    AParent.layout()->addWidget(this);
    show();
}

// The inputs write into AFilterManager while the user types. The result therefore tells how the
// dialog was closed, not whether a filter changed.
bool TCustomFilterPanelView::Execute(TOrviCustomFilterDefine &AFilterDefine, TOrviFilterManager &AFilterManager)
{
    TCustomFilterPanelView view;
    view.SetIsDlg(true);
    view.InitView(AFilterDefine, AFilterManager);
    return view.ShowDlg();
}

void TCustomFilterPanelView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviBaseDlg::resizeEvent(AEvent);
    ReAlignCtrls();
}

// Controls continue a line while their spans fit the columns; the buttons
// end the last line when a column is free there, else a line of their own.
int TCustomFilterPanelView::ReAlignCtrls()
{
    // A width of 635 gives (635 - 25) / 285 = 2 columns. The lower bound keeps one column in a
    // narrow panel.
    FCol = std::max(1, (width() - 25) / ColWidth);
    int top = 15;
    int used = 0;
    for (const auto &control : FControlList) {
        const int span = control->GetColSpan();
        // The first control of a line is placed even if its span exceeds FCol, because used is 0
        // then. With two columns, three controls of span 1 land at (15, 15), (305, 15) and (15,
        // 50).
        if (used > 0 && used + span <= FCol) {
            control->UpdatePosition(used * ColWidth + 20, top);
        } else {
            if (used > 0)
                top += LineHeight;
            control->UpdatePosition(15, top);
            used = 0;
        }
        used += span;
    }
    // Three such controls leave column 1 of the second line free: "查询" goes to x = 285 - 95 + 284
    // = 474 and "清空" to 474 - 25 - 95 = 354, both at top 50. A fourth control fills that line, and
    // the buttons move down to 85.
    const bool hasFreeCol = used < FCol;
    if (!hasFreeCol)
        top += LineHeight;
    const int column = hasFreeCol ? used : FCol - 1;
    btnOK->move(column * ColWidth - btnOK->width() + ColWidth - 1, top);
    btnClear->move(btnOK->x() - 25 - btnClear->width(), top);
    const int height = top + 40;
    // A resize leads back here through resizeEvent. The needed height depends on the width alone,
    // so the comparison ends the cycle once both heights agree. A panel inside a container leaves
    // its height to the layout.
    if (GetIsDlg() && parentWidget() == nullptr && height != this->height())
        SetClientHeight(height);
    return height;
}

void TCustomFilterPanelView::DoOK()
{
    // The listener runs before the modal result is set, so it still finds the panel and its
    // controls in place.
    if (OnOK)
        OnOK(*this);
    SetModalResult(mrOk);
}

void TCustomFilterPanelView::DoClear()
{
    BeginUpdate();
    // The controls let go of their items before the manager is emptied; the other way round they
    // would pass pointers to removed items to Remove. The Clear that follows takes the items no
    // control holds, such as those of fields outside the definition.
    for (const auto &control : FControlList)
        control->ClearFitlerItem(true);
    EndUpdate();
    if (FFilterManager)
        FFilterManager->Clear();
    DoOK();
}
