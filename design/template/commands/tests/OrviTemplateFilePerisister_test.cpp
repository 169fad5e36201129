#include "OrviTemplateFilePerisister.h"

#include <gtest/gtest.h>

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "OrviException.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "../../../../model/services/tests/TemplateFixture.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QtEndian>

#include <cstdint>
#include <memory>

namespace {

constexpr qsizetype TemplateLengthPos = 20;

QByteArray GridBytes(TGxCustomGrid &AGrid)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    AGrid.SaveToStream(stream, true);
    return stream.data();
}

QString TemplateJson(const TOrviUserTemplate &ATemplate)
{
    return ATemplate.SaveToJson()->AsJson();
}

// The hexadecimal cipher text as the peer's own DES computes it.
QString PeerCipherHex(const QByteArray &APlain, const QByteArray &AKey)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys; sys.path.insert(0, sys.argv[1]); import des; "
                                 "print(des.encrypt_ecb(sys.stdin.buffer.read(), sys.argv[2].encode()).hex().upper())"),
                  QDir(quilltest::SourceDir()).filePath(QStringLiteral("testing")), QString::fromLatin1(AKey)});
    python.write(APlain);
    python.closeWriteChannel();
    python.waitForFinished(60000);
    return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
}

class TOrviTemplateFilePerisisterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FileName = quilltest::MakeTempDir(QStringLiteral("templatefile")) + QStringLiteral("sales.qgt");
        Grid.SetColCount(6);
        Grid.SetRowCount(5);
        Grid.SetFixedColCount(1);
        Grid.SetFixedRowCount(1);
        Grid.GetCells(0, 0).SetText(QStringLiteral("角"));
        Grid.GetCells(2, 1).SetText(QStringLiteral("客户"));
        Grid.GetCells(3, 2).SetText(QStringLiteral("12.5"));
    }

    QByteArray Saved()
    {
        TOrviTemplateFilePerisister::SaveTemplate(FileName, Template.get(), Grid);
        return quilltest::ReadFileBytes(FileName);
    }
    void Write(const QByteArray &ABytes) const { quilltest::WriteFileBytes(FileName, ABytes); }
    static std::int64_t TemplateLength(const QByteArray &AFile)
    {
        return qFromLittleEndian<std::int64_t>(AFile.constData() + TemplateLengthPos);
    }
    // The file with its template section replaced by bytes of the same length.
    static QByteArray WithTemplateSection(QByteArray AFile, char AFill)
    {
        const std::int64_t length = TemplateLength(AFile);
        AFile.replace(TemplateLengthPos + 8, length, QByteArray(length, AFill));
        return AFile;
    }

    QString FileName;
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TVornDataGrid Grid;
};

TEST_F(TOrviTemplateFilePerisisterTest, the_file_starts_with_its_magic_version_and_type)
{
    const QByteArray file = Saved();

    EXPECT_EQ(file.left(20), QByteArray::fromHex("6F00720076006900" "0100" "0800" "66006F0072006D00"));
}

TEST_F(TOrviTemplateFilePerisisterTest, the_template_section_is_the_peer_des_cipher_of_the_json_text)
{
    const QByteArray file = Saved();
    const std::int64_t length = TemplateLength(file);
    const QByteArray section = file.mid(TemplateLengthPos + 8, length);
    QString hex;
    for (qsizetype i = 0; i < section.size(); i += 2)
        hex += QChar(qFromLittleEndian<char16_t>(section.constData() + i));

    EXPECT_EQ(hex, PeerCipherHex(Template->SaveToJsonStr().toLatin1(), "QmTepoKv"));
    EXPECT_EQ(length, 2 * hex.size());
    EXPECT_EQ(qFromLittleEndian<std::int64_t>(file.constData() + TemplateLengthPos + 8 + length),
              file.size() - (TemplateLengthPos + 8 + length + 8));
}

TEST_F(TOrviTemplateFilePerisisterTest, a_written_file_reads_back_into_an_equal_template_and_grid)
{
    Saved();
    TOrviUserTemplate read;
    TVornDataGrid grid;

    TOrviTemplateFilePerisister::LoadTemplate(FileName, read, grid);

    EXPECT_EQ(TemplateJson(read), TemplateJson(*Template));
    EXPECT_EQ(GridBytes(grid), GridBytes(Grid));
    EXPECT_EQ(grid.GetCells(0, 0).GetText(), QStringLiteral("角"));
}

TEST_F(TOrviTemplateFilePerisisterTest, any_version_and_bytes_after_the_style_are_read_alike)
{
    QByteArray file = Saved();
    file[8] = 7;
    Write(file + "trailing bytes");
    TOrviUserTemplate read;
    TVornDataGrid grid;

    TOrviTemplateFilePerisister::LoadTemplate(FileName, read, grid);

    EXPECT_EQ(TemplateJson(read), TemplateJson(*Template));
    EXPECT_EQ(GridBytes(grid), GridBytes(Grid));
}

TEST_F(TOrviTemplateFilePerisisterTest, a_wrong_header_or_type_is_refused)
{
    const QString header = QStringLiteral("文件头不正确, 请检查文件是否被损坏!");
    const QString type = QStringLiteral("模板类型不正确, 请检查文件是否被损坏或者不正确!");
    struct TCase
    {
        const char *Name;
        qsizetype Pos;
        QByteArray Bytes;
        QString Message;
    };
    const QByteArray saved = Saved();
    for (const TCase &c : {TCase{"ORVI", 0, QByteArray("O\0R\0V\0I\0", 8), header},
                           TCase{"Form", 12, QByteArray("F\0o\0r\0m\0", 8), type},
                           TCase{"type length 6", 10, QByteArray("\x06\0", 2), type},
                           TCase{"odd template length", TemplateLengthPos, QByteArray("\x01", 1), header}}) {
        SCOPED_TRACE(c.Name);
        QByteArray file = saved;
        Write(file.replace(c.Pos, c.Bytes.size(), c.Bytes));
        const QString before = TemplateJson(*Template);

        EXPECT_EQ(quilltest::RaisedMessage<EOrviException>(
                      [&] { TOrviTemplateFilePerisister::LoadTemplate(FileName, *Template, Grid); }),
                  c.Message);
        EXPECT_EQ(quilltest::RaisedMessage<EOrviException>(
                      [&] { TOrviTemplateFilePerisister::LoadStyle(FileName, Grid); }),
                  c.Message);
        EXPECT_EQ(TemplateJson(*Template), before);
    }
}

TEST_F(TOrviTemplateFilePerisisterTest, a_length_beyond_the_file_fails_before_anything_is_allocated)
{
    QByteArray file = Saved();
    qToLittleEndian<std::int64_t>(std::int64_t(1) << 62, file.data() + TemplateLengthPos);
    Write(file);
    TOrviUserTemplate read;

    EXPECT_TRUE(quilltest::Raised<EReadError>(
        [&] { TOrviTemplateFilePerisister::LoadTemplateDefine(FileName, read); }));
    EXPECT_TRUE(quilltest::Raised<EReadError>([&] { TOrviTemplateFilePerisister::LoadStyle(FileName, Grid); }));
}

TEST_F(TOrviTemplateFilePerisisterTest, the_style_is_read_without_deciphering_the_template)
{
    Write(WithTemplateSection(Saved(), 'z'));
    TVornDataGrid grid;

    TOrviTemplateFilePerisister::LoadStyle(FileName, grid);

    EXPECT_EQ(GridBytes(grid), GridBytes(Grid));
    TOrviUserTemplate read;
    EXPECT_TRUE(quilltest::Raised<Exception>(
        [&] { TOrviTemplateFilePerisister::LoadTemplate(FileName, read, grid); }));
}

TEST_F(TOrviTemplateFilePerisisterTest, a_cut_style_section_fails_only_where_it_is_read)
{
    const QByteArray file = Saved();
    Write(file.left(file.size() - 10));
    TOrviUserTemplate defined;
    std::unique_ptr<TOrviUserTemplate> loaded = Template->Clone();
    loaded->TableMaps().Delete(loaded->TableMaps().Count() - 1);
    const QString before = TemplateJson(*loaded);
    TVornDataGrid grid;
    grid.GetCells(1, 1).SetText(QStringLiteral("kept"));
    const QByteArray gridBefore = GridBytes(grid);

    TOrviTemplateFilePerisister::LoadTemplateDefine(FileName, defined);

    EXPECT_EQ(TemplateJson(defined), TemplateJson(*Template));
    EXPECT_TRUE(quilltest::Raised<EReadError>(
        [&] { TOrviTemplateFilePerisister::LoadTemplate(FileName, *loaded, grid); }));
    EXPECT_EQ(TemplateJson(*loaded), before);
    EXPECT_EQ(GridBytes(grid), gridBefore);
}

TEST_F(TOrviTemplateFilePerisisterTest, a_null_template_is_refused_before_the_file_exists)
{
    const QString fileName = FileName + QStringLiteral(".none.qgt");

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>(
                  [&] { TOrviTemplateFilePerisister::SaveTemplate(fileName, nullptr, Grid); }),
              QStringLiteral("模板对象为空"));
    EXPECT_FALSE(QFile::exists(fileName));
}

TEST_F(TOrviTemplateFilePerisisterTest, a_missing_file_raises_the_file_layer_error)
{
    TOrviUserTemplate read;

    EXPECT_TRUE(quilltest::Raised<Exception>(
        [&] { TOrviTemplateFilePerisister::LoadTemplateDefine(FileName + QStringLiteral(".gone"), read); }));
}

} // namespace
