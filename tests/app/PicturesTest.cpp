/*
 * Checks the pictures the program takes from its resources: the toolbar bitmaps and their order,
 * the button glyphs, the screen cursors, the hidden pictures, the title picture and the program
 * icon. ExpectSilverTransparent compares a keyed pixmap pixel by pixel with the BMP it was made
 * from, and AnyPixel looks for one pixel that passes a test. Names with no picture must give a
 * null pixmap or image, or the arrow cursor.
 */
#include "app/Pictures.h"
#include "support/TestSupport.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace {

// A picture's name with the width and height it must have; the glyph and hidden-picture tests walk
// arrays of these.
struct Sized {
    const char* name;
    int w;
    int h;
};

// Scans row by row and returns at the first pixel the test accepts, so an empty image gives false.
bool AnyPixel(const QImage& image, const std::function<bool(QRgb)>& test)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

// Silver pixels of the stored bitmap are exactly the transparent ones; the
// others keep their colour.
void ExpectSilverTransparent(const QPixmap& keyed, const QString& resource)
{
    const QImage stored(resource);
    ASSERT_FALSE(stored.isNull()) << qPrintable(resource);
    // Converted to ARGB32 so that qAlpha reads a real alpha channel; colours are compared through
    // RGB_MASK so alpha never counts in them.
    const QImage shown = keyed.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), stored.size()) << qPrintable(resource);
    bool sawSilver = false, sawInk = false;
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x) {
            // Silver is judged on the stored bitmap, since in the keyed one those pixels are fully
            // transparent.
            const bool silver = (stored.pixel(x, y) & RGB_MASK) == 0xC0C0C0;
            sawSilver |= silver;
            sawInk |= !silver;
            ASSERT_EQ(qAlpha(shown.pixel(x, y)), silver ? 0 : 255) << qPrintable(resource) << " " << x << "," << y;
            if (!silver) {
                ASSERT_EQ(shown.pixel(x, y) & RGB_MASK, stored.pixel(x, y) & RGB_MASK)
                    << qPrintable(resource) << " " << x << "," << y;
            }
        }
    // Both kinds must occur, so a picture that is all silver or has no silver fails instead of
    // passing the pixel checks trivially.
    EXPECT_TRUE(sawSilver && sawInk) << qPrintable(resource);
}

} // namespace

TEST(PicturesTest, ToolBarBitmapsKeepTheImageIndexOrder)
{
    // The position in this list is the image index, so the order is checked; UMRISS stands at both
    // index 13 and index 17, giving one bitmap two indexes.
    const QStringList expected = {
        "FREI",   "NEU",     "OPEN",    "SAVE",    "COPY",   "CUT",      "PASTE",   "DOUBLE",     "DELETE", "GROUP",
        "UNGROUP", "RENUM",  "SLIST",   "UMRISS",  "ROTATE", "PRINT",    "SW_COL",  "UMRISS",     "A_LINKS", "A_MITTE",
        "A_OBEN", "A_RECHTS", "A_UNTEN", "A_VMITTE", "VORNE", "HINTEN",   "D3",      "DURCHSICHT", "UNDO",   "REDO",
        "NORMAL", "FRAESEN", "OK",      "CANCEL2", "UNDOANZ", "POTENTIAL", "EXTRAFIELDS"};
    EXPECT_EQ(ToolBarBitmapNames(), expected);
}

TEST(PicturesTest, ToolBarBitmapsAre16PixelBmpsWithSilverTransparent)
{
    for (const QString& name : ToolBarBitmapNames()) {
        const QPixmap bitmap = ToolBarBitmap(name);
        ASSERT_EQ(bitmap.size(), QSize(16, 16)) << qPrintable(name);
        ExpectSilverTransparent(bitmap, ":/pictures/toolbar/" + name + ".bmp");
    }
    // The image list and the fill-bitmap code read 24-bit BMP files.
    QFile file(":/pictures/toolbar/NEU.bmp");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Only NEU is sampled: a BMP starts with BM, and byte 28 is the bits-per-pixel field, 14 bytes
    // of file header plus 14 into the info header.
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(uint8_t(bytes.at(28)), 24);
}

TEST(PicturesTest, ButtonGlyphsLoadWithTheirSize)
{
    // Every glyph is 16 by 16 except the two spin arrows at 7 by 4; a dotted name is compared with
    // a resource of that same name, dot included.
    const Sized glyphs[] = {
        {"StandardBtn", 16, 16},   {"ZoomBtn", 16, 16},        {"LinieBtn", 16, 16},
        {"KreisBtn", 16, 16},      {"RectBtn", 16, 16},        {"PolygonBtn", 16, 16},
        {"TextBtn", 16, 16},       {"DrahtBtn", 16, 16},       {"AnschlussBtn", 16, 16},
        {"PinBtn", 16, 16},        {"LoetstelleBtn", 16, 16},  {"TrennBtn", 16, 16},
        {"BohrBtn", 16, 16},       {"PotentialBtn", 16, 16},   {"TestBtn", 16, 16},
        {"UrsprungBtn", 16, 16},   {"SpeedButton1", 16, 16},   {"SpeedButton2", 16, 16},
        {"ZoomAllBtn", 16, 16},    {"ZoomPlatineBtn", 16, 16}, {"ZoomMarkedBtn", 16, 16},
        {"ZoomRealBtn", 16, 16},   {"sB_KonturNormal", 16, 16}, {"sb_Splines", 16, 16},
        {"sb_Fase", 16, 16},       {"sb_Runden", 16, 16},      {"FuellenBtn", 16, 16},
        {"AugeBtn", 16, 16},       {"BohrAugeBtn", 16, 16},    {"LbBtn", 16, 16},
        {"TDefault_Dlg.PinBtn", 16, 16},
        {"TExportFraesenDlg.SpeedButton1", 16, 16}, {"TExportFraesenDlg.HelpBtn", 16, 16},
        {"TPrint_Dlg2.KalibBtn", 16, 16}, {"TPrint_Dlg2.KachelBtn", 16, 16}, {"TPrint_Dlg2.SetupBtn", 16, 16},
        {"TPrint_Dlg2.StandardBtn", 16, 16}, {"TPrint_Dlg2.OKBtn", 16, 16}, {"TPrint_Dlg2.CancelBtn", 16, 16},
        {"TPrint_Dlg2.HelpBtn", 16, 16}, {"TObjektliste.HelpBtn", 16, 16},
        {"TEditorForm.NewBtn", 16, 16}, {"TEditorForm.OpenBtn", 16, 16}, {"TEditorForm.SaveBtn", 16, 16},
        {"TEditorForm.PrintBtn", 16, 16}, {"TEditorForm.CutBtn", 16, 16}, {"TEditorForm.CopyBtn", 16, 16},
        {"TEditorForm.PasteBtn", 16, 16}, {"TEditorForm.UndoBtn", 16, 16}, {"TEditorForm.sList_Btn", 16, 16},
        {"TEditorForm.EK_Btn", 16, 16}, {"TEditorForm.BoldBtn", 16, 16}, {"TEditorForm.ItalicBtn", 16, 16},
        {"TEditorForm.UnderlineBtn", 16, 16}, {"TEditorForm.LeftAlign", 16, 16},
        {"TEditorForm.CenterAlign", 16, 16}, {"TEditorForm.RightAlign", 16, 16},
        {"TEditorForm.BulletsBtn", 16, 16},
        {"MySpinUp", 7, 4},        {"MySpinDown", 7, 4},
    };
    for (const Sized& g : glyphs) {
        const QPixmap glyph = ButtonGlyph(g.name);
        ASSERT_EQ(glyph.size(), QSize(g.w, g.h)) << g.name;
        ExpectSilverTransparent(glyph, QString(":/pictures/glyphs/") + g.name + ".bmp");
    }
}

TEST(PicturesTest, ScreenCursorsHaveTheirPictureUnderTheHotSpot)
{
    const char* names[] = {"LUPE",     "Finger",    "LOETEN",    "KOLBENDRAHT",     "KOLBEN2POL",
                           "HAND",     "KOLBENANSCHLUSS", "KOLBENPIN", "KOLBEN",   "STIFT",
                           "STIFTCIRC", "STIFTRECT", "STIFTPOLY", "STIFTTEXT",      "KOLBENTEST",
                           "KREUZ",    "LOETEN_UK", "KOLBENDRAHT_UK", "KOLBEN2POL_UK"};
    // Each cursor must be a 32 by 32 bitmap cursor whose hot spot lies inside the picture on a
    // pixel that is not fully see-through, and must have at least one see-through pixel.
    for (const char* name : names) {
        const QCursor cursor = ScreenCursor(name);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << name;
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(32, 32)) << name;
        const QPoint hot = cursor.hotSpot();
        ASSERT_TRUE(picture.rect().contains(hot)) << name;
        EXPECT_GT(qAlpha(picture.pixel(hot)), 0) << name << " hot spot on a see-through pixel";
        EXPECT_TRUE(AnyPixel(picture, [](QRgb c) { return qAlpha(c) == 0; })) << name;
    }
    // Only KREUZ has its exact hot spot fixed, one pixel up and left of the point 16,16.
    EXPECT_EQ(ScreenCursor("KREUZ").hotSpot(), QPoint(15, 15));
    // Unknown names give the arrow cursor, or a null pixmap for a toolbar bitmap or glyph.
    EXPECT_EQ(ScreenCursor("NOCURSOR").shape(), Qt::ArrowCursor);
    EXPECT_TRUE(ToolBarBitmap("NOBITMAP").isNull());
    EXPECT_TRUE(ButtonGlyph("NOGLYPH").isNull());
}

TEST(PicturesTest, HiddenAndTitlePicturesLoad)
{
    const Sized hidden[] = {{"Image2", 64, 64}, {"Image3", 64, 64}, {"TViewerForm.Image1", 340, 168}};
    for (const Sized& h : hidden) {
        const QImage bild = HiddenPicture(h.name);
        EXPECT_EQ(bild.size(), QSize(h.w, h.h)) << h.name;
        // Pixel for pixel and in the format Qt's own reader gives.
        EXPECT_EQ(bild, QImage(QString(":/pictures/hidden/") + h.name + ".bmp")) << h.name;
    }
    EXPECT_TRUE(HiddenPicture("Image9").isNull());

    // The splash window makes $A99C7B see-through, so the title picture
    // must not contain it.
    const QImage titel(QuellOrdner() + "/resources/TITEL.BMP");
    ASSERT_EQ(titel.size(), QSize(260, 140));
    // The colour is compared as 0x7B9CA9, the bytes of $A99C7B in reverse order, masked with
    // RGB_MASK; a single such pixel fails the test.
    EXPECT_FALSE(AnyPixel(titel, [](QRgb c) { return (c & RGB_MASK) == 0x7B9CA9; }));

    const QIcon icon = ProgramIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(64, 64)));
}
