#pragma once
// "测试" of a drop list: runs the saved interface and lists its display
// values after an empty item. A table interface runs on "查询" (with its
// parameter bar when it has parameters); one without parameters also runs
// once, shortly after the dialog opens. Main thread; the run itself goes
// to the runner thread.

#include "OrviDataSpecTestBaseView.h"

class QComboBox;
class QToolBar;
class TOrviDropListDataSpecDefine;

class TDropListDataSpecTestView : public TOrviDataSpecTestBaseView
{
    Q_OBJECT
public:
    explicit TDropListDataSpecTestView(QWidget *AOwner = nullptr);

    QToolBar *tbQuery;
    QComboBox *cbbResult;

protected:
    void InitView(TOrviDataSpecDefine &ASpecDefine) override;
    void DoQuery() override;
    void showEvent(QShowEvent *AEvent) override;

private:
    TOrviDropListDataSpecDefine *FDataSpecDefine = nullptr;
};
