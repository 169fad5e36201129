#pragma once
// "测试": runs a saved list select, first page only, with the values of
// its parameter bar, and shows the rows in the list select dialog.

#include "OrviDataSpecTestBaseView.h"

#include <memory>

class QToolBar;
class TOrviListSelectSpecQueryHelper;

class TListSelectDataSpecTestView : public TOrviDataSpecTestBaseView
{
    Q_OBJECT
public:
    explicit TListSelectDataSpecTestView(QWidget *AOwner = nullptr);
    ~TListSelectDataSpecTestView() override;

    QToolBar *tbQuery;

protected:
    void InitView(TOrviDataSpecDefine &ASpecDefine) override;
    // A parameter bar that refuses its values sends nothing.
    void DoQuery() override;

private:
    bool FHasParams = false;
    std::unique_ptr<TOrviListSelectSpecQueryHelper> FQueryHelper;
};
