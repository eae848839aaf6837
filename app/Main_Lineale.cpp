// The rulers above and left of the board view: drawn in the current
// board's unit from its hole-grid origin, following zoom and scrolling.
#include "app/Main.h"

#include "board/PlatineScrollbox.h"
#include "foundation/Scaling.h"
#include "objects/Ansicht.h"
#include "platform/Color.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace {

// The rulers' own colour.
constexpr TColor LinealFarbe = 16448250;

// Calls its action on every resize of the watched widget. As the widget's child it lives exactly
// as long as that widget.
class TGroesse : public QObject {
public:
    TGroesse(QWidget* w, std::function<void()> f) : QObject(w), Tat(std::move(f)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            Tat();
        // False lets the widget handle the resize as usual.
        return false;
    }

private:
    std::function<void()> Tat;
};

}  // namespace

void TForm1::VerbindeLineale()
{
    // The unit button sits at the ruler's left, as wide as the vertical ruler.
    for (QLayout* l : Panel1->findChildren<QLayout*>())
        l->removeWidget(EinheitBtn);
    auto* zeile = new QHBoxLayout(HScale);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    zeile->addWidget(EinheitBtn);
    HScalePaintBox = new TLinealBox(HScale);
    HScalePaintBox->setObjectName(QStringLiteral("HScalePaintBox"));
    // Stretch 1: the ruler takes all the width the button leaves.
    zeile->addWidget(HScalePaintBox, 1);
    auto* spalte = new QVBoxLayout(VScale);
    spalte->setContentsMargins(0, 0, 0, 0);
    VScalePaintBox = new TLinealBox(VScale);
    VScalePaintBox->setObjectName(QStringLiteral("VScalePaintBox"));
    spalte->addWidget(VScalePaintBox);
    for (TLinealBox* box : {HScalePaintBox, VScalePaintBox}) {
        box->setAutoFillBackground(false);
        // Registered in Controls under the object names set just above.
        Controls.insert(box->objectName(), box);
    }
    HScalePaintBox->OnPaint = [this] { HScalePaintBoxPaint(); };
    VScalePaintBox->OnPaint = [this] { VScalePaintBoxPaint(); };
    HScalePaintBox->OnClick = [this] { HScalePaintBoxClick(); };
    VScalePaintBox->OnClick = [this] { VScalePaintBoxClick(); };
    // Scrolling either bar redraws the board, then the rulers.
    for (QScrollBar* bar : {PlatineScrollbox->horizontalScrollBar(), PlatineScrollbox->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { PlatineScrollboxScroll(); });
    BeiGroesse(this, [this] { FormResize(); });
}

// The filter is parented to w, so nothing here needs to keep or free it.
void TForm1::BeiGroesse(QWidget* w, std::function<void()> tat) { new TGroesse(w, std::move(tat)); }

TLinealMass TForm1::LinealMass()
{
    if (!Platine)
        return {};
    // The scale is the pixel X of the point (16000, 16000) divided by 160: a board mapping it to
    // 3200 pixels gives 20.0. With no board the measure is default-constructed.
    return {Platine->PixelPos({16000, 16000}).X / 160.0};
}

// Each of these builds the measure anew, so it follows the current zoom.
int TForm1::MMZuPixel(int offset, double x) { return LinealMass().MMZuPixel(offset, x); }

double TForm1::PixelZuMM(int p, int q) { return LinealMass().PixelZuMM(p, q); }

double TForm1::LinealSchritt(TLaengenmass unit, double b, double c) { return LinealSchrittFuer(LinealMass(), unit, b, c); }

void TForm1::HScalePaintBoxPaint() { LinealMalen(HScalePaintBox, true); }

void TForm1::VScalePaintBoxPaint() { LinealMalen(VScalePaintBox, false); }

void TForm1::LinealMalen(TLinealBox* box, bool horizontal)
{
    QPainter p(box);
    // Filled before the board check, so with no board the ruler stays blank.
    p.fillRect(box->rect(), ToQColor(LinealFarbe));
    if (!Platine)
        return;
    TPlatine& b = *Platine;
    // The ruler's pixel 0 in the board view's pixels.
    const QPoint ecke = box->mapTo(this, QPoint(0, 0)) - b.mapTo(this, QPoint(0, 0));
    const TPoint ursprung = b.PixelPos(b.LochUrsprung);
    TLinealLage lage;
    lage.Laenge = horizontal ? box->width() : box->height();
    lage.Offset = horizontal ? b.ooffset.X : b.ooffset.Y;
    lage.UrsprungPixel = horizontal ? ursprung.X : ursprung.Y;
    // Negated offset: a ruler starting 30 pixels right of the board's left edge gets a Rand of
    // -30.
    lage.Rand = horizontal ? -ecke.x() : -ecke.y();
    lage.Einheit = b.GetEinheit();
    lage.Rastermass = double(b.Rastermass);
    const TLinealSkala skala = LinealSkalaFuer(LinealMass(), lage);
    // Seen from the solder side the vertical ruler counts upward.
    const bool negativ = horizontal ? xLaufrichtung : b.Ansicht->pa_LoetSeite != yLaufrichtung;
    const int quer = horizontal ? box->height() : box->width();
    // Short ticks run from 5 scaled pixels short of the far edge up to it.
    const int kurz = quer - Scaled(5);
    const auto linie = [&](int pos, int von, int bis) {
        if (horizontal)
            p.drawLine(pos, von, pos, bis);
        else
            p.drawLine(von, pos, bis, pos);
    };
    p.setFont(box->font());
    const QPen grau(ToQColor(clGray));
    for (const TLinealStrich& s : skala.Striche) {
        // The zero line is black; all other lines are grey.
        p.setPen(s.Wert == 0 ? QPen(ToQColor(clBlack)) : grau);
        linie(s.Pos, 0, quer);
        p.setPen(grau);
        // Zero is never negated, so no label reads as a negative zero.
        const double wert = negativ && s.Wert != 0 ? -s.Wert : s.Wert;
        const QPoint ort = horizontal ? QPoint(s.Pos + 3, 2) : QPoint(2, s.Pos + 3);
        // The 200×200 rectangle only bounds the label from its top-left point.
        p.drawText(QRect(ort, QSize(200, 200)), Qt::AlignLeft | Qt::AlignTop, LinealText(wert));
        for (int t : s.Ticks)
            linie(t, kurz, quer);
    }
}

void TForm1::HScalePaintBoxClick()
{
    // Each click flips the direction, and the redraw shows the new signs.
    xLaufrichtung = !xLaufrichtung;
    LinealeZeichnen();
}

void TForm1::VScalePaintBoxClick()
{
    yLaufrichtung = !yLaufrichtung;
    LinealeZeichnen();
}

void TForm1::LinealeZeichnen()
{
    // The boxes are created in VerbindeLineale; these checks cover any call made before it has
    // run.
    if (HScalePaintBox)
        HScalePaintBox->update();
    if (VScalePaintBox)
        VScalePaintBox->update();
}

void TForm1::FormResize() { LinealeZeichnen(); }

void TForm1::PlatineScrollboxScroll()
{
    // The board takes its new offset as it paints, before the rulers read it.
    if (Platine)
        Platine->Neuzeichnen();
    LinealeZeichnen();
}
