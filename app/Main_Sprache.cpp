// The main window's title and the texts of the other languages. The window
// is designed in German; setzeSprache puts the command table's captions, its
// hints and the tool buttons' hints of the other language over the design
// texts, with the dialog filters and the pen-width box's first item.
#include "app/Main.h"

#include "app/Main_Projekt.h"
#include "app/Werkzeugknoepfe.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

namespace {

// The objects under a window by name, from one walk: the tables name some
// hundred of them.
QMultiHash<QString, QObject*> NachNamen(const QObject& fenster)
{
    QMultiHash<QString, QObject*> namen;
    for (QObject* o : fenster.findChildren<QObject*>())
        namen.insert(o->objectName(), o);
    return namen;
}

}  // namespace

void TForm1::CaptionSetzen(TElement<QObject> e, const QString& text)
{
    for (QObject* o : findChildren<QObject*>(QLatin1String(e.Name))) {
        if (auto* item = qobject_cast<QAction*>(o))
            item->setText(text);
        else if (auto* menu = qobject_cast<QMenu*>(o))
            menu->setTitle(text);
    }
}

void TForm1::HinweiseSetzen(int sprache)
{
    const QMultiHash<QString, QObject*> namen = NachNamen(*this);
    const auto setzen = [&namen](const char* name, const char* text) {
        if (!text)
            return;
        const QString hinweis = QString::fromUtf8(text);
        for (QObject* o : namen.values(QLatin1String(name))) {
            if (auto* item = qobject_cast<QAction*>(o))
                item->setToolTip(hinweis);
            else if (auto* widget = qobject_cast<QWidget*>(o))
                widget->setToolTip(hinweis);
        }
    };
    for (const THinweis& h : Hinweistabelle())
        setzen(h.Name.Name, sprache == 0 ? h.Text.De : SprachHinweis(h.Text, sprache));
    // The tool buttons take their German hint when they are made.
    if (sprache != 0)
        for (const TWerkzeugKnopf& k : WerkzeugKnoepfe())
            setzen(k.Name, SprachHinweis(k.Hinweis, sprache));
}

void TForm1::VerbindeSprache()
{
    SaveExportDlgFilter = QStringLiteral("Bitmap (*.bmp);;JPEG (*.jpg);;Erweiterte Metadateien (*.emf)");
}

void TForm1::setzeTitelzeile()
{
    QString titel;
    if (BisteHauptProgramm()) {
        titel = QStringLiteral("Perfwright 4.0");
        if (!ProjectFileName.isEmpty())
            titel += QStringLiteral(" - [") + ProjectFileName + QStringLiteral("]");
    } else {
        titel = QStringLiteral("Board Layout");
        if (!LayoutFileName.isEmpty())
            titel += QStringLiteral(" - [") + LayoutFileName + QStringLiteral("]");
    }
    setWindowTitle(titel);
}

void TForm1::setzeSprache()
{
    for (const TBefehl& b : Befehlstabelle())
        if (const char* text = SprachCaption(b, LanguageIndex))
            CaptionSetzen(b.Name, QString::fromUtf8(text));
    // The German hints are the design's.
    if (LanguageIndex != 0)
        HinweiseSetzen(LanguageIndex);
    if (LanguageIndex == 2)
        return;
    SaveExportDlgFilter = QStringLiteral("Bitmap (*.bmp);;JPEG (*.jpg)");
    if (LanguageIndex != 1)
        return;
    StiftbreiteCombo->setItemText(0, QStringLiteral("invisible"));
    if (BisteHauptProgramm()) {
        SaveDialog1Filter = QStringLiteral("Perfwright projects (*.PW4 *.pw4)");
        OpenDialog1Filter = QStringLiteral("Perfwright projects (*.RST *.PW4 *.rst *.pw4);;"
                                           "Backup files (*.bak *.old *.BAK *.OLD)");
    } else {
        SaveDialog1Filter = OpenDialog1Filter = QStringLiteral("Perfwright board layouts (*.pwb *.PWB)");
    }
}

void TForm1::Sprache1Click()
{
    TDlgSprache dialog(this);
    dialog.ComboBox1->setCurrentIndex(ReadLanguage());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (WriteLanguage(uint8_t(dialog.ComboBox1->currentIndex()), Dateifehler))
        seams().MessageBox(SprachText(QStringLiteral("Die Sprache wird beim nächsten Start übernommen."),
                                      QStringLiteral("The language takes effect at the next start."),
                                      QStringLiteral("La langue prendra effet au prochain démarrage.")),
                           SprachText(QStringLiteral("Sprache"), QStringLiteral("Language"), QStringLiteral("Langue")),
                           MB_OK | MB_ICONINFORMATION);
}
