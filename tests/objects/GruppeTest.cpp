// Groups and components: record bytes, nesting, numbering by stream kind,
// shared connection and solder points, texts and the property dialogs.
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Farbcode.h"
#include "objects/Gruppe.h"
#include "objects/TextLabel.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"
#include "ObjectFixture.h"
#include "PropDialogRun.h"
#include "RecordStreams.h"

#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>

namespace {

// A rectangle spanned by the fill-bitmap corners, which the base moves,
// turns and scales.
class TFeld : public TBauteil {
public:
    // Keeps three corners: top-left, top-right and bottom-left; MaxRect derives the fourth.
    explicit TFeld(TRect r)
    {
        BitmapPolygon = {TPoint(r.Left, r.Top), TPoint(r.Right, r.Top), TPoint(r.Left, r.Bottom)};
    }
    // Completes the parallelogram with d = b + c - a and returns the box around all four corners,
    // so it stays right after a turn. For Rect(100, 50, 0, 0): a = (100,50), b = (0,50), c =
    // (100,0), d = (0,0), and the min and max give (0, 0, 100, 50) even though the input rectangle
    // was reversed.
    TRect MaxRect() override
    {
        const auto& [a, b, c] = BitmapPolygon;
        const TPoint d(b.X + c.X - a.X, b.Y + c.Y - a.Y);
        return {std::min({a.X, b.X, c.X, d.X}), std::min({a.Y, b.Y, c.Y, d.Y}), std::max({a.X, b.X, c.X, d.X}),
                std::max({a.Y, b.Y, c.Y, d.Y})};
    }
    // Only counts calls, so the paint tests can tell which members a group painted without reading
    // pixels.
    void Paint(TCanvas*) override { ++Painted; }
    int Painted = 0;
};

// A bare object with only its kind set, for members whose own behaviour does not matter.
std::unique_ptr<TBauteil> Objekt(TBauteilTyp kind)
{
    auto b = std::make_unique<TBauteil>();
    b->fBauteilTyp = kind;
    return b;
}

// Builds a wire of the given kind through the points. Connection point 0 copies the first vertex
// and every further one copies the last, as separate point objects from the vertex list.
std::unique_ptr<TDraht> Draht(TBauteilTyp kind, std::initializer_list<TPoint> punkte)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = kind;
    d->fMarkiert = false;
    for (const TPoint& p : punkte)
        d->PunktListe.Add(p);
    // Connection points as the board stores them.
    for (int i = 0; i < d->AnschlussCount(); ++i)
        d->AnschlussListe.Add(i == 0 ? *d->PunktListe.First() : *d->PunktListe.Last());
    return d;
}

// A group flagged as a component; type and description stay empty unless given.
std::unique_ptr<TGruppe> Bauteil(const QString& kennung, int32_t nr, const QString& typ = {},
                                 const QString& beschreibung = {})
{
    auto g = std::make_unique<TGruppe>();
    g->istBauteil = true;
    g->Kennung = kennung;
    g->KennNr = nr;
    g->Typ = typ;
    g->BeschreibungW = beschreibung;
    return g;
}

// The group owns the member afterwards; the returned pointer stays valid only while the member is
// in the group.
template <class T>
T* Add(TGruppe& g, std::unique_ptr<T> m)
{
    T* p = m.get();
    g.add(std::move(m));
    return p;
}

// A component holding a line, a plain group, a component inside that and
// a colour code with its rings.
std::unique_ptr<TGruppe> Baum()
{
    // The top component also gets a name and one extra field, which the round-trip test checks
    // after reading.
    auto top = Bauteil("R#", 3, "10k", "Widerstand");
    top->SetName("Vorwiderstand");
    auto feld = std::make_unique<TExtrafield>();
    feld->Name = "Lager";
    feld->Value = "B7";
    top->ExtraFields.push_back(std::move(feld));
    Add(*top, Draht(btDraht, {{0, 0}, {254, 0}, {254, 508}}))->SetStiftBreite(30);
    Add(*top, Draht(btAnschluss, {{0, 1000}, {0, 700}}));
    auto* mitte = Add(*top, std::make_unique<TGruppe>());
    mitte->SetName("Mitte");
    auto* innen = Add(*mitte, Bauteil("IC#", 7, "NE555", "Timer"));
    Add(*innen, Objekt(btText));
    auto* farbcode = Add(*innen, std::make_unique<TFarbcode>());
    for (int i = 0; i < 4; ++i)
        Add(*farbcode, Draht(btLine, {{0, 0}, {100, 0}}));
    farbcode->SetNormreihe(NRE24);
    farbcode->SetWert(4700);
    return top;
}

// Zeroes KennNr on every group of the tree, plain groups and nested components alike, giving the
// bytes that stream kinds which drop numbers must write.
void NummernLoeschen(TGruppe& g)
{
    g.KennNr = 0;
    for (auto& m : g.GruppenListe)
        if (TGruppe* n = AsGruppe(m.get()))
            NummernLoeschen(*n);
}

// Every group lists exactly its members' point objects, in member order.
bool TeiltPunkte(TGruppe& g)
{
    // Compares pointers, not coordinates, so a group that lists copies of its members' points
    // fails even when the positions agree. Nested groups are checked first.
    std::vector<TPoint*> erwartet;
    for (auto& m : g.GruppenListe) {
        if (TGruppe* n = AsGruppe(m.get()); n && !TeiltPunkte(*n))
            return false;
        for (int i = 0; i < m->AnschlussListe.Count(); ++i)
            erwartet.push_back(m->AnschlussListe[i]);
    }
    std::vector<TPoint*> gelistet;
    for (int i = 0; i < g.AnschlussListe.Count(); ++i)
        gelistet.push_back(g.AnschlussListe[i]);
    return gelistet == erwartet;
}

// Class names of the tree, nesting shown by brackets.
QString Gestalt(TBauteil& b)
{
    // Used to compare tree shape across round trips; each member is followed by a space inside the
    // brackets.
    QString s = b.ClassName();
    if (TGruppe* g = AsGruppe(&b)) {
        s += "[";
        for (auto& m : g->GruppenListe)
            s += Gestalt(*m) + " ";
        s += "]";
    }
    return s;
}

// Bytes every group record in these tests begins with; the rows append the rest.
const char* const GruppenKopf =
    "02 08 02 00 00 00 00 00 00 00 00 00 08 08 02 FF 08 08"
    "08 02 00 05 00 00 00 00 00 00 00 00 00 00 08"
    "02 00 02 00 02 00 02 00 02 00 02 00 12 00 00 00 00 02 00";
// The identity block of a group with no identifier, type or description.
const char* const LeereIdentitaet = "12 00 00 00 00 12 00 00 00 00 12 00 00 00 00 02 00 08 09";

class GruppeTest : public ObjectFixture {
protected:
    // resetGlobals runs after the base set-up, and MemberAccess is saved so a test that changes it
    // leaves the next test unaffected.
    void SetUp() override
    {
        ObjectFixture::SetUp();
        resetGlobals();
        SavedAccess = MemberAccess;
    }
    void TearDown() override
    {
        // Restored before the base tear-down runs.
        MemberAccess = SavedAccess;
        ObjectFixture::TearDown();
    }
    TMemberAccess SavedAccess;
};

// ---- Record ------------------------------------------------------------------------

TEST_F(GruppeTest, RecordBytes)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<TGruppe>()> make;
        QByteArray expected;
    };
    const Row rows[] = {
        {"component without members", [] { return Bauteil("R#", 3, "10k", "Widerstand"); },
         Hex(GruppenKopf) + Hex("02 FF 06 02 52 23 06 03 31 30 6B 06 0A 57 69 64 65 72 73 74 61 6E 64 02 03 09 09")},
        {"plain group holding a plain group",
         [] {
             auto g = std::make_unique<TGruppe>();
             g->add(std::make_unique<TGruppe>());
             return g;
         },
         Hex(GruppenKopf) + Hex("02 00") + Hex(LeereIdentitaet) + Hex("06 07 54 47 72 75 70 70 65")
             + Hex(GruppenKopf) + Hex("02 FF") + Hex(LeereIdentitaet)},
    };
    // Each row is written and compared as hex text, so a failure shows a readable difference. It
    // is then read into a fresh group and written again, so reading and writing must agree byte
    // for byte.
    for (const Row& row : rows) {
        auto g = row.make();
        EXPECT_EQ(RecordBytes(*g).toHex(' '), row.expected.toHex(' ')) << row.name;
        TGruppe back;
        // Reads as a file, one of the kinds that keeps numbers, so the expected bytes come back
        // unchanged.
        ReadRecordBytes(back, row.expected, StreamKind::File);
        EXPECT_EQ(RecordBytes(back), row.expected) << row.name;
    }
}

TEST_F(GruppeTest, NestedTreeSurvivesEveryStreamKind)
{
    const auto original = Baum();
    const QString gestalt = Gestalt(*original);
    EXPECT_EQ(gestalt, "TGruppe[TDraht TDraht TGruppe[TGruppe[TBauteil TFarbcode[TDraht TDraht TDraht TDraht ] ] ] ]");
    // The bytes of kinds that keep numbers.
    const QByteArray kept = RecordBytes(*original);
    // A second tree with every number cleared gives the bytes of the kinds that renumber.
    auto renumbered = Baum();
    NummernLoeschen(*renumbered);
    const QByteArray zeroed = RecordBytes(*renumbered);

    for (const StreamKind kind : AllStreamKinds) {
        const auto back = RoundTrip(*original, kind);
        ASSERT_TRUE(back) << KindName(kind);
        EXPECT_EQ(Gestalt(*back), gestalt) << KindName(kind);
        // File, Backup and Copy keep identifier numbers; every other kind must write as if each
        // number were zero.
        const bool keepsNumbers = kind == StreamKind::File || kind == StreamKind::Backup || kind == StreamKind::Copy;
        EXPECT_EQ(RecordBytes(*back), keepsNumbers ? kept : zeroed) << KindName(kind);
        auto* g = AsGruppe(back.get());
        EXPECT_EQ(g->ExtraFields.size(), 1u);
        EXPECT_EQ(g->GetName(), "Vorwiderstand");
        // Members come in hidden; the board shows them with the group.
        EXPECT_FALSE(g->GruppenListe[0]->Visible()) << KindName(kind);
        // The connection points read are the members' own again.
        EXPECT_EQ(g->AnschlussListe.Count(), 3) << KindName(kind);
        EXPECT_TRUE(TeiltPunkte(*g)) << KindName(kind);
    }
}

TEST_F(GruppeTest, OnlyPastedAndTransferredComponentsAreRenumbered)
{
    auto top = Bauteil("R#", 3);
    Add(*top, Bauteil("C#", 5));
    Add(*top, std::make_unique<TFarbcode>());
    for (const StreamKind kind : AllStreamKinds) {
        std::vector<std::pair<QString, int32_t>> calls;  // identifier, number when asked
        // Records identifier and number at the moment of asking, then sets the number to 9, so the
        // checks see both the call and its effect.
        auto handler = [&](TGruppe* g) {
            calls.emplace_back(g->Kennung, g->KennNr);
            g->KennNr = 9;
        };
        const auto back = RoundTrip(*top, kind, [&](TBauteil& b) { AsGruppe(&b)->OnBtKennungRequest = handler; });
        auto* g = AsGruppe(back.get());
        auto* nested = AsGruppe(g->GruppenListe[0].get());
        const bool renumbers = kind == StreamKind::Memory || kind == StreamKind::Ablage || kind == StreamKind::Temp;
        if (renumbers) {
            // The nested component got the handler; the colour code did not.
            const std::vector<std::pair<QString, int32_t>> expected = {{"C#", 0}, {"R#", 0}};
            EXPECT_EQ(calls, expected) << KindName(kind);
            EXPECT_EQ(g->KennNr, 9);
            EXPECT_EQ(nested->KennNr, 9);
        } else {
            EXPECT_TRUE(calls.empty()) << KindName(kind);
            EXPECT_EQ(g->KennNr, 3) << KindName(kind);
            EXPECT_EQ(nested->KennNr, 5) << KindName(kind);
        }
        // The colour code reads back with number zero whatever the kind.
        EXPECT_EQ(AsGruppe(g->GruppenListe[1].get())->KennNr, 0) << KindName(kind);
    }
}

// Undo reads R1 and R3 back as they were; a paste gives each the next free number.
TEST_F(GruppeTest, UndoKeepsNumbersPasteTakesFreeOnes)
{
    for (const StreamKind kind : {StreamKind::Backup, StreamKind::Ablage}) {
        std::vector<std::unique_ptr<TBauteil>> board;
        // Gives the next number above the highest one already on the board. Under Ablage the first
        // R reads with an empty board and gets 1; the second finds 1 and gets 2, so "R1 R2".
        // Backup never asks, so the stored 1 and 3 remain.
        auto naechsteFreie = [&](TGruppe* g) {
            int32_t highest = 0;
            for (auto& b : board)
                highest = std::max(highest, AsGruppe(b.get())->KennNr);
            g->KennNr = highest + 1;
        };
        for (const int32_t nr : {1, 3}) {
            auto r = Bauteil("R#", nr);
            board.push_back(RoundTrip(*r, kind, [&](TBauteil& b) { AsGruppe(&b)->OnBtKennungRequest = naechsteFreie; }));
        }
        const QString expected = kind == StreamKind::Backup ? "R1 R3" : "R1 R2";
        EXPECT_EQ(AsGruppe(board[0].get())->KennungString() + " " + AsGruppe(board[1].get())->KennungString(),
                  expected)
            << KindName(kind);
    }
}

TEST_F(GruppeTest, LegacyIdentityBlock)
{
    // Head of a version 3.5 file: no fill-bitmap corners, names or extra fields.
    const QByteArray kopf = Hex("02 08 02 00 00 00 00 00 00 00 00 00 08 08 02 FF 08 08"
                                "08 02 00 05 00 00 00 00 00 00 00 00 00 00 08");
    // A length byte followed by the text, padded with zeros to the capacity, for capacity + 1
    // bytes in all.
    auto shortString = [](const QByteArray& s, int capacity) {
        QByteArray b(capacity + 1, '\0');
        b[0] = char(s.size());
        b.replace(1, s.size(), s);
        return b;
    };
    struct Row {
        QByteArray kennung, typ, beschreibung;
        QString expKennung, expTyp, expBeschreibung, expName;
    };
    // Only the exact spellings in the first two rows become the current placeholders, with no
    // name. The changed case in the last row is kept as it is, and then the description also
    // becomes the name.
    const Row rows[] = {
        {"<ID>", "<value>", "<description>", "<ComponentID>", "<ComponentValueType>", "<ComponentDescription>", ""},
        {"<<KB>>", "<<Wert>>", "<<Beschreibung>>", "<BauteilKennung>", "<BauteilWertTyp>", "<BauteilBeschreibung>",
         ""},
        {"R#", "4,7k", "Widerstand \xB5", "R#", "4,7k", QString::fromUtf8("Widerstand µ"),
         QString::fromUtf8("Widerstand µ")},
        {"<id>", "<Value>", "<Description>", "<id>", "<Value>", "<Description>", "<Description>"},
    };
    for (const Row& row : rows) {
        // 11 + 41 + 41 bytes of strings plus 2 trailing bytes give the 95 the assertion checks.
        const QByteArray block = shortString(row.kennung, 10) + shortString(row.typ, 40)
            + shortString(row.beschreibung, 40) + Hex("05 00");
        ASSERT_EQ(block.size(), 95);
        TGruppe g;
        ReadRecordBytes(g, kopf + Hex("02 FF") + block + Hex("09 08"), StreamKind::File, "3,50");
        EXPECT_EQ(g.Kennung, row.expKennung);
        EXPECT_EQ(g.Typ, row.expTyp);
        EXPECT_EQ(g.BeschreibungW, row.expBeschreibung);
        EXPECT_EQ(g.fName, row.expName);
        EXPECT_EQ(g.KennNr, 5);
        EXPECT_TRUE(g.istBauteil);
        // A record read in this old form does not take the group into the parts list.
        EXPECT_FALSE(g.InSListAufnehmen);
    }
}

// Before 3.9 texts were not kept on top; reading moves them to the end.
TEST_F(GruppeTest, OldRecordsBringTextsToTheFront)
{
    // A record with the fixed identity block of old versions.
    auto alteGruppe = [](int anzahl, const QByteArray& mitglieder) {
        // Writes the member count as anzahl - 1 in one byte, followed by 95 zero bytes for an
        // empty identity block of the old form.
        return Hex(GruppenKopf) + Hex("02") + char(anzahl - 1) + QByteArray(95, '\0') + Hex("08 09") + mitglieder;
    };
    // Each member is preceded by its class name, as the reader expects.
    auto mitglied = [](TBauteilTyp kind) { return Hex("06 08") + "TBauteil" + RecordBytes(*Objekt(kind)); };
    const QByteArray innen = alteGruppe(2, mitglied(btText) + mitglied(btRect));
    const QByteArray bytes =
        alteGruppe(3, mitglied(btText) + mitglied(btLine) + Hex("06 07") + "TGruppe" + innen);
    // Under "3,90" the members keep their stored order, with the text first; under "3,50" the text
    // moves to the end, at both levels.
    for (const auto& [version, expected] : {std::pair{"3,90", "10 4 8 [10 6]"}, std::pair{"3,50", "4 8 10 [6 10]"}}) {
        TGruppe g;
        ReadRecordBytes(g, bytes, StreamKind::Copy, version);
        QString order;
        TGruppe* n = nullptr;
        for (auto& m : g.GruppenListe) {
            order += QString::number(m->BauteilTyp()) + " ";
            // Keeps the first nested group met.
            n = n ? n : AsGruppe(m.get());
        }
        ASSERT_TRUE(n);
        order += "[" + QString::number(n->GruppenListe[0]->BauteilTyp()) + " "
            + QString::number(n->GruppenListe[1]->BauteilTyp()) + "]";
        EXPECT_EQ(order, expected) << version;
    }
}

TEST_F(GruppeTest, DamagedRecordsFailWithReadErrors)
{
    // Builds a chain of depth groups, the top one counted.
    auto nested = [](int depth) {
        auto top = std::make_unique<TGruppe>();
        TGruppe* g = top.get();
        for (int i = 1; i < depth; ++i)
            g = Add(*g, std::make_unique<TGruppe>());
        return RecordBytes(*top);
    };
    // The member names a class that is not a board object, so the reader cannot create it.
    const QByteArray fremd = Hex(GruppenKopf) + Hex("02 00") + Hex(LeereIdentitaet) + Hex("06 08") + "TPlatine";
    const QByteArray ganz = RecordBytes(*Baum());
    struct Row {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Row rows[] = {
        {"member of a class that is no board object", fremd, "Klasse TPlatine nicht gefunden"},
        {"record cut short", ganz.left(ganz.size() - 7), "Stream-Lesefehler"},
        {"more members than the record holds", Hex(GruppenKopf) + Hex("04 FF FF FF 7F") + Hex(LeereIdentitaet),
         "Stream-Lesefehler"},
        {"groups nested deeper than the reader takes", nested(MaxLeseTiefe + 1), "Ungültiger Eigenschaftswert"},
    };
    for (const Row& row : rows) {
        TGruppe g;
        try {
            ReadRecordBytes(g, row.bytes, StreamKind::File);
            // Reached only if the read did not throw.
            ADD_FAILURE() << row.name;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(row.message)) << row.name;
        }
    }
    // A chain exactly MaxLeseTiefe deep still reads; one more level fails, so the limit includes
    // its own value.
    TGruppe deep;
    EXPECT_NO_THROW(ReadRecordBytes(deep, nested(MaxLeseTiefe), StreamKind::File));
}

// ---- Shared points and geometry -------------------------------------------------

// A wire and a lead in a nested group; the group lists their connection
// points, which the board moves through the group.
struct TMitLeitungen {
    TGruppe G;
    TDraht* W;
    TDraht* Lead;
    TMitLeitungen()
    {
        W = Add(G, Draht(btDraht, {{0, 0}, {100, 0}, {100, 50}}));
        Lead = Add(*Add(G, std::make_unique<TGruppe>()), Draht(btAnschluss, {{200, 0}, {200, 40}}));
        // After this call the tests expect three points: two wire ends from W and one from the
        // lead.
        G.UpdateAnschluesse();
    }
};

TEST_F(GruppeTest, MembersAndSharedPointsMoveAndTurnOnce)
{
    TMitLeitungen t;
    ASSERT_EQ(t.G.AnschlussListe.Count(), 3);
    EXPECT_TRUE(TeiltPunkte(t.G));

    // verschieben moves the vertices and VerschiebeAnschluesse moves the separate connection
    // points. Each is moved once, so (0,0) ends at (5,7) and not at (10,14).
    t.G.verschieben({5, 7});
    t.G.VerschiebeAnschluesse({5, 7});
    EXPECT_EQ(t.W->PunktListe.Punkte(), (std::vector<TPoint>{{5, 7}, {105, 7}, {105, 57}}));
    EXPECT_EQ(t.Lead->PunktListe.Punkte(), (std::vector<TPoint>{{205, 7}, {205, 47}}));
    EXPECT_EQ(*t.W->AnschlussListe[0], TPoint(5, 7));
    EXPECT_EQ(*t.W->AnschlussListe[1], TPoint(105, 57));
    EXPECT_EQ(*t.Lead->AnschlussListe[0], TPoint(205, 7));

    // Turning about (5,7) by a quarter turn takes (105,7), offset (100,0), to offset (0,-100),
    // which is (5,-93). The connection points turn with this one call.
    t.G.DreheUm({5, 7}, std::numbers::pi / 2);
    EXPECT_EQ(t.W->PunktListe.Punkte(), (std::vector<TPoint>{{5, 7}, {5, -93}, {55, -93}}));
    EXPECT_EQ(t.Lead->PunktListe.Punkte(), (std::vector<TPoint>{{5, -193}, {45, -193}}));
    EXPECT_EQ(*t.W->AnschlussListe[1], TPoint(55, -93));
    EXPECT_EQ(*t.Lead->AnschlussListe[0], TPoint(5, -193));
}

// Components keep their size; plain groups scale every member.
TEST_F(GruppeTest, OnlyPlainGroupsScale)
{
    for (const bool component : {true, false}) {
        TMitLeitungen t;
        t.G.istBauteil = component;
        // Stretching x by 2 about the origin moves (100,0) to (200,0) in a plain group; a
        // component stays as it is.
        t.G.Strecken({0, 0}, 2, 1);
        EXPECT_EQ(*t.W->PunktListe[1], component ? TPoint(100, 0) : TPoint(200, 0));
        EXPECT_EQ(*t.Lead->PunktListe[1], component ? TPoint(200, 40) : TPoint(400, 40));
        // Maps the box (0,0,100,100) onto (10,0,110,50). The plain group's (200,50) becomes x = 10
        // + 200·100/100 = 210 and y = 50·50/100 = 25.
        t.G.newSize(Rect(0, 0, 100, 100), Rect(10, 0, 110, 50));
        EXPECT_EQ(*t.W->PunktListe[2], component ? TPoint(100, 50) : TPoint(210, 25));
    }
}

TEST_F(GruppeTest, DeletingTheLastMemberOfANestedGroupRemovesIt)
{
    TGruppe g;
    auto* a = Add(g, std::make_unique<TFeld>(Rect(0, 0, 10, 10)));
    TPoint* pa = a->AnschlussListe.Add({1, 1});
    auto* inner = Add(g, std::make_unique<TGruppe>());
    auto* innerst = Add(*inner, std::make_unique<TGruppe>());
    TBauteil* b = Add(*innerst, std::make_unique<TFeld>(Rect(20, 0, 30, 10)));
    b->AnschlussListe.Add({21, 1});
    g.UpdateAnschluesse();
    ASSERT_EQ(g.AnschlussListe.Count(), 2);

    // The pointer is taken by reference and set to null. Emptying the innermost group also removes
    // it and the group around it, so only a is left.
    g.DeleteBauteil(b);
    EXPECT_EQ(b, nullptr);
    ASSERT_EQ(g.GruppenListe.size(), 1u);
    EXPECT_EQ(g.GruppenListe[0].get(), a);
    ASSERT_EQ(g.AnschlussListe.Count(), 1);
    // The remaining listed point is the same object as a's point, so moving the group's points
    // moves it.
    EXPECT_EQ(g.AnschlussListe[0], pa);
    g.VerschiebeAnschluesse({1, 1});
    EXPECT_EQ(*pa, TPoint(2, 2));

    TFeld elsewhere(Rect(0, 0, 1, 1));
    TBauteil* absent = &elsewhere;
    // An object that is not a member leaves both the pointer and the list unchanged.
    g.DeleteBauteil(absent);
    EXPECT_EQ(absent, &elsewhere);
    EXPECT_EQ(g.GruppenListe.size(), 1u);
}

TEST_F(GruppeTest, EmptyGroupAndUnionOfMembers)
{
    TGruppe g;
    // An empty group reports zero boxes, an empty region, not visible, free rotation allowed and
    // no extra-field list.
    EXPECT_EQ(g.MaxRect(), Rect(0, 0, 0, 0));
    EXPECT_EQ(g.PointRect(), Rect(0, 0, 0, 0));
    EXPECT_TRUE(g.Region(nullptr).isEmpty());
    EXPECT_FALSE(g.istSichtbar());
    EXPECT_TRUE(g.KannsteFreiRotieren());
    EXPECT_FALSE(g.GetExtraFelderList());

    // The reversed rectangle is normalized by TFeld::MaxRect before the union.
    Add(g, std::make_unique<TFeld>(Rect(100, 50, 0, 0)));  // normalized first
    Add(g, std::make_unique<TFeld>(Rect(200, 300, 250, 300)));
    EXPECT_EQ(g.MaxRect(), Rect(0, 0, 250, 301));
    // The middle of the box: 250 / 2 = 125 and 301 / 2 = 150 in whole numbers.
    EXPECT_EQ(g.findeRotationsPunkt(), TPoint(125, 150));
}

TEST_F(GruppeTest, FlagsGoToEveryMember)
{
    auto g = Baum();
    std::vector<TBauteil*> alle;
    // Collects the objects of each kind from the whole tree.
    for (const TBauteilTyp k : {btDraht, btAnschluss, btLine, btText, btGruppe})
        g->GetBtListe(alle, k);
    ASSERT_EQ(alle.size(), 11u);  // seven wires and lines, a label and four groups, this one included
    g->SetMarkiert(true);
    g->setLoetSeite(true);
    g->SetKupferFlag(true);
    g->SetFraesenFlag(true);
    g->einloeten(false);
    for (TBauteil* b : alle) {
        EXPECT_TRUE(b->GetMarkiert());
        EXPECT_TRUE(b->istAufLoetseite());
        EXPECT_TRUE(b->KupferFlag());
        EXPECT_FALSE(b->istEingeloetet);
    }
    // The milling flag does not show on the group even after SetFraesenFlag.
    EXPECT_FALSE(g->Fraesen());
    g->SetMarkiert(false);
    alle.back()->SetMarkiert(true);
    EXPECT_TRUE(g->GetMarkiert());

    std::vector<TBauteil*> kupfer;
    g->getKupferliste(kupfer);
    EXPECT_EQ(kupfer.size(), 7u);  // groups are descended into, not listed
}

TEST_F(GruppeTest, CollectingNamesTheEnclosingComponents)
{
    auto top = Bauteil("IC#", 3);
    auto* plain = Add(*top, std::make_unique<TGruppe>());
    auto* inner = Add(*plain, Bauteil("X1", 4));
    auto* label = Add(*inner, Objekt(btText));
    // Cleared first because collecting fills InGruppeString and Ebene on the way down.
    top->InGruppeString = "";
    top->Ebene = 0;
    std::vector<TBauteil*> texts;
    top->GetBtListe(texts, btText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], label);
    // Nested groups get the identifier of the enclosing component, not their own, and the level
    // counts from the top.
    EXPECT_EQ(plain->InGruppeString, ".IC3");
    EXPECT_EQ(inner->InGruppeString, ".IC3");
    EXPECT_EQ(inner->Ebene, 2);
    EXPECT_EQ(top->Ebene, 1);

    // The label is the only member of its list, so there is nothing to move.
    top->SendToBack(label);  // the only member of its list
    top->BringToFront(plain);
    Add(*inner, Objekt(btLine));
    // Called on the top, it reaches into the nested component: the line moves to the front of that
    // list, and BringToFront below moves it back to the end.
    top->SendToBack(inner->GruppenListe[1].get());
    EXPECT_EQ(inner->GruppenListe[0]->BauteilTyp(), btLine);
    top->BringToFront(inner->GruppenListe[0].get());
    EXPECT_EQ(inner->GruppenListe[1]->BauteilTyp(), btLine);
}

// The board paints cuts, holes, net markers and solder joints in passes of
// its own; only objects within the painted area take part.
TEST_F(GruppeTest, PaintLeavesTheBoardPassesToTheBoard)
{
    QImage image(200, 200, QImage::Format_RGB32);
    TCanvas canvas(&image, cdRaster);
    auto feld = [](TBauteilTyp kind, int x) {
        auto f = std::make_unique<TFeld>(Rect(x, 10, x + 20, 30));
        f->fBauteilTyp = kind;
        return f;
    };
    TGruppe g;
    std::vector<TFeld*> members;
    // Only the line is of a kind the group paints itself; the other five kinds are left to the
    // board's own passes.
    for (const TBauteilTyp k : {btLine, btTrenner, btTrennerFest, btBohrung, btPotential, btVerloetung})
        members.push_back(Add(g, feld(k, 10)));
    auto* inner = Add(g, std::make_unique<TGruppe>());
    TFeld* innerHole = Add(*inner, feld(btBohrung, 100));
    TFeld* farHole = Add(*inner, feld(btBohrung, 5000));

    g.Paint(&canvas);
    EXPECT_EQ(members[0]->Painted, 1);
    for (size_t i = 1; i < members.size(); ++i)
        EXPECT_EQ(members[i]->Painted, 0) << members[i]->BauteilTyp();
    EXPECT_EQ(innerHole->Painted, 0);

    // Paints holes at every level, the nested one too, but not the one at x 5000, far outside the
    // image; the line is not painted again.
    g.ZeichneNurBauteilTyp(&canvas, btBohrung);
    EXPECT_EQ(members[3]->Painted, 1);
    EXPECT_EQ(innerHole->Painted, 1);
    EXPECT_EQ(farHole->Painted, 0);
    EXPECT_EQ(members[0]->Painted, 1);
}

// A dot marks the end of every wire that carries a net colour or the test
// highlight, in groups nested too.
TEST_F(GruppeTest, NetDotsAtWireEnds)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    TCanvas canvas(&image, cdRaster);
    TGruppe g;
    Add(g, Draht(btDraht, {{20, 50}, {100, 50}}))->SetPotentialFarbe(clRed);
    Add(*Add(g, std::make_unique<TGruppe>()), Draht(btDraht, {{20, 150}, {100, 150}}))->SetHatTestSpannung(true);
    Add(g, Draht(btDraht, {{150, 50}, {250, 50}}));
    g.Paint(&canvas);
    // Reads the pixel back as a colour so it can be compared with the colour constants.
    auto colour = [&](int x, int y) { return TColor(canvas.Pixel(x, y)); };
    EXPECT_EQ(colour(100, 50), clRed);
    EXPECT_EQ(colour(120, 50), clRed);  // beyond the wire's end, inside the dot
    // The test highlight gives its own colour, here on a wire inside a nested group.
    EXPECT_EQ(colour(100, 150), ColorTest);
    // No dot where the wire carries neither.
    EXPECT_NE(colour(250, 50), clRed);
    EXPECT_NE(colour(250, 50), ColorTest);
}

TEST_F(GruppeTest, HitTestNamesThePin)
{
    QImage image(400, 400, QImage::Format_RGB32);
    TCanvas canvas(&image, cdRaster);
    auto g = Bauteil("IC#", 1, "NE555");
    Add(*g, Draht(btLine, {{0, 0}, {100, 0}}));
    Add(*g, Draht(btPin, {{200, 0}, {200, 100}}))->fName = "3";
    // A hit on the pin's line stores its name, which InfoString2 appends in brackets.
    EXPECT_TRUE(g->angeklickt({200, 50}, &canvas));
    EXPECT_EQ(g->InfoPin, "3");
    EXPECT_EQ(g->InfoString2(), "NE555 [3]");
    EXPECT_FALSE(g->angeklickt({100, 80}, &canvas));  // inside the group's bounds, on no member
    EXPECT_EQ(g->InfoPin, "");
    EXPECT_FALSE(g->angeklickt({390, 390}, &canvas));
    // A hit on a line that is not a pin clears the pin name again.
    EXPECT_TRUE(g->angeklickt({50, 0}, &canvas));
    EXPECT_EQ(g->InfoPin, "");
}

TEST_F(GruppeTest, TwoPoleComponents)
{
    using Liste = std::vector<std::unique_ptr<TBauteil>>;
    struct Row {
        const char* name;
        std::function<Liste()> members;
        bool expected;
    };
    // Moves two wires into a member list.
    auto leadsOf = [](std::unique_ptr<TDraht> a, std::unique_ptr<TDraht> b) {
        Liste l;
        l.push_back(std::move(a));
        l.push_back(std::move(b));
        return l;
    };
    const Row rows[] = {
        {"two leads in line",
         [&] { return leadsOf(Draht(btAnschluss, {{0, 0}, {0, 300}}), Draht(btAnschluss, {{0, 1000}, {0, 700}})); },
         true},
        {"bent leads",
         [&] { return leadsOf(Draht(btAnschluss, {{0, 0}, {0, 300}}), Draht(btAnschluss, {{500, 1000}, {0, 700}})); },
         false},
        {"a pin",
         [&] { return leadsOf(Draht(btAnschluss, {{0, 0}, {0, 300}}), Draht(btPin, {{0, 1000}, {0, 700}})); }, false},
        {"a lead of one vertex",
         [&] { return leadsOf(Draht(btAnschluss, {{0, 0}, {0, 300}}), Draht(btAnschluss, {{0, 1000}})); }, false},
        {"three connection points",
         [&] {
             Liste l = leadsOf(Draht(btAnschluss, {{0, 0}, {0, 300}}), Draht(btAnschluss, {{0, 1000}, {0, 700}}));
             l.push_back(Draht(btAnschluss, {{500, 500}, {400, 500}}));
             return l;
         },
         false},
        {"a strip cut deep inside",
         [&] {
             Liste l = leadsOf(Draht(btAnschluss, {{0, 0}, {0, 300}}), Draht(btAnschluss, {{0, 1000}, {0, 700}}));
             auto g = std::make_unique<TGruppe>();
             g->add(Objekt(btTrenner));
             l.push_back(std::move(g));
             return l;
         },
         false},
    };
    // Each row builds a fresh component. Only the first row, two leads on one line with nothing
    // else, counts as two-pole.
    for (const Row& row : rows) {
        auto g = Bauteil("D#", 1);
        for (auto& m : row.members())
            g->add(std::move(m));
        EXPECT_EQ(g->istZweipol(), row.expected) << row.name;
    }
}

// ---- Texts ---------------------------------------------------------------------------

TEST_F(GruppeTest, IdentifierInfoTextsAndNames)
{
    struct Row {
        uint8_t language;
        bool component;
        QString name, kennung;
        int32_t nr;
        QString pin;
        QString info1, info2, getName;
    };
    const Row rows[] = {
        {0, true, "", "R#", 12, "", "R12: Widerstand", "10k", "Widerstand"},
        {0, true, "", "A#B", 5, "", "A5: Widerstand", "10k", "Widerstand"},
        {1, true, "Mein R", "X1", 7, "2", "X1: Widerstand", "10k [2]", "Mein R"},
        {0, false, "unknown", "R#", 12, "", "Gruppe ", "(3 Objekte)", "unknown"},
        {1, false, "unbekannt", "", 0, "", "Group ", "(3 Objects)", "unbekannt"},
        {2, false, "", "", 0, "", "Group ", "(3 Objects)", "Group ; (3 Objects)"},
        {0, false, "Netzteil", "", 0, "1", "Netzteil", "(3 Objekte) [1]", "Netzteil"},
    };
    for (const Row& row : rows) {
        // LanguageIndex is global; the fixture resets it before the next test.
        LanguageIndex = row.language;
        TGruppe g;
        for (int i = 0; i < 3; ++i)
            Add(g, Objekt(btLine));
        g.istBauteil = row.component;
        g.fName = row.name;
        g.Kennung = row.kennung;
        g.KennNr = row.nr;
        g.Typ = "10k";
        g.BeschreibungW = "Widerstand";
        g.InfoPin = row.pin;
        // The rows show that "#" is replaced by the number and text after it is dropped, that an
        // identifier without "#" stays as it is, and that InfoString2 appends the pin in brackets.
        // A plain group ignores identifier and number; when it has no name, GetName joins both
        // info texts with "; ".
        EXPECT_EQ(g.InfoString1(), row.info1) << row.kennung.toStdString();
        EXPECT_EQ(g.InfoString2(), row.info2) << row.kennung.toStdString();
        EXPECT_EQ(g.GetName(), row.getName) << row.kennung.toStdString();
    }
}

TEST_F(GruppeTest, LabelsGetTheIdentityOfTheirComponent)
{
    // A fixed clock and the German locale make the time and date placeholders render in one known
    // form.
    seams().Now = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5)); };
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Split into the file name and its folder with a trailing slash for the project placeholders.
    ProjectFileName = "/Home/Projekte/Netzteil.PW4";
    auto label = [](TGruppe& g, const QString& text) {
        auto t = std::make_unique<TTextLabel>();
        t->DefinitionString = text;
        return Add(g, std::move(t));
    };
    auto top = Bauteil("IC#", 3, "NE555", "Timer");
    auto feld = std::make_unique<TExtrafield>();
    feld->Name = "Lager";
    feld->Value = "B7";
    top->ExtraFields.push_back(std::move(feld));
    // German and English placeholder names are both accepted. The component name falls back to the
    // description, since no name is set, and Lager is filled from the extra field.
    TTextLabel* all = label(*top, "<Zeit>|<Date>|<ProjektName>|<ProjectPath>|<BordName>|<ComponentID>|"
                                  "<BauteilWertTyp>|<ComponentName>|<BauteilBeschreibung>|<Lager>");
    TTextLabel* both = label(*top, "<BauteilKennung>-<ComponentValueType>");
    auto* plain = Add(*top, std::make_unique<TGruppe>());
    plain->Kennung = "P#";
    TTextLabel* inPlain = label(*plain, "<ComponentID>");
    auto* nested = Add(*top, Bauteil("R#", 1));
    TTextLabel* inNested = label(*nested, "<ComponentID>");

    // The nested component is set first; the top's call afterwards does not change it.
    nested->SetzeTextLabel(nullptr, "Platine A");
    top->SetzeTextLabel(nullptr, "Platine A");
    EXPECT_EQ(all->TextString(), "09:05|04.03.26|Netzteil.PW4|/Home/Projekte/|Platine A|IC3|NE555|Timer|Timer|B7");
    EXPECT_EQ(both->TextString(), "IC3-NE555");
    // The label also keeps copies of the component's identity fields.
    EXPECT_EQ(both->BtKennung, "IC3");
    EXPECT_EQ(both->BtTyp, "NE555");
    EXPECT_EQ(both->BtBeschreibungW, "Timer");
    // A plain group hands on its own identity; a nested component keeps its own.
    EXPECT_EQ(inPlain->TextString(), "P0");
    EXPECT_EQ(inNested->TextString(), "R1");
    // The label copy replaces the "#" even where the status text does not.
    EXPECT_EQ(plain->KennungString(), "P#");
}

TEST_F(GruppeTest, TreeNodesListVisibleMembersLastFirst)
{
    QTreeWidget tree;
    TGruppe g;
    g.fName = "Netz";
    Add(g, Objekt(btLine))->fName = "Erste";
    Add(g, Objekt(btLine))->SetVisibleFlag(false);
    auto* inner = Add(g, std::make_unique<TGruppe>());
    inner->fName = "Innen";
    Add(*inner, Objekt(btLine))->fName = "Dritte";
    // Adds one top node, which the group remembers in Node. The hidden member is left out and the
    // rest are listed last first; a leaf's text ends in a space, and its user data points to the
    // member.
    g.getTreeNodes(&tree, nullptr);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* node = tree.topLevelItem(0);
    EXPECT_EQ(node->text(0), "Netz");
    EXPECT_EQ(g.Node, node);
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(node->child(0)->text(0), "Innen");
    EXPECT_EQ(node->child(0)->child(0)->text(0), "Dritte ");
    EXPECT_EQ(node->child(1)->text(0), "Erste ");
    EXPECT_EQ(node->child(1)->data(0, Qt::UserRole).value<void*>(), g.GruppenListe[0].get());
}

// ---- Dialogs ---------------------------------------------------------------------------

class GruppeDlgTest : public GruppeTest {
protected:
    void SetUp() override
    {
        GruppeTest::SetUp();
        D.emplace();  // after the globals are reset: it sets up the length units
    }
    void TearDown() override
    {
        // The dialog goes before the globals and fixture are restored.
        D.reset();
        GruppeTest::TearDown();
    }
    std::optional<TPropDialogRun> D;
};

TEST_F(GruppeDlgTest, ComponentDialogAsksForANumberWhenTheIdentifierChanges)
{
    auto g = Bauteil("R#", 4, "10k", "Widerstand");
    Add(*g, std::make_unique<TFeld>(Rect(0, 0, 1000, 500)));
    int asked = 0;
    g->OnBtKennungRequest = [&](TGruppe* s) {
        // The number is cleared before the handler is asked.
        EXPECT_EQ(s->KennNr, 0);
        ++asked;
    };
    // A cancelled dialog leaves the identifier unchanged.
    EXPECT_FALSE(D->Run(*g, [&] { D->Text("Kennung", "C#"); }, false));
    EXPECT_EQ(g->Kennung, "R#");

    EXPECT_TRUE(D->Run(*g, [&] {
        D->Text("Wert/Typ", "22k");
        // Values are typed with a decimal comma in units of 100. The centre of (0,0,1000,500) is
        // (500,250); X = 12,5 moves it to 1250, and Y stays at 250.
        D->Text("Mitte X", "12,5");
    }));
    EXPECT_EQ(D->Caption, "Bauteil");
    EXPECT_EQ(D->Dlg.HelpContext, 7000);
    const QStringList rows = {"Name", "Beschreibung", "Kennung", "Wert/Typ", "Erscheint in Stückliste",
                              "Position", "Mitte X", "Mitte Y"};
    EXPECT_EQ(D->Rows, rows);
    EXPECT_EQ(g->Typ, "22k");
    EXPECT_EQ(g->GetPosition(), TPoint(1250, 250));
    EXPECT_EQ(asked, 0);
    // With the identifier unchanged, no number is asked for and the old one stays.
    EXPECT_EQ(g->KennNr, 4);

    // Changing the identifier asks exactly once.
    EXPECT_TRUE(D->Run(*g, [&] { D->Text("Kennung", "C#"); }));
    EXPECT_EQ(g->Kennung, "C#");
    EXPECT_EQ(asked, 1);
}

TEST_F(GruppeDlgTest, PlainGroupDialogScalesToTheTypedSize)
{
    struct Row {
        const char* breite;
        const char* hoehe;
        TRect expected;
    };
    // Sizes are in units of 100 over the lines' box of 1000 by 500. A zero or unreadable entry
    // leaves that size as it is, and the third row shows an unrestricted height of 2000 becoming
    // 100000.
    const Row rows[] = {
        {"20", "5", Rect(0, 0, 2000, 500)},
        {"0", "abc", Rect(0, 0, 1000, 500)},  // no size: left as it is
        {"30", "2000", Rect(0, 0, 3000, 100000)},
    };
    // Each row starts from a fresh group, so sizes do not carry over.
    for (const Row& row : rows) {
        // Real lines: the dialog tries the size on copies read from the records.
        TGruppe g;
        Add(g, Draht(btLine, {{0, 0}, {600, 500}}))->SetStiftBreite(0);
        Add(g, Draht(btLine, {{600, 0}, {1000, 300}}))->SetStiftBreite(0);
        EXPECT_TRUE(D->Run(g, [&] {
            D->Text("Breite", row.breite);
            D->Text("Höhe", row.hoehe);
        }));
        EXPECT_EQ(g.MaxRect(), row.expected) << row.breite;
    }
    EXPECT_EQ(D->Caption, "Gruppe ");
    EXPECT_EQ(D->Dlg.HelpContext, 11000);
    const QStringList rows2 = {"Name", "Abmessungen", "Breite", "Höhe", "Position", "Mitte X", "Mitte Y"};
    EXPECT_EQ(D->Rows, rows2);
}

TEST_F(GruppeDlgTest, PadWithHoleDialogClampsDiameters)
{
    // Selects the English texts the expectations below use.
    LanguageIndex = 1;
    TGruppe g;
    auto* auge = Add(g, std::make_unique<TAuge>());
    auto* bohrung = Add(g, std::make_unique<TBohrung>());
    auge->DM = 1.8;
    bohrung->DM = 0.8;
    EXPECT_TRUE(D->Run(g, [&] {
        D->Text("Pad", "80");
        D->Text("Drilling", "0,01");
    }));
    EXPECT_EQ(D->Caption, "Pad with drilling");
    EXPECT_EQ(D->Dlg.HelpContext, 18000);
    const QStringList rows = {"Diameter", "Pad", "Drilling", "Position", "Center X", "Center Y"};
    EXPECT_EQ(D->Rows, rows);
    // The pad is limited to 50 and the drilling to at least 0.1.
    EXPECT_EQ(auge->DM, 50);
    EXPECT_EQ(bohrung->DM, 0.1);

    // Anything else with those kinds gets the group's dialog.
    TGruppe fake;
    // Plain objects of the pad and hole kinds, not the pad and hole classes.
    Add(fake, Objekt(btAuge));
    Add(fake, Objekt(btBohrung));
    EXPECT_TRUE(D->Run(fake, [] {}));
    EXPECT_EQ(D->Dlg.HelpContext, 11000);
}


// ---- Solder points -------------------------------------------------------------------

// A component of two wires and a lead in a nested group, its solder points
// listed once.
struct TMitLoetstellen {
    std::unique_ptr<TGruppe> G = Bauteil("R#", 1);
    TDraht* A;
    TDraht* B;
    TDraht* Lead;
    TMitLoetstellen()
    {
        A = Add(*G, Draht(btDraht, {{0, 0}, {100, 0}}));
        B = Add(*G, Draht(btDraht, {{0, 500}, {50, 500}, {100, 600}}));
        Lead = Add(*Add(*G, std::make_unique<TGruppe>()), Draht(btAnschluss, {{300, 0}, {300, 40}}));
        // Each wire lists its two ends and the lead one end, five in all; B's middle vertex gets
        // none.
        G->GetLoetstellen();
    }
    // The members' own points in member order.
    static std::vector<TLoetstelle*> Von(std::initializer_list<TDraht*> besitzer)
    {
        std::vector<TLoetstelle*> v;
        for (TDraht* d : besitzer)
            v.insert(v.end(), d->LoetStellen.begin(), d->LoetStellen.end());
        return v;
    }
    std::vector<TLoetstelle*> Gelistet() const { return {G->LoetStellen.begin(), G->LoetStellen.end()}; }
    std::vector<TPoint> Orte() const
    {
        std::vector<TPoint> v;
        for (const TLoetstelle* l : G->LoetStellen)
            v.push_back(l->Position);
        return v;
    }
};

TEST_F(GruppeTest, ComponentListsItsMembersSolderPoints)
{
    TMitLoetstellen t;
    // 2 + 2 + 1 = 5.
    ASSERT_EQ(t.G->LoetStellen.size(), 5u);
    EXPECT_EQ(t.Gelistet(), TMitLoetstellen::Von({t.A, t.B, t.Lead}));
    EXPECT_EQ(t.Orte(), (std::vector<TPoint>{{0, 0}, {100, 0}, {0, 500}, {100, 600}, {300, 0}}));
    const std::vector<TBauteil*> besitzer = {t.A, t.A, t.B, t.B, t.Lead};
    for (size_t i = 0; i < besitzer.size(); ++i)
        EXPECT_EQ(t.G->LoetStellen[int(i)]->Draht, besitzer[i]) << i;

    // Asking again lists the same objects, none twice.
    const auto vorher = t.Gelistet();
    // Listing again must give the same objects, none added twice.
    t.G->GetLoetstellen();
    EXPECT_EQ(t.Gelistet(), vorher);
}

TEST_F(GruppeTest, DeletedMembersLeaveNoSolderPointBehind)
{
    TMitLoetstellen t;
    TBauteil* b = t.B;
    // B's two points leave the list; the others keep their order.
    t.G->DeleteBauteil(b);
    EXPECT_EQ(t.Gelistet(), TMitLoetstellen::Von({t.A, t.Lead}));
    EXPECT_EQ(t.Orte(), (std::vector<TPoint>{{0, 0}, {100, 0}, {300, 0}}));

    // The nested group goes with its last member.
    b = t.Lead;
    // The nested group is removed with its last member, leaving only A.
    t.G->DeleteBauteil(b);
    ASSERT_EQ(t.G->GruppenListe.size(), 1u);
    EXPECT_EQ(t.Gelistet(), TMitLoetstellen::Von({t.A}));
    EXPECT_EQ(t.Orte(), (std::vector<TPoint>{{0, 0}, {100, 0}}));
}

TEST_F(GruppeTest, MovingTheComponentMovesEachSolderPointOnce)
{
    TMitLoetstellen t;
    const auto vorher = t.Gelistet();
    // Moves the vertices and the connection points once each; listing again afterwards must give
    // the same objects, each offset by (10,20) exactly once.
    t.G->verschieben({10, 20});
    t.G->VerschiebeAnschluesse({10, 20});
    t.G->GetLoetstellen();
    EXPECT_EQ(t.Gelistet(), vorher);
    EXPECT_EQ(t.Orte(), (std::vector<TPoint>{{10, 20}, {110, 20}, {10, 520}, {110, 620}, {310, 20}}));
}

} // namespace
