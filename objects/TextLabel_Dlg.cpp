// The text label's property dialog.
#include "objects/TextLabel.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"

#include <QtCore/QLocale>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Help page of the object properties.
constexpr int32_t TextHilfe = 10000;

// Builds the entries of the variable combo. SprachText picks one name of each pair, and the extra
// field names follow. Every entry is wrapped in angle brackets, in the same form as
// TTextVar::Placeholder, so choosing an entry inserts a placeholder that TTextVars::Replace can
// fill later.
QStringList Platzhalter()
{
    static const std::pair<const char*, const char*> namen[] = {
        {"BauteilName", "ComponentName"},       {"BauteilBeschreibung", "ComponentDescription"},
        {"BauteilKennung", "ComponentID"},      {"BauteilWertTyp", "ComponentValueType"},
        {"Zeit", "Time"},                       {"Datum", "Date"},
        {"ProjektOrdner", "ProjectPath"},       {"ProjektName", "ProjectName"},
        {"BordName", "BoardName"}};
    QStringList list;
    for (const auto& [deutsch, english] : namen)
        list << "<" + SprachText(QLatin1String(deutsch), QLatin1String(english)) + ">";
    for (const QString& name : ExtraFieldNames)
        list << "<" + name + ">";
    return list;
}

// Each UTF-16 unit of the table becomes one combo entry. The view is built from the array, so it
// ends at the array's terminating zero and no empty entry is added.
QStringList Sonderzeichen()
{
    static const char16_t zeichen[] = u"\u03A9\u00A9\u00AE\u00B1\u00B5\u0394\u0398\u03A3\u03A6\u03C0\u03C6\u03C9"
                                      u"\u221E\u2229\u2248\u2260\u2261\u2264\u2265\u2310\u00D8\u00F8\u2030";
    QStringList list;
    for (const char16_t c : std::u16string_view(zeichen))
        list << QString(QChar(c));
    return list;
}

QString Zahl(Extended v)
{
    return QString::number(double(v), 'g', 15).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Only the family and the four style flags are taken from the font. The size is left alone because
// the height comes from its own row.
void Uebernehmen(const QFont& font, TFont& f)
{
    f.Name = font.family();
    f.Style = (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0)
        | (font.strikeOut() ? fsStrikeOut : 0);
}

} // namespace

// Returns false when there is no dialog. The rows edit local copies: the font, the height as text,
// the inverse of the fill flag and the position in mm. The label is changed only after OK.
bool TTextLabel::DoEigenschaftenDlg()
{
    if (!Default_Dlg)
        return false;
    TPropScrollbox* zeilen = Default_Dlg->PropScrollBox;
    zeilen->ClearProps();
    Default_Dlg->setWindowTitle(InfoString1());
    Default_Dlg->HelpContext = TextHilfe;

    QFont font = BaseFont(TextFont);
    // CalcFontHeight is negative and in board units. For example, -250 gives alteHoehe 2.5 mm, and
    // the row shows that value.
    const Extended alteHoehe = std::abs(CalcFontHeight()) / 100.0L;
    QString hoehe = Zahl(alteHoehe);
    bool keine = !fFuellenFlag;
    // Both combos start with no choice. Their values are not read afterwards; choosing an entry
    // only triggers an insertion into the text row.
    int32_t feld = -1, zeichen = -1;
    const TPoint position = GetPosition();
    Extended x = position.X / 100.0L, y = position.Y / 100.0L;

    // The text row edits DefinitionString itself, so the placeholders are kept as typed.
    TextEditor = zeilen->AddEditPropW(Translate(QStringLiteral("Text")), &DefinitionString, 0, 280);
    // The rows that BereichPruefen takes along are noted as they are added.
    TProp* zText = zeilen->PropList.Letzte();
    zeilen->AddCaptionProp(Translate(QStringLiteral("Einfügen")));
    FeldAuswahl = zeilen->AddComboPropW(QStringLiteral("Variable"), &feld, Platzhalter(), 180);
    SonderzeichenAuswahl =
        zeilen->AddComboPropW(Translate(QStringLiteral("Sonderzeichen")), &zeichen, Sonderzeichen(), 180);
    zeilen->AddCaptionProp(Translate(QStringLiteral("Schriftart")));
    zeilen->AddColorProp(Translate(QStringLiteral("Farbe")), &fStiftFarbe);
    FontNameEditor = zeilen->AddFontNameProp(Translate(QStringLiteral("Name")), &font);
    // The size combo is hidden because the height row sets the size.
    FontNameEditor->FontSizeCombo->hide();
    TProp* zSchrift = zeilen->PropList.Letzte();
    FontStyleEditor = zeilen->AddFontStyleProp(Translate(QStringLiteral("Stil")), &font);
    TProp* zStil = zeilen->PropList.Letzte();
    zeilen->AddEditProp(Translate(QStringLiteral("Höhe")) + " [mm]", &hoehe, 0, 50);
    TProp* zHoehe = zeilen->PropList.Letzte();
    zeilen->AddCaptionProp(Translate(QStringLiteral("Hintergrund")));
    zeilen->AddColorProp(Translate(QStringLiteral("Farbe")), &fBrushFarbe);
    zeilen->AddCheckProp(Translate(QStringLiteral("Keine")), &keine);
    const auto mitte = AddMitteZeilen(zeilen, x, y);
    AddExtraFields();

    // The rows outlive the dialog; their handlers must not.
    const QMetaObject::Connection verbindungen[] = {
        QObject::connect(FontNameEditor->FontCombo, &QFontComboBox::currentFontChanged, FontNameEditor,
                         [this] { FontComboChange(); }),
        QObject::connect(FeldAuswahl->Combo, &QComboBox::currentIndexChanged, FeldAuswahl,
                         [this] { FeldEinfuegen(); }),
        QObject::connect(SonderzeichenAuswahl->Combo, &QComboBox::currentIndexChanged, SonderzeichenAuswahl,
                         [this] { SonderzeichenEinfuegen(); }),
    };
    // The text row shows the label's font family, so special characters look as they will on the
    // board.
    QFont textFont = TextEditor->Edit->font();
    textFont.setFamily(TextFont.Name);
    TextEditor->Edit->setFont(textFont);
    // Measured before the dialog, while DefinitionString still holds the old text.
    // SchriftAngepasst uses it as alteBreite to fit the frame to the new width.
    const int32_t breite = GemesseneBreite();

    const bool ok = Default_Dlg->ShowModal() == 1;
    // Once the connections are gone and the pointers are null, the handlers, which check these
    // pointers, do nothing.
    for (const QMetaObject::Connection& c : verbindungen)
        QObject::disconnect(c);
    FontNameEditor = nullptr;
    FontStyleEditor = nullptr;
    TextEditor = nullptr;
    SonderzeichenAuswahl = nullptr;
    FeldAuswahl = nullptr;
    if (!ok)
        return false;

    // The text row writes the label's own text; the copies take it along.
    const auto anwenden = [&](TBauteil& b) {
        auto& t = static_cast<TTextLabel&>(b);
        t.SetFuellenFlag(!keine);
        t.SetPosition(PositionAusMM(x, y));
        Uebernehmen(font, t.TextFont);
        // The height is clamped to 0.5 to 50 mm. For example, "80" becomes 50. If the label was
        // 2.5 mm high, the frame is then scaled by 50 / 2.5 = 20.
        t.SchriftAngepasst(breite, alteHoehe, std::clamp(StrToFloatLenient(hoehe), 0.5L, 50.0L));
    };
    // The rows listed are those whose changes anwenden carries to the other labels handed over.
    BereichPruefen({this}, {zText, zSchrift, zStil, zHoehe, mitte.first, mitte.second}, anwenden);
    // The label itself is changed last, with the same values.
    anwenden(*this);
    return true;
}

// Measured on the measuring canvas, with the placeholders already filled.
int32_t TTextLabel::GemesseneBreite() const { return MyTextWidth(MessCanvas(), TextString()); }

void TTextLabel::SchriftAngepasst(int32_t alteBreite, Extended alteHoehe, Extended neueHoehe)
{
    // The outlines must be rebuilt for the new text or font before the next drawing.
    GlyphBerechnen = true;
    AltWidth = alteBreite;
    // RecalcWidth stretches the frame by the new width over AltWidth.
    RecalcWidth(&MessCanvas());
    // The frame is scaled evenly about corner 0. For example, going from 2.5 to 5 mm scales by 2
    // in both directions. A height of zero would divide by zero, so that case is skipped.
    if (alteHoehe > 0)
        Strecken(TextPunkt[0], neueHoehe / alteHoehe, neueHoehe / alteHoehe);
}

// The text row shows the text in the chosen font.
void TTextLabel::FontComboChange()
{
    if (!FontNameEditor || !TextEditor)
        return;
    QFont font = TextEditor->Edit->font();
    font.setFamily(FontNameEditor->FontCombo->currentFont().family());
    TextEditor->Edit->setFont(font);
}

void TTextLabel::SonderzeichenEinfuegen()
{
    if (SonderzeichenAuswahl)
        AppendToText(SonderzeichenAuswahl->Combo);
}

void TTextLabel::FeldEinfuegen()
{
    if (FeldAuswahl)
        AppendToText(FeldAuswahl->Combo);
}

// The chosen entry goes to the end of the text row; the choice is cleared
// so the same entry can be chosen again.
void TTextLabel::AppendToText(QComboBox* combo)
{
    // Clearing the choice below raises currentIndexChanged again, which calls this method once
    // more. The index check ends that call without appending anything.
    if (!TextEditor || combo->currentIndex() < 0)
        return;
    TextEditor->Edit->setText(TextEditor->Edit->text() + combo->currentText());
    combo->setCurrentIndex(-1);
}
