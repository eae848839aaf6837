// The object assistant from the main window, on real files: opened by its
// menu item and its tool button, worked with clicks and keys, its result
// placed on the board with the mouse and added to a library page that a
// restarted window still holds.
#include "app/MainWindowSupport.h"
#include "board/KompoManSupport.h"

#include "board/Bibo.h"
#include "foundation/Dlg_Default.h"
#include "objects/AutoBauteil.h"
#include "objects/Draht.h"
#include "objects/Filer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <functional>

using namespace kompoman;

class AssistentTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        InitFolders();
        QDir().mkpath(DefaultLibFolder);
        ZeigerNachbilden();
        AblageGefuellt = false;
    }
    void TearDown() override
    {
        Default_Dlg = nullptr;
        AblageGefuellt = false;
        MainWindowTest::TearDown();
    }

    // A shown window with the assistant and the shared property dialog.
    std::unique_ptr<TForm1> Fenster()
    {
        auto form = Starte();
        Default_Dlg = new TDefault_Dlg(form.get());
        KompoManDlg = new TKompoManDlg(form.get());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    void Schliessen(std::unique_ptr<TForm1>& form)
    {
        Antwort = IDNO;
        EXPECT_TRUE(form->close());
        Default_Dlg = nullptr;
        form.reset();
        EXPECT_EQ(KompoManDlg, nullptr);
    }
    template <class T = QAction>
    static T* Control(TForm1& f, const char* name)
    {
        auto* c = qobject_cast<T*>(f.Controls.value(QLatin1String(name)));
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Works the assistant once it is shown; the work ends with OK or Cancel.
    void ImAssistenten(std::function<void(TKompoManDlg&)> arbeit)
    {
        Gesehen = false;
        QTimer::singleShot(0, KompoManDlg, [this, arbeit] {
            auto* d = qobject_cast<TKompoManDlg*>(QApplication::activeModalWidget());
            Gesehen = d == KompoManDlg;
            if (Gesehen)
                arbeit(*d);
            else
                KompoManDlg->reject();
        });
    }
    // Real mouse events on the board view at a pixel of the control.
    void Maus(TPlatine& b, QEvent::Type art, QPoint p, Qt::MouseButton knopf = Qt::NoButton)
    {
        Zeiger = b.mapToGlobal(p);
        QMouseEvent e(art, QPointF(p), QPointF(Zeiger), knopf,
                      art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knopf), {});
        QCoreApplication::sendEvent(&b, &e);
    }
    void Klick(TPlatine& b, QPoint p, Qt::MouseButton knopf = Qt::LeftButton)
    {
        Maus(b, QEvent::MouseMove, p);
        Maus(b, QEvent::MouseButtonPress, p, knopf);
        Maus(b, QEvent::MouseButtonRelease, p, knopf);
    }
    static QByteArray Satz(TBauteil* b)
    {
        TMemoryStream s(StreamKind::File);
        TWriter w(s);
        b->WriteToStream(w);
        return s.Bytes();
    }

    bool Gesehen = false;
};

// The menu item and the tool button open it on the lying resistor; Cancel
// leaves the board as it was, in the standard mode.
TEST_F(AssistentTest, MenuItemAndButtonOpenIt)
{
    auto form = Fenster();
    QAction* item = Control(*form, "Assistent1");
    EXPECT_EQ(item->text(), QStringLiteral("Assis&tent..."));
    auto* knopf = Control<QToolButton>(*form, "AutoBtBtn");
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Bauteilassistent"));
    const std::function<void()> oeffnen[] = {[&] { item->trigger(); },
                                             [&] { QTest::mouseClick(knopf, Qt::LeftButton); }};
    for (const auto& oeffne : oeffnen) {
        ImAssistenten([](TKompoManDlg& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Objekt-Assistent"));
            EXPECT_EQ(d.ParamGrid->rowCount(), 9);
            EXPECT_EQ(Text(d, 1, 0), QStringLiteral("Durchmesser [mm]"));
            EXPECT_EQ(Text(d, 6), QStringLiteral("E12"));
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        });
        oeffne();
        EXPECT_TRUE(Gesehen);
        EXPECT_EQ(form->Platine->EditMode(), emStandard);
        EXPECT_TRUE(form->Platine->BauteilListe.empty());
    }
    Schliessen(form);
}

// An outline: the style picked and a corner count typed (corrected with a
// message), the preview changes with each; after OK it hangs at the mouse
// as its pieces. A left click lays it down, a right click takes it away.
TEST_F(AssistentTest, AnOutlineIsPlacedAsItsPieces)
{
    auto form = Fenster();
    TPlatine& b = *form->Platine;
    for (Qt::MouseButton knopf : {Qt::LeftButton, Qt::RightButton}) {
        Boxen.clear();
        ImAssistenten([this](TKompoManDlg& d) {
            const QImage vorher = Bild(d);
            const bool anders = d.AutoBauteil->Style() != bsVieleck;
            d.StyleCombo->setFocus();
            QTest::keyClick(d.StyleCombo, Qt::Key_Home);
            EXPECT_EQ(d.AutoBauteil->Style(), bsVieleck);
            if (anders) {
                EXPECT_NE(Bild(d), vorher);
            }
            Eingeben(d, 2, QStringLiteral("3"));
            const QImage dreieck = Bild(d);
            EXPECT_TRUE(Boxen.isEmpty());
            Eingeben(d, 2, QStringLiteral("25"));
            EXPECT_EQ(Text(d, 2), QStringLiteral("20"));
            EXPECT_EQ(Boxen, QStringList{QStringLiteral(
                                 "Hinweis|Der eingegebene Wert überschreitet die zulässigen Grenzen und wird korrigiert!")});
            EXPECT_NE(Bild(d), dreieck);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Control<QToolButton>(*form, "AutoBtBtn"), Qt::LeftButton);
        ASSERT_TRUE(Gesehen);
        EXPECT_EQ(b.EditMode(), emPaste);
        ASSERT_EQ(b.BauteilListe.size(), 1u);
        Maus(b, QEvent::MouseMove, QPoint(150, 120));
        Klick(b, QPoint(260, 200), knopf);
        EXPECT_EQ(b.EditMode(), emStandard);
        if (knopf == Qt::RightButton) {
            EXPECT_TRUE(b.BauteilListe.empty());
            continue;
        }
        ASSERT_EQ(b.BauteilListe.size(), 1u);
        auto* umriss = dynamic_cast<TDraht*>(b.BauteilListe[0].get());
        ASSERT_TRUE(umriss);
        EXPECT_EQ(umriss->BauteilTyp(), btPolygon);
        EXPECT_EQ(umriss->PunktListe.Count(), 20);
        EXPECT_FALSE(umriss->istInGruppe);
        b.AllesMarkieren(false);
        b.BauteilListe.clear();
    }
    Schliessen(form);
}

// A resistor: the value typed snaps to the series; placed with the mouse it
// is one component, numbered, its leads on the holes; the next one keeps the
// parameters and takes the next number; added to a page, a restarted window
// still has it there.
TEST_F(AssistentTest, AResistorIsPlacedNumberedAndKeptOnAPage)
{
    const QString seite = DefaultLibFolder + QStringLiteral("Assistent.lib");
    {
        TBibo leer;
        leer.BeschreibungW = leer.xBeschreibung = QStringLiteral("Aus dem Assistenten");
        leer.LibFileName = seite;
        leer.speichern();
    }
    // The page chosen in the list, as the user picks it.
    auto zeigeSeite = [](TForm1& f) {
        const int i = f.LibCombo->findText(QStringLiteral("Aus dem Assistenten"));
        ASSERT_GE(i, 0);
        f.LibCombo->setCurrentIndex(i);
        ASSERT_EQ(f.LibSeite->LibFileName, f.LibFiles[i].section(QLatin1Char('\n'), 1));
    };
    auto form = Fenster();
    zeigeSeite(*form);
    TPlatine& b = *form->Platine;
    const QString wert = OhmToStr(4700);
    ImAssistenten([&](TKompoManDlg& d) {
        Eingeben(d, 5, QStringLiteral("4800"));
        EXPECT_EQ(Text(d, 5), wert);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Control<QToolButton>(*form, "AutoBtBtn"), Qt::LeftButton);
    ASSERT_TRUE(Gesehen);
    Klick(b, QPoint(240, 180));
    ImAssistenten([](TKompoManDlg& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); });
    Control(*form, "Assistent1")->trigger();
    Klick(b, QPoint(320, 180));
    ASSERT_EQ(b.BauteilListe.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* r = dynamic_cast<TBt*>(b.BauteilListe[i].get());
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->istBauteil);
        EXPECT_EQ(r->Kennung, QStringLiteral("R#"));
        EXPECT_EQ(r->KennNr, i + 1);
        EXPECT_EQ(r->Typ, wert);
        EXPECT_EQ(r->BeschreibungW, QStringLiteral("Widerstand"));
        EXPECT_EQ(Satz(r).back(), char(bsWiderstandLiegend));
        const TPoint c = r->findeRotationsPunkt();
        EXPECT_EQ((c.X - b.LochUrsprung.X) % 254, 0) << c.X;
        EXPECT_EQ((c.Y - b.LochUrsprung.Y) % 254, 0) << c.Y;
    }
    EXPECT_EQ(b.EditMode(), emStandard);

    // The one placed last is selected; the page takes it as it is.
    QTimer::singleShot(0, Default_Dlg, [] { QTest::mouseClick(Default_Dlg->OKBtn, Qt::LeftButton); });
    Control(*form, "zurBibliothekhinzufgen3")->trigger();
    ASSERT_EQ(form->LibSeite->Eintraege().size(), 1u);
    Schliessen(form);

    QFile datei(seite);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datei.readAll().contains("TBt"));
    form = Fenster();
    zeigeSeite(*form);
    const auto eintraege = form->LibSeite->Eintraege();
    ASSERT_EQ(eintraege.size(), 1u);
    auto* r = dynamic_cast<TBt*>(eintraege[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Kennung, QStringLiteral("R#"));
    EXPECT_EQ(r->Typ, wert);
    EXPECT_EQ(r->Style(), bsWiderstandLiegend);
    Schliessen(form);
}

// The status bar names what is selected, and only while it is on the board:
// the resistor placed last, undone, is no longer named.
TEST_F(AssistentTest, UndoingAPlacedResistorTakesItsNameFromTheStatus)
{
    auto form = Fenster();
    TPlatine& b = *form->Platine;
    for (const QPoint p : {QPoint(240, 180), QPoint(320, 180)}) {
        ImAssistenten([](TKompoManDlg& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); });
        QTest::mouseClick(Control<QToolButton>(*form, "AutoBtBtn"), Qt::LeftButton);
        ASSERT_TRUE(Gesehen);
        Klick(b, p);
    }
    ASSERT_EQ(b.BauteilListe.size(), 2u);
    const QString status = form->StatusPanel0->text();
    ASSERT_TRUE(status.contains(QStringLiteral("R2"))) << status.toStdString();
    QTest::mouseClick(Control<QToolButton>(*form, "UndoBtn"), Qt::LeftButton);
    ASSERT_EQ(b.BauteilListe.size(), 1u);
    EXPECT_FALSE(form->StatusPanel0->text().contains(QStringLiteral("R2"))) << form->StatusPanel0->text().toStdString();
    Schliessen(form);
}
