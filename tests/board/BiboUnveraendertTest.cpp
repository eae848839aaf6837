// A library page is written back only when its bytes differ from its file:
// a page nobody touched costs no write, and a full disk no message.
#include "PlatineTestSupport.h"

#include "board/Bibo.h"
#include "platform/Exceptions.h"
#include "platform/SafeFile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

QByteArray Lies(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A page of one component as shipped: its entry still unnumbered.
void SchreibeSeite(const QString& datei)
{
    TPlatine seite;
    auto g = std::make_unique<TGruppe>();
    g->istBauteil = true;
    g->BeschreibungW = QStringLiteral("Widerstand");
    for (const int32_t x : {0, 1016}) {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btAnschluss;
        d->PunktListe.Add({x, 0});
        d->PunktListe.Add({x + 254, 0});
        while (d->AnschlussListe.Count() < d->AnschlussCount())
            d->AnschlussListe.Add({-1, -1});
        g->add(std::move(d));
    }
    Lege(seite, std::move(g));
    SaveFileSafely(datei, BlockBytes(seite, StreamKind::File));
}

} // namespace

class BiboUnveraendertTest : public BoardState {};

TEST_F(BiboUnveraendertTest, AnUntouchedPageIsNotWrittenAgain)
{
    TempHome home;
    const QString datei = home.File("LIB1.Lib");
    SchreibeSeite(datei);
    const QByteArray geliefert = Lies(datei);

    // Numbered on loading: the page now differs from the shipped file and is written.
    TBibo seite;
    seite.lade(datei);
    seite.speichern();
    const QByteArray nummeriert = Lies(datei);
    EXPECT_NE(nummeriert, geliefert);

    // Loaded again it matches its file: a full disk finds nothing to write.
    seite.lade(datei);
    const auto vorher = QFileInfo(datei).lastModified();
    SimulatedWriteFailure = [](const QString&) { return QStringLiteral("No space left on device"); };
    EXPECT_NO_THROW(seite.speichern());
    SimulatedWriteFailure = nullptr;
    EXPECT_EQ(Lies(datei), nummeriert);
    EXPECT_EQ(QFileInfo(datei).lastModified(), vorher);
    EXPECT_FALSE(seite.geaendert);
}
