#pragma once
// An exact decimal number as the auctions write amounts, prices and
// percentages: kept as a whole number of ten-thousandths, so that sums and
// products of quantities never drift the way summed doubles do. Four
// decimals hold every price per piece the auctions send; a text with more is
// rounded half away from zero at the fourth.
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace messaging {

class Bedrag {
public:
    static constexpr std::int64_t Schaal = 10000;

    constexpr Bedrag() = default;
    static constexpr Bedrag uitTienduizendsten(std::int64_t waarde)
    {
        Bedrag b;
        b.m_waarde = waarde;
        return b;
    }
    // "12.50", "12,5", "-3", ".25"; '.' and ',' both separate the decimals.
    // Nothing when the text is no number.
    static std::optional<Bedrag> uitTekst(QStringView tekst);

    // A value from a floating-point column, back at the decimal it was stored from.
    static Bedrag uitDouble(double waarde);

    std::int64_t tienduizendsten() const { return m_waarde; }
    // The nearest double, for columns of floating-point type.
    double alsDouble() const { return double(m_waarde) / double(Schaal); }
    // With '.' and without trailing zeros after it ("12.5", "0.2786", "3").
    QString alsTekst() const;
    // Rounded half away from zero to a whole number.
    std::int64_t afgerond() const;

    Bedrag operator+(Bedrag ander) const { return uitTienduizendsten(m_waarde + ander.m_waarde); }
    Bedrag &operator+=(Bedrag ander)
    {
        m_waarde += ander.m_waarde;
        return *this;
    }
    Bedrag operator*(std::int64_t aantal) const { return uitTienduizendsten(m_waarde * aantal); }
    auto operator<=>(const Bedrag &) const = default;

private:
    std::int64_t m_waarde = 0;
};

} // namespace messaging
