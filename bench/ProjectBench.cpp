// Loading and saving projects of 1,000 to 1,000,000 objects, against one
// pass of the value reader over the same bytes: what building the objects
// costs on top of decoding the values.
#include "app/Main_Projekt.h"
#include "board/platine.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "platform/Speicher.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// A board of plain objects with a name, a connection point and an extra
// field each, as components' outlines and marks carry them.
std::unique_ptr<TPlatine> ErzeugeBoard(int objekte)
{
    // Each object i gets the name "Objekt i", a pen width of i % 300 (so 0 to 299), the connection
    // point (i, 2i) and one extra field "Wert" holding i; object 301, say, has width 1 and point
    // (301, 602).
    auto p = std::make_unique<TPlatine>();
    for (int i = 0; i < objekte; ++i) {
        auto b = std::make_unique<TBauteil>();
        b->SetName("Objekt " + QString::number(i));
        b->SetStiftBreite(int16_t(i % 300));
        b->AnschlussListe.Add({i, 2 * i});
        auto ef = std::make_unique<TExtrafield>();
        ef->Name = QStringLiteral("Wert");
        ef->Value = QString::number(i);
        b->ExtraFields.push_back(std::move(ef));
        p->BauteilListe.push_back(std::move(b));
    }
    return p;
}

const QByteArray& ProjektBytes(int objekte)
{
    // One byte image per object count, written on its first request and reused after, so no
    // benchmark times the writing; std::map keeps the returned reference valid as other counts are
    // added.
    static std::map<int, QByteArray> schon;
    QByteArray& bytes = schon[objekte];
    if (bytes.isEmpty()) {
        const auto p = ErzeugeBoard(objekte);
        TMemoryStream s(StreamKind::File);
        ProjektSchreiben(s, {p.get()});
        bytes = s.Bytes();
    }
    return bytes;
}

// ---- The values alone, in the order the block holds them -------------------------

void Kopf(TReader& r)
{
    // The header values are read and dropped in the order the block stores them; a wrong count or
    // order here would misalign every later read.
    for (int i = 0; i < 2; ++i)
        r.ReadInteger();
    ReadRawInt32(r);
    ReadRawInt32(r);
    r.ReadBoolean();
    r.ReadBoolean();
    // A stored count n is followed by n + 1 points: a count of 0 still reads one point.
    for (int32_t n = r.ReadInteger() + 1; n > 0; --n)
        ReadRawPoint(r);
    for (int i = 0; i < 3; ++i)
        r.ReadBoolean();
    r.ReadInteger();
    r.ReadFloat();
    r.ReadBoolean();
    for (int i = 0; i < 6; ++i)
        r.ReadInteger();
    r.ReadWideString();
    // Each of the n entries is a wide string, a flag and a wide string; a count of zero or less
    // reads nothing.
    for (int32_t n = r.ReadInteger(); n > 0; --n) {
        r.ReadWideString();
        r.ReadBoolean();
        r.ReadWideString();
    }
}

void Block(TReader& r, bool mitLayer)
{
    // The fixed 41-byte header is read raw and discarded.
    uint8_t header[41];
    r.Read(header, sizeof header);
    r.ReadString();
    for (int32_t n = r.ReadInteger(); n > 0; --n) {
        r.ReadString();
        Kopf(r);
    }
    for (int i = 0; i < 5; ++i)
        r.ReadInteger();
    Kopf(r);  // the extra-field holder: a group without members
    r.ReadInteger();
    for (int i = 0; i < 3; ++i)
        r.ReadWideString();
    r.ReadInteger();
    r.ReadBoolean();
    r.ReadBoolean();
    r.ReadFloat();
    // All eleven views are read into one throwaway view, each overwriting the last.
    TAnsicht ansicht;
    for (int i = 0; i < 11; ++i)
        ansicht.ReadFromStream(r);
    r.ReadInteger();
    for (int i = 0; i < 4; ++i)
        r.ReadBoolean();
    r.ReadInteger();
    r.ReadFloat();
    r.ReadFloat();
    ReadRawPoint(r);
    ReadRawPoint(r);
    // The notes are a length and then that many raw bytes.
    QByteArray notes(r.ReadInteger(), Qt::Uninitialized);
    r.Read(notes.data(), notes.size());
    // The layer is a second block of the same shape with no layer of its own, so the recursion
    // stops after one level.
    if (mitLayer)
        Block(r, false);
}

// ---- Benchmarks --------------------------------------------------------------------

void BM_WerteLesen(benchmark::State& state)
{
    const QByteArray& bytes = ProjektBytes(int(state.range(0)));
    for (auto _ : state) {
        TMemoryStream s(StreamKind::File);
        s.SetBytes(bytes);
        TReader r(s);
        // The reader takes the bytes as written by this build's own version, the one
        // ProjektSchreiben used.
        r.LoadedFileVersion = PerfwrightVersion;
        Block(r, true);
        // One more value past the end of the block, kept from the optimizer so the reads before it
        // cannot be dropped.
        benchmark::DoNotOptimize(r.ReadInteger());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_ProjektLaden(benchmark::State& state)
{
    // The file is written once, outside the loop, so each round times only reading and building
    // the boards.
    QTemporaryDir dir;
    const QString datei = dir.filePath("bench.pw4");
    const QByteArray& bytes = ProjektBytes(int(state.range(0)));
    TMemoryStream inhalt(StreamKind::File);
    inhalt.SetBytes(bytes);
    inhalt.SaveToFile(datei);
    for (auto _ : state) {
        const auto boards = ProjektLesen(*DateiLesen(datei), [] { return std::make_unique<TPlatine>(); });
        benchmark::DoNotOptimize(boards.front()->BauteilListe.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_ProjektSpeichern(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto board = ErzeugeBoard(int(state.range(0)));
    TProjektFenster fenster;
    fenster.PlatinenListe = [&] { return std::vector<TPlatine*>{board.get()}; };
    fenster.Platine = [&] { return board.get(); };
    for (auto _ : state)
        benchmark::DoNotOptimize(DateiSpeichern(fenster, dir.filePath("bench.pw4")));
    // Throughput is counted by the size of the cached bytes for this count, which this call makes
    // if not yet made.
    state.SetBytesProcessed(int64_t(state.iterations()) * ProjektBytes(int(state.range(0))).size());
}

// Object counts from 1,000 to 1,000,000.
void Groessen(benchmark::internal::Benchmark* b) { b->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond); }

// Multiplier 10 gives the four counts 1,000, 10,000, 100,000 and 1,000,000.
BENCHMARK(BM_WerteLesen)->Apply(Groessen);
BENCHMARK(BM_ProjektLaden)->Apply(Groessen);
BENCHMARK(BM_ProjektSpeichern)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // As the programs keep freed memory, so do the benchmarks.
    SpeicherEinrichten();
    // Boards are widgets: they need the application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmark flags are parsed from what QApplication leaves in argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
