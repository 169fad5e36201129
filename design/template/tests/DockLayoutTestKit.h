#pragma once
// Plain named windows for the docking tests, one kind keeping the layout's
// colour and padding keys, a unit form list that finds them by name and an
// observer that records what it is told.

#include "OrviDockIntf.h"
#include "OrviPageContainerIntf.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <QtCore/QPointer>
#include <vector>

namespace docktest {

inline plat::JsonPtr Json(const char *AText)
{
    return plat::TJsonNode::Parse(QString::fromUtf8(AText));
}

// A unit view that writes and reads "bgColor" and "padding".
class TAlignedView : public QWidget, public IOrviLayoutAlign
{
public:
    void SetBgColor(plat::TColor AValue) override { BgColor = AValue; }
    plat::TColor GetBgColor() const override { return BgColor; }
    void SetPaddingLeft(int AValue) override { Padding.setLeft(AValue); }
    void SetPaddingTop(int AValue) override { Padding.setTop(AValue); }
    void SetPaddingRight(int AValue) override { Padding.setRight(AValue); }
    void SetPaddingBottom(int AValue) override { Padding.setBottom(AValue); }
    int GetPaddingLeft() const override { return Padding.left(); }
    int GetPaddingTop() const override { return Padding.top(); }
    int GetPaddingRight() const override { return Padding.right(); }
    int GetPaddingBottom() const override { return Padding.bottom(); }
    void SaveAlignInfoToJson(const plat::JsonPtr &AJson) const override
    {
        AJson->SetInteger(QStringLiteral("bgColor"), BgColor);
    }
    void LoadAlignInfoFromJson(const plat::JsonPtr &AJson) override
    {
        BgColor = plat::TColor(AJson->GetInteger(QStringLiteral("bgColor")));
    }

    plat::TColor BgColor = 0;
    QMargins Padding;
};

// An observer that records activations and dockings; RunTime answers IsRunTime.
class TObserver : public IOrviFormDockObserver
{
public:
    void ViewHidden(QWidget *) override {}
    bool CanCloseView(QWidget *) override { return true; }
    void ViewClosed(QWidget *) override {}
    void ViewActivated(QWidget *AView) override { Activated.push_back(AView); }
    void ViewDeactivated(QWidget *) override {}
    void ViewDocked(QWidget *AView) override { Docked.push_back(AView); }
    void ViewCaptionChanged(QWidget *) override {}
    bool IsRunTime() override { return RunTime; }

    std::vector<QWidget *> Activated;
    std::vector<QWidget *> Docked;
    bool RunTime = false;
};

// Owns its views until a site they were docked into frees them first.
class TUnitForms : public IOrviUnitDockFormList
{
public:
    TUnitForms() = default;
    ~TUnitForms() override { qDeleteAll(FViews); }
    TUnitForms(const TUnitForms &) = delete;
    TUnitForms &operator=(const TUnitForms &) = delete;

    template <typename TView = QWidget>
    TView *Add(const QString &AName)
    {
        auto *view = new TView;
        view->setObjectName(AName);
        FViews.push_back(view);
        return view;
    }
    void Remove(const QString &AName)
    {
        for (QPointer<QWidget> &view : FViews)
            if (view && view->objectName() == AName)
                delete view.data();
    }
    QWidget *FindUnitDockForm(const QString &AFormName) override
    {
        for (const auto &view : FViews)
            if (view && view->objectName() == AFormName)
                return view;
        return nullptr;
    }
    IOrviFormDockObserver *GetDockObserver() override { return Observer; }

    IOrviFormDockObserver *Observer = nullptr;

private:
    std::vector<QPointer<QWidget>> FViews;
};

} // namespace docktest
