// fuzz-libraries: client
//
// Puts the input on the clipboard as the bytes of a design clipboard entry,
// as any other program may, and pastes it as a client code block, a case
// and a cell style, writing what was built. Refusals (their messages are
// answered at once) are fine; crashes and hangs are not.

#include "FuzzApplication.h"
#include "LogicRegistration.h"
#include "OrviBizCodeBlock.h"
#include "OrviBizViewClipboard.h"
#include "OrviCellStyleDefine.h"
#include "OrviClientCodeBlock.h"
#include "OrviModalForm.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtWidgets/QDialog>

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static const bool ready = [] {
        FuzzApplication();
        RegisterLogic();
        SetShowModalForm([](QDialog &) { return 1; });
        return true;
    }();
    (void)ready;
    auto data = std::make_unique<QMimeData>();
    data->setData(TOrviInnerClipboard::FInnerFormat,
                  QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    QGuiApplication::clipboard()->setMimeData(data.release());
    std::unique_ptr<TOrviClientCodeBlock> block;
    if (TOrviBizViewClipboard::LoadClientCodeBlock(nullptr, block))
        (void)block->SaveToJson();
    TOrviCodeCase codeCase;
    if (TOrviBizViewClipboard::LoadBizCase(codeCase))
        (void)codeCase.SaveToJson();
    TOrviCellStyleDefine style;
    if (TOrviBizViewClipboard::LoadCellStyle(style))
        (void)style.SaveToJson();
    return 0;
}
