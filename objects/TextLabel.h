#pragma once
// TTextLabel: one line of text in any font, at any angle, stretched and
// sheared into a free four-cornered frame. The characters are not drawn as
// text but as filled outline polygons, so the glyphs follow the frame.
// With it live the glyph outlines (TRealPoint, TGlyph, TGlyphs) and the
// placeholder variables a text may contain (TTextVar, TTextVars).
#include "objects/Bauteil.h"
#include "platform/Canvas.h"

#include <QtCore/QString>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QComboBox;
class TEditPropEditor;
class TFontNamePropEditor;
class TFontStylePropEditor;
class TComboPropEditorW;
struct TLabelIdentity;

// Text labels are filled anti-aliased on screen; switched off while a
// metafile picture is made.
inline bool SmoothFonts = true;

// ---- Glyph outlines -----------------------------------------------------------

// A point finer than board units; y points down as on the screen.
class TRealPoint {
public:
    Extended x = 0;
    Extended y = 0;

    TRealPoint() = default;
    TRealPoint(Extended ax, Extended ay) : x(ax), y(ay) {}
    static TRealPoint FromPointFX(const TPointFX& aPointFX);

    // Turns about dp by W (counterclockwise on the screen), rounded to whole units.
    void DreheUm(const TRealPoint& dp, Extended W);
    // The same turn without the rounding, for anti-aliased filling.
    TRealPoint Gedreht(const TRealPoint& dp, Extended W) const;
    // Direction from P to this point in [0, 2pi).
    Extended WinkelZu(const TRealPoint& P) const;
    Extended AbstandVon(const TRealPoint& P) const;
};

// The outline of one character: contours of points in the units of the
// measuring font, y up, origin on the baseline.
class TGlyph {
public:
    std::vector<std::vector<TRealPoint>> Polygons;

    void AddPolygon();
    void AddGlyphPoint(Extended x, Extended y);
    void ClearData();
    // Takes the character's outline from the measuring canvas; a blank or a
    // character no font has gets no contours.
    void GetData(char32_t aChar, const TMat2& aMat);
    // Flattens the curves of a native outline into contours.
    void SetOutline(const TGlyphOutline& outline);
    // The contours as one alternate-fill poly-polygon in the canvas's pen and
    // brush; mirrored turns the glyph upside down (drawn for the solder side).
    void PaintToCanvas(TCanvas* aCanvas, TPoint aPos, Extended aFaktor, Extended aWinkel, bool mirrored);
    // The same shape filled anti-aliased in one colour.
    void PaintSmooth(TCanvas* aCanvas, TPoint aPos, Extended aFaktor, Extended aWinkel, bool mirrored,
                     TColor aColor);

private:
    // A contour point placed on the board: scaled, mirrored and turned about aPos.
    TRealPoint Placed(const TRealPoint& p, TPoint aPos, Extended aFaktor, Extended aWinkel, bool mirrored,
                      bool rounded) const;
};

// One outline per character of a text, in text order.
// The outlines of a text's characters: each character's is built once, when
// it is first drawn, however often the text holds it.
class TGlyphs {
public:
    // Forgets every outline; those asked for next are built with this matrix.
    void Neu(const TMat2& aMat);
    // The caller has put the font on the measuring canvas.
    TGlyph& Glyph(char32_t aChar);
    void ClearData() { Items.clear(); }

private:
    TMat2 Mat;
    std::unordered_map<char32_t, TGlyph> Items;
};

// ---- Text variables -----------------------------------------------------------

class TTextVar {
public:
    explicit TTextVar(const QString& aName) : Name(aName), Content(Placeholder()) {}
    QString Name;
    QString Content;
    QString Placeholder() const { return "<" + Name + ">"; }
};

class TTextVars {
public:
    TTextVars();
    std::vector<std::unique_ptr<TTextVar>> Items;

    // Every placeholder by its content, variable by variable in list order.
    QString Replace(const QString& aString) const;
    // The first variable of that name, appended when there is none.
    void Fill(const QString& aVarName, const QString& aContent);
    // Every content a blank (allowEmpty) or back to its own placeholder.
    void Empty(bool allowEmpty);
};

// ---- The label ----------------------------------------------------------------

// Where a text came from before placeholders existed; always TxtFest once read.
enum TTxtSelection : uint8_t { TxtFest = 0, TxtBezeichnung = 1, TxtWert = 2, TxtBeschreibung = 3 };

class TTextLabel : public TBauteil {
public:
    TTextLabel();
    ~TTextLabel() override;
    QString ClassName() const override { return QStringLiteral("TTextLabel"); }

    // ---- Fields ----
    // Rows of the open property dialog, null while it is closed.
    TFontNamePropEditor* FontNameEditor = nullptr;
    TFontStylePropEditor* FontStyleEditor = nullptr;
    TEditPropEditor* TextEditor = nullptr;
    TComboPropEditorW* SonderzeichenAuswahl = nullptr;
    TComboPropEditorW* FeldAuswahl = nullptr;
    // What a drawing puts where, as far as the canvas shows the text,
    // recomputed before every drawing: the start of each outline drawn on
    // its own and the index of its character. Characters smaller than a
    // pixel there are not laid out one by one: each run of them, from its
    // first character to the one after its last, is drawn as one box.
    std::vector<TPoint> CPos;
    std::vector<size_t> CZeichen;
    std::vector<std::pair<size_t, size_t>> Laeufe;
    Extended FontFaktor = 0;
    TGlyphs Glyphs;
    QString TextStringAlt;  // the text the outlines were built for
    bool GlyphBerechnen = true;
    bool hSpiegeln = false;
    bool vSpiegeln = false;
    int32_t AltWidth = 0;          // width before a change of text or font
    int32_t StreamTextWidth = 0;   // width stored in the record
    std::array<TPoint, 4> TextPunkt{};      // frame corners, board units
    std::array<TPoint, 4> OriginalPunkt{};  // kept before a free rotation
    int16_t fTextHoehe = 200;
    int32_t TextBreite = 0;        // unrotated text width
    Extended TextWinkel = 0;       // radians
    Extended OriginalWinkel = 0;
    bool HasteOriginal = false;
    TTxtSelection TextSelection = TxtFest;
    bool andereEckeFlag = false;   // anchored at the opposite corner, turned by pi
    TFont TextFont;
    QString DefinitionString;      // as typed, with placeholders
    QString BtKennung, BtTyp, BtBeschreibungW, BtName;  // the owning component's identity
    TTextVars TextVars;

    // ---- Operations replaced ----
    void Paint(TCanvas* aCanvas) override;
    QRegion Region(TCanvas* aCanvas) override;
    bool angeklickt(TPoint p, TCanvas* aCanvas) override;
    void verschieben(TPoint delta) override;
    void GespeichertePunkte(TRect& r) override;
    void BewegtePunkte(TRect& r) override;
    TRect MaxRect() override;
    TRect ClickRect(TCanvas* aCanvas) override;
    void WriteToStream(TWriter& w) override;
    void ReadFromStream(TReader& r) override;
    void DreheAuf(TDraht* d1, TDraht* d2, TDraht* aktDraht, double w) override;
    void OriginalMerken() override;
    void OriginalVergessen() override;
    bool DoEigenschaftenDlg() override;
    QString InfoString1() override;
    QString InfoString2() override;
    void SetFraesenFlag(bool value) override;
    void SetKupferFlag(bool value) override;
    void setDurchscheinen(TCanvas* aCanvas) override;
    void Strecken(TPoint StreckPunkt, Extended fX, Extended fY) override;
    void Spiegeln(TPoint UmPunkt, bool Horz) override;
    void DreheUm(TPoint dp, Extended w) override;

    // ---- Text and geometry ----
    int32_t GetTexthoehe() const { return fTextHoehe == 0 ? 1 : fTextHoehe; }
    // The definition string with its placeholders filled; never empty.
    QString TextString() const;
    int32_t MyTextWidth(TCanvas& TheCanvas, const QString& aWideString) const;
    // TextBreite on a canvas whose font height is the text height.
    void berechneTextBreite(TCanvas* aCanvas);
    TPoint AndereEcke(TPoint aPoint, TCanvas* aCanvas) const;
    // Lays out the frame while corner 2 still equals corner 0.
    void InitTextPunkte(TCanvas* aCanvas);
    // The character height of the frame (negative), 1 when flat.
    int32_t CalcFontHeight() const;
    // The glyph matrix; the measuring canvas holds the font at height -100.
    TMat2 GetMatrix(bool mirrored);
    void getCharPositions(TCanvas* aCanvas);
    // Stretches the frame by the text's width over AltWidth.
    void RecalcWidth(TCanvas* aCanvas);
    // The width of the text as it reads now, on the label's own canvas.
    int32_t GemesseneBreite() const;
    // After a change of text or font: the outlines are built anew, the frame
    // takes the new width (alteBreite was measured before the change) and is
    // scaled about its anchor corner from alteHoehe to neueHoehe (mm). A
    // label without a height keeps its frame: there is nothing to scale from.
    void SchriftAngepasst(int32_t alteBreite, Extended alteHoehe, Extended neueHoehe);

    // Refills the placeholders; with a canvas the frame is refitted to the
    // new text width (the board's and the component's filling share it).
    void FuelleVariablen(TCanvas* aCanvas, const std::vector<std::pair<QString, QString>>& vars);
    // What a component hands its labels: its identity and variables.
    void SetzeIdentitaet(TCanvas* aCanvas, const TLabelIdentity& identity);

    // ---- Property dialog handlers ----
    void FontComboChange();
    void SonderzeichenEinfuegen();
    void FeldEinfuegen();

private:
    // The outlines were built for the mirrored drawing (their shear differs).
    bool GlyphenGespiegelt = false;
    // The characters of TextStringAlt, and where each starts on the measuring
    // canvas, then where the last ends: measured once per text and font, so
    // a drawing costs what it shows, not what the text holds.
    std::u32string Zeichen;
    std::vector<int32_t> Anfaenge;
    void Vermessen(const QString& text);
    // The measuring canvas with the label's font at its own height.
    TCanvas& MessCanvas() const;
    void ZeichneGlyphen(TCanvas* aCanvas, bool mirrored);
    // The part of the frame that the characters [von, bis) take.
    std::array<TPoint, 4> Kasten(size_t von, size_t bis) const;
    void Unterstreichen(TCanvas* aCanvas) const;
    void AppendToText(QComboBox* combo);
};

// The shared canvas texts are measured and outlines taken on; callers set
// its font first.
TCanvas& MeasureCanvas();
