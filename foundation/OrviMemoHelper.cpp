#include "OrviMemoHelper.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

namespace {

int NeededHeight(const QPlainTextEdit &AMemo)
{
    const QString text = AMemo.toPlainText();
    const int lines = text.isEmpty() ? 0 : int(text.count(u'\n')) + 1;
    return (QFontMetrics(AMemo.font()).height() + 1) * lines;
}

void SetBars(QPlainTextEdit &AMemo, Qt::ScrollBarPolicy AVertical)
{
    AMemo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AMemo.setVerticalScrollBarPolicy(AVertical);
}

bool HasBars(const QPlainTextEdit &AMemo, Qt::ScrollBarPolicy AVertical)
{
    return AMemo.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
           && AMemo.verticalScrollBarPolicy() == AVertical;
}

} // namespace

int TOrviMemoHelper::AutoHeight(QPlainTextEdit *AMemo, int AMaxHeight)
{
    if (!AMemo)
        return -1;
    const int needed = NeededHeight(*AMemo);
    const bool capped = AMaxHeight > 0 && needed >= AMaxHeight;
    const int target = capped ? AMaxHeight : needed;
    int result = -1;
    if (AMemo->height() < target) {
        AMemo->resize(AMemo->width(), target);
        if (!capped)
            SetBars(*AMemo, Qt::ScrollBarAlwaysOff);
        result = target;
    }
    if (capped)
        AutoVScrollBar(AMemo);
    return result;
}

void TOrviMemoHelper::AutoVScrollBar(QPlainTextEdit *AMemo)
{
    if (!AMemo)
        return;
    const bool fits = AMemo->height() >= NeededHeight(*AMemo);
    if (!fits && HasBars(*AMemo, Qt::ScrollBarAlwaysOff)) {
        SetBars(*AMemo, Qt::ScrollBarAlwaysOn);
        AMemo->verticalScrollBar()->setValue(AMemo->verticalScrollBar()->maximum());
    } else if (fits && HasBars(*AMemo, Qt::ScrollBarAlwaysOn)) {
        SetBars(*AMemo, Qt::ScrollBarAlwaysOff);
    }
}
