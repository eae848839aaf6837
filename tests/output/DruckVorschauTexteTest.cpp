// The print preview in English: no caption or hint stays German where
// English has its own text.
#include "DruckSupport.h"

#include <QtCore/QMap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace {

// Every named control's caption and hint.
QMap<QString, QString> Texte(const QWidget& dlg)
{
    QMap<QString, QString> texte;
    for (const QWidget* w : dlg.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Unnamed widgets and Qt's internal children (names starting "qt_") are skipped, so only
        // the dialog's named controls are compared.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            texte[name] = b->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            texte[name] = g->title();
        else if (auto* l = qobject_cast<const QLabel*>(w))
            texte[name] = l->text();
        // Every named widget also gets a hint entry keyed by its name plus " (hint)", even one
        // with no caption; an empty tooltip gives an empty value, which the comparison below
        // ignores.
        texte[name + QStringLiteral(" (hint)")] = w->toolTip();
    }
    return texte;
}

}  // namespace

class DruckVorschauTexteTest : public DruckTest {};

TEST_F(DruckVorschauTexteTest, EnglishLeavesNoGermanCaptionOrHint)
{
    LanguageIndex = 0;
    // LanguageIndex is set before each dialog is constructed; the German map comes from a
    // temporary built under index 0.
    const QMap<QString, QString> deutsch = Texte(TPrint_Dlg2());
    LanguageIndex = 1;
    TPrint_Dlg2 dlg;
    const QMap<QString, QString> englisch = Texte(dlg);
    // The texts both languages share.
    const QStringList Gleich = {QStringLiteral("BMP-Rendering"), QStringLiteral("?"), QStringLiteral("100%")};
    QStringList geblieben;
    // A text counts as left German when it is not empty, equals the German text under the same key
    // and is not one of the shared texts in Gleich, so a "?" button in both languages passes.
    for (auto i = englisch.begin(); i != englisch.end(); ++i)
        if (!i->isEmpty() && *i == deutsch.value(i.key()) && !Gleich.contains(*i))
            geblieben << i.key() + QStringLiteral(" \"") + *i + QStringLiteral("\"");
    // Joining the offenders into one string lets a failure print every left-over key and text at
    // once.
    EXPECT_EQ(geblieben.join(u'\n').toStdString(), "");
    EXPECT_EQ(dlg.CopyLabel->text(), QStringLiteral("Copies"));
}
