#pragma once
// A data interface designer whose interface takes parameters: the caption
// carries the parameter names as a trailing bracket group, kept in step
// with the parameter list as the list changes and when it is saved. The
// parameters are edited in an embedded parameter view made on first use.

#include "OrviDataSpecDesignBaseView.h"
#include "OrviParamCaption.h"

class QLineEdit;
class TFieldParamView;
class TOrviFieldParamManager;

class TOrviDataSpecWithParamDesignView : public TOrviDataSpecDesignBaseView
{
    Q_OBJECT
public:
    ~TOrviDataSpecWithParamDesignView() override;

    // The caption box rebuilt with the list's suffix ("名称" when empty).
    void UpdateCaptionParams();
    const TOrviParamCaption &ParamCaption() const { return FParamCaption; }
    // None before InitParamView.
    TFieldParamView *ParamView() const { return FParamView; }

protected:
    using TOrviDataSpecDesignBaseView::TOrviDataSpecDesignBaseView;

    virtual QLineEdit *GetCaptionEdit() = 0;
    // Brings the parameter page to front when a parameter check fails.
    virtual void ShowParamPage() {}
    virtual void ParamNameChanged(const QString &ANewName, const QString &AOldName)
    {
        (void)ANewName;
        (void)AOldName;
    }

    // Makes the parameter view once, filling AParent, for AParams: no data
    // interface, caption or bar; its edits mark the dialog changed and
    // re-suffix the caption.
    void InitParamView(QWidget &AParent, TOrviFieldParamManager &AParams);
    // The parameter view's check; true while it is not made.
    bool CheckParams();

    void LoadForm(const plat::JsonPtr &AFormJson) override;
    void SaveForm() override;
    // Ends editing in the parameter view and lets pending events run.
    void StopFormEdit() override;

private:
    TOrviParamCaption FParamCaption;
    TFieldParamView *FParamView = nullptr;
};
