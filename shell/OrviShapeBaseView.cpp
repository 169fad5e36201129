#include "OrviShapeBaseView.h"

#include "FileLog.h"
#include "OrviCustomControl.h"
#include "OrviDrawPanel.h"
#include "OrviEventRepeater.h"

#include <Screen.h>

#include <QtWidgets/QVBoxLayout>

namespace {

GxNewShapeIntfs::IShape *FindShapeIn(GxNewShapeIntfs::IShape &AShape, const QString &AName)
{
    for (int index = 0; index < AShape.GetCount(); ++index) {
        GxNewShapeIntfs::IShape *child = AShape.GetChild(index).get();
        if (!child)
            continue;
        if (child->GetName() == AName)
            return child;
        if (GxNewShapeIntfs::IShape *found = FindShapeIn(*child, AName))
            return found;
    }
    return nullptr;
}

} // namespace

TOrviShapeBaseView::TOrviShapeBaseView(QWidget *AOwner)
    : TOrviLocalForm(AOwner), FEventRepeater(std::make_unique<TOrviEventRepeater>()),
      FDrawPanel(std::make_unique<TOrviDrawPanel>(this))
{
    FDrawPanel->SetStatus(ssRun);
    FShapeManager = FDrawPanel->ShapeManager();
    FEventRepeater->OnEvent = [this](IOrviUIControl *ASender, const QString &AEventName) {
        ControlEvent(ASender, AEventName);
    };
    FDrawPanel->show();
}

TOrviShapeBaseView::~TOrviShapeBaseView() = default;

void TOrviShapeBaseView::AfterInitialize(OrviShapeControl::TOrviShapeControl &) {}

void TOrviShapeBaseView::BindControl(IOrviUIControl &AControl)
{
    AControl.SetEventRepeater(FEventRepeater.get());
}

void TOrviShapeBaseView::ControlEvent(IOrviUIControl *, const QString &) {}

void TOrviShapeBaseView::InitializeStyle(const QString &AStyleData)
{
    WriteLog(QStringLiteral("InitializeStyle"), TLogLevel::Info);
    FDrawPanel->SetAsJson(AStyleData.isEmpty() ? DefaultDocument() : AStyleData);
    WriteLog(QStringLiteral("FDrawPanel.AsJsoned"), TLogLevel::Info);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(FDrawPanel->Color()));
    setPalette(palette);
    WriteLog(QStringLiteral("SetColor"), TLogLevel::Info);
    AfterInitialize(*FDrawPanel->ShapeControl());
    WriteLog(QStringLiteral("InitializedPage"), TLogLevel::Info);
    BindControls(*FShapeManager);
    if (!layout()) {
        auto *fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(FDrawPanel.get());
    }
    WriteLog(QStringLiteral("FDrawPanel.Align"), TLogLevel::Info);
    FShapeManager->Invalidate();
    WriteLog(QStringLiteral("FShapeManager.Invalidate"), TLogLevel::Info);
}

void TOrviShapeBaseView::BindControls(GxNewShapeIntfs::IShape &AShape)
{
    for (int index = 0; index < AShape.GetCount(); ++index) {
        GxNewShapeIntfs::IShape *child = AShape.GetChild(index).get();
        if (!child)
            continue;
        if (auto *control = dynamic_cast<TOrviCustomControl *>(child))
            BindControl(*control);
        BindControls(*child);
    }
}

GxNewShapeIntfs::IShape *TOrviShapeBaseView::FindShape(const QString &AName) const
{
    return FindShapeIn(*FShapeManager, AName);
}
