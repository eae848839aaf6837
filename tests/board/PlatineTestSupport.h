#pragma once
// Boards written into streams of every kind and read back, boards holding
// one object of every class the factory knows, and the program-wide state
// the board code reads, pinned for each test.
#include "board/Board.h"
#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "objects/Rundteil.h"
#include "objects/TextLabel.h"
#include "objects/Trenner.h"
#include "platform/Bitmap.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"

#include <QtCore/QDateTime>
#include <gtest/gtest.h>
#include <memory>

// The block a stream of this kind receives; bitmaps gets the snapshot table.
// Appended to the board's list unselected, owned and drawn by the board.
template <typename T>
T* Lege(TPlatine& b, std::unique_ptr<T> o)
{
    o->SetMarkiert(false);
    T* roh = o.get();
    b.BauteilListe.push_back(std::move(o));
    return roh;
}

inline QByteArray BlockBytes(TPlatine& p, StreamKind kind, bool nurMarkierte = false,
                             TFillBitmapTable* bitmaps = nullptr)
{
    const auto s = NewMemoryStream(kind);
    TWriter w(*s);
    p.WriteToStream(w, nurMarkierte);
    if (bitmaps)
        *bitmaps = w.Bitmaps;
    return s->Bytes();
}

// Reads one block; returns the bytes left over.
inline int64_t ReadBlock(TPlatine& p, const QByteArray& bytes, StreamKind kind,
                         const TFillBitmapTable& bitmaps = {})
{
    const auto s = NewMemoryStream(kind);
    s->SetBytes(bytes);
    TReader r(*s);
    r.Bitmaps = bitmaps;
    p.ReadFromStream(r, true);
    return s->Remaining();
}

// Where two byte strings part, with what follows there in each.
inline std::string FirstDifference(const QByteArray& a, const QByteArray& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return "equal";
    return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", differ at " + std::to_string(i)
           + ": " + a.mid(std::max<qsizetype>(0, i - 24), 48).toHex(' ').toStdString() + " | "
           + b.mid(std::max<qsizetype>(0, i - 24), 48).toHex(' ').toStdString();
}

// Every class name the object factory can make in this program.
inline QStringList RegisteredClasses()
{
    QStringList found;
    for (const std::string_view klasse : BauteilKlassen) {
        const QString n = QLatin1String(klasse.data(), qsizetype(klasse.size()));
        try {
            CreateBauteilByName(n);
            found << n;
        } catch (const EReadError&) {
        }
    }
    return found;
}

// An object of the class with something of its own set: name, pen, an
// extra field and, where the class has them, vertices, centre or frame.
inline std::unique_ptr<TBauteil> ObjectOf(const QString& klasse, int n)
{
    auto b = CreateBauteilByName(klasse);
    const int32_t x = 1000 + 300 * n;
    if (!dynamic_cast<TTrenner*>(b.get()))  // a cut has no name
        b->SetName("Objekt " + QString::number(n));
    b->SetStiftBreite(int16_t(20 + n));
    auto ef = std::make_unique<TExtrafield>();
    ef->Name = QStringLiteral("Wert");
    ef->Value = QString::number(n);
    ef->Checked = true;
    b->ExtraFields.push_back(std::move(ef));
    if (auto* d = dynamic_cast<TDraht*>(b.get())) {
        d->PunktListe.Add({x, 1000});
        d->PunktListe.Add({x + 254, 1254});
    } else if (auto* r = dynamic_cast<TRundteil*>(b.get())) {
        r->M = {x, 2000};
        r->DM = 1.5;
    } else if (auto* t = dynamic_cast<TTrenner*>(b.get())) {
        t->SetTrennRect({x, 3000, x + 100, 3200});
    } else if (auto* l = dynamic_cast<TTextLabel*>(b.get())) {
        l->DefinitionString = "Text <BoardName> " + QString::number(n);
        l->TextPunkt = {TPoint{x, 4000}, TPoint{x + 500, 4000}, TPoint{x + 500, 4200}, TPoint{x, 4200}};
    }
    // Unconnected, as the board creates them.
    while (b->AnschlussListe.Count() < b->AnschlussCount())
        b->AnschlussListe.Add({-1, -1});
    return b;
}

// A picture of a few distinct pixels, for fill bitmaps.
inline std::unique_ptr<TBitmap> SmallPicture(uint8_t tint)
{
    auto bm = std::make_unique<TBitmap>(3, 2, pf24bit);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bm->Image().setPixel(x, y, qRgb(tint, 40 * x, 90 * y));
    return bm;
}

// A board holding one object of every class, a group with members, a
// component, a fill bitmap, board extra fields, notes and a layer object.
inline void FillWithEveryClass(TPlatine& p)
{
    int n = 0;
    for (const QString& klasse : RegisteredClasses()) {
        if (klasse == QLatin1String("TGruppe"))
            continue;
        auto b = ObjectOf(klasse, ++n);
        b->SetParent(&p);
        b->setBMusage(&p.BitmapUsage);
        p.BauteilListe.push_back(std::move(b));
    }
    auto gruppe = std::make_unique<TGruppe>();
    gruppe->istBauteil = true;
    gruppe->Kennung = QStringLiteral("R#");
    gruppe->KennNr = 7;
    gruppe->Typ = QStringLiteral("10k");
    gruppe->add(ObjectOf(QStringLiteral("TBauteil"), ++n));
    auto inner = std::make_unique<TGruppe>();
    inner->add(ObjectOf(QStringLiteral("TBauteil"), ++n));
    gruppe->add(std::move(inner));
    p.BauteilListe.push_back(std::move(gruppe));

    auto bild = ObjectOf(QStringLiteral("TBauteil"), ++n);
    bild->setBMusage(&p.BitmapUsage);
    bild->NeueFuellBitmap(SmallPicture(200));
    p.BauteilListe.push_back(std::move(bild));

    auto ef = std::make_unique<TExtrafield>();
    ef->Name = QStringLiteral("Rev");
    ef->Value = QStringLiteral("3");
    p.ExtrafelderBauteil->ExtraFields.push_back(std::move(ef));
    p.Anmerkungen = QByteArray("{\\rtf1\\ansi Notiz\\par}");
    p.Breite = 12000;
    p.LochUrsprung = {50, 177};
    p.Bildschirmansicht.pa_LoetSeite = true;
    p.po_NumPrintAnsichten = 2;
    if (p.aBoard)
        p.aBoard->BauteilListe.push_back(ObjectOf(QStringLiteral("TBauteil"), ++n));
    // As every read leaves them: placeholders filled.
    p.TextVariablenFuellen(nullptr);
}

// The program-wide state the board code reads, pinned for one test and
// put back after it.
class BoardState : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSeams();
        seams().Now = [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5)); };
        Messages.clear();
        seams().MessageBox = [this](const QString& text, const QString& caption, unsigned flags) {
            Messages.push_back({text, caption, flags});
            return IDOK;
        };
        LanguageIndex = 1;
        CurrentView = nullptr;
        SnapStep = 254;
        IstAktuellePlatine = nullptr;
        LadenAnzeigen = nullptr;
        resetGlobals();
    }
    void TearDown() override
    {
        resetSeams();
        resetGlobals();
        LanguageIndex = 0;
        CurrentView = nullptr;
        SnapStep = 254;
    }

    struct Message {
        QString Text;
        QString Caption;
        unsigned Flags;
    };
    std::vector<Message> Messages;
};
