// Random boards edited at random through the real main window (see
// tools/fuzz/EditRoundTrip.h): after every step the board saves and reads
// back with the same records, and undoing every step gives the first board
// back byte for byte, redoing them the last. A few fixed seeds here; the
// fuzz target fuzz_edit_roundtrip runs the same with bytes of its own.
#include "app/MainWindowSupport.h"

#include "app/Dlg_Objektliste.h"
#include "foundation/Dlg_Default.h"
#include "tools/fuzz/EditRoundTrip.h"

#include <QtTest/QTest>

namespace {

class RoundTripPropertyTest : public MainWindowTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    void TearDown() override
    {
        Form.reset();
        Default_Dlg = nullptr;
        Objektliste = nullptr;
        UndoDepth = 10;
        MainWindowTest::TearDown();
    }

    std::unique_ptr<TForm1> Form;
};

}  // namespace

TEST_P(RoundTripPropertyTest, EveryStepSavesReadsBackUndoesAndRedoes)
{
    ZeigerNachbilden();
    Form = Starte();
    Default_Dlg = new TDefault_Dlg(Form.get());
    Objektliste = new TObjektliste(Form.get());
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    TWahl wahl(SaatBytes(GetParam()));
    const QStringList fehler = Rundreise(*Form, Datei(QStringLiteral("Rundreise.PW4")), wahl, 10);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Saaten, RoundTripPropertyTest, ::testing::Values(1u, 2u, 3u, 4u));
