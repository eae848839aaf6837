/*
 * Formen maps each object of a board through its canvas mapping into a TForm: a disc, a polyline
 * or a filled polygon, each with its pen and brush. It can keep only the shapes whose extent meets
 * a rectangle. Zeichne then paints such a list in order onto an image. The order of the list is
 * the paint order, so later shapes cover earlier ones.
 */
#pragma once
// What a board's objects draw, as shapes in device pixels for a bare
// QPainter: holes as discs, strips and bodies as filled polygons, wires and
// leads as a wide line, an end disc at either end and a light stripe.
#include "board/platine.h"
#include "foundation/ColorDefs.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "objects/Leiterbahn.h"
#include "objects/Rundteil.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <variant>
#include <vector>

namespace bench {

struct TScheibe {
    QRect Box;
};
struct TLinie {
    QPolygon Punkte;
};
struct TFlaeche {
    QPolygon Punkte;
};
struct TForm {
    // The alternative picks how Zeichne draws the shape: TScheibe as an ellipse in Box, TLinie as
    // an open polyline and TFlaeche as a closed polygon.
    std::variant<TScheibe, TLinie, TFlaeche> Was;
    QPen Stift;
    QBrush Pinsel;

    QRect Umfang() const
    {
        if (const auto* s = std::get_if<TScheibe>(&Was))
            return s->Box;
        const QPolygon& p = std::holds_alternative<TLinie>(Was) ? std::get<TLinie>(Was).Punkte
                                                                 : std::get<TFlaeche>(Was).Punkte;
        // Polygons grow by half the pen width plus one pixel on each side, so a wide stroke's
        // round caps stay inside; a 9.6 pixel pen truncates to 9, giving 9 / 2 + 1 = 5 pixels.
        const int rand = int(Stift.widthF()) / 2 + 1;
        return p.boundingRect().adjusted(-rand, -rand, rand, rand);
    }
};

// The board's shapes at its current mapping; with a view rectangle, only
// those that reach into it.
inline std::vector<TForm> Formen(TPlatine& b, const QRect& nurIn = QRect())
{
    // The mapping is set from the canvas first, so the device points below follow the board's
    // current zoom and scroll.
    b.setzeMasstab(b.Canvas());
    const GdiMapping& m = b.Canvas()->Mapping;
    auto pt = [&m](TPoint p) {
        const TPoint d = m.LPtoDP(p);
        return QPoint(d.X, d.Y);
    };
    auto pen = [&m](TColor c, int32_t breite) {
        // Widths map from board units to pixels but never fall below 1, so a width of 0 still
        // gives a visible outline.
        return QPen(ToQColor(c), std::max(1, m.LengthLPtoDP(breite)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    // normalized keeps the box's width and height positive whichever way the mapping turns the
    // axes.
    auto scheibe = [&](TPoint c, int32_t r) { return QRect(pt({c.X - r, c.Y - r}), pt({c.X + r, c.Y + r})).normalized(); };
    std::vector<TForm> formen;
    auto neu = [&](TForm f) {
        // A null nurIn keeps every shape.
        if (nurIn.isNull() || f.Umfang().intersects(nurIn))
            formen.push_back(std::move(f));
    };
    // The board's whole area goes first, so every object paints over it.
    neu({TFlaeche{QPolygon(QRect(pt({0, 0}), pt({b.Breite, b.Hoehe})).normalized())}, pen(ColorLibBackground, 0),
         QBrush(ToQColor(ColorBord))});
    std::vector<TBauteil*> alle;
    // Objects of aBoard come before the board's own, so the board's own paint on top; groups are
    // flattened into their members.
    for (TPlatine* p : {b.aBoard.get(), &b})
        for (auto& o : p->BauteilListe) {
            if (auto* g = dynamic_cast<TGruppe*>(o.get()))
                for (auto& glied : g->GruppenListe)
                    alle.push_back(glied.get());
            else
                alle.push_back(o.get());
        }
    for (TBauteil* o : alle) {
        auto* d = dynamic_cast<TDraht*>(o);
        auto* r = dynamic_cast<TRundteil*>(o);
        if (r) {
            neu({TScheibe{scheibe(r->M, r->Radius())}, pen(clSilver, 0), QBrush(QColor(0xEC, 0xE9, 0xD8))});
        } else if (auto* s = dynamic_cast<TLeiterbahn*>(o)) {
            QPolygon umriss;
            for (const TPoint p : s->Spline->PunktListe.Punkte())
                umriss << pt(p);
            neu({TFlaeche{umriss}, pen(ColorBordDark, 0), QBrush(ToQColor(ColorBordDark))});
        } else if (d && d->BauteilTyp() == btRect) {
            QPolygon umriss;
            for (const TPoint p : d->PunktListe.Punkte())
                umriss << pt(p);
            neu({TFlaeche{umriss}, pen(d->Stiftfarbe(), d->Stiftbreite()), QBrush(ToQColor(d->Brushfarbe()))});
        } else if (d) {
            QPolygon linie;
            for (const TPoint p : d->PunktListe.Punkte())
                linie << pt(p);
            // A wire takes three passes: the line at its pen width, a disc of half that width at
            // each end, then a silver stripe a quarter as wide. At width 60 the discs have radius
            // 30 and the stripe is 15 units wide.
            neu({TLinie{linie}, pen(d->Stiftfarbe(), d->Stiftbreite()), Qt::NoBrush});
            for (const TPoint e : {*d->PunktListe.First(), *d->PunktListe.Last()})
                neu({TScheibe{scheibe(e, d->Stiftbreite() / 2)}, pen(clSilver, 0), QBrush(Qt::lightGray)});
            neu({TLinie{linie}, pen(clSilver, d->Stiftbreite() / 4), Qt::NoBrush});
        }
    }
    return formen;
}

// The shapes with a bare painter on a picture.
inline void Zeichne(const std::vector<TForm>& formen, QImage& bild)
{
    QPainter p(&bild);
    // The ground is cleared on each call, so repeated calls on one image give the same picture.
    p.fillRect(bild.rect(), Qt::lightGray);
    for (const TForm& f : formen) {
        p.setPen(f.Stift);
        p.setBrush(f.Pinsel);
        if (const auto* s = std::get_if<TScheibe>(&f.Was))
            p.drawEllipse(s->Box);
        else if (const auto* l = std::get_if<TLinie>(&f.Was))
            p.drawPolyline(l->Punkte);
        else
            p.drawPolygon(std::get<TFlaeche>(f.Was).Punkte);
    }
}

} // namespace bench
