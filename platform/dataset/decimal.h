#pragma once
// An exact decimal number: a 64-bit count of units of 10^-scale, as Firebird
// keeps NUMERIC and DECIMAL columns. Money and prices are added, compared and
// written back in this form, so that no binary fraction creeps in.
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace platform {

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    Decimal() = default;
    Decimal(qint64 units, int scale);

    // "1,25" (Dutch, a comma makes the text Dutch), "1.25" or "-0.125",
    // rounded half away from zero to `scale` decimals; nullopt for anything
    // else or when the number does not fit.
    static std::optional<Decimal> parse(QStringView text, int scale);
    // The decimal a double stands for (its shortest text), rounded to `scale`.
    static Decimal fromDouble(double value, int scale);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    double toDouble() const;
    // Rounded half away from zero when the scale shrinks.
    Decimal rescaled(int scale) const;

    // "-1234.50": C form, all `scale` decimals (for SQL and files).
    QString toString() const;
    // "-1234,50": Dutch form without thousands separators (for entry).
    QString toDutch() const;

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    friend bool operator==(const Decimal &a, const Decimal &b);
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);

private:
    qint64 m_units = 0;
    int m_scale = 0;
};

} // namespace platform
