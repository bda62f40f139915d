/*
 * Checks the text form of numbers in settings files, without touching a file. It covers how
 * ParseIniInteger and ParseIniFloat read numbers and how FormatIniFloat writes them. QTest runs
 * each test's _data slot first to build named rows, then the test slot fetches each row's columns
 * by name and compares one call's result. The parsers return an optional, which AsVariant turns
 * into a QVariant so that a row expecting no value can say so with QVariant(). Float rows run
 * under two locales, one whose decimal separator is a point and one with a comma. The last test
 * formats and parses back under the same locale.
 */
#include "platform/IniFile.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <optional>

// The numbers of the settings file as text, both ways, without a file.

namespace {

// The C locale, whose decimal separator is a point.
const QLocale PointLocale(QLocale::C);
// German uses a comma as decimal separator and a point for grouping, so it exercises both the
// separator written and the reader's tolerance of the other one.
const QLocale CommaLocale(QLocale::German);

// An empty optional becomes an invalid QVariant, which the failure rows give as QVariant().
template <typename T> QVariant AsVariant(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

class TestIniNumbers : public QObject {
    Q_OBJECT

private slots:
    void parseInteger_data();
    void parseInteger();
    void formatFloat_data();
    void formatFloat();
    void parseFloat_data();
    void parseFloat();
    void floatSurvivesFormatAndParse_data();
    void floatSurvivesFormatAndParse();
};

// Decimal text must fit an int. Hexadecimal with a 0x, 0X or $ prefix takes up to eight digits as
// a 32-bit pattern. A sign on hexadecimal, a fraction, an exponent or any trailing character makes
// the text invalid.
void TestIniNumbers::parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("zero") << "0" << QVariant(0);
    QTest::newRow("negative") << "-1" << QVariant(-1);
    QTest::newRow("plus sign") << "+5" << QVariant(5);
    QTest::newRow("leading zeros") << "007" << QVariant(7);
    QTest::newRow("largest") << "2147483647" << QVariant(2147483647);
    QTest::newRow("smallest") << "-2147483648" << QVariant(std::numeric_limits<int>::min());
    // One past the largest int is refused in decimal, although hexadecimal below accepts the same
    // bits.
    QTest::newRow("above 32 bits") << "2147483648" << QVariant();
    QTest::newRow("below 32 bits") << "-2147483649" << QVariant();
    QTest::newRow("far too long") << "99999999999999999999999" << QVariant();
    QTest::newRow("0x hexadecimal") << "0x1E" << QVariant(30);
    QTest::newRow("0X and lower-case digits") << "0X1e" << QVariant(30);
    QTest::newRow("dollar hexadecimal") << "$1E" << QVariant(30);
    // 0xFFFFFFFF taken as an int's bit pattern is -1. Likewise, 0xFF000000 is 4278190080, and
    // 4278190080 minus 2^32 gives -16777216.
    QTest::newRow("eight hex digits are the bit pattern") << "$FFFFFFFF" << QVariant(-1);
    QTest::newRow("opaque black as hexadecimal") << "0xFF000000" << QVariant(-16777216);
    // A ninth significant hex digit cannot fit 32 bits, so the text is refused.
    QTest::newRow("nine hex digits") << "0x100000000" << QVariant();
    QTest::newRow("prefix without digits") << "0x" << QVariant();
    QTest::newRow("dollar without digits") << "$" << QVariant();
    // A sign is accepted only before decimal digits.
    QTest::newRow("signed hexadecimal") << "-0x10" << QVariant();
    QTest::newRow("empty") << "" << QVariant();
    QTest::newRow("word") << "true" << QVariant();
    QTest::newRow("trailing letters") << "12abc" << QVariant();
    QTest::newRow("fraction") << "1.5" << QVariant();
    QTest::newRow("exponent") << "1e3" << QVariant();
    QTest::newRow("sign alone") << "-" << QVariant();
    // The text is not trimmed, so a line end left on the value makes it invalid.
    QTest::newRow("line break after the digits") << "5\n" << QVariant();
    // Only ASCII digits count, even where Unicode classes other characters as digits.
    QTest::newRow("non-ASCII digits") << QStringLiteral("١٢") << QVariant();
}

void TestIniNumbers::parseInteger() {
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    QCOMPARE(AsVariant(ParseIniInteger(text)), expected);
}

// The rows fix the written form: up to 15 significant digits and no trailing zeros. Values from
// 1E-4 up to below 1E15 are written plainly. Others are written as a mantissa, an upper-case E and
// an exponent without plus sign or leading zeros. The locale supplies only the decimal separator,
// and no grouping is written.
void TestIniNumbers::formatFloat_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole number") << 20.0f << PointLocale << "20";
    QTest::newRow("whole number, comma locale") << 20.0f << CommaLocale << "20";
    // 0.05f is really 0.05000000074505806..., so rounding to 15 significant digits keeps the
    // float's error visible: 0.0500000007450581.
    QTest::newRow("opacity 0.05 as float") << 0.05f << PointLocale << "0.0500000007450581";
    QTest::newRow("opacity 0.05, comma locale") << 0.05f << CommaLocale << "0,0500000007450581";
    QTest::newRow("exact quarter") << 0.25f << PointLocale << "0.25";
    QTest::newRow("negative") << -1.5f << PointLocale << "-1.5";
    QTest::newRow("zero") << 0.0f << PointLocale << "0";
    // Negative zero loses its sign.
    QTest::newRow("negative zero") << -0.0f << PointLocale << "0";
    QTest::newRow("a third") << 1.0f / 3 << PointLocale << "0.333333343267441";
    // 2^-13 is 0.0001220703125, which is at least 1E-4, so it stays plain. 2^-14 is
    // 0.00006103515625, which falls below 1E-4 and switches to exponent form.
    QTest::newRow("2^-13 just above 1E-4")
        << std::ldexp(1.0f, -13) << PointLocale << "0.0001220703125";
    QTest::newRow("2^-14 below 1E-4") << std::ldexp(1.0f, -14) << PointLocale << "6.103515625E-5";
    QTest::newRow("1E-5 as float") << 1e-5f << PointLocale << "9.99999974737875E-6";
    QTest::newRow("one digit mantissa")
        << std::ldexp(1.0f, -20) << PointLocale << "9.5367431640625E-7";
    QTest::newRow("exponent form, comma locale")
        << 1.5f * std::ldexp(1.0f, -17) << CommaLocale << "1,1444091796875E-5";
    // 2^49 = 562949953421312 has 15 digits and stays plain. 2^50 = 1125899906842624 reaches 1E15,
    // so it is written as 1.12589990684262E15, its sixteenth digit rounded away.
    QTest::newRow("2^49 below 1E15") << std::ldexp(1.0f, 49) << PointLocale << "562949953421312";
    QTest::newRow("2^50 from 1E15") << std::ldexp(1.0f, 50) << PointLocale << "1.12589990684262E15";
    QTest::newRow("1E20 as float") << 1e20f << PointLocale << "1.00000002004088E20";
    QTest::newRow("largest float")
        << std::numeric_limits<float>::max() << PointLocale << "3.40282346638529E38";
    QTest::newRow("smallest float")
        << std::numeric_limits<float>::denorm_min() << PointLocale << "1.40129846432482E-45";
}

// The written text must match the row exactly, separator and exponent form included.
void TestIniNumbers::formatFloat() {
    QFETCH(float, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(FormatIniFloat(value, locale), expected);
}

// Either a point or a comma is accepted as decimal separator, whatever the locale, and values must
// lie within the float range. Text is refused if it has both separators, grouping, hexadecimal,
// inf or nan, or trailing characters.
void TestIniNumbers::parseFloat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("point under point locale") << "0.5" << PointLocale << QVariant(0.5);
    QTest::newRow("comma under comma locale") << "0,5" << CommaLocale << QVariant(0.5);
    // A file written before the system's language changed.
    QTest::newRow("comma under point locale") << "0,5" << PointLocale << QVariant(0.5);
    QTest::newRow("point under comma locale") << "0.5" << CommaLocale << QVariant(0.5);
    QTest::newRow("exponent with comma under point locale")
        << "2,5E20" << PointLocale << QVariant(2.5e20);
    QTest::newRow("opacity written under point locale, read under comma locale")
        << "0.0500000007450581" << CommaLocale << QVariant(0.0500000007450581);
    // With a comma and a point in one number, neither can serve as the decimal separator, so the
    // text is refused.
    QTest::newRow("comma then point") << "1,5.5" << PointLocale << QVariant();
    QTest::newRow("whole under point locale") << "20" << PointLocale << QVariant(20.0);
    QTest::newRow("whole under comma locale") << "20" << CommaLocale << QVariant(20.0);
    QTest::newRow("written opacity")
        << "0.0500000007450581" << PointLocale << QVariant(0.0500000007450581);
    QTest::newRow("exponent form") << "1E-5" << PointLocale << QVariant(1e-5);
    QTest::newRow("lower-case exponent") << "1.5e-7" << PointLocale << QVariant(1.5e-7);
    QTest::newRow("exponent with comma") << "2,5E20" << CommaLocale << QVariant(2.5e20);
    QTest::newRow("exponent with plus") << "1E+3" << PointLocale << QVariant(1000.0);
    QTest::newRow("signs") << "-1.5" << PointLocale << QVariant(-1.5);
    QTest::newRow("plus sign") << "+2" << PointLocale << QVariant(2.0);
    QTest::newRow("no whole digits") << ",25" << CommaLocale << QVariant(0.25);
    QTest::newRow("no fraction digits") << "5." << PointLocale << QVariant(5.0);
    // The largest float, as FormatIniFloat writes it, must read back as that float's value.
    QTest::newRow("largest float as written")
        << "3.40282346638529E38" << PointLocale
        << QVariant(double(std::numeric_limits<float>::max()));
    // 1E39 fits a double but not a float, and is refused.
    QTest::newRow("beyond any float") << "1E39" << PointLocale << QVariant();
    QTest::newRow("beyond any double") << "-1E400" << PointLocale << QVariant();
    QTest::newRow("empty") << "" << PointLocale << QVariant();
    QTest::newRow("separator alone") << "." << PointLocale << QVariant();
    QTest::newRow("word") << "abc" << PointLocale << QVariant();
    QTest::newRow("infinity") << "inf" << PointLocale << QVariant();
    QTest::newRow("not a number") << "nan" << PointLocale << QVariant();
    QTest::newRow("exponent without digits") << "1E" << PointLocale << QVariant();
    QTest::newRow("exponent alone") << "E5" << PointLocale << QVariant();
    // A grouping separator is never taken as such: with one of each separator, the text is refused
    // under either locale.
    QTest::newRow("grouping, point locale") << "1,000.5" << PointLocale << QVariant();
    QTest::newRow("grouping, comma locale") << "1.000,5" << CommaLocale << QVariant();
    QTest::newRow("two separators") << "1.2.3" << PointLocale << QVariant();
    QTest::newRow("hexadecimal") << "0x10" << PointLocale << QVariant();
    QTest::newRow("trailing letters") << "12abc" << PointLocale << QVariant();
    QTest::newRow("line break after the digits") << "5\n" << PointLocale << QVariant();
}

void TestIniNumbers::parseFloat() {
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(QVariant, expected);
    QCOMPARE(AsVariant(ParseIniFloat(text, locale)), expected);
}

// Each value gets one row per locale, named after it, for example "opacity, comma locale".
void TestIniNumbers::floatSurvivesFormatAndParse_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QLocale>("locale");
    const std::pair<const char*, float> values[] = {
        {"opacity", 0.05f},
        {"font size", 21.2f},
        {"a third", 1.0f / 3},
        {"negative", -123.456f},
        {"tiny", 1e-5f},
        {"huge", 2.5e20f},
        {"largest", std::numeric_limits<float>::max()},
        {"smallest", std::numeric_limits<float>::denorm_min()},
    };
    for (const auto& [name, value] : values) {
        QTest::addRow("%s, point locale", name) << value << PointLocale;
        QTest::addRow("%s, comma locale", name) << value << CommaLocale;
    }
}

void TestIniNumbers::floatSurvivesFormatAndParse() {
    QFETCH(float, value);
    QFETCH(QLocale, locale);
    // Written and read under the same locale, as a settings file is when the system's language has
    // not changed.
    const std::optional<double> parsed = ParseIniFloat(FormatIniFloat(value, locale), locale);
    // A failed parse stops the row here, before the optional is dereferenced.
    QVERIFY(parsed);
    // The parser returns a double, and narrowing it back must give the float that was written.
    // Fifteen significant digits allow this, since nine fix any float.
    QCOMPARE(static_cast<float>(*parsed), value);
}

QTEST_GUILESS_MAIN(TestIniNumbers)
#include "tst_ininumbers.moc"
