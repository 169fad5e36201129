#include "JoinOnViewParts_p.h"

#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace JoinOnViewParts {

namespace {

struct TStateLook
{
    const char16_t *Caption;
    TColor Color;
};

constexpr TStateLook StateLooks[] = {
    {u"已加载", 0x008000}, {u"加载失败", 0x0000FF}, {u"不存在", 0x0000FF}, {u"已删除", 0x800000}};

} // namespace

QToolButton *AddToolButton(QToolBar &ABar, const char *AName, const QString &ACaption)
{
    auto *button = new QToolButton(&ABar);
    button->setObjectName(QString::fromLatin1(AName));
    button->setText(ACaption);
    ABar.addWidget(button);
    return button;
}

QAction *AddMenuItem(QMenu &AMenu, const char *AName, const QString &ACaption)
{
    QAction *item = AMenu.addAction(ACaption);
    item->setObjectName(QString::fromLatin1(AName));
    return item;
}

void AddColumn(TVornDataGrid &AGrid, int ACol, const QString &ATitle, int AWidth, TGxCellType AType)
{
    TGxDataGridColumn &column = AGrid.Columns(ACol);
    column.SetTitle(ATitle);
    column.SetCellType(AType);
    AGrid.SetColWidths(ACol, AWidth);
}

QString StateCaption(TJoinOnLoadState AState)
{
    return QString::fromUtf16(StateLooks[AState].Caption);
}

bool WriteStateCell(TGxCell &ACell, TJoinOnLoadState AState, TStateWeight AWeight)
{
    const QString caption = StateCaption(AState);
    const QString note = ACell.Note();
    const QString text = note.isEmpty() ? caption : u'[' + caption + u']' + note;
    const bool changed = ACell.GetAsString() != text;
    ACell.SetAsString(text);
    ACell.GetStyle().SetFontColor(StateLooks[AState].Color);
    ACell.GetStyle().SetFontStyle(AWeight == TStateWeight::Bold ? TFontStyles{fsBold} : TFontStyles{});
    return changed;
}

void Guarded(const std::function<void()> &AHandler)
{
    try {
        AHandler();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void EmbedClientAligned(QWidget &AParent, QWidget &AView)
{
    AView.setParent(&AParent, Qt::Widget);
    auto *layout = qobject_cast<QBoxLayout *>(AParent.layout());
    if (!layout) {
        layout = new QVBoxLayout(&AParent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(&AView, 1);
    AView.show();
}

} // namespace JoinOnViewParts
