#include "tools/fuzz/EditRoundTrip.h"

#include "app/Dlg_Objektliste.h"
#include "app/Main.h"
#include "app/Main_Projekt.h"
#include "board/platine.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "objects/Auge.h"
#include "objects/Bohrung.h"
#include "objects/Draht.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "objects/Kreis.h"
#include "objects/Leiterbahn.h"
#include "objects/TextLabel.h"
#include "objects/Trenner.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <functional>
#include <random>
#include <utility>

int TWahl::Zahl(int n)
{
    uint32_t v = 0;
    for (int i = 0; i < 3; ++i)
        v = v << 8 | (Pos < Bytes.size() ? uint8_t(Bytes[Pos++]) : 0);
    return n > 0 ? int(v % uint32_t(n)) : 0;
}

QByteArray SaatBytes(uint32_t saat, int anzahl)
{
    std::mt19937 zufall(saat);
    QByteArray bytes(anzahl, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(zufall() & 0xFF);
    return bytes;
}

namespace {

// The rows of the dialogs that place or size an object.
const char* const Lagezeilen[] = {"Mitte X", "Mitte Y", "Breite", "Höhe"};

constexpr int32_t E = MaxKoordinate;

void Fertig(TBauteil& b)
{
    while (b.AnschlussListe.Count() < b.AnschlussCount())
        b.AnschlussListe.Add({-1, -1});
    b.SetMarkiert(false);
}

std::unique_ptr<TDraht> Draht(TBauteilTyp art, TPoint a, std::initializer_list<TPoint> weiter)
{
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = art;
    d->SetStiftBreite(40);
    d->PunktListe.Add(a);
    for (const TPoint& p : weiter)
        d->PunktListe.Add({a.X + p.X, a.Y + p.Y});
    Fertig(*d);
    return d;
}

// A member as a file read makes it.
void Aufnehmen(TGruppe& g, std::unique_ptr<TBauteil> b)
{
    b->istInGruppe = true;
    g.add(std::move(b));
}

// A board point on the object, where a press hits it.
TPoint Trefferpunkt(TBauteil& b)
{
    if (auto* d = dynamic_cast<TDraht*>(&b); d && d->PunktListe.Count() > 0)
        return *d->PunktListe[0];
    if (auto* r = dynamic_cast<TRundteil*>(&b))
        return r->M;
    if (auto* t = dynamic_cast<TTrenner*>(&b))
        return t->TrennPunkte[0];
    if (auto* k = dynamic_cast<TKreis*>(&b))
        return Trefferpunkt(*k->Spline);
    if (TGruppe* g = b.AlsGruppe(); g && !g->GruppenListe.empty())
        return Trefferpunkt(*g->GruppenListe.front());
    TRect r = b.MaxRect();
    NormalizeRect(r);
    TPoint m;
    MidPoint(r.TopLeft(), r.BottomRight(), m);
    return m;
}

// Each object's record as a file holds it, the layer's after the board's.
QList<QByteArray> Datensaetze(TPlatine& p)
{
    QList<QByteArray> d;
    for (TPlatine* b : {&p, p.aBoard.get()}) {
        if (!b)
            continue;
        for (auto& o : b->BauteilListe) {
            if (o->ClassName() == QLatin1String("TTrennerFest"))
                continue;
            TMemoryStream s(StreamKind::File);
            TWriter w(s);
            w.WriteString(o->ClassName());
            o->WriteToStream(w);
            d << s.Bytes();
        }
    }
    return d;
}

QByteArray Block(TPlatine& p)
{
    TMemoryStream s(StreamKind::File);
    TWriter w(s);
    p.WriteToStream(w, false);
    return s.Bytes();
}

class TLauf {
public:
    TLauf(TForm1& fenster, const QString& datei, TWahl& wahl) : F(fenster), Datei(datei), W(wahl) {}

    QStringList Fuehre(int schritte)
    {
        Einrichten();
        AnfangsBrett();
        Pruefen(QStringLiteral("the first board"));
        // The board after each step taken to undo, the first board first,
        // and the user's step that took it.
        std::vector<QByteArray> bretter{Block(P())};
        QStringList namen{QString()};
        const std::pair<const char*, void (TLauf::*)()> arten[] = {
            {"a click in the tree", &TLauf::Waehlen},   {"select all", &TLauf::AllesWaehlen},
            {"arrow keys", &TLauf::Pfeile},             {"a drag on the board", &TLauf::Ziehen},
            {"a property dialog", &TLauf::Dialog},      {"copy and paste", &TLauf::Einfuegen},
            {"turn, mirror or side", &TLauf::Drehen},   {"group or ungroup", &TLauf::Gruppieren},
            {"a drop in the tree", &TLauf::Ablegen},   {"delete or space", &TLauf::Taste},
        };
        for (int i = 0; i < schritte; ++i) {
            const auto& [name, schritt] = arten[W.Zahl(int(std::size(arten)))];
            Was = QLatin1String(name);
            const size_t vorher = P().Undoliste.size();
            try {
                (this->*schritt)();
            } catch (const std::exception& e) {
                Fehler << Schritt(i) + ": " + QString::fromLocal8Bit(e.what());
            }
            Pruefen(Schritt(i));
            const QByteArray jetzt = Block(P());
            // A step of several parts leaves boards in between unknown here (empty).
            for (size_t n = vorher + 1; n < P().Undoliste.size(); ++n) {
                bretter.emplace_back();
                namen << Schritt(i);
            }
            if (P().Undoliste.size() > vorher) {
                bretter.push_back(jetzt);
                namen << Schritt(i);
            }
            else if (jetzt != bretter.back())
                Fehler << Schritt(i) + ": the board changed with no step to undo";
        }
        // Each undo gives the board before its step back, each redo the one after.
        for (size_t i = bretter.size() - 1; i > 0; --i)
            Zurueck(QStringLiteral("Rckgngig1"), bretter[i - 1], QStringLiteral("undo of ") + namen[qsizetype(i)]);
        if (P().KannsteUndo())
            Fehler << QStringLiteral("undo offers more steps than were taken");
        for (size_t i = 1; i < bretter.size(); ++i)
            Zurueck(QStringLiteral("Wiederholen1"), bretter[i], QStringLiteral("redo of ") + namen[qsizetype(i)]);
        if (!P().RedoListe.empty())
            Fehler << QStringLiteral("redo offers more steps than were taken");
        return Fehler;
    }

private:
    TPlatine& P() { return *F.Platine; }
    TVTree* Baum() { return Objektliste->VTree; }

    void Einrichten()
    {
        UndoDepth = 100000;
        seams().MessageBox = [this](const QString& text, const QString& caption, unsigned) {
            Meldungen << caption + QStringLiteral("|") + text;
            return IDOK;
        };
        seams().SaveFileName = [this](const FileDialogRequest&) { return Datei; };
        seams().GetCursorPos = [this] { return Zeiger; };
        seams().SetCursorPos = [this](QPoint p) { Zeiger = p; };
        seams().ClipCursor = [](const TRect*) {};
        seams().KeyboardModifiers = [this] { return Tasten; };
        if (!Default_Dlg)
            Default_Dlg = new TDefault_Dlg(&F);
        if (!Objektliste)
            Objektliste = new TObjektliste(&F);
        if (!Objektliste->isVisible())
            Befehl(QStringLiteral("Objektliste1"));
        QObject::connect(&Waechter, &QTimer::timeout, [this] { Beantworten(); });
        Waechter.start(0);
    }

    // ---- The first board ----

    // A point of the board: mostly near the middle, a share near an edge of
    // the range, where moves and dialogs reach beyond it.
    TPoint Ort()
    {
        if (W.Zahl(4) == 0) {
            // Objects reach up to 900 units right and down of it; a few
            // arrow steps take them to the edge.
            const int32_t nah = E - 1000 - W.Zahl(1500);
            return {W.Zahl(2) ? nah : -nah, W.Zahl(2) ? nah : -nah};
        }
        return {2000 + 254 * W.Zahl(40), 2000 + 254 * W.Zahl(30)};
    }

    std::unique_ptr<TBauteil> Objekt(int art)
    {
        const TPoint o = Ort();
        switch (art) {
        case 0: return Draht(btDraht, o, {{508, 0}});
        case 1: return Draht(btLine, o, {{700, 300}});
        case 2: return Draht(btRect, o, {{600, 0}, {600, 400}, {0, 400}});
        case 3: return Draht(btPolygon, o, {{600, 100}, {200, 500}});
        case 4: {
            auto k = std::make_unique<TKreis>();
            k->M = o;
            k->SP = {o.X, o.Y + 150 + W.Zahl(300)};
            k->BerechneSpline();
            Fertig(*k);
            return k;
        }
        case 5: {
            auto t = std::make_unique<TTextLabel>();
            t->DefinitionString = QStringLiteral("R%1 <BordName>").arg(W.Zahl(100));
            t->TextPunkt = {o, TPoint{o.X + 600, o.Y}, TPoint{o.X + 600, o.Y + 200}, TPoint{o.X, o.Y + 200}};
            Fertig(*t);
            return t;
        }
        case 6:
        case 7: {
            std::unique_ptr<TRundteil> r;
            if (art == 6)
                r = std::make_unique<TAuge>();
            else
                r = std::make_unique<TBohrung>();
            r->M = o;
            r->DM = 1 + W.Zahl(20) / 10.0;
            Fertig(*r);
            return r;
        }
        case 8: {
            auto t = std::make_unique<TTrenner>();
            t->SetTrennRect({o.X, o.Y, o.X + 100, o.Y + 200});
            Fertig(*t);
            return t;
        }
        case 9: {
            auto l = std::make_unique<TLeiterbahn>();
            l->fBauteilTyp = btLeiterbahn;
            l->SetStiftBreite(100);
            l->PunktListe.Add(o);
            l->PunktListe.Add({o.X + 762, o.Y});
            Fertig(*l);
            return l;
        }
        default: {
            // A component of a lead and a pad, or a plain group.
            auto g = std::make_unique<TGruppe>();
            g->istBauteil = art == 10;
            if (g->istBauteil)
                g->Kennung = QStringLiteral("R#");
            Aufnehmen(*g, Draht(btAnschluss, o, {{254, 0}}));
            auto auge = std::make_unique<TAuge>();
            auge->M = {o.X + 508, o.Y};
            auge->DM = 1.8;
            Fertig(*auge);
            Aufnehmen(*g, std::move(auge));
            g->SetMarkiert(false);
            return g;
        }
        }
    }

    // Groups around a line, `tiefe` deep.
    std::unique_ptr<TBauteil> Kette(int tiefe)
    {
        std::unique_ptr<TBauteil> innen = Draht(btLine, {3000, 3000}, {{500, 0}});
        for (int i = 0; i < tiefe; ++i) {
            auto g = std::make_unique<TGruppe>();
            Aufnehmen(*g, std::move(innen));
            g->SetMarkiert(false);
            innen = std::move(g);
        }
        return innen;
    }

    void Lege(TPlatine& p, std::unique_ptr<TBauteil> b)
    {
        b->SetParent(&p);
        b->setBMusage(&p.BitmapUsage);
        if (W.Zahl(6) == 0)
            b->setLoetSeite(true);
        p.BauteilListe.push_back(std::move(b));
    }

    void AnfangsBrett()
    {
        TPlatine& p = P();
        const int anzahl = 6 + W.Zahl(8);
        for (int i = 0; i < anzahl; ++i)
            Lege(p, Objekt(i < 12 ? i : W.Zahl(12)));
        // Near the nesting limit, or a little way below it.
        Lege(p, Kette(W.Zahl(2) ? MaxGruppenTiefe - W.Zahl(3) : 1 + W.Zahl(5)));
        if (p.aBoard)
            Lege(*p.aBoard, Objekt(6));
        p.TextVariablenFuellen();
        F.PlatineBtListChange(&p, nullptr);
        p.Neuzeichnen();
        QCoreApplication::processEvents();
    }

    // ---- Commands, keys and the mouse ----

    // A menu item, its state brought up to date as opening its menu does.
    void Befehl(const QString& name)
    {
        auto* item = qobject_cast<QAction*>(F.Controls.value(name));
        if (!item)
            return;
        if (auto* menu = qobject_cast<QMenu*>(item->parent()))
            emit menu->aboutToShow();
        if (item->isEnabled())
            item->trigger();
    }

    QTreeWidgetItem* Eintrag()
    {
        std::vector<QTreeWidgetItem*> alle;
        for (QTreeWidgetItemIterator it(Baum()); *it; ++it)
            alle.push_back(*it);
        return alle.empty() ? nullptr : alle[size_t(W.Zahl(int(alle.size())))];
    }

    QPoint Stelle(QTreeWidgetItem* item)
    {
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        Baum()->scrollToItem(item);
        return Baum()->visualItemRect(item).center();
    }

    // A control pixel of the board's view, away from its borders, where
    // nothing scrolls the view.
    QPoint Innen() { return {P().width() / 5 + W.Zahl(P().width() * 3 / 5 + 1), P().height() / 5 + W.Zahl(P().height() * 3 / 5 + 1)}; }

    void Maus(QEvent::Type art, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten)
    {
        Zeiger = P().mapToGlobal(p);
        QMouseEvent e(art, QPointF(p), QPointF(Zeiger), knopf, gehalten, Tasten);
        QCoreApplication::sendEvent(&P(), &e);
    }

    void Klick(QPoint p)
    {
        Maus(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Maus(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }

    // ---- Steps ----

    void Waehlen()
    {
        if (QTreeWidgetItem* item = Eintrag())
            QTest::mouseClick(Baum()->viewport(), Qt::LeftButton, W.Zahl(3) ? Qt::NoModifier : Qt::ControlModifier,
                              Stelle(item));
    }

    void AllesWaehlen() { Befehl(QStringLiteral("Allesauswhlen1")); }

    // Up to 12 presses of one arrow key: from near an edge far enough to
    // reach beyond it.
    void Pfeile()
    {
        static const Qt::Key tasten[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const Qt::Key taste = tasten[W.Zahl(4)];
        const Qt::KeyboardModifiers mod = W.Zahl(2) ? Qt::NoModifier : Qt::ShiftModifier;
        P().setFocus();
        for (int i = 1 + W.Zahl(12); i > 0; --i)
            QTest::keyClick(&P(), taste, mod);
    }

    // Pressed on a selected object where the view shows it, moved in a few
    // steps and released.
    void Ziehen()
    {
        if (P().SelectedObjects.empty())
            return;
        const TPoint d = P().BildSchirmPos(Trefferpunkt(*P().SelectedObjects.front()));
        QPoint p(d.X, d.Y);
        if (!QRect(QPoint(), P().size()).contains(p))
            return;
        Maus(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            p += QPoint(W.Zahl(121) - 60, W.Zahl(121) - 60);
            Maus(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        }
        Maus(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }

    // A double click on a tree entry opens its object's dialog; a row that
    // places it gets a value typed in and OK is clicked.
    void Dialog()
    {
        QTreeWidgetItem* item = Eintrag();
        if (!item)
            return;
        const int zeile = W.Zahl(int(std::size(Lagezeilen)));
        // Millimetres: a place within 150 mm of the middle; a size up to
        // 50 mm, or now and then up to 10 m, past the range.
        const auto mm = [](int hundertstel) {
            return QString::number(hundertstel / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        };
        const QString ort = mm(W.Zahl(30001) - 15000);
        const QString groesse = mm(W.Zahl(4) ? W.Zahl(5001) : W.Zahl(1000001));
        Was += QStringLiteral(" of ") + item->text(0);
        Antwort = [this, zeile, ort, groesse](TDefault_Dlg& d) {
            for (size_t i = 0; i < std::size(Lagezeilen); ++i)
                if (QLineEdit* edit = Eingabe(d, Lagezeilen[(size_t(zeile) + i) % std::size(Lagezeilen)])) {
                    const QString wert = (size_t(zeile) + i) % std::size(Lagezeilen) < 2 ? ort : groesse;
                    edit->setFocus();
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(edit, Qt::Key_Delete);
                    QTest::keyClicks(edit, wert);
                    Was += QStringLiteral(": %1 = %2").arg(QString::fromUtf8(Lagezeilen[(size_t(zeile) + i) % std::size(Lagezeilen)]), wert);
                    break;
                }
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        };
        const QPoint p = Stelle(item);
        QTest::mouseClick(Baum()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(Baum()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        Antwort = nullptr;
    }

    // The line a row of the property dialog is typed into.
    static QLineEdit* Eingabe(TDefault_Dlg& d, const char* zeile)
    {
        TProp* z = d.PropScrollBox->PropByName(QString::fromUtf8(zeile));
        if (!z)
            return nullptr;
        if (auto* e = qobject_cast<TEditPropEditor*>(z->Editor.data()))
            return e->Edit;
        if (auto* l = qobject_cast<TLaengenmassEditor*>(z->Editor.data()))
            return l->Edit;
        return nullptr;
    }

    // Modal windows a step opens are answered from their own event loop:
    // the property dialog once as the step says, anything else cancelled.
    void Beantworten()
    {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        if (modal == Default_Dlg && Antwort)
            std::exchange(Antwort, nullptr)(*Default_Dlg);
        else
            modal->reject();
    }

    // The selection copied, pasted at the pointer and dropped with a click.
    void Einfuegen()
    {
        Befehl(QStringLiteral("Kopieren1"));
        const QPoint p = Innen();
        Maus(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        Befehl(QStringLiteral("Einfgen1"));
        const QPoint q = Innen();
        Maus(QEvent::MouseMove, q, Qt::NoButton, Qt::NoButton);
        Klick(q);
    }

    // The board's keys that change the selection: Delete, and Space, which turns it.
    void Taste()
    {
        P().setFocus();
        QTest::keyClick(&P(), W.Zahl(3) ? Qt::Key_Space : Qt::Key_Delete);
    }

    void Drehen()
    {
        static const char* const befehle[] = {"N90rechts2", "N90links2", "Horizontal1", "Vertikal1",
                                              "AufanderePlatinenseitesetzen1"};
        Befehl(QString::fromLatin1(befehle[W.Zahl(int(std::size(befehle)))]));
    }

    void Gruppieren() { Befehl(QString::fromLatin1(W.Zahl(3) ? "Gruppieren1" : "Gruppierungaufheben1")); }

    // The selection dragged onto another entry of the tree.
    void Ablegen()
    {
        QTreeWidgetItem* item = Eintrag();
        if (!item)
            return;
        const QPoint p = Stelle(item);
        QMimeData daten;
        QDragEnterEvent hinein(p, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Baum()->viewport(), &hinein);
        QDragMoveEvent ueber(p, Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Baum()->viewport(), &ueber);
        QDropEvent ab(QPointF(p), Qt::CopyAction | Qt::MoveAction, &daten, Qt::LeftButton, {});
        QCoreApplication::sendEvent(Baum()->viewport(), &ab);
    }

    // ---- The rules ----

    // Saved with the window's command and read back from the file: the
    // same records; no message of a file, a read or a restore failing.
    void Pruefen(const QString& was)
    {
        QCoreApplication::processEvents();
        Befehl(QStringLiteral("Speichern1"));
        for (const QString& m : std::as_const(Meldungen))
            if (m.contains(QStringLiteral("Dateifehler")) || m.contains(QStringLiteral("Eigenschaftswert"))
                || m.contains(QStringLiteral("wiederherstellen")))
                Fehler << was + ": " + m;
        Meldungen.clear();
        if (!QFileInfo::exists(Datei)) {
            Fehler << was + ": the project was not saved";
            return;
        }
        try {
            const auto stream = DateiLesen(Datei);
            const auto boards = ProjektLesen(*stream, [] { return std::make_unique<TPlatine>(); });
            if (boards.empty() || Datensaetze(*boards.front()) != Datensaetze(P()))
                Fehler << was + ": the file read back holds other records";
        } catch (const std::exception& e) {
            Fehler << was + ": the saved file cannot be read back: " + QString::fromLocal8Bit(e.what());
        }
    }

    // One undo or redo with the menu item, checked as every other step; the
    // board must then be `soll`.
    void Zurueck(const QString& befehl, const QByteArray& soll, const QString& was)
    {
        try {
            Befehl(befehl);
        } catch (const std::exception& e) {
            Fehler << was + ": " + QString::fromLocal8Bit(e.what());
        }
        Pruefen(was);
        if (!soll.isEmpty() && Block(P()) != soll)
            Fehler << was + ": the board differs from the one it was";
    }

    QString Schritt(int i) const { return QStringLiteral("step %1 (%2)").arg(i + 1).arg(Was); }

    TForm1& F;
    const QString Datei;
    TWahl& W;
    QStringList Meldungen;
    QStringList Fehler;
    // What the step now running does.
    QString Was;
    QPoint Zeiger;
    Qt::KeyboardModifiers Tasten;
    std::function<void(TDefault_Dlg&)> Antwort;
    QTimer Waechter;
};

}  // namespace

QStringList Rundreise(TForm1& fenster, const QString& datei, TWahl& wahl, int schritte)
{
    return TLauf(fenster, datei, wahl).Fuehre(schritte);
}
