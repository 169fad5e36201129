#pragma once
// Dialog views that carry the business page-service record, and the base of
// configuration views that report their changes.

#include "ApiView.h"
#include "OrviResourceRule.h"

#include <functional>
#include <memory>

class TOrviUpdateController;

class TOrviBizPageServiceView : public TApiView
{
    Q_OBJECT
public:
    // Placed in the centre of the desktop.
    explicit TOrviBizPageServiceView(QWidget *AOwner = nullptr);
    ~TOrviBizPageServiceView() override;

    virtual void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const;

protected:
    TOrviBizPageService FBizPageService;

private:
    std::unique_ptr<TOrviUpdateController> FUpdateCtrl;
};

class TOrviBizConfigView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    using TOrviBizPageServiceView::TOrviBizPageServiceView;

    // Fires OnChanged unless inside an update bracket.
    void SetIsChagned(bool AValue);
    bool IsChanged() const { return FIsChanged; }

    // Always fires.
    virtual void Changed();

    std::function<void(TOrviBizConfigView &ASender)> OnChanged;

protected:
    virtual void DoChanged();

private:
    bool FIsChanged = false;
};
