// The recipe log's picture folder: scanning 300 camera pictures of 4000 x 3000
// pixels into the folder tree with their thumbnails.
#include "BenchMain.h"

#include "recipes/RecLogDlg.h"
#include "recipes/RecLogFolderModel.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

constexpr int PictureCount = 300;

// Resident size from the second field of /proc/self/statm, in pages, times the page size: 25,600
// pages of 4,096 bytes give 100 MB. An unreadable file or a short line gives 0.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// window is declared last, so it is destroyed before the data and the temporary folder it scans.
struct FolderBench {
    QTemporaryDir folder;
    TData data;
    std::unique_ptr<TRecLogDlg> window;

    FolderBench()
    {
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        Settings.Current_FileName = folder.filePath(QStringLiteral("Rezepte.rez"));
        const QString pictures = folder.filePath(QStringLiteral("Fotos"));
        QDir().mkpath(pictures);
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&photo);
        // Forty stripes of 100 pixels fill the 4,000-pixel width, with hues 0 to 351 in steps of
        // 9.
        for (int stripe = 0; stripe < 40; ++stripe)
            painter.fillRect(stripe * 100, 0, 100, 3000, QColor::fromHsv(stripe * 9, 160, 200));
        painter.end();
        QByteArray jpeg;
        {
            QFile first(pictures + QStringLiteral("/first.jpg"));
            photo.save(&first, "JPG", 85);
        }
        QFile first(pictures + QStringLiteral("/first.jpg"));
        first.open(QIODevice::ReadOnly);
        jpeg = first.readAll();
        first.close();
        // The encoded bytes are kept and the file removed, so the folder holds only the numbered
        // copies.
        first.remove();
        for (int i = 0; i < PictureCount; ++i) {
            // Three pictures per day: i = 0 to 2 are dated 20140101, and i = 3 starts 20140102 as
            // "20140102_Rezept 3.jpg".
            const QString day = QDate(2014, 1, 1).addDays(i / 3).toString(QStringLiteral("yyyyMMdd"));
            QFile file(QStringLiteral("%1/%2_Rezept %3.jpg").arg(pictures, day).arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(jpeg);
        }
        window = std::make_unique<TRecLogDlg>(data, nullptr);
        window->ShowFolderPage();
        window->show();
        QApplication::processEvents();
        // The folder is set only after the window is shown and its events processed.
        window->SetFolder(pictures);
    }
};

void ScanPictureFolder(benchmark::State &state)
{
    FolderBench bench;
    const double before = residentMegabytes();
    double growth = 0;
    for (auto _ : state) {
        bench.window->ScanFolder();
        // Growth is the largest rise in resident memory over the iterations, measured against the
        // state after setup.
        growth = std::max(growth, residentMegabytes() - before);
    }
    state.counters["pictures"] = bench.window->FolderModel()->PictureCount();
    state.counters["pictures/s"] =
        benchmark::Counter(double(PictureCount) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MB growth"] = growth;
}
BENCHMARK(ScanPictureFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
