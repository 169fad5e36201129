/*
 * Reads one named stream out of an OLE compound file and builds such files from a list of streams,
 * through libgsf. A file given by path is mapped into memory and then takes the same road as bytes
 * already held: memory input, storage, child found by name, copy of its contents. For writing,
 * streams collect in FStreams, and ToBytes turns them into a file image, which SaveToFile writes
 * out.
 */
#include "CompoundFile.h"

#include "Exception.h"
#include "WholeFile.h"

#include <QtCore/QFile>

#include <gsf/gsf.h>

#include <memory>
#include <mutex>

namespace {

struct TGObjectUnref
{
    void operator()(gpointer AObject) const { g_object_unref(AObject); }
};
template<class T>
using TGsfPtr = std::unique_ptr<T, TGObjectUnref>;

void EnsureGsf()
{
    // Reading and writing both come through here first; the flag lets gsf_init run once even when
    // several threads arrive together.
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Entry names compare without case, as the format says ("WORKBOOK" is the
// workbook stream too); an entry named exactly so wins over another case.
GsfInput *ChildByName(GsfInfile *AStorage, const QString &AName)
{
    if (GsfInput *exact = gsf_infile_child_by_name(AStorage, AName.toUtf8().constData()))
        return exact;
    for (int i = 0; i < gsf_infile_num_children(AStorage); ++i) {
        const char *name = gsf_infile_name_by_index(AStorage, i);
        if (name && QString::fromUtf8(name).compare(AName, Qt::CaseInsensitive) == 0)
            return gsf_infile_child_by_index(AStorage, i);
    }
    return nullptr;
}

std::optional<QByteArray> ReadNamedStream(GsfInput *AInput, const QString &AName)
{
    GError *error = nullptr;
    TGsfPtr<GsfInfile> storage(gsf_infile_msole_new(AInput, &error));
    // Bytes that are no compound file end here. The GError belongs to this function and is freed,
    // since the answer is simply no stream.
    if (!storage) {
        if (error)
            g_error_free(error);
        return std::nullopt;
    }
    TGsfPtr<GsfInput> stream(ChildByName(storage.get(), AName));
    // A storage of that name is no stream.
    if (!stream || (GSF_IS_INFILE(stream.get()) && gsf_infile_num_children(GSF_INFILE(stream.get())) >= 0))
        return std::nullopt;
    const gsf_off_t size = gsf_input_size(stream.get());
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    // A stream of length zero skips the read and returns an empty array, which differs from
    // nullopt, the answer for a missing stream.
    if (size > 0 && !gsf_input_read(stream.get(), std::size_t(size), reinterpret_cast<guint8 *>(data.data())))
        throw EReadError(QStringLiteral("%1: stream cut short").arg(AName));
    return data;
}

void WriteGsfStream(GsfOutfile *AStorage, const QString &AName, const QByteArray &AData)
{
    TGsfPtr<GsfOutput> stream(gsf_outfile_new_child(AStorage, AName.toUtf8().constData(), FALSE));
    if (!stream || !gsf_output_write(stream.get(), std::size_t(AData.size()),
                                     reinterpret_cast<const guint8 *>(AData.constData()))
        || !gsf_output_close(stream.get()))
        throw EWriteError(QStringLiteral("%1: cannot write the stream").arg(AName));
}

} // namespace

namespace plat {

std::optional<QByteArray> TCompoundFile::ReadStream(const QString &APath, const QString &AName)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("%1: %2").arg(APath, file.errorString()));
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return ReadStreamFromBytes(file.readAll(), AName);
    // fromRawData copies nothing, so these bytes last only as long as the mapping held by file.
    // That suffices because ReadNamedStream returns the stream in an array of its own.
    return ReadStreamFromBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file.size()), AName);
}

std::optional<QByteArray> TCompoundFile::ReadStreamFromBytes(const QByteArray &AFile, const QString &AName)
{
    EnsureGsf();
    // FALSE leaves the buffer with AFile, which has to outlive input.
    TGsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(AFile.constData()),
                                                 gsf_off_t(AFile.size()), FALSE));
    if (!input)
        return std::nullopt;
    return ReadNamedStream(input.get(), AName);
}

void TCompoundFile::AddStream(const QString &AName, const QByteArray &AData)
{
    FStreams.emplace_back(AName, AData);
}

QByteArray TCompoundFile::ToBytes() const
{
    EnsureGsf();
    TGsfPtr<GsfOutput> memory(gsf_output_memory_new());
    {
        TGsfPtr<GsfOutfile> storage(gsf_outfile_msole_new(memory.get()));
        if (!storage)
            throw EWriteError(QStringLiteral("cannot create a compound file"));
        for (const auto &[name, data] : FStreams)
            WriteGsfStream(storage.get(), name, data);
        // Closing the storage completes the image, so it comes after the last stream and before
        // the bytes are taken.
        if (!gsf_output_close(GSF_OUTPUT(storage.get())))
            throw EWriteError(QStringLiteral("cannot complete the compound file"));
    }
    GsfOutputMemory *bytes = GSF_OUTPUT_MEMORY(memory.get());
    // The buffer belongs to the memory output and goes with it, so the bytes are copied here.
    return QByteArray(reinterpret_cast<const char *>(gsf_output_memory_get_bytes(bytes)),
                      qsizetype(gsf_output_size(memory.get())));
}

void TCompoundFile::SaveToFile(const QString &APath) const
{
    QString error;
    if (!WriteWholeFile(APath, ToBytes(), error))
        throw EWriteError(QStringLiteral("%1: %2").arg(APath, error));
}

} // namespace plat
