// One program writes one date format: the labels' Date and Time and the
// components list follow the program's language, not the system's locale.
#include "app/MainWindowSupport.h"

#include "board/Dlg_Editor.h"
#include "board/PlatineTestSupport.h"
#include "objects/Gruppe.h"
#include "objects/TextLabel.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace {

class DatumSpracheTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // With German as Qt's default locale, any date formatted by the locale rather than by the
        // program's language would show up in the English cases.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A fixed clock makes every expected date and time string exact.
        seams().Now = [] { return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)); };
    }
    void TearDown() override
    {
        // Back to the C locale so later tests do not inherit the German default.
        QLocale::setDefault(QLocale::c());
        MainWindowTest::TearDown();
    }

    // Returned as a raw pointer; each caller hands it to a unique_ptr or to a group, which takes
    // ownership.
    static TTextLabel* Label(const QString& text)
    {
        auto* t = new TTextLabel();
        t->DefinitionString = text;
        return t;
    }

    // The list the menu command shows, read from its modal window.
    static QString Liste(TForm1& form)
    {
        QString text;
        // trigger() below blocks in the modal list window, so the timer reads the text from inside
        // that loop and closes the window, which lets trigger() return; a failed ASSERT here only
        // leaves the lambda.
        QTimer::singleShot(0, [&] {
            auto* fenster = qobject_cast<TEditorForm*>(QApplication::activeModalWidget());
            ASSERT_NE(fenster, nullptr);
            text = fenster->Editor->toPlainText();
            fenster->close();
        });
        qobject_cast<QAction*>(form.Controls.value(QStringLiteral("Stcklisteerstellen1")))->trigger();
        return text;
    }
};

}  // namespace

TEST_F(DatumSpracheTest, LabelsAndListsWriteTheDateOfTheProgramsLanguage)
{
    struct Fall {
        uint8_t Sprache;
        const char* Datum;
        const char* Erstellt;
    };
    // Language 0 expects a two-digit year with dots, 1 and 2 the day/month/four-digit-year form,
    // each with the matching "created" line of the list.
    const Fall faelle[] = {{0, "14.03.26", "Erstellt am 14.03.26 um 09:26:05"},
                           {1, "14/03/2026", "Created on 14/03/2026 at 09:26:05"},
                           {2, "14/03/2026", "Created on 14/03/2026 at 09:26:05"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.Sprache));
        auto form = StarteIn(f.Sprache);
        TPlatine& p = *form->Platine;
        TTextLabel* brett = Lege(p, std::unique_ptr<TTextLabel>(Label(QStringLiteral("<Date> <Time>"))));
        auto bauteil = std::make_unique<TGruppe>();
        // Flagged as a part with a reference and number, so it counts as a part.
        bauteil->istBauteil = true;
        bauteil->Kennung = QStringLiteral("R#");
        bauteil->KennNr = 1;
        TTextLabel* imBauteil = Label(QStringLiteral("<Datum> <Zeit>"));
        bauteil->add(std::unique_ptr<TTextLabel>(imBauteil));
        Lege(p, std::move(bauteil));
        form->DoMenues();

        const QString datum = QString::fromUtf8(f.Datum);
        // The window's clock fills both labels.
        EXPECT_TRUE(QTest::qWaitFor([&] { return brett->TextString() == datum + QStringLiteral(" 09:26:05"); }, 5000))
            << brett->TextString().toStdString();
        // The label inside the part shows the time without seconds.
        EXPECT_EQ(imBauteil->TextString(), datum + QStringLiteral(" 09:26"));
        const QString liste = Liste(*form);
        EXPECT_TRUE(liste.contains(QString::fromUtf8(f.Erstellt))) << liste.toStdString();
        form->close();
    }
}
