#pragma once
// The print preview with its status and calibration windows over boards of
// the test, printing into a PDF file of a temporary home; the printed pages
// come back as pixels (pdftoppm) and as text (pdftotext).
#include "board/platine.h"
#include "foundation/Dlg_Default.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "output/Dlg_Drucken2.h"
#include "output/Dlg_Druckerstatus.h"
#include "output/Dlg_Korrekturfaktor.h"
#include "platform/Printer.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The pages are rendered at the printer's resolution.
constexpr int Dpi = 300;
constexpr double PixelProMM = Dpi / 25.4;

class DruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        resetSeams();
        LanguageIndex = 0;
        InitTranslator();
        CurrentView = nullptr;
        seams().MessageBox = [this](const QString& text, const QString& caption, unsigned) {
            Boxen << caption + QStringLiteral("|") + text;
            return int(IDOK);
        };
        seams().PrinterNames = [] { return QStringList(); };
        seams().Now = [] { return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)); };
        ResetPrinter();
        PrintToPdf(Pdf());
        Default_Dlg = new TDefault_Dlg;
        Print_Dlg2 = new TPrint_Dlg2;
        Dlg_Druckstatus = new TDlg_Druckstatus(Print_Dlg2);
        KorrekturDlg = new TKorrekturDlg(Print_Dlg2);
        Dlg = Print_Dlg2;
        Dlg->resize(1000, 700);
        Dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dlg));
    }
    void TearDown() override
    {
        delete Print_Dlg2;
        delete Default_Dlg;
        Print_Dlg2 = nullptr;
        Dlg_Druckstatus = nullptr;
        KorrekturDlg = nullptr;
        Default_Dlg = nullptr;
        Boards.clear();
        ResetPrinter();
        CurrentView = nullptr;
        resetSeams();
        resetGlobals();
    }

    QString Pdf() const { return Home.File(QStringLiteral("druck.pdf")); }

    // A bare board of w x h millimetres, its frame being the only drawing
    // when the background is not printed.
    TPlatine& Brett(int32_t wmm, int32_t hmm, const QString& name = QStringLiteral("Platine 1"))
    {
        auto b = std::make_unique<TPlatine>();
        b->Breite = wmm * 100;
        b->Hoehe = hmm * 100;
        b->BeschreibungW = name;
        b->DruckCaption = QStringLiteral("Projekt1");
        for (TAnsicht& v : b->PrintAnsicht)
            v.po_Hintergrund = false;
        Boards.push_back(std::move(b));
        return *Boards.back();
    }

    // A thick wire from a to b (board units) on the component side.
    TDraht* Draht(TPlatine& b, TPoint a, TPoint e, int16_t breite = 200)
    {
        auto d = std::make_unique<TDraht>();
        d->fBauteilTyp = btDraht;
        d->PunktListe.Add(a);
        d->PunktListe.Add(e);
        d->SetStiftBreite(breite);
        d->SetStiftfarbe(clBlack);
        d->setLoetSeite(false);
        while (d->AnschlussListe.Count() < d->AnschlussCount())
            d->AnschlussListe.Add({-1, -1});
        d->SetMarkiert(false);
        TDraht* roh = d.get();
        b.BauteilListe.push_back(std::move(d));
        return roh;
    }

    // The boards on the dialog's tabs, the first one selected.
    void Oeffne(int tab = 0)
    {
        Dlg->PlatinenListe.clear();
        {
            const QSignalBlocker sperre(Dlg->Tabs);
            while (Dlg->Tabs->count())
                Dlg->Tabs->removeTab(0);
            for (auto& b : Boards) {
                b->Ansicht = &b->PrintAnsicht[0];
                Dlg->PlatinenListe.push_back(b.get());
                Dlg->Tabs->addTab(QStringLiteral(" ") + b->BeschreibungW + QStringLiteral(" "));
            }
            Dlg->Tabs->setCurrentIndex(tab);
        }
        Dlg->TabsChange();
        // The full drawing that the timer brings after the first showing.
        if (Dlg->ResizeFlag)
            Dlg->TimerTimer();
    }

    // The printed pages, one picture each, in grey.
    std::vector<QImage> Seiten() const
    {
        const QString stamm = Home.File(QStringLiteral("seite"));
        QProcess p;
        // Plain grey maps: the same pixels as PNG without coding them twice.
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"),
                                             QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                             QStringLiteral("no"), Pdf(), stamm});
        p.waitForFinished(120000);
        std::vector<QImage> seiten;
        QDir ordner(Home.Path());
        for (const QString& n : ordner.entryList({QStringLiteral("seite*.pgm")}, QDir::Files, QDir::Name))
            seiten.push_back(QImage(ordner.filePath(n)).convertToFormat(QImage::Format_Grayscale8));
        for (const QString& n : ordner.entryList({QStringLiteral("seite*.pgm")}, QDir::Files))
            ordner.remove(n);
        return seiten;
    }

    // The text of the printed pages, pages parted by form feeds.
    QString Text() const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf(), QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    TempHome Home;
    TPrint_Dlg2* Dlg = nullptr;
    std::vector<std::unique_ptr<TPlatine>> Boards;
    QStringList Boxen;
};

// A click on a check box or radio button's box, which takes the click
// where its wide row might not.
inline void Klicke(QWidget* knopf) { QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2)); }

inline bool Dunkel(const QImage& bild, int x, int y) { return qGray(bild.pixel(x, y)) < 128; }

// The darkest grey in the square of radius r about (x, y).
inline int MinGrau(const QImage& bild, int x, int y, int r)
{
    int m = 255;
    for (int j = std::max(0, y - r); j <= std::min(bild.height() - 1, y + r); ++j)
        for (int i = std::max(0, x - r); i <= std::min(bild.width() - 1, x + r); ++i)
            m = std::min(m, qGray(bild.pixel(i, j)));
    return m;
}

// The dark runs of a row of pixels: [start, end) each.
inline std::vector<std::pair<int, int>> DunkleStrecken(const QImage& bild, int y)
{
    std::vector<std::pair<int, int>> strecken;
    for (int x = 0; x < bild.width(); ++x) {
        if (!Dunkel(bild, x, y))
            continue;
        const int start = x;
        while (x < bild.width() && Dunkel(bild, x, y))
            ++x;
        strecken.push_back({start, x});
    }
    return strecken;
}

inline std::vector<std::pair<int, int>> DunkleStreckenSpalte(const QImage& bild, int x)
{
    std::vector<std::pair<int, int>> strecken;
    for (int y = 0; y < bild.height(); ++y) {
        if (!Dunkel(bild, x, y))
            continue;
        const int start = y;
        while (y < bild.height() && Dunkel(bild, x, y))
            ++y;
        strecken.push_back({start, y});
    }
    return strecken;
}
