#pragma once
// The program's own pictures, compiled in from resources/pictures (drawn
// by tools/icongen): tool-bar bitmaps, button glyphs, screen cursors and the
// hidden pictures of the forms.
#include <QtCore/QStringList>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

// The bitmaps of ImageList1 by resource name, in image-index order (37).
const QStringList& ToolBarBitmapNames();

// A tool-bar bitmap with silver ($C0C0C0) transparent; null when unknown.
QPixmap ToolBarBitmap(const QString& name);

// A speed button's glyph by control name, silver transparent; null when
// unknown. Controls of the main window and the board-layout editor go by
// their own name ("ZoomBtn", "AugeBtn"), those of other forms with the form's
// class in front ("TPrint_Dlg2.HelpBtn", "TEditorForm.BoldBtn"); the spin
// button's pictures are "MySpinUp" and "MySpinDown".
QPixmap ButtonGlyph(const QString& name);

// A screen cursor by resource name, with its hot spot; the arrow when the
// name is unknown.
QCursor ScreenCursor(const QString& resourceName);

// A hidden picture: "Image2" (solder point) and "Image3" (solder joint) of
// the main window, "TViewerForm.Image1" (the viewer's about picture); null
// when unknown.
QImage HiddenPicture(const QString& name);

// The program's window icon.
QIcon ProgramIcon();
