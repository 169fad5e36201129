// The installer's payload on a delivery of the product's size: 138 entries,
// 200 MiB, deflated. Reading the catalogue is meant to stay under 50 ms,
// an install (digest check included) under 8 s and an uninstall under 2 s
// on a two-core machine. Every folder lives in a temporary folder.

#include "OrviBlockFiles.h"
#include "OrviInstallQuillgrid.h"
#include "InstallScope.h"
#include "SetupPacker.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

namespace {

constexpr int kFolders = 10;
constexpr int kFiles = 128;
constexpr qint64 kDeliveryBytes = 200LL << 20;

// Half random, half repeated text: a program's mix of code and data.
QByteArray FileBytes(int AIndex, qint64 ASize)
{
    // The generator fills ASize / 8 words of four bytes, which is the first half; the loop below
    // overwrites the second half with text. For 1,638,400 bytes that is 204,800 words, or 819,200
    // bytes. ASize should be a multiple of 8 so that the halves meet. Seeding with the index makes
    // files differ from each other yet stay the same from run to run.
    QByteArray bytes(ASize, '\0');
    QRandomGenerator generator(quint32(AIndex + 1));
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), ASize / 8);
    const QByteArray text = QByteArrayLiteral("quillgrid payload text block ");
    for (qint64 at = ASize / 2; at < ASize; ++at)
        bytes[at] = text[at % text.size()];
    return bytes;
}

// Member order matters: Installer and Folder are built from Root's path, so Root must be declared
// first. Being first, it is also destroyed last, and the temporary folder goes with it.
struct TBenchDelivery
{
    TBenchDelivery()
    {
        // Redirects the home and XDG folders below Root before any install runs, so that whatever
        // looks them up in the environment stays inside the temporary folder.
        for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS",
                                     "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
            const QString folder = Root.path() + '/' + variable;
            QDir().mkpath(folder);
            qputenv(variable, QFile::encodeName(folder));
        }
        std::vector<TPackEntry> entries;
        for (int folder = 0; folder < kFolders; ++folder)
            entries.push_back({QStringLiteral("lib%1/").arg(folder), plat::TZipEntryKind::Folder, {}, {}, 0755, 0});
        for (int file = 0; file < kFiles; ++file) {
            // Files are dealt round the folders by remainder: file 12 becomes lib2/file12.so. Each
            // holds 200 MiB / 128 = 1,638,400 bytes.
            TPackEntry entry{QStringLiteral("lib%1/file%2.so").arg(file % kFolders).arg(file),
                             plat::TZipEntryKind::File, {}, FileBytes(file, kDeliveryBytes / kFiles), 0755, 1700000000};
            entries.push_back(entry);
        }
        QFile program(Root.path() + "/program");
        program.open(QIODevice::WriteOnly);
        program.write("bench program");
        program.close();
        QString error;
        TSetupPacker::Pack(program.fileName(), entries, Installer, &error);
    }

    QTemporaryDir Root;
    QString Installer = Root.path() + "/quillgridsetup";
    QString Folder = Root.path() + "/Orvisoft/Quillgrid";
    TInstallScopeOverride Scope{TInstallScopeKind::User};
};

// Built once, on the first call, and shared by all the benchmarks here, since generating and
// packing 200 MiB is too slow to repeat.
TBenchDelivery &Delivery()
{
    static TBenchDelivery delivery;
    return delivery;
}

bool RunProduct(TInstallType AType)
{
    TOrviInstallQuillgrid install;
    install.SetOwnFile(Delivery().Installer);
    install.SetCmdLine(QStringLiteral("\"/proc/self/exe\""));
    install.CreateQuiet(Delivery().Folder, 0, AType);
    // The outcome is read only after the wait has returned.
    install.WaitFor();
    return install.IsSucceed();
}

void BM_Setup_Catalogue(benchmark::State &AState)
{
    // Builds the delivery before the loop, so that packing does not count as catalogue time.
    Delivery();
    for (auto _ : AState) {
        plat::TAppendedZip zip(Delivery().Installer);
        zip.Open();
        benchmark::DoNotOptimize(zip.Count());
    }
}
BENCHMARK(BM_Setup_Catalogue)->Unit(benchmark::kMillisecond);

void BM_Setup_Install(benchmark::State &AState)
{
    for (auto _ : AState) {
        if (!RunProduct(itInstall))
            AState.SkipWithError("the install failed");
        // The uninstall is untimed and clears the way, so the next pass installs afresh and not
        // over an existing copy.
        AState.PauseTiming();
        RunProduct(itUninstall);
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_Setup_Install)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Setup_Uninstall(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        // Each uninstall needs a product to remove, so one is installed first with the clock
        // stopped.
        RunProduct(itInstall);
        AState.ResumeTiming();
        RunProduct(itUninstall);
    }
}
BENCHMARK(BM_Setup_Uninstall)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
