#pragma once
// The base of every page or dialog that shows and saves one record or
// template: the close question that offers a save, a listener that hears
// when a template was saved in another page, and the flag that the shown
// record was deleted elsewhere (the page then closes without asking).
// Main thread.

#include "OrviBizView.h"

#include <QtCore/QString>

// Told when a template that a page shows was saved elsewhere: the name the
// pages know it by and its form id.
class TOrviBizViewMsgBroadcaster;

class IOrviBizViewObserver
{
public:
    virtual ~IOrviBizViewObserver() = default;
    virtual void TemplateSaved(const QString &AOldTemplateName, const QString &AFormID) = 0;
};

class IOrviBizViewContent
{
public:
    virtual ~IOrviBizViewContent() = default;
    // Borrowed; the holder removes it before it goes.
    virtual void SetBizViewListener(IOrviBizViewObserver *AListener) = 0;
    virtual void RemoveBizViewListener() = 0;
};

class TOrviBaseFormView : public TOrviBizView, public IOrviBizViewContent
{
    Q_OBJECT
public:
    using TOrviBizView::TOrviBizView;

    // True at once once the record was deleted elsewhere, or when nothing
    // changed; else GetCheckSaveHint asks (询问, Yes/No/Cancel, Cancel the
    // default): Yes answers Save's result, No true, Cancel false.
    bool CanClose() override;

    void SetBizViewListener(IOrviBizViewObserver *AListener) override { FBizViewListener = AListener; }
    void RemoveBizViewListener() override { FBizViewListener = nullptr; }
    IOrviBizViewObserver *BizViewListener() const { return FBizViewListener; }

    bool HasDelCmd() const { return FHasDelCmd; }
    void SetHasDelCmd(bool AValue) { FHasDelCmd = AValue; }

    // Tells the other pages that the shown record changed; nothing here.
    virtual void BroadcastFormUpdated() {}
    virtual QString GetCheckSaveHint();

protected:
    // Binds ABroadcaster to the view's page and full address.
    void InitViewBroadcaster(TOrviBizViewMsgBroadcaster &ABroadcaster);

private:
    IOrviBizViewObserver *FBizViewListener = nullptr;
    bool FHasDelCmd = false;
};
