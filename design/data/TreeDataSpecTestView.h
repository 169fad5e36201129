#pragma once
// "测试" of a tree select: "查询" opens the tree selection dialog over the
// saved interface (with the parameter bar's values when it has
// parameters); nothing runs before. Main thread; the tree's runs, its
// first and its levels, go to the test's runner thread.

#include "OrviDataSpecTestBaseView.h"

class QToolBar;
class TOrviTreeSelectDataSpecDefine;

class TTreeDataSpecTestView : public TOrviDataSpecTestBaseView
{
    Q_OBJECT
public:
    explicit TTreeDataSpecTestView(QWidget *AOwner = nullptr);

    QToolBar *tbQuery;

protected:
    void InitView(TOrviDataSpecDefine &ASpecDefine) override;
    void DoQuery() override;

private:
    TOrviTreeSelectDataSpecDefine *FDataSpecDefine = nullptr;
};
