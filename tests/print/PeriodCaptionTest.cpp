/*
 * Pins the exact wording of the period caption built from two optional date pickers and of the
 * print footer text. Each case fixes a date, so the output does not depend on today.
 */
#include "ui/print/Printing.h"

#include <gtest/gtest.h>

namespace hotel {
namespace {

// One caption case. nullopt stands for an unticked picker, and the prefix replaces the default
// word before "日期".
struct CaptionCase {
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString prefix;
    QString expected;
};

TEST(PeriodCaption, NamesThePeriodOfTheTwoPickers)
{
    const QDate jan1(2013, 1, 1), jan31(2013, 1, 31);
    // Covers both pickers empty, both set, each alone, a blank prefix, a real prefix and a picker
    // holding an invalid QDate, which reads as unticked.
    const CaptionCase cases[] = {
        {std::nullopt, std::nullopt, QString(), QStringLiteral("统计日期：自 启用系统 至 记帐最后一天")},
        {jan1, jan31, QString(), QStringLiteral("统计日期：自 2013年01月01日 至 2013年01月31日")},
        {jan1, std::nullopt, QString(), QStringLiteral("统计日期：自 2013年01月01日 至 记帐最后一天")},
        {std::nullopt, jan31, QString(), QStringLiteral("统计日期：自 启用系统 至 2013年01月31日")},
        // a blank prefix counts as none; a given one replaces "统计"
        {jan1, jan31, QStringLiteral("   "), QStringLiteral("统计日期：自 2013年01月01日 至 2013年01月31日")},
        {jan1, jan31, QStringLiteral("营业"), QStringLiteral("营业日期：自 2013年01月01日 至 2013年01月31日")},
        // a picker without a date reads as unticked
        {QDate(), QDate(2024, 12, 9), QString(), QStringLiteral("统计日期：自 启用系统 至 2024年12月09日")},
    };
    // The expected caption is streamed on failure so the failing case is visible.
    for (const CaptionCase &c : cases)
        EXPECT_EQ(PeriodCaption(c.from, c.to, c.prefix), c.expected) << c.expected.toStdString();
}

// "date" is matched after trimming and becomes the print date of the given day. Any other text
// passes through unchanged, and blank text gives an empty string.
TEST(PrintFooterText, DateBecomesThePrintDate)
{
    const QDate today(2024, 5, 3);
    EXPECT_EQ(printFooterText(QStringLiteral("date"), today), QStringLiteral("打印日期：2024年05月03日"));
    EXPECT_EQ(printFooterText(QStringLiteral(" date "), today), QStringLiteral("打印日期：2024年05月03日"));
    EXPECT_EQ(printFooterText(QStringLiteral("制表人：张三"), today), QStringLiteral("制表人：张三"));
    EXPECT_EQ(printFooterText(QStringLiteral("  "), today), QString());
}

} // namespace
} // namespace hotel
