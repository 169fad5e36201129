// fuzz-libraries: controls
//
// Reads the input as control JSON into a test container with children, in
// design status and in run status as a document load reads it, lays the
// container out and writes the controls back. Nothing may raise, crash or
// meet undefined behaviour, whatever sizes, distances, pictures and papers
// the text holds. There is no printer, as on a machine without one.

#include "../ShapeComponents/orviControlEx/controls/tests/InteractiveControlKit.h"
#include "CurrentPrinter.h"

#include <cstdint>

namespace {

void LoadInto(TGxSceneStatus AStatus, const QString &AText)
{
    controltest::TTestDocument doc(AStatus);
    auto *panel = doc.Add<controltest::TTestPanel>(nullptr, 400, 300);
    doc.Add<controltest::TTestLeaf>(panel, 40, 20)->SetAlign(alsLeft);
    doc.Add<controltest::TTestField>(panel, 40, 20)->SetAlign(alsAuto);
    TOrviCustomControl *loaded = doc.Load(AText, panel);
    panel->SetAutoSize(true, true);
    panel->Realign();
    (void)panel->GetAsJson();
    if (loaded) {
        (void)loaded->CtlWidth();
        (void)loaded->DistanceText(aaRight);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static const bool noPrinter = [] {
        plat::CurrentPrinter::SelectNone();
        interactivetest::RegisterInteractiveControls();
        return true;
    }();
    (void)noPrinter;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    LoadInto(ssDesign, text);
    LoadInto(ssRun, text);
    return 0;
}
