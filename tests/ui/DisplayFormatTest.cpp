#include "UiTestHelpers.h"

#include "ui/DisplayFormat.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace hotel {
namespace {

struct NumberCase {
    double value;
    const char *format;
    const char *shown;
};

// The formats the windows use: money with optional decimals, quantities, rates, totals.
TEST(DisplayFormat, NumbersShowAsTheWindowsFormatThem)
{
    const NumberCase cases[] = {
        {1234.5, ",0.00##;-,0.00##", "1,234.50"},
        {-1234.5, ",0.00##;-,0.00##", "-1,234.50"},
        {1234567.125, ",0.00##;-,0.00##", "1,234,567.125"},
        {0, ",0.00##;-,0.00##", "0.00"},
        {12.34567, "0.00##", "12.3457"},
        {12.5, "0.00##", "12.50"},
        {3, "0.##", "3"},
        {0.5, "0.##", "0.5"},
        {0.125, "0.##", "0.13"}, // half away from zero, as a cashier rounds
        {-0.001, "0.##", "0"},   // no "-0"
        {1234.5, ",0.", "1,235"},
        {0, ",0.", "0"},
        {999.5, ",0.", "1,000"},
        {2.675, "0.00", "2.68"}, // 2.675 is stored just below; shown as typed
        {1.005, "0.00", "1.01"},
        {0.005, "0.00", "0.01"},
        {99.999, "0.00", "100.00"},
        {37.5, "", "37.5"},
        {-2, ",0.00;-,0.00", "-2.00"},
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format)).toStdString(), c.shown) << c.value << " with " << c.format;
}

TEST(DisplayFormat, CellTextsFormatDatesAndHideTheEmptyDate)
{
    const QString full = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    EXPECT_EQ(formatCellText(QStringLiteral("2013-01-15 08:05:09"), full), QStringLiteral("2013-01-15 08:05:09"));
    EXPECT_EQ(formatCellText(QStringLiteral("2013-01-15 08:05:09"), QStringLiteral("yyyy-mm-dd")), QStringLiteral("2013-01-15"));
    EXPECT_EQ(formatCellText(QStringLiteral("2013-01-15 08:05:09"), QStringLiteral("hh:nn")), QStringLiteral("08:05"));
    // The empty-date marker and any date before 1901-08-14 show as an empty cell, formatted or not.
    EXPECT_EQ(formatCellText(QStringLiteral("1900-08-14 00:00:00"), full), QString());
    EXPECT_EQ(formatCellText(QStringLiteral("1900-08-14"), QString()), QString());
    EXPECT_EQ(formatCellText(QStringLiteral("1901-08-13 23:59:59"), QString()), QString());
    EXPECT_EQ(formatCellText(QStringLiteral("1901-08-14 00:00:00"), QString()), QStringLiteral("1901-08-14 00:00:00"));
    // Texts that only look numeric are not dates.
    EXPECT_EQ(formatCellText(QStringLiteral("0012"), QString()), QStringLiteral("0012"));
    EXPECT_EQ(formatCellText(QVariant(), full), QString());
    // A number column read back as text still takes its format.
    EXPECT_EQ(formatCellText(QStringLiteral("1234.5"), QStringLiteral(",0.00##")), QStringLiteral("1,234.50"));
}

TEST(DisplayFormat, TypedNumbersAndSpreadsheetFormats)
{
    double v = 0;
    EXPECT_TRUE(parseNumberText(QStringLiteral(" 1,234.50 "), &v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    EXPECT_TRUE(parseNumberText(QStringLiteral("-2"), &v));
    EXPECT_DOUBLE_EQ(v, -2);
    EXPECT_FALSE(parseNumberText(QStringLiteral("abc"), &v));
    EXPECT_FALSE(parseNumberText(QStringLiteral(""), &v));

    const std::pair<const char *, const char *> excel[] = {
        {",0.00##;-,0.00##", "#,##0.00##;-#,##0.00##"}, {"0.##", "0.##"}, {"0.00##", "0.00##"}, {",0.", "#,##0"}, {"0.00", "0.00"},
        {"yyyy-mm-dd hh:nn:ss", "yyyy-mm-dd hh:mm:ss"}, {"", ""},
    };
    for (const auto &[format, expected] : excel)
        EXPECT_EQ(excelNumberFormat(QString::fromUtf8(format)).toStdString(), expected) << format;
}

} // namespace
} // namespace hotel
