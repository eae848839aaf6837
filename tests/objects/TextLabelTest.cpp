// Text labels: record bytes and old versions, placeholders, layout, drawing
// from both sides, hit tests, geometry and the property dialog.
#include "objects/TextLabel.h"

#include "foundation/Dlg_Default.h"
#include "foundation/Props.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"
#include "support/TestSupport.h"
#include "ObjectFixture.h"
#include "PropDialogRun.h"
#include "RecordStreams.h"

#include <QtCore/QLocale>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

QImage Weiss(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A board view on a picture: zoom z as the board maps it, seen from the
// component side or from the solder side (turned over about its middle).
struct Sicht {
    Sicht(int w, int h, double zoom, bool loetSeite, TCanvasDevice kind = cdRaster, TPoint offset = {})
        : Bild(Weiss(w, h)), Canvas(&Bild, kind)
    {
        // The mapping scales E logical units to 16 pixels. At zoom 1, E = 254, so 1000 units come
        // out as about 63 pixels. At zoom 20, E = Round(12.7) = 13, so 1000 units come out as
        // about 1230 pixels.
        const int32_t E = Round(254 / zoom);
        Canvas.Mapping.SetMapMode(MM_ANISOTROPIC);
        Canvas.Mapping.SetWindowExt(E, E);
        // On the solder side the negative viewport extent flips Y. The window origin at BoardHoehe
        // then puts logical y = 4000 on pixel row 0 and y = 0 about 252 pixels lower at zoom 1. So
        // the board is turned over about its middle, not merely shifted off the picture.
        Canvas.Mapping.SetViewportExt(16, loetSeite ? -16 : 16);
        Canvas.Mapping.SetWindowOrg(0, loetSeite ? BoardHoehe : 0);
        // The offset is given in device pixels: each drawn point lands offset.X pixels further
        // left and offset.Y pixels further up. This lets a zoomed-in view show a window deep
        // inside a label.
        Canvas.Mapping.SetViewportOrg(-offset.X, -offset.Y);
    }
    // Converts a logical rectangle to pixels and normalises it. Under the solder-side mapping, Top
    // comes out below Bottom, so comparisons against ink bounds would fail without this.
    TRect Geraet(const TRect& r) const
    {
        TRect d = Canvas.Mapping.LPtoDP(r);
        NormalizeRect(d);
        return d;
    }
    // Only the Y origin of the turned-over view uses this value. Labels in the solder-side tests
    // keep their y between about 1000 and 3000, so they stay on the picture.
    static constexpr int32_t BoardHoehe = 4000;
    QImage Bild;
    TCanvas Canvas;
};

// Puts the font on the shared measuring canvas and hands that canvas back. Each call replaces the
// font set by the previous one, so widths must be taken before the next call.
TCanvas& Mess(const TFont& font)
{
    TCanvas& canvas = MeasureCanvas();
    canvas.Font = font;
    return canvas;
}

// Both coordinates within one unit (turned points are rounded twice).
void Nahe(const std::array<TPoint, 4>& got, const std::array<TPoint, 4>& expected, const char* name)
{
    // Corners are compared by index, so both frames must list their corners in the same order, not
    // merely cover the same area.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].X, expected[i].X, 1) << name << " corner " << i;
        EXPECT_NEAR(got[i].Y, expected[i].Y, 1) << name << " corner " << i;
    }
}

// A pixel counts as ink when its grey value is below 140. The grey fill 0x808080 (grey 128)
// therefore also counts as ink, while white and light greys do not.
bool Tinte(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 140; }

QRect TintenRahmen(const QImage& image)
{
    // Starts as an empty QRect, and uniting with each inked pixel grows it. A picture without ink
    // returns an empty rectangle, which the drawing tests use both as a failure guard and as proof
    // that nothing was painted.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Tinte(image, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// First and last inked pixel of a row or column, (-1, -1) when none.
std::pair<int, int> Zeile(const QImage& image, int y)
{
    // Keeps the first inked x once found and moves the second value to every later inked x. So the
    // pair spans from the leftmost to the rightmost ink, including any gaps between.
    std::pair<int, int> r{-1, -1};
    for (int x = 0; x < image.width(); ++x)
        if (Tinte(image, x, y))
            r = {r.first < 0 ? x : r.first, x};
    return r;
}

std::pair<int, int> Spalte(const QImage& image, int x)
{
    // Same scan as Zeile but down a column: first and last inked y, or (-1, -1) for a blank
    // column.
    std::pair<int, int> r{-1, -1};
    for (int y = 0; y < image.height(); ++y)
        if (Tinte(image, x, y))
            r = {r.first < 0 ? y : r.first, y};
    return r;
}

double MittelX(const QImage& image, int y0, int y1)
{
    // Averages the x of every inked pixel in rows y0 to y1 inclusive, giving the horizontal centre
    // of a band. It returns -1 when the band holds no ink.
    double sum = 0;
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Tinte(image, x, y)) {
                sum += x;
                ++n;
            }
    return n ? sum / n : -1;
}

int Zwischentoene(const QImage& image)
{
    // Counts pixels whose grey lies strictly between 40 and 215, the mixed tones that smoothed
    // glyph edges leave. Plain rendering on white keeps this count at zero in the smoothing test.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            n += g > 40 && g < 215;
        }
    return n;
}

// All four corners start at the anchor, an unlaid-out frame that InitTextPunkte or the first Paint
// expands from text, height and angle. Filling is switched off so drawing tests see only glyph
// ink.
std::unique_ptr<TTextLabel> Label(const QString& text, TPoint anker, int16_t hoehe, Extended winkel = 0)
{
    auto l = std::make_unique<TTextLabel>();
    l->DefinitionString = text;
    l->TextPunkt.fill(anker);  // laid out at the first drawing
    l->fTextHoehe = hoehe;
    l->TextWinkel = winkel;
    l->SetFuellenFlag(false);
    return l;
}

// Corners go in the order the layout test expects from an unturned label: 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left, with y growing downward in logical units.
void Rahmen(TTextLabel& l, TPoint p0, TPoint p1, TPoint p2, TPoint p3) { l.TextPunkt = {p0, p1, p2, p3}; }

class TextLabelTest : public ObjectFixture {
protected:
    // Every test measures text through MeasurePaintBox, so it is pointed at this fixture's box.
    // The box lives only as long as the test.
    void SetUp() override
    {
        ObjectFixture::SetUp();
        InitTranslator();
        MeasurePaintBox = &Box;
        SmoothFonts = true;
    }
    // Tests switch SmoothFonts off for exact colours or to compare rendering modes, so it is put
    // back to the default before the next test.
    void TearDown() override
    {
        SmoothFonts = true;
        ObjectFixture::TearDown();
    }
    TMeasurePaintBox Box;
};

// ---- Record ------------------------------------------------------------------------

const char* const LabelKopf =
    "02 0A 02 19 00 00 00 00 80 80 80 00 09 08 02 FF 08 08 08 02 00 05 00 00 00 00 00 00 00 00 00 00 08"
    "02 00 02 00 02 00 02 00 02 00 02 00 12 00 00 00 00 02 00";

// The width the record ends with: "Label" in the default font at 12 pixels.
QByteArray BreiteBytes(const QString& text, const QString& font = "Tahoma")
{
    // Measures with the same device as the label's own measuring canvas. The expected bytes then
    // match whatever this machine's font metrics give, rather than a fixed number.
    QFont f(font);
    f.setPixelSize(12);
    TMemoryStream s;
    TWriter w(s);
    // The width goes through TWriter like the record's other values, so its encoding in the
    // expected bytes is whatever the writer produces for that integer.
    w.WriteInteger(QFontMetrics(f, MeasurePaintBox->Canvas.Device()).horizontalAdvance(text));
    return s.Bytes();
}

TEST_F(TextLabelTest, FreshLabelWritesItsRecord)
{
    // A default label, whose text "Label", Tahoma font and fill flag show up in the expected bytes
    // and checks below.
    TTextLabel label;
    const QByteArray expected = Hex(LabelKopf)
        + Hex("00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  03 C8 00"
              "05 00 00 00 00 00 00 00 00 00 00  05 00 00 00 00 00 00 00 00 00 00"
              "06 05 4C 61 62 65 6C  00  08 08  06 06 54 61 68 6F 6D 61  08 08 08 08"
              "02 00 02 00 02 00 02 00  02 00 02 00 02 00 02 00  02 00 02 00 02 00 02 00  08 08")
        + BreiteBytes("Label");
    // Hex forms are compared so that a mismatch names the differing bytes, not just two unequal
    // arrays.
    EXPECT_EQ(RecordBytes(label).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(label.InfoString1(), "Text");
    EXPECT_EQ(label.Stiftbreite(), 25);
    // A fresh label fills its background, unlike the Label() helper, which clears the flag.
    EXPECT_TRUE(label.Fuellen());
}

TEST_F(TextLabelTest, RecordSurvivesEveryStreamKind)
{
    // The text mixes a placeholder with a non-ASCII character, so the round trip covers both as
    // stored in DefinitionString.
    auto label = Label("Wert <BauteilWertTyp> \u03A9", {1200, -300}, 350, 0.75L);
    Rahmen(*label, {1200, -300}, {3100, 400}, {2900, 800}, {1000, 100});
    // Remembering the corners before moving makes OriginalPunkt differ from TextPunkt. A read that
    // swapped the two arrays would then be caught.
    label->OriginalMerken();
    label->verschieben({10, 20});
    label->andereEckeFlag = true;
    label->TextFont.Name = "Liberation Serif";
    label->TextFont.Style = fsBold | fsStrikeOut;
    label->hSpiegeln = true;
    label->SetStiftfarbe(0x0000FF);
    label->SetName("Beschriftung");
    const QByteArray bytes = RecordBytes(*label);
    // Each stream kind must reproduce the original record byte for byte, not merely equal field
    // values.
    for (const StreamKind kind : AllStreamKinds) {
        const auto back = RoundTrip(*label, kind);
        auto* t = dynamic_cast<TTextLabel*>(back.get());
        ASSERT_TRUE(t) << KindName(kind);
        EXPECT_EQ(RecordBytes(*t), bytes) << KindName(kind);
        EXPECT_EQ(t->TextPunkt, label->TextPunkt) << KindName(kind);
        EXPECT_EQ(t->OriginalPunkt, label->OriginalPunkt) << KindName(kind);
        // The angle must come back exactly as the long double that was set, so no stream kind may
        // narrow it to a lower precision.
        EXPECT_EQ(t->TextWinkel, 0.75L);
        EXPECT_EQ(t->DefinitionString, label->DefinitionString);
        EXPECT_EQ(t->TextFont.Name, "Liberation Serif");
        EXPECT_EQ(t->TextFont.Style, fsBold | fsStrikeOut);
        EXPECT_TRUE(t->HasteOriginal && t->andereEckeFlag && t->hSpiegeln && !t->vSpiegeln);
        // After reading, the stored width equals a fresh measurement of the shown text in the
        // label's font, and glyphs are marked for rebuilding. Drawing then starts from current
        // metrics.
        EXPECT_EQ(t->StreamTextWidth, t->MyTextWidth(Mess(t->TextFont), t->TextString())) << KindName(kind);
        EXPECT_TRUE(t->GlyphBerechnen);
    }
}

TEST_F(TextLabelTest, OlderRecordsAreReadThroughTheirGates)
{
    const QByteArray kopfAlt = Hex("02 0A 02 19 00 00 00 00 80 80 80 00 09 08 02 FF 08");  // up to the side flag
    const QByteArray kopf301 = kopfAlt + Hex("08");                                         // + bitmap flag
    const QByteArray kern = Hex("03 C8 00 05 00 00 00 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00 00 00 00"
                                "06 02 41 42 00 09 08");
    const QByteArray punkt0 = Hex("10 00 00 00 20 00 00 00 30 00 00 00 40 00 00 00");
    const QByteArray schrift = Hex("06 05 41 72 69 61 6C 09 08 08 08");
    const QByteArray ecken = Hex("02 01 02 02 02 03 02 04 02 05 02 06 02 07 02 08 02 09 02 0A 02 0B 02 0C 09 08");
    // Each row pairs a stream kind and version string with the bytes of that version. It also says
    // which gated parts the bytes carry (font, extra corners) and the width expected.
    struct Row {
        const char* name;
        StreamKind kind;
        const char* version;
        QByteArray bytes;
        bool font;
        bool corners;
        int32_t width;
    };
    const Row rows[] = {
        {"file 4,07", StreamKind::File, "4,07", Hex(LabelKopf) + punkt0 + kern + schrift + ecken + Hex("02 2A"),
         true, true, 42},
        {"file 4,05: no width", StreamKind::File, "4,05", Hex(LabelKopf) + punkt0 + kern + schrift + ecken, true,
         true, 0},
        {"file 4,03: no corners", StreamKind::File, "4,03", Hex(LabelKopf) + punkt0 + kern + schrift, true, false,
         0},
        {"file 3,01: no font", StreamKind::File, "3,01", kopf301 + punkt0 + kern, false, false, 0},
        {"file 1,50: 16-bit points", StreamKind::File, "1,50",
         kopfAlt + Hex("10 00 20 00 30 00 40 00") + kern, false, false, 0},
        {"memory 4,03: every gated value but the width", StreamKind::Memory, "4,03",
         Hex(LabelKopf) + punkt0 + kern + schrift + ecken, true, true, 0},
    };
    // The shared parts decode the same way in every version. Only the gated parts differ between
    // rows.
    for (const Row& row : rows) {
        TTextLabel t;
        ReadRecordBytes(t, row.bytes, row.kind, row.version);
        EXPECT_EQ(t.TextPunkt[0], TPoint(16, 32)) << row.name;
        EXPECT_EQ(t.OriginalPunkt[0], TPoint(48, 64)) << row.name;
        EXPECT_EQ(t.fTextHoehe, 200) << row.name;
        EXPECT_EQ(t.DefinitionString, "AB") << row.name;
        EXPECT_TRUE(t.HasteOriginal) << row.name;
        // Where a version carries no font part, the label keeps Tahoma with no style, and the fill
        // flag stays off.
        EXPECT_EQ(t.TextFont.Name, row.font ? "Arial" : "Tahoma") << row.name;
        EXPECT_EQ(t.TextFont.Style, row.font ? fsBold : 0) << row.name;
        EXPECT_EQ(t.FuellenFlag(), row.font) << row.name;
        if (row.corners) {
            EXPECT_EQ(t.TextPunkt[3], TPoint(9, 10)) << row.name;
            EXPECT_EQ(t.OriginalPunkt[3], TPoint(11, 12)) << row.name;
            EXPECT_TRUE(t.hSpiegeln) << row.name;
        } else {
            // Versions without the extra corners leave corners 1 to 3 as copies of corner 0, both
            // for the text frame and for the kept frame.
            EXPECT_EQ(t.TextPunkt[2], t.TextPunkt[0]) << row.name;
            EXPECT_EQ(t.OriginalPunkt[3], t.OriginalPunkt[0]) << row.name;
        }
        // Only the 4,07 row ends with width bytes. Every other row, including the memory stream
        // read as 4,03, must leave StreamTextWidth at 0.
        EXPECT_EQ(t.StreamTextWidth, row.width) << row.name;
    }
}

TEST_F(TextLabelTest, LegacyTextSourcesBecomePlaceholders)
{
    struct Row {
        uint8_t source;
        uint8_t language;
        const char* text;
    };
    // Source 0 keeps the stored text. Sources 1 to 3 replace it with a placeholder in the language
    // set by LanguageIndex: index 0 gives the German form, and indices 1 and 2 give the English
    // form, as these rows show.
    const Row rows[] = {{0, 0, "AB"},
                        {1, 0, "<BauteilKennung>"},
                        {2, 1, "<ComponentValueType>"},
                        {3, 2, "<ComponentName>"},
                        {3, 0, "<BauteilName>"}};
    for (const Row& row : rows) {
        LanguageIndex = row.language;
        TTextLabel t;
        ReadRecordBytes(t,
                        Hex(LabelKopf) + Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 64 02 00 02 00"
                                             "06 02 41 42")
                            + QByteArray(1, char(row.source)) + Hex("08 08 06 01 41 08 08 08 08 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00 02 00"
                                  "02 00 02 00 08 08 02 00"),
                        StreamKind::Memory);
        EXPECT_EQ(t.DefinitionString, row.text) << int(row.source);
        // Whatever the source byte, the label reads back with TxtFest as its text selection, so
        // the placeholder in the text now carries the meaning.
        EXPECT_EQ(t.TextSelection, TxtFest);
    }
    TTextLabel t;
    QByteArray bad = RecordBytes(t);
    // The offset steps past the header and the fixed-size fields before the source byte in a fresh
    // label's memory record. Source 4 lies beyond the range the rows accept, and reading must
    // throw EReadError.
    bad[Hex(LabelKopf).size() + 16 + 3 + 22 + 7] = 4;  // the text source byte
    EXPECT_THROW(ReadRecordBytes(t, bad, StreamKind::Memory), EReadError);
}

// ---- Placeholders ------------------------------------------------------------------

TEST_F(TextLabelTest, ComponentsFillTheirLabels)
{
    // A fixed clock and German locale make time and date render as 09:05 and 04.03.26. Both <Date>
    // and <Datum> must give the same date.
    seams().Now = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 5)); };
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ProjectFileName = "/Home/Projekte/Netzteil.PW4";
    TGruppe g;
    g.istBauteil = true;
    // The "#" in the identifier is replaced by KennNr, giving "IC3".
    g.Kennung = "IC#";
    g.KennNr = 3;
    g.Typ = "NE555";
    // An extra field named "Lager" makes <Lager> a placeholder that fills with the field's value,
    // B7.
    auto feld = std::make_unique<TExtrafield>();
    feld->Name = "Lager";
    feld->Value = "B7";
    g.ExtraFields.push_back(std::move(feld));
    auto own = Label("<BauteilKennung> <ComponentValueType> <Zeit> <Date> <Datum> <ProjektName> <BordName> <Lager>",
                     {0, 0}, 200);
    TTextLabel* label = own.get();
    g.add(std::move(own));

    // Until the owning component fills its labels, the shown text is the raw definition with
    // placeholders unresolved.
    EXPECT_EQ(label->TextString(), label->DefinitionString);
    g.SetzeTextLabel(nullptr, "Platine A");
    EXPECT_EQ(label->TextString(), "IC3 NE555 09:05 04.03.26 04.03.26 Netzteil.PW4 Platine A B7");
    EXPECT_EQ(label->BtKennung, "IC3");
    EXPECT_EQ(label->BtTyp, "NE555");
    EXPECT_EQ(label->InfoString2(), "\"" + label->TextString() + "\"");

    // An empty content leaves a blank; nothing reads empty.
    label->DefinitionString = "<BauteilBeschreibung>";
    // A placeholder whose content is empty, and an empty definition, both show as one blank.
    // Measuring "" gives the same width as "A", so the frame never collapses to zero width.
    EXPECT_EQ(label->TextString(), " ");
    label->DefinitionString.clear();
    EXPECT_EQ(label->TextString(), " ");
    EXPECT_EQ(label->MyTextWidth(Mess(label->TextFont), ""),
              label->MyTextWidth(Mess(label->TextFont), "A"));
}

TEST_F(TextLabelTest, FillingWithACanvasRefitsTheFrame)
{
    // The view is needed only so InitTextPunkte can lay out the frame; nothing is painted here.
    Sicht a(50, 50, 1, false);
    auto label = Label("<BoardName>", {1000, 1000}, 400);
    label->InitTextPunkte(&a.Canvas);
    const TPoint p0 = label->TextPunkt[0], p3 = label->TextPunkt[3];
    const int32_t alt = label->TextPunkt[1].X - p0.X;
    TCanvas& mess = Mess(label->TextFont);
    // Worked case: if "<BoardName>" measures 80 and "Platine A" 56, the ratio is 0.7, and a
    // 1000-unit wide frame becomes 700 units wide after filling.
    const double ratio = double(mess.TextWidth("Platine A")) / mess.TextWidth("<BoardName>");

    label->GlyphBerechnen = false;
    // Both English and German keys are given, so the placeholder resolves whichever language form
    // it uses.
    label->FuelleVariablen(&a.Canvas, {{"BoardName", "Platine A"}, {"BordName", "Platine A"}});
    EXPECT_EQ(label->TextString(), "Platine A");
    // The refit keeps the left edge (corners 0 and 3) and scales only the distance to the right
    // edge by the width ratio. It then marks the glyphs for rebuilding.
    EXPECT_EQ(label->TextPunkt[0], p0);
    EXPECT_EQ(label->TextPunkt[3], p3);
    EXPECT_NEAR(label->TextPunkt[1].X - p0.X, alt * ratio, 1);
    EXPECT_NEAR(label->TextPunkt[2].X - p3.X, alt * ratio, 1);
    EXPECT_TRUE(label->GlyphBerechnen);

    // Without a canvas only the text changes.
    label->FuelleVariablen(nullptr, {{"BoardName", "X"}});
    // With no canvas to measure on, the text still changes but the frame keeps the width of the
    // last refit.
    EXPECT_EQ(label->TextString(), "X");
    EXPECT_NEAR(label->TextPunkt[1].X - p0.X, alt * ratio, 1);
}

// ---- Layout --------------------------------------------------------------------------

TEST_F(TextLabelTest, FrameIsLaidOutFromAnchorAngleWidthAndHeight)
{
    // The canvas only supplies measurement; layout works in logical units and reads TextBreite for
    // the width.
    Sicht a(50, 50, 1, false);
    struct Row {
        const char* name;
        const char* text;
        int16_t hoehe;
        Extended winkel;
        bool andereEcke;
    };
    const Row rows[] = {
        {"plain", "Label", 300, 0, false},
        {"quarter turn", "Label", 300, Pi / 2, false},
        // Anchored at the far corner and turned round: reads upright.
        {"other corner", "Label", 300, Pi, true},
        // Wider than 32767 units (here about 500 mm).
        {"wide", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 2000, 0, false},
    };
    for (const Row& row : rows) {
        auto l = Label(row.text, {1000, 1000}, row.hoehe, row.winkel);
        l->andereEckeFlag = row.andereEcke;
        l->InitTextPunkte(&a.Canvas);
        const int32_t w = l->TextBreite, h = row.hoehe;
        EXPECT_GT(w, 0) << row.name;
        std::array<TPoint, 4> expected;
        // At angle 0 the frame runs right and down from the anchor. At a quarter turn the text
        // runs toward smaller y, so corner 1 lies w above the anchor and the height extends to the
        // right.
        if (row.winkel == 0)
            expected = {TPoint(1000, 1000), TPoint(1000 + w, 1000), TPoint(1000 + w, 1000 + h), TPoint(1000, 1000 + h)};
        else if (!row.andereEcke)
            expected = {TPoint(1000, 1000), TPoint(1000, 1000 - w), TPoint(1000 + h, 1000 - w), TPoint(1000 + h, 1000)};
        else
            expected = {TPoint(1000 - w, 1000 - h), TPoint(1000, 1000 - h), TPoint(1000, 1000), TPoint(1000 - w, 1000)};
        Nahe(l->TextPunkt, expected, row.name);
        if (row.andereEcke) {
            EXPECT_EQ(l->TextWinkel, 0) << row.name;
        }
        // CalcFontHeight is the negative frame height, within one unit of rounding.
        EXPECT_NEAR(l->CalcFontHeight(), -h, 1) << row.name;
    }
    // Thirty capitals at height 2000 must measure over 40000 units, so the width is not held in 16
    // bits.
    auto wide = Label(rows[3].text, {0, 0}, 2000);
    wide->InitTextPunkte(&a.Canvas);
    EXPECT_GT(wide->TextBreite, 40000);

    // A laid-out frame is left alone.
    auto l = Label("Label", {0, 0}, 300);
    Rahmen(*l, {0, 0}, {10, 0}, {10, 10}, {0, 10});
    l->InitTextPunkte(&a.Canvas);
    EXPECT_EQ(l->TextPunkt[2], TPoint(10, 10));
}

// ---- Drawing -------------------------------------------------------------------------

TEST_F(TextLabelTest, LabelReadsCorrectlyFromEitherSide)
{
    // Every combination of side and smoothing must draw an upright, unmirrored "L" inside the
    // frame's pixel rectangle. This holds even though the solder-side mapping turns the board
    // over.
    for (const bool loetSeite : {false, true}) {
        for (const bool smooth : {true, false}) {
            SmoothFonts = smooth;
            View.pa_LoetSeite = loetSeite;
            // The view's side and the label's side are set together, so the label is always seen
            // from the side it lies on.
            Sicht a(300, 300, 1, loetSeite);
            auto l = Label("L", {1000, 1000}, 1000);
            l->setLoetSeite(loetSeite);
            l->Paint(&a.Canvas);
            const char* side = loetSeite ? "solder side" : "component side";
            const QRect ink = TintenRahmen(a.Bild);
            ASSERT_FALSE(ink.isEmpty()) << side;
            // MaxRect is taken after Paint, because painting lays out the frame the helper left
            // collapsed at the anchor.
            const TRect frame = a.Geraet(l->MaxRect());
            EXPECT_GE(ink.left(), frame.Left - 1) << side;
            EXPECT_LE(ink.right(), frame.Right + 1) << side;
            EXPECT_GE(ink.top(), frame.Top - 1) << side;
            EXPECT_LE(ink.bottom(), frame.Bottom + 1) << side;
            // At zoom 1 the 1000-unit frame is about 63 pixels high, so more than 35 pixels of ink
            // means the glyph was drawn at roughly the frame's size.
            EXPECT_GT(ink.height(), 35) << side;
            // The stem starts where the text starts, on either side.
            EXPECT_NEAR(ink.left(), frame.Left, 9) << side;
            // Upright and not mirrored: stem on the left from top to
            // bottom, foot along the bottom to the right.
            const auto stem = Spalte(a.Bild, ink.left() + 1);
            EXPECT_LE(stem.first, ink.top() + 1) << side;
            EXPECT_GE(stem.second, ink.bottom() - 1) << side;
            const auto top = Zeile(a.Bild, ink.top() + 1);
            // On the top row only the stem is inked, so its last inked pixel lies within the left
            // 40 percent of the ink's width. A mirrored "L" would put it on the right.
            EXPECT_LT(top.second, ink.left() + ink.width() * 4 / 10) << side;
            const auto foot = Zeile(a.Bild, ink.bottom() - 1);
            EXPECT_GE(foot.second, ink.right() - 1) << side;
        }
    }
}

TEST_F(TextLabelTest, RotatedTextIsDrawnAtItsAngle)
{
    Sicht a(300, 300, 1, false);
    // The anchor sits at y = 3000 because a quarter turn makes the frame extend toward smaller y,
    // about 3000 − w. It stays inside the 300-pixel picture.
    auto l = Label("L", {1000, 3000}, 1000, Pi / 2);
    l->Paint(&a.Canvas);
    const QRect ink = TintenRahmen(a.Bild);
    ASSERT_FALSE(ink.isEmpty());
    const TRect frame = a.Geraet(l->MaxRect());
    EXPECT_GE(ink.left(), frame.Left - 1);
    EXPECT_LE(ink.right(), frame.Right + 1);
    EXPECT_GE(ink.top(), frame.Top - 1);
    EXPECT_LE(ink.bottom(), frame.Bottom + 1);
    // Turned a quarter counterclockwise: the stem lies along the bottom,
    // the foot rises along the right.
    const auto stem = Zeile(a.Bild, ink.bottom() - 1);
    EXPECT_LE(stem.first, ink.left() + 1);
    EXPECT_GE(stem.second, ink.right() - 1);
    const auto foot = Spalte(a.Bild, ink.right() - 1);
    EXPECT_LE(foot.first, ink.top() + 1);
    const auto top = Zeile(a.Bild, ink.top() + 1);
    // On the top row only the tip of the foot is inked, so ink there starts in the right 40
    // percent.
    EXPECT_GT(top.first, ink.left() + ink.width() * 6 / 10);

    // A long text turned a quarter is tall, not wide.
    Sicht b(300, 400, 1, false);
    // At a quarter turn, 5500 units maps to about 346 pixels, so the upward-running text stays
    // inside the 400-pixel-high picture.
    auto lang = Label("MMMMM", {1000, 5500}, 600, Pi / 2);
    lang->Paint(&b.Canvas);
    const QRect inkLang = TintenRahmen(b.Bild);
    EXPECT_GT(inkLang.height(), 3 * inkLang.width());
}

TEST_F(TextLabelTest, ShearedFramesLeanTheGlyphs)
{
    struct Row {
        int32_t shift;  // of the top edge against the bottom edge
        int lean;       // +1 right, -1 left
    };
    // Each shift is tried on both sides; the expected lean flips on the solder side because its
    // view turns the frame upside down.
    for (const Row row : {Row{400, 1}, Row{-400, -1}}) {
        for (const bool loetSeite : {false, true}) {
            View.pa_LoetSeite = loetSeite;
            Sicht a(300, 300, 1, loetSeite);
            auto l = Label("I", {}, 1000);
            l->setLoetSeite(loetSeite);
            // Corners 0 and 1 form the top edge at y = 1000, moved sideways by the shift; corners
            // 3 and 2 form the unshifted bottom edge at y = 2000.
            Rahmen(*l, {1500 + row.shift, 1000}, {2100 + row.shift, 1000}, {2100, 2000}, {1500, 2000});
            l->Paint(&a.Canvas);
            const QRect ink = TintenRahmen(a.Bild);
            ASSERT_FALSE(ink.isEmpty());
            // The top and bottom five rows of the stroke give its centre at each end, and their
            // difference is the measured lean.
            const double topX = MittelX(a.Bild, ink.top() + 1, ink.top() + 5);
            const double bottomX = MittelX(a.Bild, ink.bottom() - 5, ink.bottom() - 1);
            // Seen from the solder side the frame is upside down on the
            // screen, so it leans the other way there; the text follows it.
            const int lean = loetSeite ? -row.lean : row.lean;
            // Worked case: 400 units is 400 × 16 / 254 ≈ 25.2 pixels over the frame. Taking about
            // 0.7 of that for the glyph gives ≈ 17.6, so the test asks for more than ≈ 8.8 pixels
            // of lean.
            const double frameLean = std::abs(row.shift) * 16.0 / 254 * 0.7;  // the shift over the glyph's height
            EXPECT_GT((topX - bottomX) * lean, frameLean * 0.5) << row.shift << " " << loetSeite;
        }
    }
}

TEST_F(TextLabelTest, SmoothingFollowsTheSwitchAndTheDevice)
{
    struct Row {
        const char* name;
        bool smooth;
        TCanvasDevice kind;
        bool greys;
    };
    // A printer canvas gets no mixed tones even with smoothing on, so SmoothFonts alone does not
    // decide anti-aliasing.
    const Row rows[] = {
        {"screen, smooth", true, cdRaster, true},
        {"screen, plain", false, cdRaster, false},
        {"printer", true, cdPrinter, false},
    };
    for (const Row& row : rows) {
        SmoothFonts = row.smooth;
        Sicht a(200, 120, 1, false, row.kind);
        // The 0.3 angle makes the glyph edges slanted, so smoothing leaves mixed-tone pixels.
        auto l = Label("Sw", {500, 500}, 800, 0.3L);
        l->Paint(&a.Canvas);
        EXPECT_FALSE(TintenRahmen(a.Bild).isEmpty()) << row.name;
        EXPECT_EQ(Zwischentoene(a.Bild) > 0, row.greys) << row.name;
    }
}

TEST_F(TextLabelTest, BackgroundSelectionSeeThroughAndStrikeOut)
{
    // Smoothing is off so every pixel is either background or an exact ink colour, and colours can
    // be compared directly.
    SmoothFonts = false;
    struct Row {
        const char* name;
        bool loetSeite;       // the label lies on the solder side, the view shows the other
        bool selected;
        bool fill;
        TFontStyles style;
        TColor ink;           // colour of the text
        TColor background;    // colour inside the frame away from the text
    };
    // Filling paints the frame grey and selection swaps the ink colour. A label from the far side,
    // seen through, draws in grey with no fill. Strike-out puts ink across the frame's middle, so
    // the centre pixel shows the ink colour.
    const Row rows[] = {
        {"plain", false, false, false, 0, 0x0000FF, clWhite},
        {"filled", false, false, true, 0, 0x0000FF, 0x808080},
        {"selected", false, true, true, 0, 0xFF00FF, 0x808080},
        {"see-through", true, false, true, 0, 0x9F9F9F, clWhite},
        {"struck out", false, false, false, fsStrikeOut, 0x0000FF, 0x0000FF},
    };
    for (const Row& row : rows) {
        // Show-through is on in every row, so the far-side label is drawn at all rather than
        // skipped.
        View.pa_Durchscheinen = true;
        Sicht a(200, 120, 1, false);
        auto l = Label("..", {}, 1000);
        Rahmen(*l, {500, 500}, {2500, 500}, {2500, 1500}, {500, 1500});
        l->setLoetSeite(row.loetSeite);
        l->SetMarkiert(row.selected);
        l->SetFuellenFlag(row.fill);
        l->SetStiftfarbe(0x0000FF);
        l->TextFont.Style = row.style;
        l->Paint(&a.Canvas);
        const TRect frame = a.Geraet(l->MaxRect());
        const int midY = (frame.Top + frame.Bottom) / 2;
        // The frame's centre lies between the two dots, so its colour is the background, or the
        // strike line where one is drawn.
        EXPECT_EQ(FromQColor(a.Bild.pixelColor((frame.Left + frame.Right) / 2, midY)), row.background) << row.name;
        // The dots stand on the baseline near the bottom of the frame.
        TColor dot = clWhite;
        // Scans columns left to right, each from just below the middle to the frame's bottom. The
        // first pixel that is neither white nor the background stops both loops and is taken as
        // the dots' ink.
        for (int x = frame.Left; x < frame.Right && dot == clWhite; ++x)
            for (int y = midY + 2; y < frame.Bottom && dot == clWhite; ++y) {
                const TColor c = FromQColor(a.Bild.pixelColor(x, y));
                if (c != clWhite && c != row.background)
                    dot = c;
            }
        // When ink and background share a colour, as with strike-out, the scan cannot tell them
        // apart, so only the centre pixel is checked.
        if (row.ink != row.background) {
            EXPECT_EQ(dot, row.ink) << row.name;
        }
    }
    // Texts are not drawn when the view switches them off.
    View.po_Texte = false;
    // The fill would show as ink too (grey 128 is under the threshold), so an empty ink box shows
    // that neither text nor background was painted.
    Sicht a(200, 120, 1, false);
    auto l = Label("..", {}, 1000);
    Rahmen(*l, {500, 500}, {2500, 500}, {2500, 1500}, {500, 1500});
    l->SetFuellenFlag(true);
    l->Paint(&a.Canvas);
    EXPECT_TRUE(TintenRahmen(a.Bild).isEmpty());
}

TEST_F(TextLabelTest, LargeLabelAtHighZoomPaintsOnlyWhatIsShown)
{
    // 300 x 50 mm at zoom 20 is about 37000 x 6000 pixels; the view shows 400 x 300 of it.
    // The corner shown holds the start of the first stem.
    Sicht a(400, 300, 20, false, cdRaster, {1000, 100});
    // At zoom 20, E = 13, so the 30000 × 5000 frame maps to about 36900 × 6150 pixels. The offset
    // shows pixels 1000 to 1399 across and 100 to 399 down.
    auto l = Label("HHHH", {}, 5000);
    Rahmen(*l, {0, 0}, {30000, 0}, {30000, 5000}, {0, 5000});
    l->Paint(&a.Canvas);
    const QRect ink = TintenRahmen(a.Bild);
    ASSERT_FALSE(ink.isEmpty());
    // Ink reaching the right and bottom edges means the stem runs on past the view. Ink starting
    // after pixel 100 means the stem's start is placed where the full label would put it, not
    // pulled to the view's corner.
    EXPECT_GT(ink.left(), 100);
    EXPECT_EQ(ink.right(), 399);
    EXPECT_EQ(ink.bottom(), 299);
}

// ---- Hit test ------------------------------------------------------------------------

TEST_F(TextLabelTest, HitTestFollowsTheTurnedFrameAtEveryZoom)
{
    // The frame is a diamond with its centre at (400, 400). A point is inside when |x − 400| + |y
    // − 400| is below 400: (740, 400) gives 340, inside, while (100, 100) gives 600, outside even
    // though it lies in the bounding box.
    struct Row {
        TPoint p;
        bool hit;
    };
    const Row points[] = {
        {{400, 400}, true},    // centre
        {{740, 400}, true},    // near the right corner, inside
        {{100, 100}, false},   // inside the bounds, outside the turned frame
        {{1000, 400}, false},  // outside
    };
    for (const double zoom : {0.5, 1.0, 3.0, 20.0}) {
        Sicht a(10, 10, zoom, false);
        auto l = Label("Label", {}, 200);
        Rahmen(*l, {0, 400}, {400, 0}, {800, 400}, {400, 800});
        // Clicks are passed in pixels and converted back through the canvas mapping, so the same
        // logical points must hit or miss at every zoom.
        for (const Row& row : points)
            EXPECT_EQ(l->angeklickt(a.Canvas.Mapping.LPtoDP(row.p), &a.Canvas), row.hit)
                << zoom << " " << row.p.X << "," << row.p.Y;
        // The click rectangle is the frame's bounds grown by 100 logical units on each side, the
        // same at every zoom rather than a fixed pixel margin.
        EXPECT_EQ(l->ClickRect(&a.Canvas), TRect(-100, -100, 900, 900));
    }
    // Seen from the other side only when the other side shows through.
    Sicht a(10, 10, 1, false);
    // This view shows the component side while the label lies on the solder side.
    auto l = Label("Label", {}, 200);
    Rahmen(*l, {0, 0}, {1000, 0}, {1000, 500}, {0, 500});
    l->setLoetSeite(true);
    const TPoint p = a.Canvas.Mapping.LPtoDP(TPoint(500, 250));
    View.pa_Durchscheinen = false;
    EXPECT_FALSE(l->angeklickt(p, &a.Canvas));
    View.pa_Durchscheinen = true;
    EXPECT_TRUE(l->angeklickt(p, &a.Canvas));
}

// ---- Geometry ------------------------------------------------------------------------

TEST_F(TextLabelTest, GeometryOperations)
{
    // A 100 × 50 frame with corner 0 at the origin, so each operation's result can be read off its
    // corner values.
    const std::array<TPoint, 4> box = {TPoint(0, 0), TPoint(100, 0), TPoint(100, 50), TPoint(0, 50)};
    struct Row {
        const char* name;
        std::function<void(TTextLabel&)> op;
        std::array<TPoint, 4> corners;
        bool rebuild;
    };
    // Mirroring keeps corner 0 at the frame's top-left, so the corners come out re-ordered rather
    // than swapped in place. Mirroring twice about any axis gives back the first frame.
    const Row rows[] = {
        {"mirror horizontally", [](TTextLabel& l) { l.Spiegeln({0, 0}, true); },
         {TPoint(-100, 0), TPoint(0, 0), TPoint(0, 50), TPoint(-100, 50)}, true},
        {"mirror vertically", [](TTextLabel& l) { l.Spiegeln({0, 0}, false); },
         {TPoint(0, -50), TPoint(100, -50), TPoint(100, 0), TPoint(0, 0)}, true},
        {"mirror twice", [](TTextLabel& l) { l.Spiegeln({30, 0}, true); l.Spiegeln({30, 0}, true); }, box, true},
        {"stretch uniformly", [](TTextLabel& l) { l.Strecken({0, 0}, 2, 2); },
         {TPoint(0, 0), TPoint(200, 0), TPoint(200, 100), TPoint(0, 100)}, false},
        {"stretch in one direction", [](TTextLabel& l) { l.Strecken({0, 0}, 2, 1); },
         {TPoint(0, 0), TPoint(200, 0), TPoint(200, 50), TPoint(0, 50)}, true},
        {"turn a quarter", [](TTextLabel& l) { l.DreheUm({0, 0}, Pi / 2); },
         {TPoint(0, 0), TPoint(0, -100), TPoint(50, -100), TPoint(50, 0)}, true},
        {"move", [](TTextLabel& l) { l.verschieben({5, -7}); },
         {TPoint(5, -7), TPoint(105, -7), TPoint(105, 43), TPoint(5, 43)}, false},
    };
    for (const Row& row : rows) {
        TTextLabel l;
        l.TextPunkt = box;
        l.GlyphBerechnen = false;
        row.op(l);
        EXPECT_EQ(l.TextPunkt, row.corners) << row.name;
        EXPECT_EQ(l.GlyphBerechnen, row.rebuild) << row.name;
        // The angle stays 0 after every operation, including the quarter turn, which reaches only
        // the corners.
        EXPECT_EQ(l.TextWinkel, 0) << row.name;
    }
    TTextLabel l;
    l.TextPunkt = box;
    // Each horizontal mirror toggles hSpiegeln, so two leave it off.
    l.Spiegeln({0, 0}, true);
    EXPECT_TRUE(l.hSpiegeln);
    l.Spiegeln({0, 0}, true);
    EXPECT_FALSE(l.hSpiegeln);
    EXPECT_EQ(l.MaxRect(), TRect(0, 0, 100, 50));

    // Kept corners move with the label only while they are kept.
    l.verschieben({10, 0});
    EXPECT_EQ(l.OriginalPunkt[1], TPoint(0, 0));
    l.TextWinkel = 0.5L;
    // Remembering copies the current corners and angle. From then on each move shifts the kept
    // corners too, so OriginalPunkt[1] goes from (110, 0) to (120, 0).
    l.OriginalMerken();
    EXPECT_EQ(l.OriginalPunkt[1], TPoint(110, 0));
    EXPECT_EQ(l.OriginalWinkel, 0.5L);
    l.verschieben({10, 0});
    EXPECT_EQ(l.OriginalPunkt[1], TPoint(120, 0));

    // Never milled, never copper.
    l.SetFraesenFlag(true);
    l.SetKupferFlag(true);
    EXPECT_FALSE(l.Fraesen());
    EXPECT_FALSE(l.KupferFlag());
}

TEST_F(TextLabelTest, LabelFollowsADraggedLead)
{
    // Builds a lead from the given points, remembers them, then moves its last point to where the
    // drag left it. The kept last point and its new place define the turn and shift.
    auto lead = [](std::initializer_list<TPoint> kept, TPoint last) {
        auto d = std::make_unique<TDraht>();
        for (const TPoint& p : kept)
            d->neuerEndPunkt(p);
        d->OriginalMerken();
        *d->PunktListe.Last() = last;
        return d;
    };
    struct Row {
        Extended w;
        TPoint last;  // where lead 1 now touches the body
        bool andereEcke;
    };
    // A quarter turn leaves the other-corner flag off. A half turn sets it, and so does a turn
    // just past a quarter the other way, so the text still reads upright.
    const Row rows[] = {{Pi / 2, {100, 0}, false}, {Pi, {150, 20}, true}, {-Pi / 2 - 0.1L, {100, 0}, true}};
    for (const Row& row : rows) {
        auto d1 = lead({{0, 0}, {100, 0}}, row.last);
        auto d2 = lead({{1000, 0}, {900, 0}}, {900, 0});
        TTextLabel l;
        Rahmen(l, {400, -100}, {600, -100}, {600, 0}, {400, 0});
        // Without kept corners the label ignores the lead and stays where it is.
        l.DreheAuf(d1.get(), d2.get(), d1.get(), double(row.w));
        EXPECT_EQ(l.TextPunkt[0], TPoint(400, -100)) << "no kept corners: left alone";
        l.OriginalMerken();
        l.GlyphBerechnen = false;
        l.DreheAuf(d1.get(), d2.get(), d1.get(), double(row.w));
        // The angle is set to the given turn as passed through double, so the comparison uses the
        // same rounded value.
        EXPECT_EQ(l.TextWinkel, Extended(double(row.w))) << double(row.w);
        EXPECT_EQ(l.andereEckeFlag, row.andereEcke) << double(row.w);
        EXPECT_TRUE(l.GlyphBerechnen);
        for (size_t i = 0; i < 4; ++i) {
            TPoint turned;
            // Each expected corner is the kept corner turned by the angle about the lead's old end
            // (100, 0), then shifted by the end's move. In the first row the end stays at (100,
            // 0), so the turn alone is applied.
            RotatePoint(l.OriginalPunkt[i], {100, 0}, turned, double(Extended(double(row.w))));
            EXPECT_EQ(l.TextPunkt[i], TPoint(turned.X + row.last.X - 100, turned.Y + row.last.Y)) << i;
        }
    }
}

// ---- Texts ---------------------------------------------------------------------------

TEST_F(TextLabelTest, InfoTextsInEveryLanguage)
{
    // Each language index gives its own type name. A label without its own name reports that type
    // name from GetName, and InfoString2 quotes the default text.
    const char* const names[] = {"Text", "Text", "Texte"};
    for (uint8_t language = 0; language < 3; ++language) {
        LanguageIndex = language;
        InitTranslator();
        TTextLabel l;
        EXPECT_EQ(l.InfoString1(), names[language]);
        EXPECT_EQ(l.InfoString2(), "\"Label\"");
        EXPECT_EQ(l.GetName(), names[language]);
    }
}

// ---- Property dialog -------------------------------------------------------------------

class TextLabelDlgTest : public TextLabelTest {
protected:
    // The dialog runner is made after the translator is set up and destroyed before the base
    // teardown. Its texts come from the current language and it is gone before global state is
    // reset.
    void SetUp() override
    {
        TextLabelTest::SetUp();
        D.emplace();
    }
    void TearDown() override
    {
        D.reset();
        TextLabelTest::TearDown();
    }

    TProp* Row(int i) { return D->Dlg.PropScrollBox->PropList[i]; }
    // A row's editor is either a plain edit or a length editor; both carry a QLineEdit, which this
    // returns.
    QLineEdit* Edit(int i)
    {
        if (auto* e = qobject_cast<TEditPropEditor*>(Row(i)->Editor.data()))
            return e->Edit;
        return qobject_cast<TLaengenmassEditor*>(Row(i)->Editor.data())->Edit;
    }
    QComboBox* Combo(int i) { return qobject_cast<TComboPropEditorW*>(Row(i)->Editor.data())->Combo; }

    std::optional<TPropDialogRun> D;
};

TEST_F(TextLabelDlgTest, RowsInsertAndApply)
{
    // The extra field name is added to the end of the variable list as <Lager>.
    ExtraFieldNames = QStringList{"Lager"};
    TTextLabel l;
    // The frame is 2000 wide, 200 high, centred at (2000, 1100). The dialog shows the height as
    // "2", at 100 units per millimetre.
    Rahmen(l, {1000, 1000}, {3000, 1000}, {3000, 1200}, {1000, 1200});
    QStringList variables, specials;
    QString shownHeight;
    const bool ok = D->Run(l, [&] {
        for (int i = 0; i < Combo(2)->count(); ++i)
            variables << Combo(2)->itemText(i);
        specials << Combo(3)->itemText(0) << Combo(3)->itemText(22);
        // No variable is preselected.
        EXPECT_EQ(Combo(2)->currentIndex(), -1);
        shownHeight = Edit(8)->text();
        Edit(0)->setText("U=");
        // Choosing a variable inserts it after the typed text. Choosing a special character
        // inserts it and resets the combo to −1, so picking index 0 again inserts a second Ω.
        Combo(2)->setCurrentIndex(4);  // <Zeit>
        Combo(3)->setCurrentIndex(0);  // Omega
        Combo(3)->setCurrentIndex(0);  // again: the choice was cleared
        EXPECT_EQ(Combo(3)->currentIndex(), -1);
        // A height of 4 becomes 400 units, so CalcFontHeight reads −400 after applying.
        Edit(8)->setText("4");
        qobject_cast<TFontStylePropEditor*>(Row(7)->Editor.data())->BoldBtn->click();
        // Checking the "Keine" row turns the background fill off, as FuellenFlag shows afterwards.
        qobject_cast<TCheckPropEditor*>(Row(11)->Editor.data())->Check->setChecked(true);
        // A centre X of 30 becomes 3000. The old centre is 2000, so the frame first moves 1000 to
        // the right, and corner 0 goes from x = 1000 to 2000; scaling about corner 0 then keeps it
        // there.
        Edit(12)->setText("30");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(D->Caption, "Text");
    const QStringList rows = {"Text", "", "Variable", "Sonderzeichen", "", "Farbe", "Name",
                              "Stil", "Höhe [mm]", "", "Farbe", "Keine", "Mitte X", "Mitte Y"};
    EXPECT_EQ(D->Names, rows);
    const QStringList expectedVariables = {"<BauteilName>", "<BauteilBeschreibung>", "<BauteilKennung>",
                                           "<BauteilWertTyp>", "<Zeit>", "<Datum>", "<ProjektOrdner>",
                                           "<ProjektName>", "<BordName>", "<Lager>"};
    EXPECT_EQ(variables, expectedVariables);
    EXPECT_EQ(specials, QStringList({"\u03A9", "\u2030"}));
    EXPECT_EQ(shownHeight, "2");

    EXPECT_EQ(l.DefinitionString, "U=<Zeit>\u03A9\u03A9");
    EXPECT_EQ(l.TextFont.Style, fsBold);
    EXPECT_FALSE(l.FuellenFlag());
    EXPECT_TRUE(l.GlyphBerechnen);
    // Twice as high, and as wide as the new text needs at that height.
    EXPECT_EQ(l.CalcFontHeight(), -400);
    EXPECT_EQ(l.TextPunkt[3].Y - l.TextPunkt[0].Y, 400);
    // Moved to the typed centre first, then refitted and scaled about corner 0.
    EXPECT_EQ(l.TextPunkt[0], TPoint(2000, 1000));
    TFont plain = l.TextFont;
    plain.Style = 0;
    // The new width is the old 2000 scaled by the text's new width over the old plain "Label"
    // width, times 2 for the doubled height. The 40-unit tolerance covers rounding in measurement.
    const double ratio = double(l.MyTextWidth(Mess(l.TextFont), l.TextString())) / l.MyTextWidth(Mess(plain), "Label") * 2;
    EXPECT_NEAR(l.TextPunkt[1].X - l.TextPunkt[0].X, 2000 * ratio, 40);
    // The handlers are gone with the dialog.
    EXPECT_EQ(l.TextEditor, nullptr);
    EXPECT_EQ(l.FeldAuswahl, nullptr);
}

TEST_F(TextLabelDlgTest, HeightIsClampedAndCancelChangesNothing)
{
    struct Row {
        const char* text;
        int32_t height;
    };
    // Heights are clamped to 50 mm at the top and 0.5 mm at the bottom. A comma is read as the
    // decimal sign, so "1,5" gives −150. Unreadable text ends at the same −50 as too small a
    // value.
    for (const Row row : {Row{"80", -5000}, Row{"abc", -50}, Row{"0,25", -50}, Row{"1,5", -150}}) {
        TTextLabel l;
        Rahmen(l, {0, 0}, {1000, 0}, {1000, 100}, {0, 100});
        EXPECT_TRUE(D->Run(l, [&] { Edit(8)->setText(row.text); }));
        EXPECT_EQ(l.CalcFontHeight(), row.height) << row.text;
    }
    LanguageIndex = 1;
    InitTranslator();
    TTextLabel l;
    Rahmen(l, {0, 0}, {1000, 0}, {1000, 100}, {0, 100});
    const auto before = l.TextPunkt;
    // A cancelled run returns false and applies neither the new text nor the height, so text and
    // corners stay as they were.
    EXPECT_FALSE(D->Run(l, [&] {
        Edit(0)->setText("Neu");
        Edit(8)->setText("9");
    }, false));
    EXPECT_EQ(l.DefinitionString, "Label");
    EXPECT_EQ(l.TextPunkt, before);
    // With language index 1 the row names come in English.
    EXPECT_EQ(D->Names.mid(0, 4), QStringList({"Text", "", "Variable", "Special character"}));
    EXPECT_EQ(D->Names[8], "Height [mm]");
    EXPECT_EQ(D->Names[12], "Center X");
}

} // namespace
