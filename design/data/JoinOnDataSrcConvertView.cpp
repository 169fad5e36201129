/*
 * Upgrades an old join-on definition, with a two-page wizard as the fallback. Convert works on a
 * clone and runs ConversionStep and CheckConverted without showing anything; an exception from
 * either opens the dialog on the same clone. There the one OK button drives both pages: on page 1
 * it repeats the conversion with the user's repairs, on page 2 it runs Finish. FPage tells the two
 * apart, and the original definition is written after success alone.
 */
#include "JoinOnDataSrcConvertView.h"

#include "JoinOnDataSrcNewVersionFixView.h"
#include "JoinOnDataSrcOldVersionFixView.h"
#include "JoinOnViewParts_p.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviJoinOnChecker.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviMessageLayer.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace JoinOnViewParts;

TJoinOnDataSrcConvertView::TJoinOnDataSrcConvertView(QWidget *AOwner) : TOrviBizClassDlg(AOwner)
{
    setWindowTitle(QStringLiteral("旧版数据源转换"));
    CreateControls();
    SetClientWidth(743);
    SetClientHeight(451);
}

TJoinOnDataSrcConvertView::~TJoinOnDataSrcConvertView() = default;

void TJoinOnDataSrcConvertView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlOldVersionJoinOnDataSrcDefine = AddPanel(*this, *layout, "pnlOldVersionJoinOnDataSrcDefine", 1);
    auto *page1 = new QVBoxLayout(pnlOldVersionJoinOnDataSrcDefine);
    Label1 = new QLabel(QStringLiteral("请将下列旧版本数据修复成功后点击下一步继续。"), pnlOldVersionJoinOnDataSrcDefine);
    Label1->setObjectName(QStringLiteral("Label1"));
    page1->addWidget(Label1);
    pnlOldVersionJoinOn = AddPanel(*pnlOldVersionJoinOnDataSrcDefine, *page1, "pnlOldVersionJoinOn", 1);
    pnlJoinOnDataSrcDefine = AddPanel(*this, *layout, "pnlJoinOnDataSrcDefine", 1);
    pnlJoinOnDataSrcDefine->hide();
    const TButtonPanel buttons = AddButtonPanel(*this, *layout, QStringLiteral("下一步"));
    btnOk = buttons.btnOk;
    btnCancel = buttons.btnCancel;
    connect(btnOk, &QPushButton::clicked, this, [this] { Guarded([this] { btnOkClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool TJoinOnDataSrcConvertView::Convert(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrc,
                                        TOrviTemplateTableLoader &ABizClassLoader)
{
    // The steps below change the definition they work on even when they fail halfway, so they get
    // a copy; on cancel it is dropped with the original untouched.
    const std::unique_ptr<TOrviJoinOnDataSrcDefine> clone = AJoinOnDataSrc.Clone();
    TJoinOnDataSrcConvertView view;
    view.InitView(ALocalTemplate, *clone, &ABizClassLoader);
    bool converted = true;
    try {
        // A page-1 view left by a failed step stays in the dialog and is what ShowDlg then shows.
        // If the check failed instead, no such view exists and showEvent makes one.
        view.ConversionStep(true);
        view.CheckConverted(QStringLiteral("转换出错."));
    } catch (const std::exception &) {
        // The wizard shows what failed.
        converted = view.ShowDlg();
    }
    if (converted) {
        AJoinOnDataSrc.Assign(*clone);
        AJoinOnDataSrc.ChangedVersionToNew();
    }
    return converted;
}

void TJoinOnDataSrcConvertView::InitView(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrc,
                                         TOrviTemplateTableLoader *ABizClassLoader)
{
    SetLocalTemplate(ALocalTemplate);
    FJoinOnDataSrc = &AJoinOnDataSrc;
    FBizClassLoader = ABizClassLoader;
}

// The page-1 view made by the failed silent attempt sits where the one
// made on showing does, below the label.
void TJoinOnDataSrcConvertView::ConversionStep(bool AFullTablePath)
{
    // The first call lets Build try the conversion: a view coming back means failure and is kept
    // for the user, null means there was nothing to repair. Later calls find the view and convert
    // from what it holds.
    if (!FOldJoinOnFixView) {
        FOldJoinOnFixView = TJoinOnDataSrcOldVersionFixView::Build(*pnlOldVersionJoinOn, FLocalTemplate,
                                                                   *FJoinOnDataSrc, *FBizClassLoader, AFullTablePath);
        if (FOldJoinOnFixView)
            RaiseOrviError(QStringLiteral("转换失败"));
        return;
    }
    // The repairs go into the old part first, because the conversion on the next line reads that
    // part.
    FOldJoinOnFixView->OutputFixedJoinOnSrcDefine(*FJoinOnDataSrc->Old());
    FOldJoinOnFixView->ConvertToNewVersion(AFullTablePath, *FJoinOnDataSrc->Old(), *FJoinOnDataSrc);
}

void TJoinOnDataSrcConvertView::CheckConverted(const QString &APrefix) const
{
    TOrviJoinOnDataSrcDefineErrorChecker checker(*FJoinOnDataSrc);
    QString errorText;
    checker.Check(errorText);
    if (!errorText.isEmpty())
        RaiseOrviError(APrefix + errorText);
}

void TJoinOnDataSrcConvertView::showEvent(QShowEvent *AEvent)
{
    TOrviBizClassDlg::showEvent(AEvent);
    // A dialog can be shown more than once, and the silent attempt may already have made the view;
    // a second one would hide the user's repairs. Without an old part there is nothing to show.
    if (FOldJoinOnFixView || !FJoinOnDataSrc || !FJoinOnDataSrc->Old())
        return;
    Guarded([this] {
        auto view = std::make_unique<TJoinOnDataSrcOldVersionFixView>();
        view->InitBizLoader(FBizClassLoader);
        view->Init(FLocalTemplate, *FJoinOnDataSrc->Old());
        EmbedClientAligned(*pnlOldVersionJoinOn, *view);
        // The unique_ptr owns the view until it is embedded, so an exception in Init leaks
        // nothing; from then on its parent widget owns it.
        FOldJoinOnFixView = view.release();
    });
}

void TJoinOnDataSrcConvertView::btnOkClick()
{
    if (FPage == TPage::NewVersion) {
        Finish();
        return;
    }
    // A failure here leaves FPage unchanged, so the user stays on page 1 and can press the button
    // again.
    try {
        ConversionStep(false);
        CheckConverted(QString());
    } catch (const std::exception &E) {
        ShowWarningMsg(QStringLiteral("请处理完所有错误后再点击下一步按钮。\r\n\r\n详情:\r\n") + ExceptionMessage(E),
                       QStringLiteral("警告"));
        return;
    }
    GoToNewVersionPage();
    // Presses the button again, now with FPage at NewVersion, so Finish runs at once and a
    // definition without errors closes the wizard with no second click. GoToNewVersionPage must
    // come first, or this click would repeat page 1.
    btnOk->click();
}

void TJoinOnDataSrcConvertView::GoToNewVersionPage()
{
    if (!FNewJoinFixView) {
        auto view = std::make_unique<TJoinOnDataSrcNewVersionFixView>();
        view->InitBizLoader(FBizClassLoader);
        view->Init(FLocalTemplate, *FJoinOnDataSrc);
        EmbedClientAligned(*pnlJoinOnDataSrcDefine, *view);
        FNewJoinFixView = view.release();
    }
    pnlOldVersionJoinOnDataSrcDefine->hide();
    pnlJoinOnDataSrcDefine->show();
    btnOk->setText(QStringLiteral("完成"));
    FPage = TPage::NewVersion;
}

void TJoinOnDataSrcConvertView::Finish()
{
    // Errors found by the checker or raised by the view keep the dialog open; the last line is
    // reached when both raise no objection.
    TOrviJoinOnDataSrcDefineErrorChecker checker(*FJoinOnDataSrc);
    QString errorText;
    checker.Check(errorText);
    if (checker.Error().Count() > 0) {
        ShowHintMsg(QStringLiteral("尚有 %1 条错误未修正！\r\n").arg(checker.Error().Count()) + errorText.trimmed(),
                    QStringLiteral("提示"));
        return;
    }
    try {
        FNewJoinFixView->OutputFixedJoinOnSrcDefine(*FJoinOnDataSrc);
    } catch (const std::exception &E) {
        ShowWarningMsg(QStringLiteral("请处理完所有新格式数据的错误后，再点击完成按钮。\r\n\r\n详情:") + ExceptionMessage(E),
                       QStringLiteral("警告"));
        return;
    }
    done(mrOk);
}
