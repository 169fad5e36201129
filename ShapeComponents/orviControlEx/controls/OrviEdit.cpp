/*
 * Adds typed input, a hint and a mask to the label. A press at run time creates the input tool,
 * whose left click calls BeginInput; the context then sends the text back through the tool to
 * TakeInput. SetFocus takes the same path without a click by making the tool active itself. The
 * tool counts as completed whenever the scene is not inputing, and ending the tool also ends an
 * input still open.
 */
#include "OrviEdit.h"

#include "GxNewJitToolBases.h"
#include "GxShapeJson.h"

using plat::JsonPtr;

namespace OrviEditImpl {

constexpr TOrviColor White = 0xFFFFFFFF;

// Text drawn by the edit, whatever the label settings say.
TOrviTextStyle EditTextStyle(TOrviColor AColor)
{
    return {.Color = AColor, .Alignment = ovLeft, .VAlignment = lvaCenter, .WordWrap = TOrviWordWrap::Yes};
}

} // namespace OrviEditImpl

using namespace OrviEditImpl;

// The input of one edit: it lasts while the scene is inputing.
class TOrviEventEditJitTool : public TGxJitToolBase
{
public:
    explicit TOrviEventEditJitTool(TOrviEdit *AEdit) : TGxJitToolBase(AEdit), FEdit(AEdit) {}

    void LeftDown(TShiftState Shift, float X, float Y) override
    {
        TGxJitToolBase::LeftDown(Shift, X, Y);
        // Equality rather than a bit test: a left click with Ctrl or Shift held does not start the
        // input.
        if (Shift == Qt::LeftButton)
            FEdit->BeginInput();
    }
    void TextInput(const QString &AText) override { FEdit->TakeInput(AText); }
    void Terminate() override
    {
        // The input is ended before the base terminates the tool, while the context is still asked
        // for its status. Without an input in progress EndInput is not called.
        if (Inputing())
            Context()->EndInput();
        TGxJitToolBase::Terminate();
    }
    bool GetCompleted() override { return !Inputing(); }

private:
    // Without a context this is false, so the tool then reports itself completed.
    bool Inputing() { return Context() && (Context()->GetStatus() & ssInputing); }

    TOrviEdit *FEdit;
};

const TGxShapeClass &TOrviEdit::ClassRecord()
{
    static const TGxShapeClass record{"TOrviEdit", &TOrviLabel::ClassRecord(), &GxCreateShape<TOrviEdit>,
                                      &GxBareShape<TOrviEdit>};
    return record;
}

void TOrviEdit::InitDefault()
{
    TOrviLabel::InitDefault();
    // Set after the base's defaults, which would otherwise overwrite them.
    FAlignment = ovLeft;
    FColor = White;
}

// ---- settings

void TOrviEdit::SetHintText(const QString &AValue)
{
    if (AValue == FHintText)
        return;
    FHintText = AValue;
    if (FText.isEmpty())
        Invalidate();
}

void TOrviEdit::SetPasswordChar(const QString &AValue)
{
    if (AValue == FPasswordChar)
        return;
    FPasswordChar = AValue;
    Invalidate();
}

// ---- input

void TOrviEdit::CreatePressTool(TJitToolRef &ATool)
{
    // Outside run time the label chooses the tool, so a press there does not open an input.
    if (!IsRun()) {
        TOrviLabel::CreatePressTool(ATool);
        return;
    }
    // Cleared first so that a disabled edit leaves no tool behind from the caller's reference.
    ATool.reset();
    if (EffectiveEnabled())
        ATool = spNew<TOrviEventEditJitTool>(this);
}

void TOrviEdit::BeginInput()
{
    const TOrviBounds box = GetContentRect();
    // The box goes out in world coordinates, together with the unmasked text.
    if (box.Width >= 2 && box.Height >= 2 && GetGraphicContext())
        GetGraphicContext()->BeginInput(0, LocalToWorld(box), FText);
}

void TOrviEdit::TakeInput(const QString &AText)
{
    // Confirming an unchanged text raises no data change.
    if (AText == FText)
        return;
    SetText(AText);
    ValueChanged();
}

bool TOrviEdit::SetFocus()
{
    if (!EffectiveEnabled())
        return false;
    const TOrviBounds box = GetContentRect();
    // The context must also offer IGxCommandNotify to take an active tool. A missing context ends
    // the same way: the answer is true and nothing happens.
    auto *commands = dynamic_cast<IGxCommandNotify *>(GetGraphicContext());
    if (box.Width < 2 || box.Height < 2 || !commands)
        return true;
    // Read before the tool changes, so that both the decision and the answer rest on the selection
    // as the caller left it.
    const bool selected = GetSelected();
    commands->SetActiveTool(spNew<TOrviEventEditJitTool>(this).get());
    if (selected)
        BeginInput();
    return selected;
}

// ---- painting

void TOrviEdit::DrawText(TOrviCanvas *ACanvas, const QString &AText)
{
    // With the mask * the text abc shows as ***. The size counts UTF-16 units, so a character
    // stored as a surrogate pair takes two masks.
    const QString shown = FPasswordChar.isEmpty() ? AText : FPasswordChar.repeated(AText.size());
    TOrviLabel::DrawText(ACanvas, EditTextStyle(TextColor()), *GetDrawFont(), shown);
}

void TOrviEdit::DrawEmpty(TOrviCanvas *ACanvas)
{
    if (!FHintText.isEmpty())
        TOrviLabel::DrawText(ACanvas, EditTextStyle(SilverText), *GetDrawFont(), FHintText);
}

// ---- copies, JSON and properties

void TOrviEdit::Assign(TGxShape *ASource)
{
    TOrviLabel::Assign(ASource);
    // A source that is a plain label passes on only its label settings; hint and mask stay as they
    // were.
    if (auto *source = dynamic_cast<TOrviEdit *>(ASource); source && source != this) {
        FHintText = source->FHintText;
        FPasswordChar = source->FPasswordChar;
    }
}

void TOrviEdit::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviLabel::DoSaveToJson(AJson);
    if (!FHintText.isEmpty())
        AJson->SetString(QStringLiteral("hintText"), FHintText);
    if (!FPasswordChar.isEmpty())
        AJson->SetString(QStringLiteral("maskText"), FPasswordChar);
    if (FColor == 0)
        AJson->SetString(QStringLiteral("color"), GxShapeJson::AlphaColorToHtml(0));
}

void TOrviEdit::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviLabel::DoLoadFromJson(AJson);
    FHintText = AJson->GetString(QStringLiteral("hintText"));
    FPasswordChar = AJson->GetString(QStringLiteral("maskText"));
    FColor = GxShapeJson::HtmlToAlphaColor(AJson->GetString(QStringLiteral("color")), White);
}

void TOrviEdit::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviLabel::RegisterClass(AInfo);
    // The base registers first, since its property is the one removed. The alignment is of no use
    // here: EditTextStyle always draws at the left.
    AInfo->DelProperty(QStringLiteral("水平对齐"));
    AddClassProperty(AInfo, QStringLiteral("掩码"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("提示文本"), 1, false);
}

TOrviVariant TOrviEdit::GetPropertyValue(const QString &AName)
{
    if (AName == u"掩码")
        return TOrviVariant(FPasswordChar);
    if (AName == u"提示文本")
        return TOrviVariant(FHintText);
    return TOrviLabel::GetPropertyValue(AName);
}

void TOrviEdit::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    // The present mask is the fallback of the conversion, and SetPasswordChar ignores an equal
    // value.
    if (AName == u"掩码")
        SetPasswordChar(OrviVarToStr(AValue, FPasswordChar));
    else if (AName == u"提示文本")
        FHintText = OrviVarToStr(AValue, FHintText);
    else
        TOrviLabel::SetPropertyValue(AName, AValue);
}
