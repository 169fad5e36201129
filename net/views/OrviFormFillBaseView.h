#pragma once
// The base of every view that shows one form record filled from a
// template (the sheet form, the file form and the shape forms): the close
// question names the form, a save tells the other pages, and the view
// notices when another page changed or deleted the same form or changed
// its template (the flags the activation of a concrete view acts on).
// Main thread.

#include "OrviBaseFormView.h"

class TOrviFormFillBaseView : public TOrviBaseFormView
{
    Q_OBJECT
public:
    using TOrviBaseFormView::TOrviBaseFormView;

    // "是否保存对'<caption>'的更改?", the caption quoted with an inner "'" doubled.
    QString GetCheckSaveHint() override;
    // Update-form with the template name and GetFormID, from the view's full address.
    void BroadcastFormUpdated() override;
    virtual QString GetFormID() = 0;

    bool IsTemplateChanged() const { return FIsTemplateChanged; }
    bool IsFormChagned() const { return FIsFormChagned; }

protected:
    // While loaded: a delete of this form marks the view deleted and closes
    // its page; a change of its template or of this form elsewhere sets the
    // matching flag. Names compare exactly.
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;
    void ClearChangedFlags();

private:
    bool IsThisForm(const TOrviBizViewBroadcastMsg &AMsg);

    bool FIsTemplateChanged = false;
    bool FIsFormChagned = false;
};
