/*
 * Builds a fixed-size form once in the constructor, then lets the caller fill, run and read it.
 * AddPasteFormat has to come before Execute, which blocks until the form closes; the list keeps
 * its rows and selection afterwards, so SelectedIndex can be read then. The button and a double
 * click share accept(), so Execute cannot tell them apart.
 */
#include "GxSelectivePasteDailog.h"

#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>

namespace GxSelectivePasteDailog {

constexpr int ListItemHeight = 18;

// Sized in pixels to go with the form's fixed pixel geometry; an empty family keeps that of ABase.
QFont PixelFont(const QFont &ABase, const QString &AFamily, int APixels)
{
    QFont font(ABase);
    if (!AFamily.isEmpty())
        font.setFamily(AFamily);
    font.setPixelSize(APixels);
    return font;
}

template <class TControl>
TControl *Place(TControl *AControl, const QRect &ABounds)
{
    AControl->setGeometry(ABounds);
    return AControl;
}

QLabel *AutoSizedLabel(QWidget *AParent, const QString &ACaption, const QPoint &AAt)
{
    auto *label = new QLabel(ACaption, AParent);
    label->move(AAt);
    label->adjustSize();
    return label;
}

} // namespace GxSelectivePasteDailog

TGxSelectivePasteDailog::TGxSelectivePasteDailog(QWidget *AParent) : QDialog(AParent)
{
    using namespace GxSelectivePasteDailog;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Set before CreateControls, because the labels size themselves by the font they inherit.
    setFont(PixelFont(font(), QString(), 11));
    setFixedSize(546, 298);
    CreateControls();
    setWindowTitle(QStringLiteral("选择性粘贴"));
    FListBox1->clear();
    FLabelTip->clear();
}

// Positions and sizes as the form was laid out; each control is a child
// the dialog owns.
void TGxSelectivePasteDailog::CreateControls()
{
    using namespace GxSelectivePasteDailog;
    AutoSizedLabel(this, QStringLiteral("来源:"), QPoint(7, 4));
    FRadioButton1 = Place(new QRadioButton(QStringLiteral("粘贴(P):"), this), QRect(7, 57, 113, 17));
    FRadioButton1->setChecked(true);
    FRadioButton2 = Place(new QRadioButton(QStringLiteral("粘贴链接(L):"), this), QRect(7, 74, 113, 17));
    FRadioButton2->setEnabled(false);
    QLabel *way = AutoSizedLabel(this, QStringLiteral("方式(&A):"), QPoint(107, 43));
    way->setFont(PixelFont(font(), QStringLiteral("宋体"), 12));
    // The label was measured in the dialog's font, so it is measured again in its own.
    way->adjustSize();
    FListBox1 = Place(new QListWidget(this), QRect(106, 58, 273, 112));
    FListBox1->setUniformItemSizes(true);
    // Alt+A in the label's caption needs a buddy to move the focus to.
    way->setBuddy(FListBox1);
    // An item view gets its mouse events on the viewport, so a filter on the list itself would
    // miss the double click.
    FListBox1->viewport()->installEventFilter(this);
    AutoSizedLabel(this, QStringLiteral("结果"), QPoint(6, 185));
    auto *bevel = Place(new QFrame(this), QRect(32, 191, 505, 2));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto *image = Place(new QLabel(this), QRect(16, 208, 40, 40));
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    FLabelTip = Place(new QLabel(this), QRect(72, 203, 457, 54));
    FLabelTip->setWordWrap(true);
    FLabelTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FButton1 = Place(new QPushButton(QStringLiteral("确定"), this), QRect(379, 271, 74, 22));
    FButton1->setDefault(true);
    connect(FButton1, &QPushButton::clicked, this, &QDialog::accept);
    FButton2 = Place(new QPushButton(QStringLiteral("取消"), this), QRect(464, 271, 74, 22));
    connect(FButton2, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(FRadioButton1, FRadioButton2);
    setTabOrder(FRadioButton2, FListBox1);
    setTabOrder(FListBox1, FButton1);
    setTabOrder(FButton1, FButton2);
}

void TGxSelectivePasteDailog::AddPasteFormat(int, const QString &AFormatName)
{
    // Giving the list as parent appends the item and hands it over to the list.
    auto *item = new QListWidgetItem(AFormatName, FListBox1);
    item->setSizeHint(QSize(0, GxSelectivePasteDailog::ListItemHeight));
}

bool TGxSelectivePasteDailog::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Not tied to a row: with an empty list the form still closes as accepted and SelectedIndex
    // gives -1.
    if (AWatched == FListBox1->viewport() && AEvent->type() == QEvent::MouseButtonDblClick) {
        accept();
        return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

bool TGxSelectivePasteDailog::Execute()
{
    return exec() == QDialog::Accepted;
}

int TGxSelectivePasteDailog::SelectedIndex() const
{
    // A row can be current, for instance through keyboard focus, without being selected, so both
    // are checked.
    return FListBox1->currentItem() && FListBox1->currentItem()->isSelected() ? FListBox1->currentRow() : -1;
}
