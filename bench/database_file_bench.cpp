// A recipe database of 20,000 recipes (12 ingredients, 8 steps, 3 groups, a
// 640 x 480 camera picture on every fifth) opened with lazy pictures, one
// recipe changed and the database saved; throughput over the file's bytes.
// The same database without pictures opened and saved whole, beside a read of
// its bytes as cat reads them, the floor of an open, and a plain write of as
// many bytes made durable, the floor of a save. The files lie on the disk of
// the user's data folder.
#include "BenchRecipes.h"

#include "model/FileHeader.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/FileLink.h"
#include "platform/HeapTuning.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int RecipeCount = 20000;

// A scene a camera might take, as its JPEG decodes.
QImage cameraPicture()
{
    QImage scene(640, 480, QImage::Format_RGB32);
    QPainter painter(&scene);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(1, QColor(240, 220, 180));
    painter.fillRect(scene.rect(), sky);
    painter.setBrush(QColor(180, 60, 40));
    painter.drawEllipse(QPoint(320, 300), 180, 120);
    painter.setBrush(QColor(250, 240, 200));
    painter.drawEllipse(QPoint(260, 280), 40, 30);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    scene.save(&buffer, "JPEG", 85);
    return QImage::fromData(jpeg, "JPEG");
}

// The picture as a recipe holds it after it was read from a file, stored bytes
// and all, so that copies of it are written without encoding it again.
std::unique_ptr<TRecipeList> storedPicture()
{
    TRecipeList source;
    source.SetUsePNGImageFormat(true);
    source.Add()->Images().AddPicture(cameraPicture());
    BinaryWriter writer;
    if (!source.SaveToStream(writer))
        std::abort();
    auto read = std::make_unique<TRecipeList>();
    BinaryReader reader(writer.bytes());
    if (!read->LoadFromStream(reader, TRecipe::ReadAll, ProgramFileVersion().left(6)))
        std::abort();
    return read;
}

// On the file system of the user's data folder, where a user's database lies,
// so that a save's figures are what the user waits for.
QString besideUserData()
{
    QString folder = QDir::cleanPath(UserDataFolder());
    while (!QFileInfo(folder).isDir() && folder != QFileInfo(folder).path())
        folder = QFileInfo(folder).path();
    return folder + QStringLiteral("/kulinaro-bench-XXXXXX");
}

struct TBenchFile {
    QTemporaryDir folder{besideUserData()};
    QString fileName;
    qint64 size = 0;
};

void quietSettings(const QString &fileName)
{
    Settings.LogRecipes = false;
    Settings.AutoAddDietlist_FileName.clear();
    Settings.AutoLoadImages = false;
    Settings.Current_FileName = fileName;
}

std::unique_ptr<TBenchFile> makeBenchFile(bool withPictures)
{
    auto made = std::make_unique<TBenchFile>();
    made->fileName = made->folder.filePath(QStringLiteral("bench.rez"));
    quietSettings(made->fileName);
    TData data;
    data.Recipes().SetUsePNGImageFormat(true);
    BenchData::FillRecipes(data.RecipeGroups(), data.Recipes(), RecipeCount);
    if (withPictures) {
        const auto pictures = storedPicture();
        const TRecipeImage &picture = *pictures->Items(0)->Images().Items(0);
        for (int i = 0; i < RecipeCount; i += 5)
            data.Recipes().Items(i)->Images().AddCopy(picture);
    }
    if (data.SaveDatabase(made->fileName, data.Recipes(), true, false, false) != TFileResult::Success)
        std::abort();
    made->size = QFileInfo(made->fileName).size();
    std::fprintf(stderr, "%s (%s)\n", qPrintable(made->folder.path()),
                 QStorageInfo(made->folder.path()).fileSystemType().constData());
    return made;
}

const TBenchFile &benchFile()
{
    static const std::unique_ptr<TBenchFile> file = makeBenchFile(true);
    return *file;
}

const TBenchFile &plainFile()
{
    static const std::unique_ptr<TBenchFile> file = makeBenchFile(false);
    return *file;
}

void report(benchmark::State &state, qint64 bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * RecipeCount);
    state.counters["file_MB"] = double(bytes) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// Opens the file into a new data module each round; only the opening is timed.
void openEachRound(benchmark::State &state, const TBenchFile &file)
{
    quietSettings(file.fileName);
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TData>();
        state.ResumeTiming();
        if (data->OpenDatabase(file.fileName, data->Recipes(), true, true) != TFileResult::Success
            || data->Recipes().Count() != RecipeCount)
            state.SkipWithError("the database did not open");
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    report(state, file.size);
}

void BM_OpenLazily(benchmark::State &state)
{
    openEachRound(state, benchFile());
}

void BM_ChangeOneAndSave(benchmark::State &state)
{
    const TBenchFile &file = benchFile();
    quietSettings(file.fileName);
    TData data;
    if (data.OpenDatabase(file.fileName, data.Recipes(), true, true) != TFileResult::Success)
        state.SkipWithError("the database did not open");
    int round = 0;
    for (auto _ : state) {
        data.Recipes().Items(RecipeCount / 2)->SetName(QStringLiteral("Geändert %1").arg(++round));
        if (data.SaveDatabase(file.fileName, data.Recipes(), true, false, false) != TFileResult::Success)
            state.SkipWithError("the database was not saved");
    }
    report(state, QFileInfo(file.fileName).size());
}

// The file's bytes read through in blocks, as cat does; they lie in the page cache.
void BM_PlainCatRead(benchmark::State &state)
{
    const TBenchFile &file = plainFile();
    std::vector<char> block(128 * 1024);
    for (auto _ : state) {
        const int handle = ::open(QFile::encodeName(file.fileName).constData(), O_RDONLY);
        if (handle < 0)
            state.SkipWithError("the file did not open");
        while (::read(handle, block.data(), block.size()) > 0) {
        }
        ::close(handle);
    }
    report(state, file.size);
}

void BM_PlainOpen(benchmark::State &state)
{
    openEachRound(state, plainFile());
}

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The floor of a save on the disk: as many bytes written into a new file with
// plain 1 MiB write calls and made durable as a save makes it (fdatasync), then
// put in place; the seconds it took. The file it replaces is removed before the
// clock starts, so that the floor holds no freeing of its pages.
double plainWriteAndSync(const QString &fileName, qint64 size)
{
    static const std::vector<char> block(std::size_t(1) << 20, 'K');
    const QByteArray target = QFile::encodeName(fileName);
    const QByteArray written = target + ".new";
    ::unlink(target.constData());
    QElapsedTimer timer;
    timer.start();
    const int handle = ::open(written.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool whole = handle >= 0;
    for (qint64 left = size; left > 0 && whole;) {
        const auto piece = std::size_t(std::min<qint64>(left, qint64(block.size())));
        whole = ::write(handle, block.data(), piece) == ssize_t(piece);
        left -= qint64(piece);
    }
    if (handle < 0 || ::fdatasync(handle) != 0 || ::close(handle) != 0 || !whole
        || ::rename(written.constData(), target.constData()) != 0)
        std::abort();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The database without pictures saved, and as many bytes written plainly, in
// turns, so that the changing pace of the disk and of the machine meets both
// alike; the time is the save's, the floor's and the ratio of their sums are
// counters. With the argument 1 each save keeps the previous database as its
// ".old" backup, as the program's default setting has it: a re-save; with 2
// the backup is a copy, as where the file system refuses links.
void BM_PlainSaveBesideWrite(benchmark::State &state)
{
    const bool backup = state.range(0) != 0;
    FileLinkFaults::Refused = state.range(0) == 2;
    const TBenchFile &file = plainFile();
    quietSettings(file.fileName);
    TData data;
    if (data.OpenDatabase(file.fileName, data.Recipes(), true, true) != TFileResult::Success)
        state.SkipWithError("the database did not open");
    const QString plain = file.folder.filePath(QStringLiteral("plain.bin"));
    double saves = 0;
    double writes = 0;
    double saveProcessor = 0;
    double writeProcessor = 0;
    for (auto _ : state) {
        double processor = processorSeconds();
        writes += plainWriteAndSync(plain, QFileInfo(file.fileName).size());
        writeProcessor += processorSeconds() - processor;
        processor = processorSeconds();
        QElapsedTimer timer;
        timer.start();
        if (data.SaveDatabase(file.fileName, data.Recipes(), true, false, backup) != TFileResult::Success)
            state.SkipWithError("the database was not saved");
        const double save = double(timer.nsecsElapsed()) / 1e9;
        saveProcessor += processorSeconds() - processor;
        saves += save;
        state.SetIterationTime(save);
    }
    FileLinkFaults::Refused = false;
    report(state, QFileInfo(file.fileName).size());
    const auto rounds = double(state.iterations());
    state.counters["write_ms"] = writes / rounds * 1e3;
    state.counters["save_ms"] = saves / rounds * 1e3;
    state.counters["to_write"] = saves / writes;
    // The processor time of all threads, which a busy machine hands out slowly.
    state.counters["write_cpu_ms"] = writeProcessor / rounds * 1e3;
    state.counters["save_cpu_ms"] = saveProcessor / rounds * 1e3;
}

void BM_PlainSave(benchmark::State &state)
{
    const TBenchFile &file = plainFile();
    quietSettings(file.fileName);
    TData data;
    if (data.OpenDatabase(file.fileName, data.Recipes(), true, true) != TFileResult::Success)
        state.SkipWithError("the database did not open");
    for (auto _ : state) {
        if (data.SaveDatabase(file.fileName, data.Recipes(), true, false, false) != TFileResult::Success)
            state.SkipWithError("the database was not saved");
    }
    report(state, QFileInfo(file.fileName).size());
}

}

BENCHMARK(BM_PlainCatRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainSave)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PlainSaveBesideWrite)
    ->ArgName("backup")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK(BM_OpenLazily)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChangeOneAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    TuneHeapForLargeCollections();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
