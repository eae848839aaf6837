/*
 * Runs the number-format dialog. Format holds the selected kind plus the NoZero flag. ShowFormat
 * loads a format's values. At show, FormShow checks the kind's radio button and runs its click
 * handler, which uses SetKind to enable the matching controls and rebuild the examples. Each spin,
 * edit or check change reruns DoBereich, which writes the smallest and largest formatted text into
 * von and bis. After OK (1) the caller reads the values back with ReadFormat; Cancel gives 2.
 */
#include "foundation/DLG_Format.h"

#include "foundation/ColorDefs.h"
#include "foundation/Publics.h"
#include "foundation/Sprachen.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

using O = TFormatOption;

namespace {

QRadioButton* KindButton(QWidget* parent, const QString& text, int y)
{
    auto* button = new QRadioButton(text, parent);
    button->setGeometry(16, y, 150, 22);
    return button;
}

// Every digit spin tops out at 12; the minimum and start value vary per spin and sit at x 176.
QSpinBox* DigitSpin(QWidget* parent, int minimum, int value, int y)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(minimum, 12);
    spin->setValue(value);
    spin->setGeometry(176, y, 50, 22);
    return spin;
}

QLabel* SideLabel(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, 140, 22);
    return label;
}

QCheckBox* Check(QWidget* parent, const QString& text, int x, int y)
{
    auto* box = new QCheckBox(text, parent);
    // Width is 360 - x, so every check box ends at x 360 wherever it starts.
    box->setGeometry(x, y, 360 - x, 22);
    return box;
}

QString Run(QChar c, int count)
{
    // A negative count gives an empty run; for example, DecimalLow(1) asks for -1 zeros and gets
    // "".
    return QString(std::max(count, 0), c);
}

// d significant digits, one before the comma.
QString DecimalLow(int d)
{
    // For d = 4: "0," + "00" + "1" = "0,001", the smallest value with d digits shown.
    return QStringLiteral("0,") + Run(QLatin1Char('0'), d - 2) + QLatin1Char('1');
}

QString DecimalHigh(int d)
{
    // For d = 4: "9," + "999" = "9,999".
    return QStringLiteral("9,") + Run(QLatin1Char('9'), d - 1);
}

}  // namespace

TFormatDlg::TFormatDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FixedBtn(KindButton(this, QStringLiteral("Komma &fest:"), 16)),
      FloatBtn(KindButton(this, QStringLiteral("&Fliesskomma:"), 108)),
      HexBtn(KindButton(this, QStringLiteral("&Hex:"), 160)), BinBtn(KindButton(this, QStringLiteral("&Bin:"), 186)),
      ExpBtn(KindButton(this, QStringLiteral("&Exp:"), 134)),
      UnformBtn(KindButton(this, QStringLiteral("&Unformatiert/$String"), 212)), VK(DigitSpin(this, 1, 4, 16)),
      NK(DigitSpin(this, 0, 2, 44)), fStellen(DigitSpin(this, 1, 4, 108)),
      VKLabel(SideLabel(this, QStringLiteral("Vorkomma"), 234, 16)),
      NKLabel(SideLabel(this, QStringLiteral("Nachkomma"), 234, 44)),
      StellenLabel(SideLabel(this, QStringLiteral("Stellen"), 234, 108)),
      Zero(Check(this, QStringLiteral("führende &Nullen unterdrücken"), 176, 72)),
      cbPlus(Check(this, QStringLiteral("&Pluszeichen anzeigen"), 16, 246)),
      cb_AllChannels(Check(this, QStringLiteral("Format für alle Kanäle &übernehmen"), 16, 272)),
      ExamplesGroup(new QGroupBox(QStringLiteral("Formatbeispiele"), this)),
      von(new QLabel(QStringLiteral("Min."), ExamplesGroup)), bis(new QLabel(QStringLiteral("Max."), ExamplesGroup)),
      FrameGroup(new QGroupBox(QStringLiteral("Datenrahmen"), this)),
      PrefixLabel(new QLabel(QStringLiteral("Prefix:"), FrameGroup)), PrefixEdit(new QLineEdit(FrameGroup)),
      SuffixLabel(new QLabel(QStringLiteral("Suffix:"), FrameGroup)), SuffixEdit(new QLineEdit(FrameGroup)),
      OKBtn(new QPushButton(QStringLiteral("&OK"), this)),
      CancelBtn(new QPushButton(QStringLiteral("&Abbrechen"), this)),
      HelpBtn(new QPushButton(QStringLiteral("?"), this))
{
    setWindowTitle(QStringLiteral("Format"));
    resize(384, 454);
    ExamplesGroup->setGeometry(8, 302, 368, 56);
    von->setGeometry(12, 24, 170, 22);
    bis->setGeometry(190, 24, 170, 22);
    FrameGroup->setGeometry(8, 364, 368, 52);
    PrefixLabel->setGeometry(12, 22, 50, 22);
    PrefixEdit->setGeometry(62, 22, 110, 22);
    SuffixLabel->setGeometry(190, 22, 50, 22);
    SuffixEdit->setGeometry(240, 22, 116, 22);
    HelpBtn->setGeometry(8, 422, 24, 24);
    HelpBtn->setAutoDefault(false);
    OKBtn->setGeometry(214, 422, 78, 24);
    OKBtn->setDefault(true);
    CancelBtn->setGeometry(298, 422, 78, 24);
    CancelBtn->setAutoDefault(false);
    SetLanguageTexts();

    connect(FixedBtn, &QRadioButton::clicked, this, &TFormatDlg::FixedBtnClick);
    connect(FloatBtn, &QRadioButton::clicked, this, &TFormatDlg::FloatBtnClick);
    connect(ExpBtn, &QRadioButton::clicked, this, &TFormatDlg::ExpBtnClick);
    connect(HexBtn, &QRadioButton::clicked, this, &TFormatDlg::HexBtnClick);
    connect(BinBtn, &QRadioButton::clicked, this, &TFormatDlg::BinBtnClick);
    connect(UnformBtn, &QRadioButton::clicked, this, &TFormatDlg::UnformBtnClick);
    connect(Zero, &QCheckBox::clicked, this, &TFormatDlg::ZeroClick);
    // The plus box shares ZeroClick. It stores the unchanged NoZero again and, more to the point,
    // reruns DoBereich so the sign appears or goes.
    connect(cbPlus, &QCheckBox::clicked, this, &TFormatDlg::ZeroClick);
    for (QSpinBox* spin : {VK, NK, fStellen})
        connect(spin, &QSpinBox::valueChanged, this, &TFormatDlg::DoBereich);
    for (QLineEdit* edit : {PrefixEdit, SuffixEdit})
        connect(edit, &QLineEdit::textChanged, this, &TFormatDlg::DoBereich);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, &TFormatDlg::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(aTopic); });
}

// German is the design; French keeps the German cancel caption.
void TFormatDlg::SetLanguageTexts()
{
    // German captions come from the constructor; they stay for index 0 and any index above 2.
    if (LanguageIndex != 1 && LanguageIndex != 2)
        return;
    const bool english = LanguageIndex == 1;
    const auto text = [english](const char* en, const char* fr) { return QString::fromUtf8(english ? en : fr); };
    // French keeps the German "&Abbrechen".
    if (english)
        CancelBtn->setText(QStringLiteral("&Cancel"));
    FixedBtn->setText(text("&Fixed:", "&Fixe:"));
    FloatBtn->setText(text("F&loat:", "F&lottante:"));
    // Same caption in English and French.
    UnformBtn->setText(QStringLiteral("&Unformated/$String"));
    Zero->setText(text("Suppress leading zero", "Suppression zéro d´entête"));
    for (QLabel* label : {VKLabel, NKLabel, StellenLabel})
        label->setText(QStringLiteral("Digits"));
    cbPlus->setText(text("Add ´+´ to positive values", "Ajouter ´+´ aux valeurs positives"));
    FrameGroup->setTitle(text("Data frame", "Trame"));
    ExamplesGroup->setTitle(text("Format examples", "Exemples de format"));
    cb_AllChannels->setText(text("Assign format to &all channels", "Assignez le format à &tous les canaux"));
    // English keeps the constructor's "Prefix:" and "Suffix:".
    if (!english) {
        PrefixLabel->setText(QStringLiteral("Préfixe"));
        SuffixLabel->setText(QStringLiteral("Suffixe"));
    }
}

void TFormatDlg::ShowFormat(const TFormat& format)
{
    // Only the options are stored here; the radio buttons follow at show. Format is set first so
    // the DoBereich calls fired by the setValue and setText calls below already see the new kind.
    Format = format.Options;
    VK->setValue(format.VK);
    NK->setValue(format.NK);
    // fStellen also gets VK, because ReadFormat takes VK from fStellen for every kind but fixed.
    // setValue clamps to the spin's current minimum; for example, VK 1 after a float click shows
    // 2.
    fStellen->setValue(format.VK);
    cbPlus->setChecked(format.PlusAnzeigen);
    PrefixEdit->setText(format.Prefix);
    SuffixEdit->setText(format.Suffix);
}

void TFormatDlg::ReadFormat(TFormat& format) const
{
    format.Options = Format;
    // For example, Float with fStellen 6 gives VK 6, while NK still comes from the NK spin.
    format.VK = Format.Contains(O::Fixed) ? VK->value() : fStellen->value();
    format.NK = NK->value();
    format.PlusAnzeigen = cbPlus->isChecked();
    format.Prefix = PrefixEdit->text();
    format.Suffix = SuffixEdit->text();
}

void TFormatDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Checking a kind's button runs its click, as a click by the user would.
void TFormatDlg::FormShow()
{
    // Reads from a copy, because each click handler replaces Format with its own kind. If several
    // kinds are set, each one is clicked in table order and the last one wins.
    const TFormatOptions shown = Format;
    const std::tuple<O, QRadioButton*, void (TFormatDlg::*)()> kinds[] = {
        {O::Fixed, FixedBtn, &TFormatDlg::FixedBtnClick}, {O::Float, FloatBtn, &TFormatDlg::FloatBtnClick},
        {O::Expo, ExpBtn, &TFormatDlg::ExpBtnClick},      {O::Binary, BinBtn, &TFormatDlg::BinBtnClick},
        {O::Hexadecimal, HexBtn, &TFormatDlg::HexBtnClick}, {O::Unformatted, UnformBtn, &TFormatDlg::UnformBtnClick},
    };
    for (const auto& [kind, button, click] : kinds)
        if (shown.Contains(kind)) {
            // setChecked does not emit clicked, so the handler is called directly.
            button->setChecked(true);
            (this->*click)();
        }
    Zero->setChecked(shown.Contains(O::NoZero));
    // Stores the copy's NoZero back into Format and rebuilds the examples.
    ZeroClick();
    HelpBtn->setVisible(aTopic != 0);
}

void TFormatDlg::SetKind(TFormatOption kind, bool fixedDigits, bool digits)
{
    // Zero, VK and NK can be used only with fixed point.
    for (QWidget* control : std::initializer_list<QWidget*>{Zero, VK, NK})
        control->setEnabled(fixedDigits);
    // fStellen serves float, exponent, hex and binary.
    fStellen->setEnabled(digits);
    const bool noZero = Format.Contains(O::NoZero);
    // The kind replaces the whole set, but the NoZero flag carries over; for example, {Fixed,
    // NoZero} plus a Hex click gives {Hexadecimal, NoZero}.
    Format = {kind};
    Format.Set(O::NoZero, noZero);
    DoBereich();
}

void TFormatDlg::FixedBtnClick()
{
    SetKind(O::Fixed, true, false);
}

void TFormatDlg::FloatBtnClick()
{
    // setMinimum raises a smaller value to 2 and fires valueChanged, so DoBereich runs once before
    // Format holds the new kind; SetKind then runs it again with the right kind.
    fStellen->setMinimum(2);
    SetKind(O::Float, false, true);
}

void TFormatDlg::ExpBtnClick()
{
    fStellen->setMinimum(2);
    SetKind(O::Expo, false, true);
}

void TFormatDlg::HexBtnClick()
{
    fStellen->setMinimum(1);
    SetKind(O::Hexadecimal, false, true);
}

void TFormatDlg::BinBtnClick()
{
    fStellen->setMinimum(1);
    SetKind(O::Binary, false, true);
}

void TFormatDlg::UnformBtnClick()
{
    // Unformatted needs no digits, so every digit control is disabled.
    SetKind(O::Unformatted, false, false);
}

void TFormatDlg::ZeroClick()
{
    // Takes NoZero from the Zero box, whichever of the two boxes was clicked.
    Format.Set(O::NoZero, Zero->isChecked());
    DoBereich();
}

void TFormatDlg::BKShapeMouseUp(QWidget* Sender)
{
    QPalette pal = Sender->palette();
    // ChooseColorDlg returns the current colour when the user cancels, so the palette is then
    // rewritten unchanged.
    const TColor chosen = ChooseColorDlg(FromQColor(pal.color(QPalette::Window)));
    pal.setColor(QPalette::Window, ToQColor(chosen));
    Sender->setPalette(pal);
    // Without auto-fill the widget would not paint its Window colour.
    Sender->setAutoFillBackground(true);
}

void TFormatDlg::DoBereich()
{
    const bool signedKind = HasSignedKind(Format);
    // The plus box is usable only for kinds HasSignedKind accepts.
    cbPlus->setEnabled(signedKind);
    const int d = fStellen->value();
    QString low, high;
    // Kinds are tested in this order. If none is set, low and high stay empty and the labels show
    // only the prefix and suffix.
    if (Format.Contains(O::Unformatted)) {
        low = high = QStringLiteral("\"String\"");
    } else if (Format.Contains(O::Expo)) {
        // For d = 3: "0,01E-99" and "9,99E+99".
        low = DecimalLow(d) + QStringLiteral("E-99");
        high = DecimalHigh(d) + QStringLiteral("E+99");
    } else if (Format.Contains(O::Fixed)) {
        const int nk = NK->value();
        // For VK 3 and NK 2: low "000,00", or "0,00" with NoZero, and high "999,99".
        low = Format.Contains(O::NoZero) ? QStringLiteral("0") : Run(QLatin1Char('0'), VK->value());
        high = Run(QLatin1Char('9'), VK->value());
        if (nk > 0) {
            low += QLatin1Char(',') + Run(QLatin1Char('0'), nk);
            high += QLatin1Char(',') + Run(QLatin1Char('9'), nk);
        }
    } else if (Format.Contains(O::Float)) {
        low = DecimalLow(d);
        high = DecimalHigh(d);
    } else if (Format.Contains(O::Hexadecimal)) {
        // For d = 4: hex "0000" to "FFFF"; binary below gives "0000" to "1111".
        low = Run(QLatin1Char('0'), d);
        high = Run(QLatin1Char('F'), d);
    } else if (Format.Contains(O::Binary)) {
        low = Run(QLatin1Char('0'), d);
        high = Run(QLatin1Char('1'), d);
    }
    // Examples are built with a comma and only then switched to the locale's separator.
    low = LocalizeDecimalSeparator(low);
    high = LocalizeDecimalSeparator(high);
    // For example, "0,001" and "9,999" become "-0,001" and "+9,999".
    if (signedKind && cbPlus->isChecked()) {
        low.prepend(QLatin1Char('-'));
        high.prepend(QLatin1Char('+'));
    }
    // Prefix and suffix go in as typed; for example, "U=" and " V" give "U=999,99 V".
    von->setText(PrefixEdit->text() + low + SuffixEdit->text());
    bis->setText(PrefixEdit->text() + high + SuffixEdit->text());
}

void TFormatDlg::keyPressEvent(QKeyEvent* e)
{
    // F1 opens the help topic only when there is one; otherwise the key goes on to QDialog.
    if (e->key() == Qt::Key_F1 && aTopic != 0) {
        ShowHelpTopic(aTopic);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormatDlg::reject()
{
    // 2 instead of QDialog's Rejected (0), matching OK's 1.
    done(2);
}
