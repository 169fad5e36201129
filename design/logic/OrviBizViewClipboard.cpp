/*
 * Carries one piece of design logic at a time through the system clipboard. A save turns the piece
 * into JSON text, wraps it in an envelope that names its kind, and writes the envelope as encoded
 * bytes; a load runs the same layers backwards and stops at the first that does not fit. LoadPiece
 * is where failures of entry, kind or content become a message and a false answer. No state is
 * kept between calls, so the clipboard itself is the only link between a save and a load.
 */
#include "OrviBizViewClipboard.h"

#include "OrviBizCodeBlock.h"
#include "OrviCellStyleDefine.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientFormula.h"
#include "OrviException.h"
#include "OrviMessageLayer.h"
#include "OrviSrcObjectFinder.h"

#include "JsonNode.h"

#include <QtCore/QMimeData>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <exception>
#include <functional>

namespace OrviBizViewClipboardP {

// Measured on the encoded bytes, before any decoding: 16 * 1024 * 1024 = 16777216 bytes, or about
// 8 million UTF-16 units. An entry of exactly this size is still read.
constexpr qsizetype MaxEntryBytes = 16 * 1024 * 1024;

// A kind of piece: its envelope type and its name in messages.
struct TPieceKind
{
    const char16_t *Type;
    const char16_t *Name;
};

// The save and the load of a piece share one of these constants. The type word is compared exactly
// on a paste, so changing it makes entries written under the old word count as missing; the second
// text appears only in messages.
constexpr TPieceKind ClientCodeBlockKind{u"clientCodeBlock", u"公式"};
constexpr TPieceKind BizCodeBlockKind{u"bizCodeBlock", u"代码块"};
constexpr TPieceKind BizCaseKind{u"bizCase", u"情况"};
constexpr TPieceKind DataSrcKind{u"bizDataSrc", u"数据源"};
constexpr TPieceKind BizActionKind{u"bizAction", u"表单新建[编辑，删除]动作"};
constexpr TPieceKind CellStyleKind{u"cellStyle", u"cellStyle"};

void SavePiece(const TPieceKind &AKind, const plat::JsonPtr &APiece)
{
    TOrviClipboard::SetData(QString::fromUtf16(AKind.Type), APiece->AsJson());
}

// The piece's document; raises for text that is no JSON, which the readers
// would take as no piece at all.
plat::JsonPtr PieceJson(const QString &AData)
{
    plat::JsonPtr result = plat::TJsonNode::Parse(AData);
    if (!result)
        RaiseOrviError(QStringLiteral("Invalid JSON"));
    return result;
}

// The one load routine: ARead takes the piece's data text and may raise.
bool LoadPiece(const TPieceKind &AKind, const std::function<void(const QString &AData)> &ARead)
{
    const QString name = QString::fromUtf16(AKind.Name);
    QString data;
    if (!TOrviClipboard::GetData(QString::fromUtf16(AKind.Type), data)) {
        ShowHintMsg(QStringLiteral("复制信息中不存在[%1]").arg(name), QStringLiteral("提示"));
        return false;
    }
    // A reader may raise at any depth; each std::exception ends here as the load message, so
    // callers only need to test the answer. Exceptions of other types pass through.
    try {
        ARead(data);
    } catch (const std::exception &) {
        ShowHintMsg(QStringLiteral("加载[%1]对象时出现错误，请检查之后重新复制再粘帖").arg(name),
                    QStringLiteral("提示"));
        return false;
    }
    return true;
}

// The load routine for a piece read from its JSON document.
template <class TPiece>
bool LoadJsonPiece(const TPieceKind &AKind, TPiece &APiece)
{
    // PieceJson is called inside the lambda so that bad JSON raises within LoadPiece's try block.
    // The piece is read in place: a caller that needs the old state after a failed read has to
    // keep its own copy.
    return LoadPiece(AKind, [&](const QString &AData) { APiece.ReadFromJson(PieceJson(AData)); });
}

} // namespace OrviBizViewClipboardP

// ---- the entry

const QString TOrviInnerClipboard::FInnerFormat =
    QStringLiteral(R"(application/x-qt-windows-mime;value="OrviClipboardFormat")");

void TOrviInnerClipboard::SetData(const QString &AText)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(FInnerFormat, EncodeEntry(AText));
    // The clipboard takes ownership of the mime data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

QString TOrviInnerClipboard::GetData()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Qt may answer null when the clipboard cannot be read, so the pointer is tested before the
    // format.
    if (!data || !data->hasFormat(FInnerFormat))
        return {};
    return DecodeEntry(data->data(FInnerFormat));
}

QByteArray TOrviInnerClipboard::EncodeEntry(const QString &AText)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    QByteArray result = encoder(AText);
    // The encoder writes no byte order mark and no end mark. The text AB becomes 41 00 42 00, and
    // this adds 00 00, six bytes in all.
    result.append(2, '\0');
    return result;
}

QString TOrviInnerClipboard::DecodeEntry(const QByteArray &ABytes)
{
    if (ABytes.size() > OrviBizViewClipboardP::MaxEntryBytes)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf16LE);
    // Rounds down to whole UTF-16 units: of 7 bytes the first 6 are decoded. Without it the
    // decoder would be left with half a character.
    QString result = decoder(QByteArrayView(ABytes).first(ABytes.size() / 2 * 2));
    const qsizetype end = result.indexOf(QChar(0));
    if (end >= 0)
        result.truncate(end);
    return result;
}

// ---- the envelope

void TOrviClipboard::SetData(const QString &AType, const QString &AData)
{
    const plat::JsonPtr envelope = plat::TJsonNode::Object();
    envelope->SetString(QStringLiteral("type"), AType);
    envelope->SetString(QStringLiteral("data"), AData);
    TOrviInnerClipboard::SetData(envelope->AsJson());
}

bool TOrviClipboard::GetData(const QString &AType, QString &AData)
{
    const QString text = TOrviInnerClipboard::GetData();
    const plat::JsonPtr envelope = text.isEmpty() ? nullptr : plat::TJsonNode::Parse(text);
    // The kind is tested before the type is read, because valid JSON may also be an array or a
    // plain value. AData is written only after all tests have passed.
    if (!envelope || !envelope->IsKind(plat::TJsonKind::Object) ||
        envelope->GetString(QStringLiteral("type")) != AType)
        return false;
    AData = envelope->GetString(QStringLiteral("data"));
    return true;
}

// ---- the pieces

void TOrviBizViewClipboard::SaveClientCodeBlock(const TOrviClientCodeBlock *ACodeBlock)
{
    // Without a block the clipboard keeps what it held.
    if (ACodeBlock)
        OrviBizViewClipboardP::SavePiece(OrviBizViewClipboardP::ClientCodeBlockKind, ACodeBlock->SaveToJson());
}

bool TOrviBizViewClipboard::LoadClientCodeBlock(IOrviBizTemplate *ABizTemplate,
                                                std::unique_ptr<TOrviClientCodeBlock> &ACodeBlock)
{
    QString text;
    const auto keep = [&](const QString &AData) { text = AData; };
    if (!OrviBizViewClipboardP::LoadPiece(OrviBizViewClipboardP::ClientCodeBlockKind, keep))
        return false;
    // The block is built after LoadPiece has returned, since its class depends on the text.
    // LoadPiece here only copies the text, so its load message does not cover a failure to build.
    return TOrviClientFormula::BuildCodeBlock(text, ABizTemplate, ACodeBlock);
}

void TOrviBizViewClipboard::SaveBizCodeBlock(const TOrviBizCodeBlock &ACodeBlock)
{
    OrviBizViewClipboardP::SavePiece(OrviBizViewClipboardP::BizCodeBlockKind, ACodeBlock.SaveToJson());
}

bool TOrviBizViewClipboard::LoadBizCodeBlock(TOrviBizCodeBlock &ACodeBlock)
{
    return OrviBizViewClipboardP::LoadJsonPiece(OrviBizViewClipboardP::BizCodeBlockKind, ACodeBlock);
}

void TOrviBizViewClipboard::SaveBizCase(const TOrviCodeCase &ACodeCas)
{
    OrviBizViewClipboardP::SavePiece(OrviBizViewClipboardP::BizCaseKind, ACodeCas.SaveToJson());
}

bool TOrviBizViewClipboard::LoadBizCase(TOrviCodeCase &ACodeCas)
{
    return OrviBizViewClipboardP::LoadJsonPiece(OrviBizViewClipboardP::BizCaseKind, ACodeCas);
}

void TOrviBizViewClipboard::SaveDataSrc(const TOrviDataSrcManager &ADataSrc)
{
    OrviBizViewClipboardP::SavePiece(OrviBizViewClipboardP::DataSrcKind, ADataSrc.SaveToJson());
}

bool TOrviBizViewClipboard::LoadDataSrc(TOrviDataSrcManager &ADataSrc)
{
    return OrviBizViewClipboardP::LoadJsonPiece(OrviBizViewClipboardP::DataSrcKind, ADataSrc);
}

void TOrviBizViewClipboard::SaveBizAction(const TOrviCodeAction &aAction)
{
    OrviBizViewClipboardP::SavePiece(OrviBizViewClipboardP::BizActionKind, aAction.SaveToJson());
}

bool TOrviBizViewClipboard::LoadBizAction(TOrviCodeAction &aAction)
{
    return OrviBizViewClipboardP::LoadJsonPiece(OrviBizViewClipboardP::BizActionKind, aAction);
}

void TOrviBizViewClipboard::SaveCellStyle(const TOrviCellStyleDefine &AStyle)
{
    OrviBizViewClipboardP::SavePiece(OrviBizViewClipboardP::CellStyleKind, AStyle.SaveToJson());
}

bool TOrviBizViewClipboard::LoadCellStyle(TOrviCellStyleDefine &AStyle)
{
    return OrviBizViewClipboardP::LoadJsonPiece(OrviBizViewClipboardP::CellStyleKind, AStyle);
}
