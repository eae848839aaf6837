/*
 * Shows two horizontal sliders that read and write the global X-ray greys: Tag 0 sets the pen
 * grey, Tag 1 the brush grey, and the black-and-white pair is used whenever the board is in
 * outline mode. Each show loads the sliders from the current greys with their signals blocked.
 * Moving a slider writes its grey back through BrushKontrastScroll and redraws the board's
 * show-through objects. Platine is a QPointer, so once the board is freed it reads as null and
 * only the grey is set.
 */
#include "app/Dlg_Kontrast.h"

#include "board/platine.h"
#include "foundation/Sprachen.h"
#include "objects/Bauteil.h"
#include "platform/Types.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

namespace {

// The pair of greys the slider of `tag` sets in the board's mode.
TColor& Grau(const TPlatine* p, int tag)
{
    // Without a board the normal pair is used.
    const bool umriss = p && p->UmrissModus();
    if (tag == 0)
        return umriss ? XRayPenBW : XRayPen;
    return umriss ? XRayBrushBW : XRayBrush;
}

int Position(TColor grau)
{
    // Only the lowest byte is read, scaled from 0–255 to 0–100; for example 128 gives 50.2,
    // rounded to 50.
    return Round(Extended(grau & 0xFF) / 255 * 100);
}

}  // namespace

TKontrast_Dlg::TKontrast_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Kontrast_Dlg"));
    auto* raster = new QGridLayout(this);
    // The tag is both the grid row and the Tag property from which BrushKontrastScroll picks the
    // grey, and both sliders feed that one handler.
    auto regler = [this, raster](QScrollBar*& bar, QLabel*& label, const char* name, int tag) {
        label = new QLabel(this);
        bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QLatin1String(name));
        bar->setRange(0, 100);
        bar->setMinimumWidth(160);
        bar->setProperty("Tag", tag);
        raster->addWidget(label, tag, 0);
        raster->addWidget(bar, tag, 1);
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] { BrushKontrastScroll(bar); });
    };
    regler(Stiftkontrast, StiftLabel, "Stiftkontrast", 0);
    regler(BrushKontrast, BrushLabel, "BrushKontrast", 1);
    // Run last, because it sets the texts of the labels made above.
    FormCreate();
}

void TKontrast_Dlg::FormCreate()
{
    setWindowTitle(SprachText(QStringLiteral("Röntgenkontrast"), QStringLiteral("X-Ray contrast"),
                              QStringLiteral("Röntgenkontrast")));
    StiftLabel->setText(SprachText(QStringLiteral("Füllung:"), QStringLiteral("Brush:"), QStringLiteral("Füllung:")));
    BrushLabel->setText(SprachText(QStringLiteral("Rand:"), QStringLiteral("Pen:"), QStringLiteral("Rand:")));
}

void TKontrast_Dlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The greys and the board's mode may have changed while the window was hidden.
    setPosition();
}

void TKontrast_Dlg::setPosition()
{
    // Showing the greys is no change of them.
    const QSignalBlocker stift(Stiftkontrast);
    const QSignalBlocker brush(BrushKontrast);
    Stiftkontrast->setValue(Position(Grau(Platine, 0)));
    BrushKontrast->setValue(Position(Grau(Platine, 1)));
}

void TKontrast_Dlg::BrushKontrastScroll(QScrollBar* Sender)
{
    const auto g = TColor(Round(Extended(Sender->value()) * 255 / 100));
    // The byte is copied into the three lowest bytes, for example slider 40 gives 102, which
    // becomes 0x666666.
    Grau(Platine, Sender->property("Tag").toInt()) = g * 0x010101;
    if (!Platine)
        return;
    Platine->setzeMasstab(Platine->Canvas());
    // Only objects that show through are redrawn, since only they use these greys.
    std::vector<TBauteil*> durchscheinend;
    for (auto& b : Platine->BauteilListe)
        if (b->scheintDurch())
            durchscheinend.push_back(b.get());
    Platine->Invalidate(durchscheinend);
}
