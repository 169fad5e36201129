/*
 * Moves a timer definition between its object and the boxes of the page, with the interval as text
 * in between. LoadDefine sets the pointer that Save writes through, and CheckSave tests the same
 * trimmed text that Save later parses.
 */
#include "EventTimerView.h"

#include "DataKeyFilter_p.h"
#include "FormatSettings.h"
#include "OrviClientEventHandler.h"
#include "OrviFormCtrlDefine.h"
#include "OrviNameHelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

TEventTimerView::TEventTimerView(QWidget *AOwner) : TOrviFormCtrlDefinePage(AOwner, QStringLiteral("名称"))
{
    setWindowTitle(QStringLiteral("定时器定义"));
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edtInterval = new QLineEdit(row);
    edtInterval->setObjectName(QStringLiteral("edtInterval"));
    edtInterval->setToolTip(QStringLiteral("请输入定时器触发的时间间格"));
    TrackChanges(*edtInterval);
    layout->addWidget(edtInterval, 1);
    layout->addWidget(new QLabel(QStringLiteral("(单位: 秒)"), row));
    AddRow("lblInterval", QStringLiteral("时间间隔"), row);
    chkAutoRun = AddCheckBox("chkAutoRun", QStringLiteral("表单打开后自动运行"));
    FocusOnEnter(*edtCaption, *edtInterval, DataKeyFilter::IsNameKey);
    // The key filter judges single keys, so a text such as "1.2.3" can still be typed; CheckSave
    // parses the whole text for that reason.
    FocusOnEnter(*edtInterval, *mmoDesc, DataKeyFilter::IsDecimalKey);
}

// Changes the check box's wording only: for both wordings the choice is stored in
// IsAutoRunOnFormShow. Without an event, or with another one, the constructor's text stays.
void TEventTimerView::InitEvent(TOrviClientEventHandler *AEvent, bool IsFormList)
{
    TOrviFormCtrlDefinePage::InitEvent(AEvent, IsFormList);
    if (AEvent && AEvent->EventName() == u"onFormListTimer")
        chkAutoRun->setText(QStringLiteral("当总表显示时自动运行"));
}

void TEventTimerView::LoadDefine(TOrviFormCtrlDefine &ADefine)
{
    FTimer = &dynamic_cast<TOrviTimerDefine &>(ADefine);
    TOrviFormCtrlDefinePage::LoadDefine(ADefine);
    edtInterval->setText(plat::FormatGeneral(FTimer->Interval));
    chkAutoRun->setChecked(FTimer->IsAutoRunOnFormShow);
}

// The parse must come before the range test, which reads its result. "0.5" passes, "0" parses but
// is refused by the last test, and a text of blanks counts as empty because of the trim.
bool TEventTimerView::CheckSave()
{
    if (edtCaption->text().trimmed().isEmpty())
        return RefuseAt(*edtCaption, QStringLiteral("定时器名为空！"));
    const QString interval = edtInterval->text().trimmed();
    if (interval.isEmpty())
        return RefuseAt(*edtInterval, QStringLiteral("定时器时间间格为空！"));
    const std::optional<long double> seconds = plat::TryStrToFloat(interval);
    if (!seconds)
        return RefuseAt(*edtInterval, QStringLiteral("请输入正确的小数时间间格！"));
    if (*seconds <= 0)
        return RefuseAt(*edtInterval, QStringLiteral("请输入时间间隔必须大于0！"));
    return true;
}

QObject *TEventTimerView::Save()
{
    // FixedName runs on the trimmed caption, so the stored name can differ from the typed one.
    FTimer->SetCaption(TOrviNameHelper::FixedName(edtCaption->text().trimmed()));
    // A text that does not parse leaves the interval as it was. The parsed long double is narrowed
    // to float, so a value such as 0.1 is stored as the nearest float.
    FTimer->Interval = float(plat::TryStrToFloat(edtInterval->text().trimmed()).value_or(FTimer->Interval));
    FTimer->IsAutoRunOnFormShow = chkAutoRun->isChecked();
    SaveDesc(*FTimer);
    return nullptr;
}
