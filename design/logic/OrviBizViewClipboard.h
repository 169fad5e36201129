#pragma once
// The design clipboard: pieces of logic (client and business code blocks,
// cases, data sources, actions, cell styles) that designers copy between
// templates and between running clients. They travel under one private
// clipboard format, "OrviClipboardFormat" (a MIME type named as the shape
// clipboard names its own), as UTF-16LE text ending in a zero character.
// The text is a JSON envelope {"type": kind, "data": the piece's JSON as
// text}, so that a paste refuses a piece of another kind by name; writing
// replaces the whole clipboard.
//
// Any program may write the clipboard: an entry over 16 MiB reads as
// absent, reading stops at the first zero character (or at the end, when
// there is none) and an odd last byte is dropped. Content outlives the
// writer only while it runs or a clipboard manager keeps it. Main thread
// only (the clipboard belongs to it).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class IOrviBizTemplate;
class TOrviBizCodeBlock;
class TOrviCellStyleDefine;
class TOrviClientCodeBlock;
class TOrviCodeAction;
class TOrviCodeCase;
class TOrviDataSrcManager;

// The clipboard's own entry, as text.
class TOrviInnerClipboard
{
public:
    TOrviInnerClipboard() = delete;

    // The format as a MIME type.
    static const QString FInnerFormat;

    static void SetData(const QString &AText);
    // Empty when the clipboard holds no entry of the format.
    static QString GetData();

    // The bytes of an entry: the text in UTF-16LE, then a zero character.
    static QByteArray EncodeEntry(const QString &AText);
    // The text of an entry's bytes, read as the opening comment says.
    static QString DecodeEntry(const QByteArray &ABytes);
};

// The envelope.
class TOrviClipboard
{
public:
    TOrviClipboard() = delete;

    static void SetData(const QString &AType, const QString &AData);
    // True, with the envelope's "data", when the entry is an envelope of
    // exactly that type; false for no entry, text that is no JSON object
    // and another type.
    static bool GetData(const QString &AType, QString &AData);
};

// The pieces. A load that finds no piece of its kind shows "复制信息中不存在
// [<kind>]", one whose piece cannot be read "加载[<kind>]对象时出现错误，请检
// 查之后重新复制再粘帖" (both captioned "提示"), and answers false; its target
// is then unchanged unless the piece's reader failed part-way.
class TOrviBizViewClipboard
{
public:
    TOrviBizViewClipboard() = delete;

    // Nothing without a block.
    static void SaveClientCodeBlock(const TOrviClientCodeBlock *ACodeBlock);
    // A new block, bound to ABizTemplate, of the class its
    // "codeTemplateType" names; none (false, no message) for another word.
    static bool LoadClientCodeBlock(IOrviBizTemplate *ABizTemplate, std::unique_ptr<TOrviClientCodeBlock> &ACodeBlock);
    static void SaveBizCodeBlock(const TOrviBizCodeBlock &ACodeBlock);
    static bool LoadBizCodeBlock(TOrviBizCodeBlock &ACodeBlock);
    static void SaveBizCase(const TOrviCodeCase &ACodeCas);
    static bool LoadBizCase(TOrviCodeCase &ACodeCas);
    static void SaveDataSrc(const TOrviDataSrcManager &ADataSrc);
    static bool LoadDataSrc(TOrviDataSrcManager &ADataSrc);
    static void SaveBizAction(const TOrviCodeAction &aAction);
    static bool LoadBizAction(TOrviCodeAction &aAction);
    static void SaveCellStyle(const TOrviCellStyleDefine &AStyle);
    static bool LoadCellStyle(TOrviCellStyleDefine &AStyle);
};
