#pragma once
// The parameter popup of a case's data interface source ("参数设置"): one
// row per parameter of the interface ("参数名", "值"), the values read from
// and written back as binding text (lines "name=value" ended by CR LF; a
// parameter without value gets no line, a line of a parameter the
// interface lacks is ignored). "值" is edited in the expression editor.

#include "OrviDropDownBaseView.h"

#include <functional>

class TExpressView;
class TOrviFieldParamManager;
class TVornDataGrid;

class TParamManagerView : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    explicit TParamManagerView(QWidget *AOwner = nullptr);
    ~TParamManagerView() override;

    // The rows of the parameters, with the values of ABindingText.
    void UpdateView(const TOrviFieldParamManager &AParams, const QString &ABindingText);
    // The binding text of the rows.
    QString BindingText() const;
    TVornDataGrid &Grid() const { return *gridParam; }

    // Takes the binding text on "确定".
    std::function<void(const QString &)> OnGetStringEvent;
    // The editor of a value; none edits nothing.
    std::function<TExpressView *()> OnGetExpressView;

private:
    void EditValue(int ARow);
    void Confirm();

    TVornDataGrid *gridParam;
};
