// The table of object kinds walked row by row: the factory's classes make
// objects of kinds the table knows, and the traits the table claims are what
// the objects do.
#include "objects/BauteilArten.h"

#include "foundation/Sprachen.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/Exceptions.h"
#include "BoardCanvas.h"
#include "ObjectFixture.h"

#include <QtGui/QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

class BauteilArtenTest : public ObjectFixture {};

QString Name(std::string_view klasse) { return QLatin1String(klasse.data(), qsizetype(klasse.size())); }

// Every kind, as the records number them.
std::vector<TBauteilTyp> AlleArten()
{
    std::vector<TBauteilTyp> arten;
    for (int i = 0; i < BauteilTypCount; ++i)
        arten.push_back(TBauteilTyp(i));
    return arten;
}

// An object of the kind that counts how often it is painted.
class TZaehler : public TBauteil {
public:
    explicit TZaehler(TBauteilTyp kind) { fBauteilTyp = kind; }
    TRect MaxRect() override { return {10, 10, 30, 30}; }
    void Paint(TCanvas*) override { ++Gemalt; }
    int Gemalt = 0;
};

} // namespace

TEST_F(BauteilArtenTest, EveryRegisteredClassMakesAnObjectOfAKindWithItsRow)
{
    std::set<std::string_view> namen(BauteilKlassen.begin(), BauteilKlassen.end());
    EXPECT_EQ(namen.size(), BauteilKlassen.size()) << "a class registered twice";
    for (const std::string_view klasse : BauteilKlassen) {
        const auto b = CreateBauteilByName(Name(klasse));
        ASSERT_TRUE(b) << klasse;
        EXPECT_EQ(b->ClassName(), Name(klasse));
        EXPECT_EQ(Art(b->BauteilTyp()).Typ, b->BauteilTyp()) << klasse;
    }
    EXPECT_THROW(CreateBauteilByName(QStringLiteral("TBoard")), EReadError) << "only the registry's classes";
}

// A kind that shows on both sides is seen from the side it does not lie on.
TEST_F(BauteilArtenTest, BothSidesKindsAreSeenFromTheOtherSide)
{
    const TBoardCanvas c(5, false);
    for (const TBauteilTyp k : AlleArten()) {
        TBauteil b;
        b.fBauteilTyp = k;
        b.setLoetSeite(true);
        EXPECT_EQ(b.istSichtbar(c.Kontext), Art(k).BeideSeiten) << int(k);
    }
}

// The group leaves the kinds with a pass of their own to the board.
TEST_F(BauteilArtenTest, AGroupPaintsExactlyTheKindsWithoutAPassOfTheirOwn)
{
    QImage image(100, 100, QImage::Format_RGB32);
    TCanvas canvas(&image, cdRaster);
    TGruppe g;
    std::vector<TZaehler*> glieder;
    for (const TBauteilTyp k : AlleArten()) {
        if (k == btGruppe)
            continue;
        auto z = std::make_unique<TZaehler>(k);
        glieder.push_back(z.get());
        g.GruppenListe.push_back(std::move(z));
    }
    g.Paint(&canvas);
    for (const TZaehler* z : glieder)
        EXPECT_EQ(z->Gemalt, Art(z->BauteilTyp()).EigenerDurchgang ? 0 : 1) << int(z->BauteilTyp());
}

// The milling export takes cuts, then holes, then the outlines; whatever a
// wire-like object can be milled as, the export takes.
TEST_F(BauteilArtenTest, MilledKindsAreTheOnesTheExportTakesInItsOrder)
{
    const std::array<TBauteilTyp, 6> folge{btTrenner, btBohrung, btKreis, btRect, btPolygon, btLine};
    constexpr auto arten = FraesArten();
    EXPECT_TRUE(std::ranges::equal(arten, folge));
    for (const TBauteilTyp k : AlleArten()) {
        TDraht d;
        d.fBauteilTyp = k;
        d.SetFraesenFlag(true);
        if (d.Fraesen()) {
            EXPECT_NE(std::ranges::find(arten, k), arten.end()) << int(k);
        }
    }
}

// Every family but those that ask the class allows some kind, and the
// area kinds take a fill.
TEST_F(BauteilArtenTest, FamiliesAndAreasHaveTheirKinds)
{
    for (int f = 0; f < FamilienAnzahl; ++f) {
        const bool fragtKlasse = f == fmBauteil || f == fmBohrAuge;
        const bool eine = std::ranges::any_of(AlleArten(), [f](TBauteilTyp k) { return Art(k).HatFamilie(TFamilie(f)); });
        EXPECT_EQ(eine, !fragtKlasse) << f;
    }
    for (const TBauteilTyp k : AlleArten()) {
        if (Art(k).Flaeche) {
            EXPECT_TRUE(Art(k).HatFamilie(fmFuellung)) << int(k);
        }
    }
}

// A kind drawn as a vertex list is named in every language and opens a
// dialog; a kind a net reaches through its ends has such ends, and a drag
// takes only ends it has.
TEST_F(BauteilArtenTest, VertexListKindsAreNamedOpenADialogAndHaveTheEndsTheyUse)
{
    const uint8_t sprache = LanguageIndex;
    for (const TBauteilTyp k : AlleArten()) {
        const TArt& a = Art(k);
        EXPECT_LE(a.FreieEnden, a.Anschluesse) << int(k);
        if (a.Leitet) {
            EXPECT_GE(a.LoetEnden(), 1) << int(k);
        }
        if (a.Umriss) {
            EXPECT_TRUE(a.DlgPosition) << int(k);
        }
        if (a.Bild == dbKein)
            continue;
        EXPECT_NE(a.Dialog, ddKein) << int(k);
        for (const uint8_t i : {0, 1}) {
            LanguageIndex = i;
            TDraht d;
            d.fBauteilTyp = k;
            d.neuerEndPunkt({0, 0});
            d.neuerEndPunkt({500, 0});
            EXPECT_FALSE(d.InfoString1().isEmpty()) << int(k) << " language " << int(i);
        }
    }
    LanguageIndex = sprache;
}
