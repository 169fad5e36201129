/*
 * Turns query parameters into input controls on a toolbar and turns what the user enters back into
 * named values. UpdateToolBar empties the bar and looks for a data interface behind each
 * parameter, which decides between CreateSpecCtrl and CreateFieldCtrl. AddCtrl pairs the control
 * with its parameter in FParamCtrlList, the list that BuildQueryInfo later walks to check and
 * collect the values. Init has to come first, since nothing is built while FToolBar is null. The
 * drop list and pick edit handlers hold a reference to their parameter and use it when the user
 * acts, long after the bar was built.
 */
#include "OrviParamManagerToolBarHelper.h"

#include "DataListSelectView.h"
#include "ErrorView.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataRow.h"
#include "OrviDataSpecResult.h"
#include "OrviDateTimeEdit.h"
#include "OrviFieldParam.h"
#include "OrviMessageLayer.h"
#include "OrviParamValueList.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviTextUtils.h"
#include "OrviTreeSelectOperateInfo.h"
#include "TreeDataListSelectView.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace OrviParamManagerToolBarHelperP {

// A combo box that asks for its items each time it drops down.
class TDropListCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // The handler runs before the base class opens the popup, so the list that appears already has
    // the new items. Without a handler this is a plain combo box.
    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown();
        QComboBox::showPopup();
    }

    std::function<void()> OnDropDown;
};

// Date and time boxes start blank: the lowest date stands for no value
// and shows as a blank.
QDateTimeEdit *BlankDateTimeEdit(QDateTimeEdit *AEdit, const QString &AFormat, int AWidth)
{
    AEdit->setDisplayFormat(AFormat);
    // The special text is one space because Qt takes an empty string to mean that there is no
    // special text, and the lowest date would then be shown as a date. Code that asks whether the
    // box is blank must therefore trim the text first.
    AEdit->setSpecialValueText(QStringLiteral(" "));
    AEdit->setDateTime(AEdit->minimumDateTime());
    AEdit->setFixedWidth(AWidth);
    return AEdit;
}

QWidget *Spacer()
{
    auto *spacer = new QWidget();
    spacer->setFixedWidth(20);
    return spacer;
}

// The text of a text control; nothing for a check box.
std::optional<QString> TextOf(const QWidget &ACtrl)
{
    // An empty optional means that the control has no text at all, which callers treat differently
    // from blank text: CheckMustFill passes over the first and complains about the second.
    // QDateEdit and QTimeEdit derive from QDateTimeEdit, so the last cast covers them too.
    if (const auto *combo = qobject_cast<const QComboBox *>(&ACtrl))
        return combo->currentText();
    if (const auto *edit = qobject_cast<const TOrviButtonEdit *>(&ACtrl))
        return edit->Text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(&ACtrl))
        return edit->text();
    if (const auto *edit = qobject_cast<const QDateTimeEdit *>(&ACtrl))
        return edit->text();
    return std::nullopt;
}

} // namespace OrviParamManagerToolBarHelperP

using namespace OrviParamManagerToolBarHelperP;

TOrviParamManagerToolBarHelper::TOrviParamManagerToolBarHelper() = default;

TOrviParamManagerToolBarHelper::~TOrviParamManagerToolBarHelper() = default;

void TOrviParamManagerToolBarHelper::Init(QToolBar &AToolBar, TOrviRunSpecManager &ARunSpecManager,
                                          TDoQueryProc AQueryProc)
{
    FToolBar = &AToolBar;
    FRunSpecManager = &ARunSpecManager;
    FDoQueryProc = std::move(AQueryProc);
}

bool TOrviParamManagerToolBarHelper::CanRemoveItem(QAction &)
{
    return true;
}

void TOrviParamManagerToolBarHelper::Clear()
{
    if (FToolBar) {
        // This is a copy of the action list, so deleting actions does not disturb the loop.
        const QList<QAction *> items = FToolBar->actions();
        // An item made for a control frees the control with it.
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            if (CanRemoveItem(**item))
                delete *item;
    }
    // The pairs go too, because they point to parameters that the caller need keep no longer than
    // the controls.
    FParamCtrlList.clear();
}

std::vector<QWidget *> TOrviParamManagerToolBarHelper::ParamCtrlList() const
{
    std::vector<QWidget *> result;
    // The controls are held by QPointer, which turns null when the toolbar frees one, so a freed
    // control is skipped here instead of being handed out.
    for (const TParamCtrl &item : FParamCtrlList)
        if (item.Ctrl)
            result.push_back(item.Ctrl);
    return result;
}

const TOrviFieldParam *TOrviParamManagerToolBarHelper::ParamOf(const QWidget *ACtrl) const
{
    for (const TParamCtrl &item : FParamCtrlList)
        if (item.Ctrl && item.Ctrl == ACtrl)
            return item.Param;
    return nullptr;
}

// Building the bar.

void TOrviParamManagerToolBarHelper::UpdateToolBar(const TOrviFieldParamManager &AFieldParamManager)
{
    if (!FToolBar)
        return;
    FToolBar->setUpdatesEnabled(false);
    // Painting is switched on again on every way out, also when creating a control throws.
    const auto done = qScopeGuard([this] { FToolBar->setUpdatesEnabled(true); });
    Clear();
    for (const TOrviFieldParam *param : AFieldParamManager) {
        const TOrviDataSpecItem *item = FindSpecItem(*param);
        // A parameter whose interface is not found in the catalogue falls back to the control of
        // its field type. A null control is not added, so that parameter takes no part in the
        // must-fill check or in the collected values.
        QWidget *ctrl = item ? CreateSpecCtrl(*param, *item) : CreateFieldCtrl(*param);
        if (ctrl)
            AddCtrl(ctrl, *param);
    }
    if (HasDoQueryProc())
        AddQueryButton();
}

// The catalogue is loaded on first need.
const TOrviDataSpecItem *TOrviParamManagerToolBarHelper::FindSpecItem(const TOrviFieldParam &AParam) const
{
    const TOrviDataSpecMap &map = AParam.DataSpecMap();
    TOrviDataSpecItem *item = nullptr;
    // A parameter without an interface leaves here, before the catalogue is touched, so a bar made
    // only of plain fields never loads it.
    if (map.IsEmpty() || !FRunSpecManager)
        return nullptr;
    FRunSpecManager->InitDataSpecCataList();
    FRunSpecManager->DataSpecCatalogList()->FindCatalogItem(map.TemplateID(), map.DataSpecName(), item);
    return item;
}

void TOrviParamManagerToolBarHelper::AddLabel(const TOrviFieldParam &AParam)
{
    FToolBar->addWidget(new QLabel(u' ' + AParam.DisplayName() + u' '));
}

QWidget *TOrviParamManagerToolBarHelper::CreateSpecCtrl(const TOrviFieldParam &AParam,
                                                        const TOrviDataSpecItem &AItem)
{
    // The label goes on the bar now and the control later, in AddCtrl, which puts the label in
    // front. For system variables and auto numbers the label stays alone, as null is returned.
    AddLabel(AParam);
    switch (AItem.DataSpecType) {
    case lrtDropList:
        return CreateDropList(AParam);
    case lrtListSelect:
    case lrtTreeSelect:
        return CreatePickEdit(AParam);
    case lrtSystemVariant:
    case lrtAutoCode:
        break;
    }
    return nullptr;
}

QWidget *TOrviParamManagerToolBarHelper::CreateFieldCtrl(const TOrviFieldParam &AParam)
{
    switch (AParam.FieldType()) {
    case lftBoolean: {
        // The check box shows the caption itself, so it gets no separate label. A default value
        // that cannot be read as a boolean leaves it unchecked.
        auto *check = new QCheckBox(AParam.DisplayName());
        check->setChecked(TextToBoolDef(AParam.DefValue, false));
        return check;
    }
    case lftDate:
        AddLabel(AParam);
        return BlankDateTimeEdit(new QDateEdit(), QStringLiteral("yyyy-MM-dd"), 81);
    case lftTime: {
        AddLabel(AParam);
        QDateTimeEdit *edit = BlankDateTimeEdit(new QTimeEdit(), QStringLiteral("HH:mm:ss"), 80);
        edit->setToolTip(QStringLiteral("鼠标左键设置小时，右键设置分钟"));
        return edit;
    }
    case lftTimestamp: {
        AddLabel(AParam);
        auto *edit = new TOrviDateTimeEdit();
        edit->setFixedWidth(130);
        return edit;
    }
    case lftImage:
    // Returning before AddLabel keeps the caption off the bar as well, unlike the interface kinds
    // that have no control.
    case lftFile:
        return nullptr;
    default:
        AddLabel(AParam);
        return new QLineEdit(AParam.DefValue);
    }
}

void TOrviParamManagerToolBarHelper::AddCtrl(QWidget *ACtrl, const TOrviFieldParam &AParam)
{
    FToolBar->addWidget(ACtrl);
    FToolBar->addWidget(Spacer());
    FParamCtrlList.push_back({ACtrl, &AParam});
}

void TOrviParamManagerToolBarHelper::AddQueryButton()
{
    auto *button = new QToolButton();
    InitQueryButton(*button);
    // The button is the context of the connection, so the connection ends when Clear frees the
    // button. The procedure is read from the member at the click, so one given by a later Init is
    // the one that runs.
    QObject::connect(button, &QToolButton::clicked, button, [this] { ShowingException(FDoQueryProc); });
    FToolBar->addWidget(button);
}

void TOrviParamManagerToolBarHelper::InitQueryButton(QToolButton &AItem)
{
    AItem.setObjectName(QStringLiteral("btnQuery"));
    AItem.setText(QStringLiteral("查询"));
    AItem.setFixedWidth(61);
    AItem.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Data interface controls.

QWidget *TOrviParamManagerToolBarHelper::CreateDropList(const TOrviFieldParam &AParam)
{
    auto *combo = new TDropListCombo();
    // This must come before setEditText, which does nothing on a combo box that has no line edit
    // yet.
    combo->setEditable(true);
    combo->setEditText(AParam.DefValue);
    combo->OnDropDown = [this, combo, &AParam] { ShowingException([&] { FillDropList(*combo, AParam); }); };
    return combo;
}

// The interface runs at once, on the main thread; an answer that is no
// JSON leaves the items as they were.
void TOrviParamManagerToolBarHelper::FillDropList(QWidget &ACombo, const TOrviFieldParam &AParam)
{
    auto &combo = static_cast<QComboBox &>(ACombo);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard puts the cursor back on the early return and when the interface call throws,
    // otherwise the wait cursor would stay for the whole application.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    TOrviDropListSpecResult *result = FRunSpecManager->GetDropListSpec(*AParam.DataSpecMap().DataSrc(), QString(), nullptr);
    if (!result)
        return;
    QStringList values;
    // A parameter that may stay empty gets an empty first entry, so the user can pick "no value"
    // from the list; a must-fill one does not offer it.
    result->GetValueList(values, AParam.MustFill ? TOrviDropListSpecResult::TAddEmptyFirst::No
                                                 : TOrviDropListSpecResult::TAddEmptyFirst::Yes);
    // The text is saved because clearing and refilling an editable combo box changes it: the first
    // item added becomes the current one. With "B" typed and the items "A" and "C" arriving, the
    // box would show "A" without the setEditText below.
    const QString text = combo.currentText();
    combo.setMaxVisibleItems(result->DropDownCount);
    combo.clear();
    combo.addItems(values);
    combo.setEditText(text);
}

QWidget *TOrviParamManagerToolBarHelper::CreatePickEdit(const TOrviFieldParam &AParam)
{
    auto *edit = new TOrviButtonEdit();
    edit->setFixedWidth(120);
    edit->SetText(AParam.DefValue);
    edit->OnButtonClick = [this, edit, &AParam] { PickValue(*edit, AParam); };
    return edit;
}

// The edit keeps its text unless the user chose a value.
void TOrviParamManagerToolBarHelper::PickValue(TOrviButtonEdit &AEdit, const TOrviFieldParam &AParam)
{
    ShowingException([&] {
        QString value = AEdit.Text();
        // The kind of dialog is looked up at the click, and whatever is not a tree select opens
        // the list dialog. For a tree, the present text goes in as the caption to tick beforehand.
        // Closing the tree dialog with OK and nothing ticked counts as a choice of the empty
        // string, so it blanks the edit.
        const TOrviDataSpecItem *item = FindSpecItem(AParam);
        const bool chosen = item && item->DataSpecType == lrtTreeSelect ? PickTreeValue(AParam, value)
                                                                        : PickListValue(AParam, value);
        if (chosen)
            AEdit.SetText(value);
    });
}

bool TOrviParamManagerToolBarHelper::PickTreeValue(const TOrviFieldParam &AParam, QString &AValue)
{
    // With no query info passed, the dialog uses its own.
    return TTreeDataListSelectView::Execute(*FRunSpecManager, *AParam.DataSpecMap().DataSrc(), nullptr,
                                            TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo(),
                                            AValue);
}

// The value of the first chosen row in the result's return column.
bool TOrviParamManagerToolBarHelper::PickListValue(const TOrviFieldParam &AParam, QString &AValue)
{
    TOrviListSelectQueryInfo queryInfo(true);
    TOrviListSelectSpecResult *spec = nullptr;
    std::vector<std::unique_ptr<TOrviDataRow>> rows;
    if (!TOrviListSelectHepler::GetListSelect(FBizPageService, *FRunSpecManager, *AParam.DataSpecMap().DataSrc(),
                                              &queryInfo, spec, rows, false) ||
        rows.empty() || !spec)
        return false;
    // AValue is written only here, so a cancelled or empty selection leaves the caller's text
    // alone. Rows after the first are ignored.
    AValue = rows.front()->GetAsString(spec->ReturnValueColumnIndex());
    return true;
}

// Collecting the values.

bool TOrviParamManagerToolBarHelper::BuildQueryInfo(TOrviParamValueList &AParamValueList)
{
    // The check runs before Clear, so a refused query leaves the values of the last accepted one
    // in the list.
    if (!CheckMustFill())
        return false;
    AParamValueList.Clear();
    for (const TParamCtrl &item : FParamCtrlList)
        if (item.Ctrl)
            StoreValue(item, AParamValueList);
    return true;
}

bool TOrviParamManagerToolBarHelper::CheckMustFill() const
{
    for (const TParamCtrl &item : FParamCtrlList) {
        const std::optional<QString> text = item.Ctrl ? TextOf(*item.Ctrl) : std::nullopt;
        // Check boxes and freed controls yield no text and so cannot fail. Text made of spaces
        // counts as blank, and so does the single space of an unset date box. The first blank
        // control ends the check, so the user gets one hint at a time.
        if (!item.Param->MustFill || !text || !text->trimmed().isEmpty())
            continue;
        if (item.Ctrl->isEnabled() && item.Ctrl->focusPolicy() != Qt::NoFocus)
            item.Ctrl->setFocus();
        ShowHintMsgFmt(QStringLiteral("查询参数[%1]为空，请检查"), QStringLiteral("提示"), item.Param->DisplayName());
        return false;
    }
    return true;
}

void TOrviParamManagerToolBarHelper::StoreValue(const TParamCtrl &AItem, TOrviParamValueList &AParamValueList) const
{
    const TOrviFieldParam &param = *AItem.Param;
    if (const auto *check = qobject_cast<const QCheckBox *>(AItem.Ctrl.data())) {
        // A check box is stored even when it is unchecked, as "False", so its parameter is never
        // left out.
        AParamValueList.SetValue(param.Name(), check->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        return;
    }
    const QString text = TextOf(*AItem.Ctrl).value_or(QString());
    // An optional parameter left blank gets no entry at all rather than an empty one. The trimming
    // is for this test only: " ab " is stored with its spaces.
    if (text.trimmed().isEmpty() && !param.MustFill)
        return;
    const auto *dateTime = qobject_cast<const QDateTimeEdit *>(AItem.Ctrl.data());
    if (!dateTime) {
        AParamValueList.SetValue(param.Name(), text);
        return;
    }
    // The value is formatted anew here instead of reusing the displayed text, so the stored form
    // does not depend on the display format. A time field gives, for example, "08:05:00" and a
    // date field "2020-03-01".
    AParamValueList.SetValue(param.Name(), param.FieldType() == lftTime ? dateTime->time().toString(u"HH:mm:ss")
                                                                          : dateTime->date().toString(u"yyyy-MM-dd"));
}
