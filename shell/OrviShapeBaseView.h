#pragma once
// A local page that shows a shape document on a draw panel. The document
// comes from InitializeStyle's text, else from DefaultDocument; every
// control of it sends its events to the view's event repeater.

#include "OrviLocalForm.h"

#include <spInterface.h>

#include <memory>

class IOrviUIControl;
class TOrviDrawPanel;
class TOrviEventRepeater;

namespace GxNewShapeIntfs {
class IShape;
class IShapeManager;
}
namespace OrviShapeControl {
class TOrviShapeControl;
}

class TOrviShapeBaseView : public TOrviLocalForm
{
    Q_OBJECT
public:
    explicit TOrviShapeBaseView(QWidget *AOwner);
    ~TOrviShapeBaseView() override;

    void InitializeStyle(const QString &AStyleData);

    TOrviDrawPanel &DrawPanel() const { return *FDrawPanel; }
    // The shape of that name anywhere in the document; none when absent.
    GxNewShapeIntfs::IShape *FindShape(const QString &AName) const;

protected:
    virtual QString DefaultDocument() const = 0;
    virtual void AfterInitialize(OrviShapeControl::TOrviShapeControl &AShapeControl);
    virtual void BindControl(IOrviUIControl &AControl);
    virtual void ControlEvent(IOrviUIControl *ASender, const QString &AEventName);

private:
    void BindControls(GxNewShapeIntfs::IShape &AShape);

    // Declared so that the shapes go before the panel and the panel before
    // the repeater, which the controls hold without counting.
    std::unique_ptr<TOrviEventRepeater> FEventRepeater;
    std::unique_ptr<TOrviDrawPanel> FDrawPanel;
    TspRef<GxNewShapeIntfs::IShapeManager> FShapeManager;
};
