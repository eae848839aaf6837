// Reading a settings file that has grown by hand to 50,000 sections (tool
// windows, recent files and such), and looking up its last section.
#include "platform/IniFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Abschnitte = 50000;

const QString& GrosseDatei()
{
    static QTemporaryDir ordner;
    static const QString name = [] {
        const QString datei = ordner.filePath("PWRIGHT.INI");
        QByteArray text;
        for (int i = 0; i < Abschnitte; ++i)
            text += "[Fenster " + QByteArray::number(i) + "]\r\nleft=100\r\ntop=100\r\nparent=none\r\nVisible=1\r\n\r\n";
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(datei));
        return datei;
    }();
    return name;
}

void BM_EinstellungenLesen(benchmark::State& state)
{
    const QString& datei = GrosseDatei();
    for (auto _ : state) {
        const TIniFile ini(datei);
        benchmark::DoNotOptimize(ini.ReadInteger("FENSTER 49999", "left", 0));
    }
    state.SetItemsProcessed(state.iterations() * Abschnitte);
}
BENCHMARK(BM_EinstellungenLesen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
