#pragma once
// A board view as the user edits it: the board in its scroll box, a whole
// standard stripboard (2.54 mm) as its layout layer, a fixed window size,
// and real mouse events sent to the real board control at board points.
// The pointer is a fake one behind the seams: every event puts it where the
// event happens, so nothing ever grabs or moves the real pointer.
#include "BoardViewSupport.h"
#include "PlatineTestSupport.h"

#include "board/Board.h"
#include "objects/Bauteil.h"
#include "objects/Filer.h"
#include "objects/Gruppe.h"
#include "tools/mklayouts/StandardLayouts.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <optional>

// The board-unit pitch and first hole of the standard stripboard.
constexpr int32_t EditRaster = 254;

// The fixture: a shown stripboard, pinned program state, a fake pointer.
class EditTest : public BoardState {
protected:
    void SetUp() override
    {
        BoardState::SetUp();
        seams().GetCursorPos = [this] { return Zeiger; };
        seams().SetCursorPos = [this](QPoint p) { Zeiger = p; };
        seams().ClipCursor = [this](const TRect* r) { Klammer = r ? std::optional<TRect>(*r) : std::nullopt; };
        seams().Beep = [this] { ++Beeps; };
        seams().KeyboardModifiers = [this] { return Tasten; };
        View = std::make_unique<TBoardView>(QSize{800, 600}, QSize{1000, 700});
        ASSERT_TRUE(View->Exposed);
        LegeStreifenraster();
        Ansehen(1.0, false, {2540, 2540});
    }
    void TearDown() override
    {
        View.reset();
        BoardState::TearDown();
    }

    TPlatine& B() { return *View->Board; }

    // The whole 2.54 mm stripboard as the board's layout layer.
    void LegeStreifenraster()
    {
        const auto& z = StandardLayouts::Tabelle[0];
        auto made = StandardLayouts::Erzeuge(z);
        TPlatine& b = B();
        b.Breite = b.aBoard->Breite = z.Breite;
        b.Hoehe = b.aBoard->Hoehe = z.Hoehe;
        for (auto& o : made->BauteilListe) {
            o->SetMarkiert(false);
            b.aBoard->BauteilListe.push_back(std::move(o));
        }
    }

    // Zoom, side and the board point in the middle of the view, painted.
    void Ansehen(double zoom, bool loetSeite, TPoint mitte)
    {
        B().Ansicht->pa_LoetSeite = loetSeite;
        B().SetZoom(zoom);
        View->Show(mitte);
        B().Paint();
    }

    // ---- Positions ----

    // The control's pixel of a board point.
    QPoint Pixel(TPoint board) { return ToQPoint(B().BildSchirmPos(board)); }
    static QPoint ToQPoint(TPoint p) { return {p.X, p.Y}; }
    // The board point the press at a control pixel gives, unsnapped.
    TPoint Punkt(QPoint pixel) { return B().PlatinenPos({pixel.x() + B().ooffset.X, pixel.y() + B().ooffset.Y}); }

    // ---- Mouse events at control pixels ----

    void Zeige(QPoint pixel) { Zeiger = B().mapToGlobal(pixel); }
    void DrueckenBei(QPoint pixel, Qt::MouseButton knopf = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
    {
        Zeige(pixel);
        Tasten = mod;
        QTest::mousePress(&B(), knopf, mod, pixel);
    }
    void LoslassenBei(QPoint pixel, Qt::MouseButton knopf = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
    {
        Zeige(pixel);
        Tasten = mod;
        QTest::mouseRelease(&B(), knopf, mod, pixel);
    }
    // A move with the buttons given as held. Sent as an event: the test
    // library's own move would move the real pointer.
    void BewegenNach(QPoint pixel, Qt::KeyboardModifiers mod = {}, Qt::MouseButtons gehalten = {})
    {
        Zeige(pixel);
        Tasten = mod;
        QMouseEvent e(QEvent::MouseMove, QPointF(pixel), QPointF(B().mapToGlobal(pixel)), Qt::NoButton, gehalten,
                      mod);
        QCoreApplication::sendEvent(&B(), &e);
    }
    void KlickenBei(QPoint pixel, Qt::MouseButton knopf = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
    {
        DrueckenBei(pixel, knopf, mod);
        LoslassenBei(pixel, knopf, mod);
    }
    // The platform's double click: press, release, double click, release
    // (the test library sends the double click alone).
    void DoppelklickBei(QPoint pixel, Qt::KeyboardModifiers mod = {})
    {
        KlickenBei(pixel, Qt::LeftButton, mod);
        QTest::mouseDClick(&B(), Qt::LeftButton, mod, pixel);
        LoslassenBei(pixel, Qt::LeftButton, mod);
    }
    void RadBei(QPoint pixel, int delta, Qt::KeyboardModifiers mod = {})
    {
        Zeige(pixel);
        QWheelEvent e(QPointF(pixel), QPointF(B().mapToGlobal(pixel)), QPoint(), QPoint(0, delta), Qt::NoButton, mod,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&B(), &e);
    }

    // ---- The same at board points ----

    void Druecken(TPoint p, Qt::MouseButton knopf = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
    {
        DrueckenBei(Pixel(p), knopf, mod);
    }
    void Loslassen(TPoint p, Qt::MouseButton knopf = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
    {
        LoslassenBei(Pixel(p), knopf, mod);
    }
    void Bewegen(TPoint p, Qt::KeyboardModifiers mod = {}, Qt::MouseButtons gehalten = {})
    {
        BewegenNach(Pixel(p), mod, gehalten);
    }
    void Klicken(TPoint p, Qt::MouseButton knopf = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
    {
        KlickenBei(Pixel(p), knopf, mod);
    }
    void Doppelklick(TPoint p, Qt::KeyboardModifiers mod = {}) { DoppelklickBei(Pixel(p), mod); }

    // ---- Records and pictures ----

    // The board block as a file holds it.
    QByteArray Block() { return BlockBytes(B(), StreamKind::File); }
    // One object's record as a file holds it.
    static QByteArray Record(TBauteil* b)
    {
        TMemoryStream s(StreamKind::File);
        TWriter w(s);
        b->WriteToStream(w);
        return s.Bytes();
    }
    TBauteil* Letztes() { return B().BauteilListe.empty() ? nullptr : B().BauteilListe.back().get(); }

    // ---- Objects laid on the board ----

    // A wire-like object of a kind through the points, unconnected.
    static std::unique_ptr<TDraht> Draht(TBauteilTyp kind, std::initializer_list<TPoint> punkte, int16_t stift = 50)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = kind;
        d->SetMarkiert(false);  // a new wire starts marked
        d->SetStiftBreite(stift);
        for (const TPoint& p : punkte)
            d->PunktListe.Add(p);
        while (d->AnschlussListe.Count() < d->AnschlussCount())
            d->AnschlussListe.Add({-1, -1});
        return d;
    }
    // A component of two leads soldered at (10,10) and (14,10) and a body
    // between them, not selected.
    std::unique_ptr<TGruppe> ZweipolBauteil()
    {
        const auto loch = [](int i, int j) { return TPoint{254 * i, 127 + 254 * j}; };
        const auto koerper = [&](int i, int32_t dy) { return TPoint{loch(i, 10).X, loch(i, 10).Y + dy}; };
        auto g = std::make_unique<TGruppe>();
        g->istBauteil = true;
        for (const auto& [frei, innen] : {std::pair{loch(10, 10), loch(11, 10)}, std::pair{loch(14, 10), loch(13, 10)}}) {
            auto lead = Draht(btAnschluss, {frei, innen});
            *lead->AnschlussListe[0] = frei;
            g->add(std::move(lead));
        }
        g->add(Draht(btRect, {koerper(11, -60), koerper(13, -60), koerper(13, 60), koerper(11, 60)}));
        g->SetMarkiert(false);
        return g;
    }
    // Appended to the board's list, owned and drawn by the board.
    template <class T>
    T* Lege(std::unique_ptr<T> b)
    {
        T* roh = b.get();
        b->SetParent(&B());
        b->setBMusage(&B().BitmapUsage);
        B().BauteilListe.push_back(std::move(b));
        return roh;
    }
    // The back buffer the board draws into, as it is now.
    QImage Bild() { return View->Picture().copy(); }
    // The back buffer after a full repaint of what is on the board.
    QImage FrischesBild()
    {
        B().Paint();
        return Bild();
    }

    std::unique_ptr<TBoardView> View;
    QPoint Zeiger;                 // the fake pointer, screen coordinates
    std::optional<TRect> Klammer;  // the rectangle the pointer is confined to
    Qt::KeyboardModifiers Tasten;  // what the keyboard seam reports
    int Beeps = 0;
};
