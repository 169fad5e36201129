#pragma once
// The panel a folder page uses for all its areas: while IsNoPaint holds
// (from creation) it leaves its background alone, so that what lies
// behind it (the page's background picture) shows through wherever its
// children do not paint; otherwise it fills its background with its
// palette's window colour as a plain panel does.

#include <QtWidgets/QFrame>

class TOrviNoPaintBgPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TOrviNoPaintBgPanel(QWidget *AParent = nullptr);

    bool IsNoPaint() const { return FIsNoPaint; }
    void SetIsNoPaint(bool AValue);

private:
    bool FIsNoPaint = false;
};
