#pragma once
// Display formats for measured numbers: the kind (fixed point, floating
// point, exponential, hexadecimal, binary, unformatted), digit counts,
// prefix, suffix and an optional plus sign, with their stream record.
#include <QtCore/QString>
#include <cstdint>
#include <initializer_list>

#include "platform/Types.h"

// NoZero is a modifier; the others are kinds.
enum class TFormatOption : uint8_t { Fixed, NoZero, Float, Expo, Binary, Hexadecimal, Unformatted };

// A set of options, one byte: bit n stands for ordinal n.
class TFormatOptions {
public:
    constexpr TFormatOptions() = default;
    constexpr TFormatOptions(std::initializer_list<TFormatOption> options)
    {
        for (TFormatOption o : options)
            Include(o);
    }
    constexpr bool Contains(TFormatOption o) const { return (Bits & Bit(o)) != 0; }
    constexpr void Include(TFormatOption o) { Bits = uint8_t(Bits | Bit(o)); }
    constexpr void Exclude(TFormatOption o) { Bits = uint8_t(Bits & ~Bit(o)); }
    constexpr void Set(TFormatOption o, bool on) { on ? Include(o) : Exclude(o); }
    constexpr uint8_t Byte() const { return Bits; }
    constexpr bool operator==(const TFormatOptions&) const = default;

private:
    static constexpr uint8_t Bit(TFormatOption o) { return uint8_t(1u << unsigned(o)); }
    uint8_t Bits = 0;
};

// The kinds whose values carry a sign (and so may show a plus).
bool HasSignedKind(TFormatOptions options);

class TFormat {
public:
    TFormatOptions Options{TFormatOption::Float};
    int32_t VK = 3;  // digits before the point, or all digits
    int32_t NK = 2;  // digits after the point
    QString Prefix;
    QString Suffix;
    bool PlusAnzeigen = false;  // "+" before positive values

    // Prefix + the value in this format + Suffix; "?" stands for a value the
    // format cannot show.
    QString Formatiere(Extended value) const;
    // Prefix + text + Suffix, with the plus sign for a leading blank.
    QString FormatiereString(const QString& text) const;
    void assign(const TFormat& other) { *this = other; }
    bool operator==(const TFormat&) const = default;

    // The record with the board streams' value writer and reader.
    template <class Writer>
    void WriteToStream(Writer& w) const;
    template <class Reader>
    void ReadFromStream(Reader& r, const QString& Version);

private:
    QString WithPlus(QString text, bool noZero) const;
};

// Digit counts are taken at most this large, so no count can make a text of
// any size.
constexpr int32_t MaxFormatDigits = 64;

// The value as the first kind present in the order Unformatted, Expo, Fixed,
// Float, Hexadecimal, Binary gives it; empty without a kind. A value that
// does not fit shows as a run of ">". Throws EConvertError for a value that
// is not a number.
QString FormatNumber(TFormatOptions options, int32_t VK, int32_t NK, Extended x);
// The translated name of the format's kind ("Fest", "Fliesskomma", ...).
QString FormatKindName(TFormatOptions options);
// Every "." and then every "," becomes the user's decimal separator.
QString LocalizeDecimalSeparator(const QString& text);

template <class Writer>
void TFormat::WriteToStream(Writer& w) const
{
    w.WriteInteger(1);
    w.WriteInteger(VK);
    w.WriteInteger(NK);
    for (int o = int(TFormatOption::Fixed); o <= int(TFormatOption::Unformatted); ++o)
        w.WriteBoolean(Options.Contains(TFormatOption(o)));
    w.WriteBoolean(PlusAnzeigen);
    w.WriteString(Prefix);
    w.WriteString(Suffix);
}

template <class Reader>
void TFormat::ReadFromStream(Reader& r, const QString&)
{
    r.ReadInteger();  // record version
    VK = r.ReadInteger();
    NK = r.ReadInteger();
    Options = {};
    for (int o = int(TFormatOption::Fixed); o <= int(TFormatOption::Unformatted); ++o)
        Options.Set(TFormatOption(o), r.ReadBoolean());
    PlusAnzeigen = r.ReadBoolean();
    Prefix = r.ReadString();
    Suffix = r.ReadString();
}
