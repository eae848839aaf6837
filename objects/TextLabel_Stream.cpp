// The text label's record.
#include "objects/Filer.h"
#include "objects/TextLabel.h"

#include "foundation/Sprachen.h"

namespace {

// Styles are written as four booleans in a fixed order: bold, italic, underline, strikeout.
// ReadStyles reads them back in the same order, so the two lists must stay identical.
void WriteStyles(TWriter& w, TFontStyles style)
{
    for (const TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        w.WriteBoolean(style & s);
}

TFontStyles ReadStyles(TReader& r)
{
    // The set starts empty, so a style whose stored boolean is false stays off.
    TFontStyles style = 0;
    for (const TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (r.ReadBoolean())
            style |= s;
    return style;
}

// Labels of old files named their text source; it becomes a placeholder of
// the current language.
QString LegacyPlaceholder(TTxtSelection selection)
{
    // Only language index 0 gets the German placeholders; every other index gets the English ones.
    const bool deutsch = LanguageIndex == 0;
    switch (selection) {
    case TxtBezeichnung: return deutsch ? QStringLiteral("<BauteilKennung>") : QStringLiteral("<ComponentID>");
    case TxtWert: return deutsch ? QStringLiteral("<BauteilWertTyp>") : QStringLiteral("<ComponentValueType>");
    case TxtBeschreibung: return deutsch ? QStringLiteral("<BauteilName>") : QStringLiteral("<ComponentName>");
    default: return {};
    }
}

} // namespace

// The order of the writes below is the record layout that ReadFromStream reads back. Corner 0 goes
// out as a raw point, and the remaining corners go out as integer pairs further down.
void TTextLabel::WriteToStream(TWriter& w)
{
    TBauteil::WriteToStream(w);
    WriteRawPoint(w, TextPunkt[0]);
    WriteRawPoint(w, OriginalPunkt[0]);
    w.WriteInteger(GetTexthoehe());
    w.WriteFloat(TextWinkel);
    w.WriteFloat(OriginalWinkel);
    w.WriteWideString(DefinitionString);
    // The text selection takes exactly one byte in the record.
    const uint8_t selection = TextSelection;
    w.Write(&selection, 1);
    w.WriteBoolean(HasteOriginal);
    w.WriteBoolean(andereEckeFlag);
    w.WriteString(TextFont.Name);
    WriteStyles(w, TextFont.Style);
    // Each corner from index 1 on is written as its text corner followed by the matching original
    // corner, four integers per index.
    for (size_t i = 1; i < TextPunkt.size(); ++i) {
        w.WriteInteger(TextPunkt[i].X);
        w.WriteInteger(TextPunkt[i].Y);
        w.WriteInteger(OriginalPunkt[i].X);
        w.WriteInteger(OriginalPunkt[i].Y);
    }
    w.WriteBoolean(hSpiegeln);
    w.WriteBoolean(vSpiegeln);
    // The width is measured from the current text on the measuring canvas. A reader takes it back
    // into StreamTextWidth.
    w.WriteInteger(MyTextWidth(MessCanvas(), TextString()));
}

void TTextLabel::ReadFromStream(TReader& r)
{
    TBauteil::ReadFromStream(r);
    // The old format stores the first text and original corners as 16-bit points.
    const bool alt = istAltesFormat(r);
    TextPunkt[0] = alt ? ReadRawPoint16(r) : ReadRawPoint(r);
    OriginalPunkt[0] = alt ? ReadRawPoint16(r) : ReadRawPoint(r);
    fTextHoehe = ReadInteger16(r);
    TextWinkel = r.ReadFloat();
    OriginalWinkel = r.ReadFloat();
    DefinitionString = r.ReadWideString();
    uint8_t selection = 0;
    r.Read(&selection, 1);
    // A byte above TxtBeschreibung is rejected before it is cast to TTxtSelection.
    if (selection > TxtBeschreibung)
        InvalidValueError();
    // Any non-fixed source replaces the stored string with its placeholder, and the label then
    // always holds fixed text. Example: TxtWert read while the language index is 0 gives
    // "<BauteilWertTyp>".
    if (selection != TxtFest)
        DefinitionString = LegacyPlaceholder(TTxtSelection(selection));
    TextSelection = TxtFest;
    HasteOriginal = r.ReadBoolean();
    andereEckeFlag = r.ReadBoolean();
    // Only files above version 3035 carry the font name and style. Older ones keep the current
    // font and switch filling off.
    if (VersionAbove(r, 3035)) {
        TextFont.Name = r.ReadString();
        TextFont.Style = ReadStyles(r);
    } else {
        SetFuellenFlag(false);
    }
    // Only files above version 4035 carry corners 1 onward and the mirror flags. For older files
    // every corner collapses onto corner 0 and both mirror flags are cleared.
    if (VersionAbove(r, 4035)) {
        for (size_t i = 1; i < TextPunkt.size(); ++i) {
            TextPunkt[i].X = ReadKoordinate(r);
            TextPunkt[i].Y = ReadKoordinate(r);
            OriginalPunkt[i].X = ReadKoordinate(r);
            OriginalPunkt[i].Y = ReadKoordinate(r);
        }
        hSpiegeln = r.ReadBoolean();
        vSpiegeln = r.ReadBoolean();
    } else {
        // The frame is laid out at the first drawing.
        for (size_t i = 1; i < TextPunkt.size(); ++i) {
            TextPunkt[i] = TextPunkt[0];
            OriginalPunkt[i] = OriginalPunkt[0];
        }
        hSpiegeln = false;
        vSpiegeln = false;
    }
    // Every stream of a version that knows the value carries it.
    if (VersionThousandths(r.LoadedFileVersion) > 4065)
        StreamTextWidth = ReadKoordinate(r);
    // This is set last, after every field that shapes the text has been read.
    GlyphBerechnen = true;
}
