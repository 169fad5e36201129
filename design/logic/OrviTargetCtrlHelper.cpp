/*
 * Translates between a stored target string and a combo box with a custom text box, using one
 * table of captions and values. UpdateView goes from the string to the controls and GetTarget goes
 * back. A selection made outside an update, or an expression confirmed in the editor, reaches the
 * host through OnChanged. The connections capture the helper, so it must live as long as its
 * widgets can emit signals.
 */
#include "OrviTargetCtrlHelper.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "OrviClientProcedureView.h"
#include "OrviUpdateController.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <iterator>

namespace OrviTargetCtrlHelperP {

struct TTargetItem
{
    const char16_t *Caption;
    const char16_t *Target;
};

// The last item's target is the custom box's text.
constexpr TTargetItem TargetItems[] = {
    {u"模板的视图类型", u"auto"}, {u"新标签页", u"page"},    {u"对话框", u"dlg"},
    {u"当前视图", u"_self"},      {u"当前标签页", u"_top"}, {u"全局浮动窗体", u"globalFloat"},
    {u"指定名称窗口", nullptr},
};
// Seven entries give index 6. The entry with the null target must stay last, because this index is
// derived from the array size.
constexpr int CustomTargetIndex = int(std::size(TargetItems)) - 1;

} // namespace OrviTargetCtrlHelperP

TOrviTargetCtrlHelper::TOrviTargetCtrlHelper(QComboBox &ATargetCbb, QLineEdit &ACustomTargetEdit,
                                             QToolButton &ACustomTargetButton, TOrviUpdateController &AUpdateCtrler)
    : FTargetCbb(ATargetCbb), FCustomTargetEdit(ACustomTargetEdit), FCustomTargetButton(ACustomTargetButton),
      FUpdateCtrler(AUpdateCtrler)
{
    // Filling an empty box makes item 0 current and emits currentIndexChanged. The signals are
    // connected further down, so construction reports no change.
    InitTargetCbb(FTargetCbb);
    FCustomTargetEdit.setReadOnly(true);
    UpdateCustomVisible();
    QObject::connect(&FTargetCbb, &QComboBox::currentIndexChanged, &FTargetCbb, [this] { TargetChanged(); });
    QObject::connect(&FCustomTargetButton, &QToolButton::clicked, &FCustomTargetEdit, [this] { EditCustomTarget(); });
    WidgetKit::OnDoubleClick(FCustomTargetEdit, [this] { EditCustomTarget(); });
}

std::unique_ptr<TOrviTargetCtrlHelper> TOrviTargetCtrlHelper::AddTargetRow(TParamProcedureView &AView)
{
    auto *target = WidgetKit::Named<QComboBox>(AView, "cbbTarget");
    const WidgetKit::TButtonEdit window =
        WidgetKit::ButtonEdit(AView, "edtBtnTagetWindow", "btnTagetWindow");
    AView.layout()->addWidget(WidgetKit::Row(
        AView, "pnlTarget",
        {WidgetKit::Label(AView, QStringLiteral("目标窗口")), target, window.Edit, window.Button}));
    auto result = std::make_unique<TOrviTargetCtrlHelper>(*target, *window.Edit, *window.Button, AView.UpdateCtrl());
    // Both callbacks hold AView by reference, so the view must outlive every use of them.
    result->OnChanged = [&AView] { AView.HelperChanged(); };
    result->OnGetExpressionView = [&AView] { return AView.GetParamExpressView(); };
    return result;
}

void TOrviTargetCtrlHelper::InitTargetCbb(QComboBox &ABox)
{
    ABox.clear();
    // Items go in by table order because UpdateView uses a table position as the box index.
    for (const auto &item : OrviTargetCtrlHelperP::TargetItems)
        ABox.addItem(QString::fromUtf16(item.Caption));
}

QString TOrviTargetCtrlHelper::GetTarget() const
{
    // The null target skips the last entry, so its caption, like a box with nothing selected,
    // falls through to the custom text.
    for (const auto &item : OrviTargetCtrlHelperP::TargetItems)
        if (item.Target && FTargetCbb.currentText() == QString::fromUtf16(item.Caption))
            return QString::fromUtf16(item.Target);
    return FCustomTargetEdit.text();
}

void TOrviTargetCtrlHelper::UpdateView(const QString &ATarget)
{
    using OrviTargetCtrlHelperP::TargetItems;
    int index = OrviTargetCtrlHelperP::CustomTargetIndex;
    // A match lowers index, which also ends the loop: for "_self" index drops from 6 to 3, and the
    // next i, 4, fails the test. Without a match it stays 6.
    for (int i = 0; i < index; ++i)
        if (ATarget == QString::fromUtf16(TargetItems[i].Target))
            index = i;
    // The text is set before the index, since the index change can run OnChanged and a host may
    // then call GetTarget.
    FCustomTargetEdit.setText(index == OrviTargetCtrlHelperP::CustomTargetIndex ? ATarget : QString());
    FTargetCbb.setCurrentIndex(index);
    // Needed even after setCurrentIndex: an unchanged index emits no signal, and TargetChanged
    // returns early during an update.
    UpdateCustomVisible();
}

void TOrviTargetCtrlHelper::TargetChanged()
{
    if (FUpdateCtrler.IsUpdating())
        return;
    if (OnChanged)
        OnChanged();
    UpdateCustomVisible();
}

void TOrviTargetCtrlHelper::UpdateCustomVisible()
{
    const bool visible = FTargetCbb.currentIndex() == OrviTargetCtrlHelperP::CustomTargetIndex;
    FCustomTargetEdit.setVisible(visible);
    FCustomTargetButton.setVisible(visible);
}

void TOrviTargetCtrlHelper::EditCustomTarget()
{
    ShowingException([this] {
        TExpressView *view = OnGetExpressionView ? OnGetExpressionView() : nullptr;
        if (!view)
            return;
        view->SetCaption(QStringLiteral("指定目标窗体表达式"));
        view->SetExpressStr(FCustomTargetEdit.text());
        view->SetExpressionType(etClientValue);
        if (!view->ShowDlg())
            return;
        FCustomTargetEdit.setText(view->ExpressStr().trimmed());
        // No signal of the line edit is connected here, so the change is reported by hand.
        if (OnChanged)
            OnChanged();
    });
}
