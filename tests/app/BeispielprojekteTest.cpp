// The example projects a fresh installation brings: put into the user's
// boards folder once, opened without a message, saved and read back with
// every object as it was, and conducting as their notes say.
#include "app/StarterSupport.h"

#include "app/Main_Projekt.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "platform/KnownFolders.h"
#include "platform/Rtf.h"

#include <QtGui/QTextDocument>

namespace {

const QString Blinker = QStringLiteral("555-Blinker (Streifenraster).PW4");
const QString Netzteil = QStringLiteral("7805-Netzteil mit LED (Lochraster).PW4");

class BeispielprojekteTest : public StarterTest {
protected:
    static QString Geliefert(const QString& name)
    {
        return KnownFolderPath(KnownFolder::ShippedData) + QStringLiteral("/DE/Boards/") + name;
    }
    // A copy of the shipped example to open: opening writes a backup beside the file.
    QString Kopie(const QString& name) const
    {
        const QString datei = Datei(name);
        QDir().mkpath(QFileInfo(datei).path());
        // The old copy is removed first because QFile::copy does not overwrite an existing file,
        // so a copy left by an earlier case would make the copy fail.
        QFile::remove(datei);
        EXPECT_TRUE(QFile::copy(Geliefert(name), datei));
        return datei;
    }
    // Each board's objects as their records, and its notes.
    static QList<QByteArray> Inhalt(const QString& datei)
    {
        // Each object is written as its class name followed by its own record, so two lists match
        // only if every object kept its kind, order and fields.
        const auto stream = DateiLesen(datei);
        QList<QByteArray> inhalt;
        for (const auto& b : ProjektLesen(*stream, [] { return std::make_unique<TPlatine>(); })) {
            for (const auto& o : b->BauteilListe) {
                TMemoryStream bytes(StreamKind::File);
                TWriter w(bytes);
                w.WriteString(o->ClassName());
                o->WriteToStream(w);
                inhalt << bytes.Bytes();
            }
            // The notes follow the board's objects, so the list holds one entry per object plus
            // one per board.
            inhalt << b->Anmerkungen;
        }
        return inhalt;
    }
    // Returns the first group whose identifier text matches, and throws instead of returning null
    // so that a missing part fails the case with its name.
    static TGruppe& Teil(TPlatine& b, const QString& kennung)
    {
        for (auto& o : b.BauteilListe)
            if (TGruppe* g = AsGruppe(o.get()); g && g->KennungString() == kennung)
                return *g;
        throw std::runtime_error("no part " + kennung.toStdString());
    }
    static TDraht& Pin(TPlatine& b, const QString& kennung, const QString& name)
    {
        // Collects the part's pins and picks the one with the name; the cast takes every pin to be
        // a TDraht.
        std::vector<TBauteil*> pins;
        Teil(b, kennung).GetBtListe(pins, btPin);
        for (TBauteil* p : pins)
            if (p->GetName() == name)
                return *static_cast<TDraht*>(p);
        throw std::runtime_error("no pin " + name.toStdString() + " on " + kennung.toStdString());
    }
    static QString Notizen(TPlatine& b)
    {
        // The notes are stored as RTF; the plain text lets cases search for a sentence without
        // markup.
        QTextDocument doc;
        RtfToDocument(b.Anmerkungen, doc);
        return doc.toPlainText();
    }
    // A press of the continuity test on a pin: the pins that light up,
    // as "part.pin".
    QStringList Durchgang(TPlatine& b, TDraht& pin)
    {
        // Test mode makes the click on the pin's first point run the continuity test; the mode is
        // set back to standard before returning.
        b.SetEditMode(emTesten);
        KlickeAuf(b, *pin.PunktListe.First());
        QStringList an;
        for (auto& o : b.BauteilListe)
            if (TGruppe* g = AsGruppe(o.get())) {
                std::vector<TBauteil*> pins;
                g->GetBtListe(pins, btPin);
                for (TBauteil* p : pins)
                    if (p->HatTestSpannung())
                        an << g->KennungString() + "." + p->GetName();
            }
        b.SetEditMode(emStandard);
        return an;
    }
};

TEST_F(BeispielprojekteTest, TheExamplesComeOnceAndOpenSaveAndReopenUnchanged)
{
    // A start whose window is dropped at once still puts the examples into the user's boards
    // folder.
    Starte().reset();
    const QString ordner = PersonalDocumentsFolder + QStringLiteral("Boards/");
    for (const QString& name : {Blinker, Netzteil})
        EXPECT_TRUE(QFile::exists(ordner + name)) << name.toStdString();
    // A user who deletes an example does not get it back.
    ASSERT_TRUE(QFile::remove(ordner + Netzteil));
    // The second start finds the deleted example gone and does not bring it back.
    Starte().reset();
    EXPECT_FALSE(QFile::exists(ordner + Netzteil));

    for (const QString& name : {Blinker, Netzteil}) {
        SCOPED_TRACE(name.toStdString());
        const QString datei = Kopie(name);
        const QList<QByteArray> vorher = Inhalt(datei);
        // More than 20 records keeps an empty or unread project from passing the round trip
        // trivially.
        ASSERT_GT(vorher.size(), 20);
        auto form = Starte({datei});
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
        EXPECT_FALSE(Notizen(*form->Platine).isEmpty());
        // Marked as changed so that the save writes the board back although nothing was edited.
        form->Platine->geaendert = true;
        form->Speichern1Click();
        // The close must succeed without a pending question, and the form is destroyed before the
        // file is read back.
        ASSERT_TRUE(form->close());
        form.reset();
        EXPECT_EQ(Inhalt(datei), vorher);
        form = Starte({datei});
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
        // With a single board, the object count plus its one notes entry equals the size of the
        // record list.
        EXPECT_EQ(form->Platine->BauteilListe.size() + 1, size_t(vorher.size()));
    }
}

// What the notes tell to try with the continuity test.
TEST_F(BeispielprojekteTest, TheContinuityTestFindsWhatTheNotesDescribe)
{
    // Each case quotes a sentence the notes must contain, names the part and pin to press, and
    // lists the pins that must light and those that must stay dark; for instance, pin 3 of IC1 in
    // the blinker must light R3.1 but not R3.2.
    struct Fall {
        QString Datei;
        QString Notiz;       // in the notes
        QString Kennung;     // the part pressed on
        QString Pin;
        QStringList Findet;  // pins that light up
        QStringList Nicht;   // pins that stay dark
    };
    const Fall faelle[] = {
        {Blinker, "ein Klick auf Pin 3 von IC1 zeigt R3", "IC1", "3", {"IC1.3", "R3.1"}, {"R3.2", "LED1.A", "IC1.2"}},
        {Blinker, "ein Klick auf Pin 2 zeigt Pin 6, C1", "IC1", "2", {"IC1.2", "IC1.6", "C1.+"}, {"IC1.3", "C1.-"}},
        {Blinker, "Pin 1 zeigt den Massestreifen", "IC1", "1", {"IC1.1", "C1.-", "C2.2", "LED1.K", "X1.2"}, {"X1.1"}},
        {Netzteil, "ein Klick auf OUT von IC1 zeigt C2, R1 und X2 Pin 1", "IC1", "OUT",
         {"IC1.OUT", "C2.1", "R1.1", "X2.1"}, {"IC1.IN", "R1.2", "X2.2"}},
        {Netzteil, "ein Klick auf GND von IC1 zeigt", "IC1", "GND", {"IC1.GND", "C1.-", "C2.2", "LED1.K", "X1.2", "X2.2"},
         {"IC1.OUT", "IC1.IN"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.Datei + " " + f.Kennung + "." + f.Pin).toStdString());
        auto form = Starte({Kopie(f.Datei)});
        // The window is shown at a fixed size and waited on until exposed, because the press
        // reaches the board as a mouse click.
        form->resize(1400, 1000);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TPlatine& b = *form->Platine;
        EXPECT_TRUE(Notizen(b).contains(f.Notiz)) << Notizen(b).toStdString();
        const QStringList an = Durchgang(b, Pin(b, f.Kennung, f.Pin));
        for (const QString& p : f.Findet)
            EXPECT_TRUE(an.contains(p)) << p.toStdString() << " in " << an.join(" ").toStdString();
        for (const QString& p : f.Nicht)
            EXPECT_FALSE(an.contains(p)) << p.toStdString() << " in " << an.join(" ").toStdString();
        // No message box may have appeared while opening the copy or running the press.
        EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join("\n").toStdString();
    }
}

} // namespace
