#pragma once
// A data interface designer whose interface takes parameters: the caption
// carries the parameter names as a trailing bracket group, kept in step
// with the parameter list as the list changes and when it is saved.

#include "OrviDataSpecDesignBaseView.h"
#include "OrviParamCaption.h"

class QLineEdit;

class TOrviDataSpecWithParamDesignView : public TOrviDataSpecDesignBaseView
{
    Q_OBJECT
public:
    // The caption box rebuilt with the list's suffix ("名称" when empty).
    void UpdateCaptionParams();
    const TOrviParamCaption &ParamCaption() const { return FParamCaption; }

protected:
    using TOrviDataSpecDesignBaseView::TOrviDataSpecDesignBaseView;

    virtual QLineEdit *GetCaptionEdit() = 0;

    void LoadForm(const plat::JsonPtr &AFormJson) override;
    void SaveForm() override;

private:
    TOrviParamCaption FParamCaption;
};
