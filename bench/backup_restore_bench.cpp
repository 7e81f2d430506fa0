// A restore of an archive whose list holds tens of thousands of refused names
// beside 100 restorable entries: the refused names are looked up at once, so
// sixteen times the names cost about sixteen times the time, not 256 times.
#include "BenchMain.h"

#include "app/BackupRestore.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

namespace {

constexpr int Restorable = 100;

// Names of one length that differ only at their end cost a comparison each their whole length.
QString nameOf(char kind, int i)
{
    static const QByteArray prefix(200, 'x');
    return QString::fromLatin1(prefix + kind + QByteArray::number(i).rightJustified(6, '0') + ".rez");
}

struct RestoreBench {
    QTemporaryDir folder;
    QString archive = folder.filePath(QStringLiteral("Sicherung.zip"));
    TData data;
    TScriptedPromptService prompts;
    TScopedPromptService scope{prompts};
    QStringList restorable;

    RestoreBench()
    {
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        int error = 0;
        zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (int i = 0; zip && i < Restorable; ++i) {
            zip_source_t *source = zip_source_buffer(zip, "x", 1, 0);
            const zip_int64_t index = zip_file_add(zip, nameOf('a', i).toLatin1().constData(), source, ZIP_FL_ENC_RAW);
            zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        if (zip)
            zip_close(zip);
        restorable = ReadRestoreEntries(data.ZipMaster(), archive).Restorable;
    }
};

void BM_RestoreWithRefusedNames(benchmark::State &state)
{
    RestoreBench bench;
    if (bench.restorable.size() != Restorable) {
        state.SkipWithError("the archive was not written");
        return;
    }
    const int count = int(state.range(0));
    QStringList refused;
    for (int i = 0; i < count; ++i)
        refused << nameOf('l', Restorable + i);
    const QStringList names = bench.restorable + refused;
    const QString target = bench.folder.filePath(QStringLiteral("ziel"));
    for (auto _ : state) {
        bench.prompts.Clear();
        // Refused names turn the restore into the message naming them.
        if (RestoreDataFiles(bench.data.ZipMaster(), bench.archive, names, refused, target, true))
            state.SkipWithError("a restore with refused names reported success");
    }
    state.counters["refused"] = count;
    state.counters["written"] = double(QDir(target).entryList(QDir::Files).size());
}
BENCHMARK(BM_RestoreWithRefusedNames)->Arg(6250)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
