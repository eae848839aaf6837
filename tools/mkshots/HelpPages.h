#pragma once
// The manual's pages: hand-written page bodies from the source folder put
// into one frame (style sheet, contents tree, language switch), with the
// reference tables read from the program's own running windows.
#include <QtCore/QMap>
#include <QtCore/QString>

class QPixmap;
class TForm1;

// Writes a PNG picture through the safe writer; false (reported) on failure.
bool SavePicture(const QPixmap& picture, const QString& file);

// The reference tables of a main window in its current language, by the
// marker they replace in a page body ("<!--tools-->" and so on).
QMap<QString, QString> ReferenceTables(TForm1& form, const QString& pictures);

// Writes every page of one language ("de", "en") from source/<language>/
// into out/<language>/, and the style sheet into out/. False after an error,
// which is reported on stderr.
bool WriteHelpPages(const QString& source, const QString& out, const QString& language,
                    const QMap<QString, QString>& tables);
