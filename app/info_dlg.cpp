/*
 * TInfoDlg lays out its labels and OK button at fixed sizes in the constructor and stacks them
 * vertically only when shown. MachKlein turns it into a frameless splash; it must run before the
 * dialog is shown. SetzeBild keeps the title picture, and ZeigeBild scales that picture to the
 * label and frames it in the small form. FormShow either cuts the window down to the framed
 * picture with a colour mask, or sizes the about box and fills in the current year. The event
 * filter underlines the link on hover and opens the shop page on a left click.
 */
#include "app/info_dlg.h"

#include "foundation/Sprachen.h"
#include "platform/Seams.h"

#include <QtGui/QBitmap>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {
// Fixed dialog width; the 260-pixel title label is centred at x = (290 - 260) / 2 = 15.
constexpr int Breite = 290;
// The splash's background; it and every pixel of exactly its colour are
// see-through.
const QColor Hintergrund(0x7B, 0x9C, 0xA9);
const QString WebAdresse = QStringLiteral("perfwright.example");
}  // namespace

QString ProgramVersion() { return QStringLiteral(PW_VERSION); }

QDate ProgramBuildDate() { return QDate::fromString(QStringLiteral(PW_BUILD_DATE), Qt::ISODate); }

TInfoDlg::TInfoDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Info"));
    Titel = new QLabel(this);
    Titel->setObjectName(QStringLiteral("Titel"));
    Titel->setScaledContents(true);
    Titel->setGeometry((Breite - 260) / 2, 8, 260, 140);
    const auto zeile = [this](const char* name, int hoehe) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(0, 0, Breite, hoehe);
        return l;
    };
    // The rows start at y 0; FormShow moves each below the one before.
    L_Jahr = zeile("L_Jahr", 36);
    L_Jahr->setText(QStringLiteral("Perfwright %1 (%2)\n© <xxx> Perfwright")
                        .arg(ProgramVersion(), ProgramBuildDate().toString(Qt::ISODate)));
    L_Adresse = zeile("L_Adresse", 52);
    L_Adresse->setText(SprachText(QStringLiteral("Layout-Editor für Lochraster- und Streifenrasterplatinen"),
                                  QStringLiteral("Layout editor for perfboard and stripboard"),
                                  QStringLiteral("Éditeur de circuits sur plaques à trous et à bandes")));
    L_Adresse->setWordWrap(true);
    WebLabel = zeile("WebLabel", 20);
    WebLabel->setText(WebAdresse);
    WebLabel->setCursor(Qt::PointingHandCursor);
    QPalette blau = WebLabel->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    WebLabel->setPalette(blau);
    WebLabel->setAttribute(Qt::WA_Hover);
    WebLabel->installEventFilter(this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry((Breite - 80) / 2, 0, 80, 26);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    setFixedWidth(Breite);
    FormCreate();
}

void TInfoDlg::FormCreate()
{
    BisteKlein = false;
    RahmenFarbe = Qt::white;
}

void TInfoDlg::MachKlein(bool BigBitmap)
{
    // Setting window flags hides a visible widget in Qt, so this must come before the first show.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    for (QWidget* w : std::initializer_list<QWidget*>{L_Jahr, L_Adresse, WebLabel, OKBtn})
        w->hide();
    if (BigBitmap) {
        setFixedWidth(556);
        // The doubled picture is 520 x 280, centred in a 556-wide window at x = 18.
        Titel->setGeometry((556 - 520) / 2, 8, 520, 280);
    }
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Hintergrund);
    setPalette(p);
    BisteKlein = true;
}

void TInfoDlg::SetzeBild(const QImage& bild)
{
    Bild = bild;
    ZeigeBild();
}

void TInfoDlg::ZeigeBild()
{
    if (Bild.isNull()) {
        Titel->clear();
        return;
    }
    // The picture is stretched to the label's size without keeping its aspect ratio.
    QImage gezeigt = Bild.scaled(Titel->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    if (BisteKlein) {
        QPainter p(&gezeigt);
        p.setPen(QPen(RahmenFarbe, 2));
        p.setBrush(Qt::NoBrush);
        // A 2-pixel pen centred on a line one pixel in from each edge keeps the whole frame inside
        // the image.
        p.drawRect(QRect(QPoint(1, 1), QPoint(gezeigt.width() - 1, gezeigt.height() - 1)));
    }
    Titel->setPixmap(QPixmap::fromImage(gezeigt));
}

void TInfoDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TInfoDlg::FormShow()
{
    Titel->move(Titel->x(), 8);
    // Each row goes one pixel below y, the previous bottom plus one. With the title at 8 and 140
    // high: bottom 147, y 148, so L_Jahr lands at 149.
    int y = Titel->geometry().bottom() + 1;
    for (QWidget* w : std::initializer_list<QWidget*>{L_Jahr, L_Adresse, WebLabel, OKBtn}) {
        w->move(w->x(), y + 1);
        y = w->geometry().bottom() + 1;
    }
    ZeigeBild();
    if (BisteKlein) {
        // The window ends where L_Jahr begins, e.g. 149, so only the title picture remains.
        setFixedHeight(L_Jahr->y());
        // Only the framed picture shows: the background colour is cut out,
        // inside the picture as well.
        const QImage bild = grab().toImage();
        // The grab has to follow the resize and ZeigeBild, or the mask would not match what is
        // drawn.
        setMask(QBitmap::fromImage(bild.createMaskFromColor(Hintergrund.rgb(), Qt::MaskInColor)));
        return;
    }
    // Leaves a 12-pixel margin below the OK button.
    setFixedHeight(OKBtn->geometry().bottom() + 1 + 12);
    // The placeholder is gone after the first show, so later shows keep the year found then.
    const QString jahr = QString::number(seams().Now().date().year()).rightJustified(4, QLatin1Char('0'));
    L_Jahr->setText(L_Jahr->text().replace(QStringLiteral("<xxx>"), jahr));
}

bool TInfoDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == WebLabel) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            QFont f = WebLabel->font();
            f.setUnderline(event->type() == QEvent::Enter);
            WebLabel->setFont(f);
        } else if (event->type() == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            SB_HomepageClick();
            // Returning true consumes the release, so the label does nothing more with it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TInfoDlg::Verkaufsseite()
{
    return QStringLiteral("https://") + WebAdresse + QStringLiteral("/shop?language=")
           + SprachText(QStringLiteral("de"), QStringLiteral("en"));
}

void TInfoDlg::SB_HomepageClick() { seams().OpenUrl(Verkaufsseite()); }
