#pragma once
// Plain named windows for the docking tests, one kind keeping the layout's
// colour and padding keys, and a unit form list that finds them by name.

#include "OrviDockIntf.h"
#include "OrviPageContainerIntf.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace docktest {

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

// Owns its views: a dock site that views were docked into must outlive it.
class TUnitForms : public IOrviUnitDockFormList
{
public:
    template <typename TView = QWidget>
    TView *Add(const QString &AName)
    {
        auto view = std::make_unique<TView>();
        view->setObjectName(AName);
        TView *result = view.get();
        FViews.push_back(std::move(view));
        return result;
    }
    void Remove(const QString &AName)
    {
        std::erase_if(FViews, [&](const auto &AView) { return AView->objectName() == AName; });
    }
    QWidget *FindUnitDockForm(const QString &AFormName) override
    {
        for (const auto &view : FViews)
            if (view && view->objectName() == AFormName)
                return view.get();
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<QWidget>> FViews;
};

} // namespace docktest
