/*
 * Tests document numbering. Each number is a two-letter kind prefix, then the year and month of
 * the given day, then a serial of at least three digits. peekDocumentNumber shows the next number
 * without using it, while claimDocumentNumber reserves it through the doc_counter table, so claims
 * never repeat, even across connections. Both start after the highest serial stored for that month
 * in the live and archive tables. nextCode and incrementSerial cover the separate fixed-width
 * codes of the lookup tables.
 */
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Numbering.h"
#include "data/SqlQuery.h"
#include "support/TestDatabase.h"

#include <QDate>

using namespace hotel;
using namespace hotel::test;

namespace {

// A fixed day gives the expected numbers a known year and month.
const QDate kToday(2026, 12, 13);

// Stores a stay row in the given table, optionally with a settlement number, because numbering
// reads both live and archived stays.
void insertStay(Database &db, const QString &table, const QString &code, const QString &settlement = {})
{
    const Result stored = runStatement(db, QStringLiteral("insert into %1(F_RZcode,F_KFcode,F_JZcode) values(:c,'101',:j)").arg(table),
                                       {{QStringLiteral(":c"), code}, {QStringLiteral(":j"), settlement}});
    // ASSERT in a void helper returns only from the helper; the calling test goes on even when the
    // insert failed.
    ASSERT_TRUE(stored) << stored.detail.toStdString();
}

class NumberingTest : public DbTest { };

// One scenario: the rows to store, each as a table and a stay number, and the number that both
// peek and claim must return.
struct PeekCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> stored; // table, stay number
    const char *expected;
};

TEST_P(NumberingTest, NextStayNumberFollowsTheHighestStoredSerial)
{
    // In each case both stay tables are cleared and refilled, and peek and claim must agree. A
    // serial from the previous month is ignored, so the new month starts at 001. A stored 1000
    // outranks 999 because serials compare as numbers.
    const PeekCase cases[] = {
        {"first of the month", {{"t_RuZhuD", "RZ202611998"}}, "RZ202612001"},
        {"041 gives 042", {{"t_RuZhuD", "RZ202612040"}, {"t_RuZhuD", "RZ202612041"}}, "RZ202612042"},
        {"an archived number is not issued again", {{"t_RuZhuD", "RZ202612041"}, {"t_RuZhuDold", "RZ202612050"}}, "RZ202612051"},
        {"the serial goes on past 999", {{"t_RuZhuDold", "RZ202612999"}}, "RZ2026121000"},
        {"serials compare as numbers", {{"t_RuZhuD", "RZ202612999"}, {"t_RuZhuDold", "RZ2026121000"}}, "RZ2026121001"},
        {"a malformed number is passed over", {{"t_RuZhuD", "RZ202612007"}, {"t_RuZhuD", "RZ202612X99"}}, "RZ202612008"},
    };
    for (const PeekCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db().exec(QStringLiteral("delete from t_RuZhuD")));
        ASSERT_TRUE(db().exec(QStringLiteral("delete from t_RuZhuDold")));
        for (const auto &[table, code] : c.stored)
            insertStay(db(), QString::fromLatin1(table), QString::fromLatin1(code));
        EXPECT_EQ(peekDocumentNumber(db(), DocKind::Stay, kToday).value, QString::fromLatin1(c.expected));
        const Read<QString> claimed = claimDocumentNumber(db(), DocKind::Stay, kToday);
        EXPECT_EQ(claimed.value, QString::fromLatin1(c.expected)) << claimed.detail.toStdString();
        // Clearing the counter keeps one case's claim from raising the next case's result.
        ASSERT_TRUE(db().exec(QStringLiteral("delete from doc_counter")));
    }
}

TEST_P(NumberingTest, ClaimedNumbersNeverRepeat)
{
    const QString first = claimDocumentNumber(db(), DocKind::Reservation, kToday).value;
    const QString second = claimDocumentNumber(db(), DocKind::Reservation, kToday).value;
    EXPECT_EQ(first, QStringLiteral("YD202612001"));
    EXPECT_EQ(second, QStringLiteral("YD202612002"));
    // The next number shown is the one after the last claim, even though neither was stored.
    EXPECT_EQ(peekDocumentNumber(db(), DocKind::Reservation, kToday).value, QStringLiteral("YD202612003"));

    // Another desk claims next, then someone stores a number outside the counter: it is skipped.
    auto desk2 = fresh().openSecondConnection();
    // The second connection sees the counter the first one left, so it gets 003. The stored 004
    // was never claimed, yet the next claim skips past it to 005.
    EXPECT_EQ(claimDocumentNumber(*desk2, DocKind::Reservation, kToday).value, QStringLiteral("YD202612003"));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_YuDingDold(F_YDcode) values('YD202612004')")));
    EXPECT_EQ(claimDocumentNumber(db(), DocKind::Reservation, kToday).value, QStringLiteral("YD202612005"));
}

TEST_P(NumberingTest, ClaimInsideARolledBackSaveLeavesNoGap)
{
    {
        // The claim runs inside a transaction that ends without commit, so the counter change
        // rolls back with it and 001 is handed out again.
        Transaction tx(db());
        EXPECT_EQ(claimDocumentNumber(db(), DocKind::Stay, kToday).value, QStringLiteral("RZ202612001"));
    }
    EXPECT_EQ(claimDocumentNumber(db(), DocKind::Stay, kToday).value, QStringLiteral("RZ202612001"));
}

TEST_P(NumberingTest, SettlementNumbersCoverSettledStaysToo)
{
    // The settlement number sits on an archived stay row and still counts toward the next
    // settlement number.
    insertStay(db(), QStringLiteral("t_RuZhuDold"), QStringLiteral("RZ202612001"), QStringLiteral("JZ202612017"));
    EXPECT_EQ(peekDocumentNumber(db(), DocKind::Settlement, kToday).value, QStringLiteral("JZ202612018"));
    // The data module uses the current date, so only the prefix and year-month are compared, not
    // the serial.
    EXPECT_EQ(dm().NextDocNo(DocKind::Settlement).left(8), QStringLiteral("JZ") + QDate::currentDate().toString(QStringLiteral("yyyyMM")));
}

TEST_P(NumberingTest, NextCodeCountsUpFixedWidthCodes)
{
    struct Case {
        const char *stored; // empty: no row
        int width;
        const char *expected;
        const char *refusal; // empty: a code comes back; else part of the user's message
    };
    // On an empty table the first code at the given width is returned. Only the last width
    // characters count up, so a leading letter is kept: A09 gives A10. A non-digit inside that
    // part, or a part that is all nines, is refused with a message. A refusal is not a failure:
    // failed() stays false and found() is false.
    const Case cases[] = {
        {"", 3, "001", ""},    {"", 2, "01", ""},          {"009", 3, "010", ""},
        {"A09", 2, "A10", ""}, {"0A9", 2, "", "不是数字"}, {"999", 3, "", "最大值"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(db().exec(QStringLiteral("delete from t_KFtype")));
        if (*c.stored) {
            ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_KFtype(F_code,F_name) values(:c,'x')"),
                                     {{QStringLiteral(":c"), QString::fromLatin1(c.stored)}}));
        }
        const Read<QString> r = nextCode(db(), QStringLiteral("t_KFtype"), QStringLiteral("F_code"), c.width);
        EXPECT_FALSE(r.failed());
        EXPECT_EQ(r.found(), !*c.refusal);
        EXPECT_EQ(r.value, QString::fromLatin1(c.expected));
        EXPECT_EQ(r.found(), r.message.isEmpty());
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.refusal)));
    }
}

TEST(SerialTest, IncrementKeepsWidthAndRefusesOverflow)
{
    QString next;
    EXPECT_TRUE(incrementSerial(QStringLiteral("007"), next));
    EXPECT_EQ(next, QStringLiteral("008"));
    // 999 would need a fourth digit, so it is refused rather than widened; text with letters and
    // an empty string are refused too.
    EXPECT_FALSE(incrementSerial(QStringLiteral("999"), next));
    EXPECT_FALSE(incrementSerial(QStringLiteral("1a"), next));
    EXPECT_FALSE(incrementSerial(QString(), next));
}

HOTEL_INSTANTIATE_DB_TEST(NumberingTest);

} // namespace
