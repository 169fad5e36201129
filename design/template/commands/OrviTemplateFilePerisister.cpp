#include "OrviTemplateFilePerisister.h"

#include "GxCustomGrid.h"
#include "OrviCipher.h"
#include "OrviException.h"
#include "OrviPath.h"
#include "OrviUserTemplate.h"
#include "spOnlyReadStream.h"

#include <IniFile.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <cstdint>

namespace {

const QString TemplateFileMagic = QStringLiteral("orvi");
const QString TemplateFileType = QStringLiteral("form");
constexpr std::uint16_t TemplateFileVersion = 1;

const QString HeaderError = QStringLiteral("文件头不正确, 请检查文件是否被损坏!");
const QString TypeError = QStringLiteral("模板类型不正确, 请检查文件是否被损坏或者不正确!");

QByteArray TemplateFileUtf16(const QString &AText)
{
    QByteArray bytes(AText.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < AText.size(); ++i)
        qToLittleEndian<char16_t>(AText[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

template <class T>
QByteArray TemplateFileNumber(T AValue)
{
    QByteArray bytes(sizeof(T), Qt::Uninitialized);
    qToLittleEndian<T>(AValue, bytes.data());
    return bytes;
}

QByteArray SavedGridStream(TGxCustomGrid &AGrid)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    AGrid.SaveToStream(stream, true);
    return stream.data();
}

void LoadGridStream(TGxCustomGrid &AGrid, const QByteArray &AStream)
{
    QBuffer stream;
    stream.setData(AStream);
    stream.open(QIODevice::ReadOnly);
    AGrid.LoadFromStream(stream, false);
}

// The file's fields in order; reading past its end raises the file layer's
// short-read error.
class TTemplateFileReader
{
public:
    explicit TTemplateFileReader(const QString &AFileName) : FFile(AFileName)
    {
        if (!FFile.open(QIODevice::ReadOnly))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, FFile.errorString()));
    }

    void CheckHeader()
    {
        if (Text(8) != TemplateFileMagic)
            throw EOrviException(HeaderError);
        Number<std::uint16_t>(); // the version is never checked
        const std::uint16_t typeLength = Number<std::uint16_t>();
        if (typeLength != 8 || Text(8) != TemplateFileType)
            throw EOrviException(TypeError);
    }
    QString ReadTemplateText()
    {
        return Text(TemplateLength());
    }
    void SkipTemplate()
    {
        const qint64 length = TemplateLength();
        FFile.seek(FFile.pos() + length);
    }
    QByteArray ReadStyle() { return Bytes(SectionLength()); }

private:
    qint64 TemplateLength()
    {
        const qint64 length = SectionLength();
        if (length % 2 != 0)
            throw EOrviException(HeaderError);
        return length;
    }
    // Negative or beyond the bytes left: the file ends before it.
    qint64 SectionLength()
    {
        const auto length = Number<std::int64_t>();
        if (length < 0 || length > FFile.size() - FFile.pos())
            throw EReadError();
        return length;
    }
    template <class T>
    T Number()
    {
        return qFromLittleEndian<T>(Bytes(sizeof(T)).constData());
    }
    QByteArray Bytes(qint64 ACount)
    {
        if (ACount > FFile.size() - FFile.pos())
            throw EReadError();
        QByteArray bytes = FFile.read(ACount);
        if (bytes.size() != ACount)
            throw EReadError();
        return bytes;
    }
    QString Text(qint64 AByteCount)
    {
        const QByteArray bytes = Bytes(AByteCount);
        QString text(bytes.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<char16_t>(bytes.constData() + 2 * i));
        return text;
    }

    QFile FFile;
};

QString DecipheredTemplate(const QString &ACipherText)
{
    return TOrviCipher::LocalDESDecrypt(ACipherText, TOrviTemplateFilePerisister::TemplateFileKey());
}

} // namespace

QString TOrviTemplateFilePerisister::TemplateFileKey()
{
    return plat::TIniFile(TOrviPath::GetPathObj().GetAllUsersServiceConf())
        .ReadString(QStringLiteral("Settings"), QStringLiteral("TemplateFileKey"), QStringLiteral("QmTepoKvad47"));
}

void TOrviTemplateFilePerisister::SaveTemplate(const QString &ASaveFile, const TOrviUserTemplate *ATemplate,
                                               TGxCustomGrid &AStyleFile)
{
    if (!ATemplate)
        throw EOrviException(QStringLiteral("模板对象为空"));
    const QByteArray templ =
        TemplateFileUtf16(TOrviCipher::LocalDESEncrpt(ATemplate->SaveToJsonStr(), TemplateFileKey()));
    const QByteArray style = SavedGridStream(AStyleFile);
    QFile file(ASaveFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(ASaveFile, file.errorString()));
    const QByteArray bytes = TemplateFileUtf16(TemplateFileMagic) + TemplateFileNumber(TemplateFileVersion) +
                             TemplateFileNumber<std::uint16_t>(8) + TemplateFileUtf16(TemplateFileType) +
                             TemplateFileNumber<std::int64_t>(templ.size()) + templ +
                             TemplateFileNumber<std::int64_t>(style.size()) + style;
    if (file.write(bytes) != bytes.size())
        throw EWriteError();
}

void TOrviTemplateFilePerisister::LoadTemplate(const QString &ALoadFile, TOrviUserTemplate &ATemplate,
                                               TGxCustomGrid &AStyleFile)
{
    TTemplateFileReader reader(ALoadFile);
    reader.CheckHeader();
    const QString cipherText = reader.ReadTemplateText();
    const QByteArray style = reader.ReadStyle();
    const QString document = DecipheredTemplate(cipherText);
    TOrviUserTemplate checked;
    checked.ReadFromJsonStr(document);
    const QByteArray before = SavedGridStream(AStyleFile);
    try {
        LoadGridStream(AStyleFile, style);
    } catch (...) {
        LoadGridStream(AStyleFile, before);
        throw;
    }
    ATemplate.ReadFromJsonStr(document);
}

void TOrviTemplateFilePerisister::LoadTemplateDefine(const QString &ALoadFile, TOrviUserTemplate &ATemplate)
{
    TTemplateFileReader reader(ALoadFile);
    reader.CheckHeader();
    ATemplate.ReadFromJsonStr(DecipheredTemplate(reader.ReadTemplateText()));
}

void TOrviTemplateFilePerisister::LoadStyle(const QString &ALoadFile, TGxCustomGrid &AStyleFile)
{
    TTemplateFileReader reader(ALoadFile);
    reader.CheckHeader();
    reader.SkipTemplate();
    LoadGridStream(AStyleFile, reader.ReadStyle());
}
