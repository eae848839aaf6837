// The print job: copies, boards and sheets, each sheet with all its views
// and tiles, the cut marks and the footer.
#include "output/Dlg_Drucken2.h"

#include "board/platine.h"
#include "foundation/Publics.h"
#include "foundation/SprachLocale.h"
#include "foundation/Sprachen.h"
#include "foundation/formats.h"
#include "output/Dlg_Druckerstatus.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/Printer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>

namespace {

// The status window stays this long after the last sheet.
constexpr int StatusNachlauf = 2000;

// The board's own landscape flag alone picks the page orientation.
QPageLayout::Orientation Ausrichtung(const TPlatine& board)
{
    return board.po_Querformat ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Two decimals with the locale's separator, so 160 reads 160.00 or 160,00.
QString Zahl2(Extended x) { return LocalizeDecimalSeparator(QString::number(double(x), 'f', 2)); }

} // namespace

// With no board or an empty board list nothing happens. Anpassen off makes BlattAnpassen return at
// once, so the preview is not rebuilt while Platine is switched from board to board below.
void TPrint_Dlg2::OKBtnClick()
{
    if (!Platine || PlatinenListe.empty())
        return;
    Anpassen = false;
    PdfGeschrieben.clear();
    Timer->stop();
    // Inhalt stays disabled until the job is over, so input let through by processEvents in
    // DruckeBlatt cannot change the settings mid-print.
    Inhalt->setEnabled(false);
    if (Dlg_Druckstatus) {
        Dlg_Druckstatus->PrinterLabel->setText(PrinterName());
        Dlg_Druckstatus->show();
    }
    QPrinter& printer = Printer();
    printer.setDocName(ProjectFileName.isEmpty() ? QStringLiteral("Perfwright") : QFileInfo(ProjectFileName).fileName());
    // Range index 1 prints every board in the list; any other index prints only the board of the
    // current tab. With no current tab, index -1 becomes 0, which the non-empty list allows.
    const bool alle = RangeCombo->currentIndex() == 1;
    TPlatine* gewaehlt = PlatinenListe[size_t(std::max(0, Tabs->currentIndex()))];
    // The document is created below with the orientation of the first board it prints.
    printer.setPageOrientation(Ausrichtung(alle ? *PlatinenListe.front() : *gewaehlt));
    // The print shows the time it was made at.
    for (TPlatine* b : alle ? PlatinenListe : std::vector<QPointer<TPlatine>>{gewaehlt})
        b->TextVariablenFuellen();
    // Set only once End() has returned; it decides whether the status window lingers.
    bool fertig = false;
    try {
        TPrinterDocument dokument(printer);
        // DruckeBlatt and DruckeSchnittmarken draw through Dokument; it is cleared after the try.
        Dokument = &dokument;
        // Only the very first sheet of the whole job, across copies and boards, goes without
        // NewPage.
        FirstPage = true;
        // Copies outside, boards inside: two copies of boards A and B print A, B, A, B.
        for (int i = 1; i <= CopySpin->value(); ++i)
            for (TPlatine* b : alle ? PlatinenListe : std::vector<QPointer<TPlatine>>{gewaehlt}) {
                // The geometry methods all read Platine, so it must name the board being printed.
                Platine = b;
                if (Dlg_Druckstatus)
                    Dlg_Druckstatus->NameLabel->setText(b->BeschreibungW);
                // A board of the other orientation starts its first sheet on
                // a page turned its way, in the same document.
                printer.setPageOrientation(Ausrichtung(*b));
                DruckeBrett(i);
            }
        dokument.End();
        fertig = true;
        // Set only on success; it was cleared at the start, so a failed job leaves it empty.
        PdfGeschrieben = PdfFileName();
    } catch (const EPrinterError& e) {
        MeldeDruckfehler(SprachText(QStringLiteral("Der Drucker \"%1\" konnte nicht drucken."),
                                    QStringLiteral("The printer \"%1\" could not print."),
                                    QStringLiteral("L´imprimante \"%1\" n´a pas pu imprimer."))
                             .arg(e.Message));
    } catch (const Exception& e) {
        MeldeDruckfehler(e.Message);
    }
    Dokument = nullptr;
    if (Dlg_Druckstatus) {
        if (fertig)
            QTimer::singleShot(StatusNachlauf, Dlg_Druckstatus, &QWidget::hide);
        else
            Dlg_Druckstatus->hide();
    }
    Inhalt->setEnabled(true);
    // The tab's board comes back, and TabsChange and Redraw rebuild the preview once Anpassen is
    // on again.
    Platine = gewaehlt;
    TabsChange();
    Anpassen = true;
    Redraw();
}

void TPrint_Dlg2::MeldeDruckfehler(const QString& text)
{
    seams().MessageBox(text, windowTitle(), MB_OK | MB_ICONERROR);
}

// Prints each sheet of the current board, or only sheet po_BlattNr in single-sheet mode; the
// lambda shows the copy and sheet BlattZaehler + 1.
void TPrint_Dlg2::DruckeBrett(int exemplar)
{
    auto zeige = [&] {
        if (Dlg_Druckstatus)
            Dlg_Druckstatus->StatusLabel->setText(
                QString::number(exemplar)
                + SprachText(QStringLiteral(". Exemplar / Blatt "), QStringLiteral(". Copy / Page "),
                             QStringLiteral(". Copie / Page "))
                + QString::number(BlattZaehler + 1));
    };
    // 0 columns means the sheet has no size or the board needs over 1000 sheets either way: the
    // board prints nothing.
    if (SpaltenGezeigt() < 1)
        return;
    if (Platine->po_NurEinBlatt) {
        // One less, so the status shows po_BlattNr; DruckeBlatt sets it back to po_BlattNr for the
        // footer.
        BlattZaehler = Platine->po_BlattNr - 1;
        zeige();
        DruckeBlatt(BlattSpalte(), BlattZeile());
        return;
    }
    BlattZaehler = 0;
    const int32_t spalten = BlaetterX(), zeilen = BlaetterY();
    // Rows outer, columns inner, so sheets are numbered across then down, as BlattSpalte and
    // BlattZeile count them.
    for (int32_t r = 0; r < zeilen; ++r)
        for (int32_t c = 0; c < spalten; ++c) {
            zeige();
            DruckeBlatt(c, r);
        }
}

void TPrint_Dlg2::DruckeBlatt(int32_t spalte, int32_t zeile)
{
    QCoreApplication::processEvents();
    const double hr = KorrekturDlg ? KorrekturDlg->HR : 1.0;
    const double vr = KorrekturDlg ? KorrekturDlg->VR : 1.0;
    if (!FirstPage)
        Dokument->NewPage();
    FirstPage = false;
    TCanvas& c = Dokument->Canvas();
    // The device's own mapping is restored before each tile, the cut marks and the footer, so
    // nothing carries over from the step before.
    const GdiMapping geraet(TDeviceCaps::Of(*c.Device()));
    // Clips to the printable sheet above the footer band, in device pixels: 200 mm at 600 dpi is
    // 200 × 23.62 ≈ 4724 pixels.
    const QRegion blatt = CreateRectRgn({0, 0, Round(BlattBreite() * PixelProMMX()), Round(BlattHoehe() * PixelProMMY())});
    for (int i = 0; i < AnsichtenZahl(); ++i) {
        TAnsicht& v = Platine->PrintAnsicht[size_t(i)];
        BereiteAnsichtVor(v);
        for (int32_t ty = 0; ty < v.po_KachelnY; ++ty)
            for (int32_t tx = 0; tx < v.po_KachelnX; ++tx) {
                c.Mapping = geraet;
                SetzeBlattMapping(c.Mapping, spalte, zeile, v, tx, ty, hr, vr);
                c.SelectClipRgn(blatt);
                Platine->DruckePlatine(&c);
                c.SelectClipRgn(nullptr);
            }
    }
    c.Mapping = geraet;
    if (BlaetterGesamt() > 1 && Platine->po_Schnittmarken)
        DruckeSchnittmarken();
    // Counted after the cut marks and before the footer, so the footer shows this sheet's 1-based
    // number; in single-sheet mode it is po_BlattNr itself.
    BlattZaehler = Platine->po_NurEinBlatt ? Platine->po_BlattNr : BlattZaehler + 1;
    if (Platine->po_Daten) {
        c.Mapping = geraet;
        SetzeDatenfeldMapping(c.Mapping);
        DruckeDatenfeld(c);
    }
}

void TPrint_Dlg2::DruckeSchnittmarken()
{
    TCanvas& c = Dokument->Canvas();
    const TPrinterCaps d = Drucker();
    // A 1:1 mapping in device pixels. The marks sit at the corners of the printable area less the
    // footer band and are 10 mm long, which is 236 pixels at 600 dpi.
    c.Mapping.SetMapMode(MM_ANISOTROPIC);
    c.Mapping.SetWindowExt(d.HorzRes, d.VertRes);
    c.Mapping.SetViewportExt(d.HorzRes, d.VertRes);
    c.Mapping.SetWindowOrg(0, 0);
    c.Mapping.SetViewportOrg(0, 0);
    c.Pen = {clBlack, 0, psSolid, pmCopy};
    Eckstriche(c, {0, 0, d.HorzRes - 1, d.VertRes - 1 - Round(DatenfeldHoehe() * PixelProMMY())},
               Round(PixelProMMX() * 10), Round(PixelProMMY() * 10));
}

void TPrint_Dlg2::DruckeDatenfeld(TCanvas& c)
{
    // The footer height in millimetres, equal to DatenfeldHoehe. Coordinates here are millimetres
    // under SetzeDatenfeldMapping or the preview's footer mapping.
    constexpr int32_t F = 19;
    const int32_t w = BlattBreite(), h = BlattHoehe();
    c.Font.Name = QStringLiteral("Tahoma");
    c.Font.Style = 0;
    c.Font.Height = 4;
    c.Font.Color = clBlack;
    c.Font.Orientation = 0;
    c.Brush.Style = bsClear;
    c.Pen = {clBlack, 0, psSolid, pmCopy};
    c.Rectangle(1, h + 1, w - 1, h + F - 1);
    // On the left are the project and the board. On the right, flush 3 mm from the right edge, are
    // the date, the time and the sheet of total, 3, 8 and 13 mm below the sheet.
    c.TextOut(3, h + 3, sProjekt + QStringLiteral(": ") + Platine->DruckCaption + QStringLiteral(" [")
                            + Platine->BeschreibungW + QLatin1Char(']'));
    const bool zoll = Platine->GetEinheit() == lmInch;
    // Sizes are kept in 0.01 mm: a width of 16000 reads 160.00 mm, or the same length in inches
    // when the board's unit is inch.
    auto mass = [zoll](int32_t v) { return Zahl2(zoll ? MMToInch(v / 100.0L) : v / 100.0L); };
    c.TextOut(3, h + 8, sAbmessungen + QStringLiteral(": ") + mass(Platine->Breite) + QStringLiteral(" x ")
                            + mass(Platine->Hoehe) + QLatin1Char(' ')
                            + (zoll ? QStringLiteral("inch") : QStringLiteral("mm")));
    const QDateTime jetzt = seams().Now();
    auto rechts = [&](int32_t y, const QString& text) { c.TextOut(w - 3 - c.TextWidth(text), y, text); };
    rechts(h + 3, SprachDatum(jetzt.date()));
    rechts(h + 8, SprachZeit(jetzt.time(), QLocale::ShortFormat));
    rechts(h + 13, sBlatt + QLatin1Char(' ') + QString::number(BlattZaehler) + QStringLiteral(" / ")
                       + QString::number(BlaetterGesamt()));
    c.Brush.Style = bsSolid;
}
