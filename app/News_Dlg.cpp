/*
 * Checks for news over FTP at most once in 30 days and shows a short text and an optional picture
 * in a small window. StartNewsCheck decides whether a check is due and records the date at once.
 * It then gives THintergrundPruefung two lambdas that share one TNewsErgebnis. FetchNews fills
 * that result from the UPDATE/NEWS folder. ShowNews takes the lines and picture out of it, keeps
 * the block for the current language and fills the labels.
 */
#include "app/News_Dlg.h"

#include "app/InternetUpdater.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"
#include "platform/Exceptions.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "platform/Jpeg.h"
#include "platform/Seams.h"
#include "platform/Streams.h"

#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString NewsSection = QStringLiteral("News");
const QString NewsFolder = QStringLiteral("UPDATE/NEWS");
// The order matches LanguageIndex 0 to 2 in ShowNews; each code on a line of its own starts a
// language block of the news text.
const char* const Sprachcodes[] = {"DE", "UK", "FR"};

// Compares without case and without trimming: "uk" counts as a code, " UK" does not.
bool IstSprachzeile(const QString& zeile)
{
    const QString gross = zeile.toUpper();
    return std::any_of(std::begin(Sprachcodes), std::end(Sprachcodes), [&](const char* c) { return gross == QLatin1String(c); });
}

// Drops one empty last line left by a final newline and the CR of CRLF endings, so
// "DE\r\nHallo\r\n" gives ["DE", "Hallo"].
QStringList Zeilen(const QByteArray& text)
{
    QStringList zeilen = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (QString& z : zeilen)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    return zeilen;
}

// The picture's name: the text file's with ".jpg" in place of its extension.
QString BildName(const QString& name)
{
    // For example "news.txt" gives "news.jpg", "a.b.txt" gives "a.b.jpg", and "news" gives
    // "news.jpg".
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return (punkt < 0 ? name : name.left(punkt)) + QStringLiteral(".jpg");
}

bool IstWebLink(const QString& ziel)
{
    const QUrl url(ziel, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (schema == QLatin1String("http") || schema == QLatin1String("https"));
}

// More than the news window could ever show; a picture declaring more is
// refused from its header.
constexpr int64_t NewsBildMaxPixel = 2048 * 2048;

QImage JpegBild(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    // Any decoding failure, including a picture refused for its size, gives a null image, and
    // ShowNews then hides the picture.
    try {
        TMemoryStream stream;
        stream.SetBytes(bytes);
        TJPEGImage jpeg;
        jpeg.MaxPixels = NewsBildMaxPixel;
        jpeg.LoadFromStream(stream);
        return jpeg.Bitmap().Image();
    } catch (const Exception&) {
        return {};
    }
}

// The day of the last check; a missing or unreadable one counts as long ago.
QDateTime LetzteNachricht(const TIniFile& ini, const QDateTime& jetzt)
{
    const QString text = ini.ReadString(NewsSection, QStringLiteral("Date"), QString()).trimmed();
    // Tries ISO first, then the locale's short format; if neither parses, the date falls 100 days
    // back, so the 30-day gate lets the check run.
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = QLocale().toDate(text, QLocale::ShortFormat);
    return d.isValid() ? d.startOfDay() : jetzt.addDays(-100);
}

}  // namespace

TNewsDlg::TNewsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    auto* spalte = new QVBoxLayout(this);
    // The dialog takes the layout's size, so hidden labels shrink the window.
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    // Labels go into the column in call order: header, picture, text, then link; the line and the
    // button follow them.
    const auto label = [this, spalte](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        spalte->addWidget(l, 0, Qt::AlignHCenter);
        return l;
    };
    L_Header = label("L_Header");
    QFont fett = L_Header->font();
    fett.setBold(true);
    L_Header->setFont(fett);
    Image1 = label("Image1");
    L_Text = label("L_Text");
    L_Text->setWordWrap(false);
    WebLabel = label("WebLabel");
    WebLabel->setText(QStringLiteral("Mehr Informationen..."));
    WebLabel->setCursor(Qt::PointingHandCursor);
    QPalette blau = WebLabel->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    WebLabel->setPalette(blau);
    WebLabel->installEventFilter(this);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    spalte->addWidget(Bevel1);
    B_Close = new QPushButton(this);
    B_Close->setObjectName(QStringLiteral("B_Close"));
    B_Close->setDefault(true);
    spalte->addWidget(B_Close, 0, Qt::AlignHCenter);
    spalte->addSpacing(8);
    connect(B_Close, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TNewsDlg::FormCreate()
{
    B_Close->setText(SprachText(QStringLiteral("Schließen"), QStringLiteral("Close"), QStringLiteral("Fermer")));
}

void TNewsDlg::showEvent(QShowEvent* event)
{
    // The window ends just under the button.
    adjustSize();
    QDialog::showEvent(event);
}

bool TNewsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release opens the link, and only when WebLink is not empty; the filter
    // then consumes the event.
    if (watched == WebLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !WebLink.isEmpty()) {
        seams().OpenUrl(WebLink);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int8_t TNewsDlg::FetchNews(FtpClient& ftp, const QString& Filename, TNewsErgebnis& news)
{
    ftp.Settings.Passive = true;
    QStringList namen;
    // If the listing fails, the result is 0 and news stays untouched.
    if (!ftp.NameList(NewsFolder, namen).Ok())
        return 0;
    const QString bild = BildName(Filename);
    for (const QString& name : std::as_const(namen)) {
        QByteArray data;
        // A failed download leaves that field as it was.
        if (name.compare(Filename, Qt::CaseInsensitive) == 0) {
            if (ftp.Download(NewsFolder + QLatin1Char('/') + name, NewsTextLimit, data).Ok())
                news.NewsLines = Zeilen(data);
        } else if (name.compare(bild, Qt::CaseInsensitive) == 0) {
            if (ftp.Download(NewsFolder + QLatin1Char('/') + name, NewsPictureLimit, data).Ok())
                news.NewsPicture = data;
        }
    }
    // A picture on its own does not count.
    return news.NewsLines ? 1 : 0;
}

bool TNewsDlg::ShowNews(TNewsErgebnis& news)
{
    if (!news.NewsLines)
        return false;
    // Takes the lines out, so a second call returns false.
    QStringList zeilen = *std::exchange(news.NewsLines, std::nullopt);
    // A LanguageIndex above 2 falls back to DE.
    const QLatin1String code(Sprachcodes[LanguageIndex <= 2 ? LanguageIndex : 0]);
    const auto anfang = std::find_if(zeilen.begin(), zeilen.end(), [&](const QString& z) { return z.toUpper() == code; });
    if (anfang == zeilen.end())
        return false;
    // Removes everything up to and including the code line; the block ends at the next code line
    // or at the end of the text.
    zeilen.erase(zeilen.begin(), anfang + 1);
    const auto ende = std::find_if(zeilen.begin(), zeilen.end(), IstSprachzeile);
    zeilen.erase(ende, zeilen.end());
    for (QString& z : zeilen)
        z = z.trimmed();

    WebLabel->setText(zeilen.value(0));
    const QString ziel = zeilen.value(1);
    WebLink = IstWebLink(ziel) ? ziel : QString();
    L_Header->setText(zeilen.value(2));
    L_Text->setText(zeilen.mid(3).join(QLatin1Char('\n')).trimmed());
    const QImage bild = JpegBild(std::exchange(news.NewsPicture, {}));
    Image1->setPixmap(QPixmap::fromImage(bild));
    if (!bild.isNull())
        Image1->setFixedSize(bild.size());

    // A link with text but an invalid target stays hidden.
    L_Header->setVisible(!L_Header->text().isEmpty());
    L_Text->setVisible(!L_Text->text().isEmpty());
    WebLabel->setVisible(!WebLink.isEmpty());
    Image1->setVisible(!bild.isNull());
    return true;
}

void StartNewsCheck(const QString& NewsFilename, TIniFile& ini, int UserScalingPPI, QWidget* owner)
{
    // Holding Ctrl skips the check without writing the date.
    if (seams().KeyboardModifiers && (seams().KeyboardModifiers() & Qt::ControlModifier))
        return;
    const FtpSettings server = UpdateServer(ini);
    if (server.Host.isEmpty())
        return;
    const QDateTime jetzt = seams().Now();
    // The check counts from the start of the stored day. A date 31 days back always passes; a date
    // 29 days back never does.
    if (LetzteNachricht(ini, jetzt).secsTo(jetzt) <= 30LL * 86400)
        return;
    // A non-empty [News] File setting overrides the given name.
    const QString datei = ini.ReadString(NewsSection, QStringLiteral("File"), QString()).trimmed();
    const QString name = datei.isEmpty() ? NewsFilename : datei;
    // Written before anything is fetched: a failed check waits 30 days too.
    ini.WriteDate(NewsSection, QStringLiteral("Date"), jetzt.date());
    // Both lambdas copy this pointer, so the result lives as long as either lambda does.
    auto news = std::make_shared<TNewsErgebnis>();
    const auto abruf = [news, name](FtpClient& ftp) { return TNewsDlg::FetchNews(ftp, name, *news); };
    const auto zeige = [news, name, UserScalingPPI, owner] {
        TNewsDlg dlg(owner);
        dlg.Filename = name;
        // The dialog is scaled only above 96 PPI.
        if (UserScalingPPI > 96)
            ScaleBy(&dlg, UserScalingPPI, 96);
        if (dlg.ShowNews(*news))
            ShowModalCentered(&dlg, owner);
    };
    THintergrundPruefung::Starte(owner, server, abruf, zeige);
}
