#pragma once
// Collects the regions a widget (a grid's viewport) is asked to paint.

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>

class TGxPaintRecorder : public QObject
{
public:
    QRegion Painted;

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(AEvent)->region();
        return false;
    }
};
