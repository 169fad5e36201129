/*
 * Asks the user in a modal dialog whether to skip a conflict or cancel, with a check box for
 * treating later ones the same way. Execute is the whole round trip: it builds the view, fills it
 * through InitView, shows it and hands the check box back.
 */
#include "ConflictSolveView.h"

#include "OrviMessageLayer.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

TConflictSolveView::TConflictSolveView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("冲突解决"));
    resize(434, 153);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // The automatic background fill uses the Window colour, so replacing it gives the dialog a
    // tooltip's background.
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    setPalette(colours);
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setWordWrap(true);
    lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkSameSolveLater = new QCheckBox(QStringLiteral("后面使用相同处理"), this);
    chkSameSolveLater->setObjectName(QStringLiteral("chkSameSolveLater"));
    btnOk = new QPushButton(QStringLiteral("跳过"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkSameSolveLater);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    // The stretch gives the wrapped description all spare height and keeps the buttons at the
    // foot.
    layout->addWidget(lbl1, 1);
    layout->addLayout(buttons);
}

void TConflictSolveView::InitView(const QString &ACaption, const QString &ADescription, bool IsSameSolveLater)
{
    chkSameSolveLater->setChecked(IsSameSolveLater);
    SetCaption(ACaption);
    lbl1->setText(ADescription);
}

bool TConflictSolveView::Execute(const QString &ACaption, const QString &ADescription, bool &IsSameSolveLater)
{
    TConflictSolveView view;
    view.InitView(ACaption, ADescription, IsSameSolveLater);
    // On cancel the caller's flag keeps its value, even if the box was clicked meanwhile.
    if (!view.ShowDlg())
        return false;
    IsSameSolveLater = view.chkSameSolveLater->isChecked();
    return true;
}
